// A press on the picture probes the source pixel under it; the release pans
// the view by the distance between the source points under press and
// release, so the picture follows the pointer at any angle and zoom.
#include "ViewTestFixture.h"

#include "Geometry.h"
#include "PixelProbe.h"
#include "SpinButton.h"

namespace {

TEST_F(ViewTest, ClickWithoutMovingProbesPositionAndColour) {
    // Angle 0, zoom 100, no pan, the frame as large as the picture.
    Show(64, 48, false, true, false);
    ASSERT_EQ(xsizeI, 64);
    ASSERT_DOUBLE_EQ(ratio, 100.0);
    Press(10, 20);
    const QString probe = QStringLiteral(" (X:10 Y:20) (R:200 G:20 B:10)");
    EXPECT_EQ(ComPos, probe);
    EXPECT_TRUE(log->Renders().empty());
    EXPECT_FALSE(form->windowTitle().contains(probe));  // shown with the release

    Release(10, 20);
    EXPECT_EQ(log->Tags(), Tags{RenderCaller::Image1MouseUp});
    EXPECT_EQ(dX0, 0);
    EXPECT_EQ(dY0, 0);
    EXPECT_FALSE(mouse_down);
    EXPECT_TRUE(form->windowTitle().contains(probe));

    // The next render of any other kind drops the probe from the caption.
    Click(form->Button_OP);
    EXPECT_TRUE(ComPos.isEmpty());
}

TEST_F(ViewTest, DragPansBySourcePixelsAtAngleZero) {
    Show(64, 48, false, true, false);
    Press(10, 20);
    Release(30, 25);
    EXPECT_EQ(dX0, 20);
    EXPECT_EQ(dY0, 5);
    // The pressed source pixel now lies under the release point.
    int x = 0, y = 0;
    PosCnv(fltdeg, 30, 25, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(ViewTest, ReleaseWithoutAPressTakenDoesNothing) {
    Show(64, 48, false, true, false);
    Release(30, 25);
    Press(10, 20);
    ClickUp(form->SpinButton_Z1);  // a render between press and release
    log->Clear();
    Release(30, 25);
    EXPECT_TRUE(log->Renders().empty());
    EXPECT_EQ(dX0, 0);
    EXPECT_EQ(dY0, 0);
}

TEST_F(ViewTest, ProbeOnTheGreyBorderGivesThePositionAlone) {
    Show(64, 48, false, false, false);
    xsizeI = 100;
    ysizeI = 80;
    Click(form->Button_OP);
    Press(0, 0);
    EXPECT_EQ(ComPos, QStringLiteral(" (X:-18 Y:-16)"));
    Release(0, 0);
    Press(99, 79);
    EXPECT_EQ(ComPos, QStringLiteral(" (X:81 Y:63)"));
    Release(99, 79);
    Press(18 + 63, 16 + 47);  // the last pixel of the picture
    EXPECT_EQ(ComPos, QStringLiteral(" (X:63 Y:47) (R:200 G:47 B:63)"));
}

TEST_F(ViewTest, AtNinetyDegreesAHorizontalDragPansAlongTheSourceHeight) {
    Show(64, 48, false, true, false);
    dltdeg = 90.0;
    ClickUp(form->SpinButton_R0);
    ASSERT_EQ(xsizeI, 48);
    Press(10, 20);
    Release(30, 20);
    EXPECT_NEAR(dY0, 20, 1);
    EXPECT_NEAR(dX0, 0, 1);
    int x = 0, y = 0;
    PosCnv(fltdeg, 30, 20, &x, &y);
    EXPECT_NEAR(x, sX, 1);
    EXPECT_NEAR(y, sY, 1);
}

TEST_F(ViewTest, AtFourHundredPercentSmallDragsMoveByAtMostOnePixel) {
    Show(64, 48, false, true, false);
    for (int i = 0; i < 3; ++i)
        ClickUp(form->SpinButton_Z3);
    ASSERT_DOUBLE_EQ(ratio, 400.0);
    Press(100, 100);
    EXPECT_EQ(sX, 25);
    Release(103, 100);
    EXPECT_GE(dX0, 0);
    EXPECT_LE(dX0, 1);
    EXPECT_EQ(dY0, 0);
    // A drag far enough leaves the picture out of the frame; nothing limits it.
    Press(0, 0);
    Release(255, 191);
    Press(0, 0);
    Release(255, 191);
    EXPECT_GT(dX0, 64);
}

TEST_F(ViewTest, ProbeReadsThePictureAsTurned) {
    Show(64, 48, false, true, false);
    Click(form->ToolButton5);  // mirror left to right
    Press(0, 0);
    EXPECT_EQ(ComPos, QStringLiteral(" (X:0 Y:0) (R:200 G:0 B:63)"));
}

}  // namespace
