// Test entry point shared by every test program: a Qt application on the
// offscreen platform, so widget, clipboard and printer code runs headless,
// with a settings folder and a home folder of its own, so no test reads or
// writes the user's settings, and with no print system: libcups reaches no
// scheduler but the one a print test starts for itself (PrivateCupsd), finds
// no printers on the network, and reads no client settings or default queue
// of the machine or the user. Built twice: with widgets (GS_TEST_WIDGETS)
// for the programs that test windows, and without for those whose code has
// none.
#ifdef GS_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // A socket that nothing listens on, and an empty folder in place of
    // /etc/cups (client.conf, lpoptions).
    QTemporaryDir printSystem;
    qputenv("CUPS_SERVER", printSystem.filePath("none.sock").toLocal8Bit());
    qputenv("CUPS_SERVERROOT", printSystem.path().toLocal8Bit());
    // libcups looks for network printers through Avahi on the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + printSystem.filePath("none.bus").toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
