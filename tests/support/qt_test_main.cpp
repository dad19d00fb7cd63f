// Test entry point shared by every test program: a Qt application on the
// offscreen platform, so widget, clipboard and printer code runs headless,
// with a settings folder of its own, so no test reads or writes the user's
// settings. Built twice: with widgets (GS_TEST_WIDGETS) for the programs
// that test windows, and without for those whose code has none.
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
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
