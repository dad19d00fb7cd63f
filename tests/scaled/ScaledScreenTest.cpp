// The main window on a 3840 x 2160 screen scaled by 2 (QT_SCALE_FACTOR=2, as
// a high-resolution desktop runs it): 1920 x 1080 logical pixels, the picture
// shown one pixel to one device pixel.
#include "MainWindowFixture.h"
#include "SourceType.h"

#include <QGuiApplication>
#include <QScreen>

TEST_F(MainWindowTest, TheLargestFrameLeavesTheWholeWindowOnAScaledScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    ASSERT_EQ(screen->geometry().size(), QSize(1920, 1080));

    LoadTestPicture(4000, 3000);
    Boxes(true, true, true);
    form->show();
    ImgDisp(SrcJpg, RenderCaller::ImgGetSub);
    // The room beside the frame (200 x 180) is kept in logical pixels, like
    // the window: 400 x 360 device pixels. The frame fits 4000 x 3000 into
    // 3440 x 1800 at 60 %.
    EXPECT_EQ(ratio, 60.0);
    EXPECT_EQ(xsizeI, 2400);
    EXPECT_EQ(ysizeI, 1800);
    EXPECT_EQ(form->Image1->size(), QSize(1200, 900));
    EXPECT_TRUE(screen->geometry().contains(form->frameGeometry()))
        << form->frameGeometry().width() << " x " << form->frameGeometry().height();
}
