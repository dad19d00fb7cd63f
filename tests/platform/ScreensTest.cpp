/*
 * Compares the Screen object's monitors, and a window's outer bounds, with what Qt reports. Each
 * value is scaled from device-independent pixels to device pixels by its screen's devicePixelRatio
 * and rounded. Monitors are expected in the order of QGuiApplication::screens, indexed from 0.
 */
#include "Screens.h"

#include "UiTestSupport.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Screens, MonitorsAreTheDesktopsScreensWithTheirFullRectangles) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(Screen->MonitorCount(), int(screens.size()));
    for (int i = 0; i < Screen->MonitorCount(); ++i) {
        const TMonitor* monitor = Screen->Monitors(i);
        const qreal ratio = screens[i]->devicePixelRatio();
        EXPECT_EQ(monitor->MonitorNum(), i);
        // At a ratio of 1.5, a screen 1280 wide in Qt's units is 1920 monitor pixels; qRound gives
        // the nearest whole pixel.
        EXPECT_EQ(monitor->Left(), qRound(screens[i]->geometry().left() * ratio));
        EXPECT_EQ(monitor->Width(), qRound(screens[i]->geometry().width() * ratio));
        EXPECT_EQ(monitor->Height(), qRound(screens[i]->geometry().height() * ratio));
    }
    const TMonitor* primary = Screen->PrimaryMonitor();
    ASSERT_NE(primary, nullptr);
    EXPECT_TRUE(primary->Primary());
    EXPECT_EQ(Screen->Width(), primary->Width());
    EXPECT_EQ(Screen->Height(), primary->Height());
    // An index one past the last monitor gives nullptr, not an error.
    EXPECT_EQ(Screen->Monitors(Screen->MonitorCount()), nullptr);
}

TEST(Screens, AWindowsOuterRectangleAndItsMonitor) {
    QWidget window;
    window.setGeometry(197, 111, 300, 200);
    window.show();
    // Waits until the window is shown, so its frame and screen are the ones the window system gave
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.frameGeometry();
    const qreal ratio = window.screen()->devicePixelRatio();
    const TRect bounds = WindowBounds(&window);
    EXPECT_EQ(bounds.Left, qRound(frame.left() * ratio));
    EXPECT_EQ(bounds.Top, qRound(frame.top() * ratio));
    EXPECT_EQ(bounds.Width(), qRound(frame.width() * ratio));
    EXPECT_EQ(bounds.Height(), qRound(frame.height() * ratio));
    const TMonitor* monitor = Screen->MonitorFromWindow(&window);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(QGuiApplication::screens().value(monitor->MonitorNum()), window.screen());
}
