/*
 * Checks TSpinButton's two arrows with simulated mouse input. A press runs OnUpClick or
 * OnDownClick at once, and holding the arrow repeats the handler on the delays given by
 * FirstRepeatMs and RepeatMs. At a size of 20 by 25, both arrows fit inside the control, one above
 * the other.
 */
#include "SpinButton.h"

#include "UiTestSupport.h"

#include <QToolButton>

#include <gtest/gtest.h>

TEST(SpinButton, EachArrowRunsItsOwnEventAtOnceWhenPressed) {
    TSpinButton spin;
    int up = 0;
    int down = 0;
    spin.OnUpClick = [&] { ++up; };
    spin.OnDownClick = [&] { ++down; };
    QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 0);
    QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
    QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 2);
}

TEST(SpinButton, AHeldArrowRepeatsAfterADelayUntilReleased) {
    TSpinButton spin;
    int up = 0;
    spin.OnUpClick = [&] { ++up; };
    QTest::mousePress(spin.UpButton(), Qt::LeftButton);
    // The press alone has run the handler, before any wait.
    EXPECT_EQ(up, 1);
    // Timers never fire early: nothing repeats before the first delay.
    QTest::qWait(TSpinButton::FirstRepeatMs - 100);
    EXPECT_EQ(up, 1);
    // After the first delay the event repeats, every RepeatMs.
    EXPECT_TRUE(WaitUntil([&] { return up >= 4; }));
    QTest::mouseRelease(spin.UpButton(), Qt::LeftButton);
    const int released = up;
    // Three repeat periods with no new calls show that releasing ends the repetition.
    QTest::qWait(3 * TSpinButton::RepeatMs);
    EXPECT_EQ(up, released);
}

TEST(SpinButton, RepeatingStopsWhenTheArrowIsNoLongerHeld) {
    // A handler that disables the control (or opens a modal window that
    // takes the mouse) ends the repetition.
    TSpinButton spin;
    int down = 0;
    spin.OnDownClick = [&] {
        // The mouse is never released in this test, so only the disabled control can stop the
        // repeats, leaving down at 2 after four periods.
        if (++down == 2)
            spin.SetEnabled(false);
    };
    QTest::mousePress(spin.DownButton(), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return down >= 2; }));
    QTest::qWait(4 * TSpinButton::RepeatMs);
    EXPECT_EQ(down, 2);
}

TEST(SpinButton, BothArrowsFitIntoTheControlAtItsDesignedSize) {
    TSpinButton spin;
    spin.resize(20, 25);
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    const QRect area = spin.rect();
    EXPECT_TRUE(area.contains(spin.UpButton()->geometry()));
    EXPECT_TRUE(area.contains(spin.DownButton()->geometry()));
    // bottom() is the last row inside the rectangle, so less-than means the two arrows do not
    // overlap.
    EXPECT_LT(spin.UpButton()->geometry().bottom(), spin.DownButton()->geometry().top());
    EXPECT_LE(spin.minimumSizeHint().height(), 25);
}
