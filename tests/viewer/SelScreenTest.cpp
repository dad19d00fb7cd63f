// The monitor whose size limits the display frame, on scripted layouts.
#include "MainWindowFixture.h"

#include "SelScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Box takes a width and height where Rect takes the far edges. So Box(1920, 0, 1280, 1024) is
// Rect(1920, 0, 3200, 1024), and a monitor placed at x 1920 starts exactly where the primary's box
// ends.
TRect Box(int left, int top, int width, int height) {
    return Rect(left, top, left + width, top + height);
}

// A 200 x 100 window whose centre is (cx, cy).
TRect WindowAt(int cx, int cy) {
    // WindowAt(1920, 500) spans x 1820 to 2020 and y 450 to 550. The cases below name each window
    // only by this centre point.
    return Box(cx - 100, cy - 50, 200, 100);
}

// The primary in every layout: 1920 x 1080 at the origin.
const TRect primary = Box(0, 0, 1920, 1080);

// One layout holds the second monitor's box and the window's centre. onOther says whether the
// expected size is that monitor's 1280 x 1024 rather than the primary's 1920 x 1080.
struct Case {
    const char* what;
    TRect other;
    int cx, cy;
    bool onOther;
};

}  // namespace

// From the cases, the other monitor is chosen only when one of its edges lies exactly on a primary
// edge and the window's centre lies past that edge. x 1920 is past the right edge and 1919 is not.
// A monitor one pixel away, or one overlapping by 20, is never chosen, even with the centre at
// 2500.
TEST(ChooseMonitorSize, TheSecondMonitorCountsOnlyWhereItLinesUpWithThePrimary) {
    const Case cases[] = {
        {"right, centre on it", Box(1920, 0, 1280, 1024), 1920, 500, true},
        {"right, centre one pixel left", Box(1920, 0, 1280, 1024), 1919, 500, false},
        {"right with a one-pixel gap", Box(1921, 0, 1280, 1024), 2500, 500, false},
        {"right overlapping", Box(1900, 0, 1280, 1024), 2500, 500, false},
        {"left, centre on it", Box(-1280, 100, 1280, 1024), -1, 500, true},
        {"left, centre on the primary", Box(-1280, 100, 1280, 1024), 0, 500, false},
        {"above, centre above", Box(200, -1024, 1280, 1024), 500, -1, true},
        {"above, centre on the primary", Box(200, -1024, 1280, 1024), 500, 0, false},
        {"below, centre below", Box(0, 1080, 1280, 1024), 500, 1080, true},
        {"below, centre on the primary", Box(0, 1080, 1280, 1024), 500, 1079, false},
        {"top-left corner, centre left", Box(-1280, -1024, 1280, 1024), -5, 500, true},
        {"top-left corner, centre above", Box(-1280, -1024, 1280, 1024), 500, -5, true},
        {"top-left corner, centre on the primary", Box(-1280, -1024, 1280, 1024), 5, 5, false},
        {"bottom-right corner, centre below", Box(1920, 1080, 1280, 1024), 500, 1080, true},
        {"bottom-right corner, centre right", Box(1920, 1080, 1280, 1024), 1920, 500, true},
        {"right and below the top, centre below", Box(1920, 1080, 1280, 1024), 500, 1079, false},
        {"left and above, centre below", Box(-1280, -1024, 1280, 1024), 500, 1080, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 0 is the primary's index in the monitor list, as the second test shows with the
        // primary at index 1.
        const MonitorLayout layout{{primary, c.other}, 0, WindowAt(c.cx, c.cy)};
        int w = 0, h = 0;
        ChooseMonitorSize(layout, &w, &h);
        EXPECT_EQ(w, c.onOther ? 1280 : 1920);
        EXPECT_EQ(h, c.onOther ? 1024 : 1080);
    }
}

TEST(ChooseMonitorSize, OnlyThePrimaryAndTheFirstOtherMonitorCount) {
    int w = 0, h = 0;
    // One monitor: its size, wherever the window is.
    ChooseMonitorSize(MonitorLayout{{primary}, 0, WindowAt(5000, 5000)}, &w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);

    // The primary second in the list: the first entry is the other one.
    const TRect right = Box(1920, 0, 1280, 1024);
    ChooseMonitorSize(MonitorLayout{{right, primary}, 1, WindowAt(2000, 500)}, &w, &h);
    EXPECT_EQ(w, 1280);

    // A third monitor is never chosen.
    const TRect left = Box(-1024, 0, 1024, 768);
    // The window's centre lies on the third monitor, yet the primary's 1920 comes back: only the
    // first non-primary entry is weighed.
    ChooseMonitorSize(MonitorLayout{{primary, right, left}, 0, WindowAt(-500, 500)}, &w, &h);
    EXPECT_EQ(w, 1920);
    ChooseMonitorSize(MonitorLayout{{primary, right, left}, 0, WindowAt(2500, 500)}, &w, &h);
    EXPECT_EQ(w, 1280);
}

TEST_F(MainWindowTest, SelScreenGivesTheDesktopsOneMonitor) {
    int w = 0, h = 0;
    SelScreen(&w, &h);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen reports logical pixels and the result is in device pixels. A 1280 x 720 screen at
    // ratio 1.5 would give 1920 x 1080.
    EXPECT_EQ(w, qRound(screen->geometry().width() * screen->devicePixelRatio()));
    EXPECT_EQ(h, qRound(screen->geometry().height() * screen->devicePixelRatio()));
}
