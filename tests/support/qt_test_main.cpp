// Test entry point shared by every test program: a Qt application on the
// offscreen platform, so widget, clipboard and printer code runs headless.
// Built twice: with widgets (GS_TEST_WIDGETS) for the programs that test
// windows, and without for those whose code has none.
#ifdef GS_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
