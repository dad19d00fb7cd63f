// The render: frame, zoom and offsets from the fit check boxes and the
// screen, the passes, and what it leaves in the window and the caption. The
// largest display frame is the offscreen screen less 200 x 180.
#include "MainWindowFixture.h"

#include "Stopwatch.h"

#include <QRegularExpression>
#include <QScreen>

namespace {

struct DisplayTest : MainWindowTest {
    DisplayTest() {
        int w = 0, h = 0;
        SelScreen(&w, &h);
        largestW = w - WSUB;
        largestH = h - HSUB;
    }

    // A redisplay from the frame and zoom given.
    void Redisplay(int frameW, int frameH, double zoom) {
        xsizeI = frameW;
        ysizeI = frameH;
        ratio = zoom;
        ImgDisp(0, RenderCaller::ZoomIncDec);
    }

    int largestW = 0, largestH = 0;
};

}  // namespace

TEST_F(DisplayTest, TheOffscreenScreenGivesTheLargestFrame) {
    const QSize screen = QGuiApplication::primaryScreen()->size() *
                         QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(largestW, screen.width() - 200);
    EXPECT_EQ(largestH, screen.height() - 180);
}

TEST_F(DisplayTest, WithoutAPictureARenderDoesNothing) {
    const QString caption = form->windowTitle();
    ImgDisp(0, RenderCaller::OrgRExecute);
    ImgDisp(2, RenderCaller::ImgGetSub);
    EXPECT_FALSE(DispOnece);
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(form->Edit_W->Text(), "0");
    EXPECT_TRUE(form->Image1->Picture()->Bitmap()->Empty());
}

TEST_F(DisplayTest, FitAndAdjDecideZoomAndFrame) {
    LoadTestPicture(200, 100);  // turned by 0 degrees the frame holds it as it is
    struct Case {
        bool fit, adj;
        double zoomBefore;
        double zoom;
        int frameW, frameH;
    };
    const Case cases[] = {
        {false, false, 150.0, 150.0, 100, 100},  // nothing changes the zoom or the frame
        {true, false, 150.0, 50.0, 100, 100},    // the smaller fit ratio, the frame stays
        {true, true, 150.0, 50.0, 100, 50},      // the frame becomes the picture at that zoom
        {false, true, 150.0, 150.0, 300, 150},   // the frame follows the zoom as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Fit " << c.fit << " Adj " << c.adj);
        Boxes(c.fit, c.adj, false);
        Redisplay(100, 100, c.zoomBefore);
        EXPECT_DOUBLE_EQ(ratio, c.zoom);
        EXPECT_EQ(xsizeI, c.frameW);
        EXPECT_EQ(ysizeI, c.frameH);
        EXPECT_EQ(xsizeIpre, 100);
        EXPECT_EQ(ysizeIpre, 100);
        EXPECT_EQ(form->Image1->Width(), c.frameW);
        EXPECT_EQ(form->Image1->Height(), c.frameH);
        EXPECT_EQ(form->Image1->Picture()->Width(), c.frameW);
        EXPECT_EQ(form->Edit_W->Text(), QString::number(c.frameW));
        EXPECT_EQ(form->Edit_H->Text(), QString::number(c.frameH));
        EXPECT_EQ(form->Edit_ZC->Text(), QString::number(c.zoom) + "%");
    }
}

TEST_F(DisplayTest, FullTakesTheLargestFrameOfTheScreen) {
    LoadTestPicture(300, 100);
    Boxes(true, false, true);
    Redisplay(50, 50, 100.0);
    EXPECT_EQ(xsizeI, largestW);
    EXPECT_EQ(ysizeI, largestH);
    EXPECT_DOUBLE_EQ(ratio, std::min(largestW * 100.0 / 300, largestH * 100.0 / 100));
}

TEST_F(DisplayTest, SelLargeTakesTheLargerRatioOnlyWhileTheFrameIsBelowTheLargest) {
    LoadTestPicture(200, 100);
    Boxes(true, false, false);
    SelLarge = 1;
    Redisplay(100, 100, 100.0);
    EXPECT_DOUBLE_EQ(ratio, 100.0);  // rX 50, rY 100: the larger
    EXPECT_EQ(SelLarge, 0);

    SelLarge = 1;
    Redisplay(largestW, 100, 100.0);  // one side at the largest frame
    EXPECT_DOUBLE_EQ(ratio, 100.0);   // rX = largestW / 2 > 100: the smaller
    EXPECT_EQ(SelLarge, 0);

    SelLarge = 1;
    Boxes(true, false, false);
    ImgDisp(-1, RenderCaller::FileSaveOne);  // an output render never takes the larger
    EXPECT_EQ(SelLarge, 0);
}

TEST_F(DisplayTest, FrameSidesAreHeldBetweenEightAndTheScreen) {
    LoadTestPicture(50, 50);
    Boxes(false, false, false);
    Redisplay(3, 5000, 100.0);
    EXPECT_EQ(xsizeI, 8);
    EXPECT_EQ(ysizeI, largestH);

    // Output frames are held to 8..10000 instead.
    Form2Xsize = 12000;
    Form2Ysize = 3;
    ImgDisp(-1, RenderCaller::FileSaveOne);
    EXPECT_EQ(form->Image1->Width(), 10000);
    EXPECT_EQ(form->Image1->Height(), 8);
}

TEST_F(DisplayTest, FitRatiosAreHeldToOneAndTenThousandPercent) {
    Boxes(true, false, false);
    LoadTestPicture(2, 2);
    Redisplay(400, 400, 100.0);  // 20000 %
    EXPECT_DOUBLE_EQ(ratio, 10000.0);
    EXPECT_EQ(form->Edit_ZC->Text(), "10000%");

    LoadTestPicture(1000, 1000);
    Redisplay(8, 8, 100.0);  // 0.8 %
    EXPECT_DOUBLE_EQ(ratio, 1.0);
    EXPECT_EQ(form->Edit_ZC->Text(), "1%");
}

TEST_F(DisplayTest, OffsetsCentreThePictureTruncatingTowardZeroAndAddThePan) {
    LoadTestPicture(100, 100);
    Boxes(false, false, false);
    struct Case {
        int frame, pan, offset;
    };
    for (const Case& c : {Case{97, 0, -1}, Case{101, 0, 0}, Case{100, 0, 0}, Case{120, 0, 10},
                          Case{97, 5, 4}, Case{60, -3, -23}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " pan " << c.pan);
        dX0 = dY0 = c.pan;
        Redisplay(c.frame, c.frame, 100.0);
        EXPECT_EQ(dX, c.offset);
        EXPECT_EQ(dY, c.offset);
    }
}

TEST_F(DisplayTest, TheWindowFollowsTheFrame) {
    form->show();
    LoadTestPicture(100, 100);
    Boxes(false, false, false);
    Redisplay(400, 300, 100.0);
    EXPECT_EQ(xsizeF, WMIN);  // raised to the smallest width
    EXPECT_EQ(ysizeF, HADD + 300);
    Redisplay(largestW, 200, 100.0);
    EXPECT_EQ(xsizeF, std::max(WADD + largestW, WMIN));
    EXPECT_EQ(form->size(), QSize(xsizeF, ysizeF));
    EXPECT_EQ(form->Image1->mapTo(form.get(), QPoint(0, 0)), QPoint(7, 88));
}

TEST_F(DisplayTest, TheFirstFrameOfATurnStartsFromTheFrameBeforeAdj) {
    LoadTestPicture(200, 100);
    Boxes(true, true, false);
    Redisplay(300, 300, 100.0);  // fit 150 %, frame 300 x 150
    ASSERT_EQ(xsizeI, 300);
    ASSERT_EQ(ysizeI, 150);
    EXPECT_EQ(ysizeIpre, 300);
    EXPECT_DOUBLE_EQ(predeg, 0.0);

    fltdeg = 90.0;  // turned: the 300 x 300 frame is fitted again
    ImgDisp(0, RenderCaller::RotateIncDec);
    EXPECT_DOUBLE_EQ(ratio, 150.0);
    EXPECT_EQ(xsizeI, 150);
    EXPECT_EQ(ysizeI, 300);
    EXPECT_DOUBLE_EQ(predeg, 90.0);

    ImgDisp(0, RenderCaller::FitExecute);  // same angle: the frame shown is fitted
    EXPECT_EQ(xsizeI, 150);
    EXPECT_EQ(ysizeI, 300);
}

TEST_F(DisplayTest, OutputRenderUsesTheOutputFrameAndPutsTheViewBack) {
    LoadTestPicture(40, 20);
    Boxes(false, false, false);
    Redisplay(100, 60, 100.0);
    const QSize window = form->size();
    const int shownDX = dX, shownDY = dY;

    fltdeg = 30.0;
    Form2Xsize = 300;
    Form2Ysize = 200;
    struct Case {
        double angle;
        int w, h;
    };
    for (const Case& c :
         {Case{0.0, 300, 200}, Case{90.0, 200, 300}, Case{45.0, 300, 200}, Case{135.0, 200, 300}}) {
        SCOPED_TRACE(c.angle);
        Form2Deg = c.angle;
        ImgDisp(-1, RenderCaller::FileSaveOne);
        EXPECT_EQ(form->Image1->Width(), c.w);
        EXPECT_EQ(form->Image1->Height(), c.h);
        EXPECT_EQ(form->Edit_W->Text(), QString::number(c.w));
        EXPECT_DOUBLE_EQ(fltdeg, 30.0);
        EXPECT_EQ(xsizeI, 100);
        EXPECT_EQ(ysizeI, 60);
        // The rest of the view is back as well: the next redraw starts from
        // the view, not from the output frame.
        EXPECT_DOUBLE_EQ(ratio, 100.0);
        EXPECT_EQ(dX, shownDX);
        EXPECT_EQ(dY, shownDY);
        EXPECT_EQ(xsizeIpre, 100);
        EXPECT_EQ(ysizeIpre, 60);
        EXPECT_DOUBLE_EQ(predeg, 0.0);
        EXPECT_TRUE(DispOnece);
        EXPECT_EQ(form->size(), window);  // the window keeps the display render's size
    }

    // With Adj the output picture is the turned picture at the zoom.
    Boxes(false, true, false);
    Form2Deg = 90.0;
    ImgDisp(-1, RenderCaller::FileSaveOne);
    EXPECT_EQ(form->Image1->Width(), 20);
    EXPECT_EQ(form->Image1->Height(), 40);
}

TEST_F(DisplayTest, OutputSidesStayOrExchangeByTheAngle) {
    Form2Xsize = 30;
    Form2Ysize = 10;
    struct Case {
        double angle;
        bool stay;
    };
    const Case cases[] = {{0, true},       {45.00, true},   {135.01, true}, {180, true},
                          {225.00, true},  {315.01, true},  {45.01, false}, {90, false},
                          {135.00, false}, {225.01, false}, {270, false},   {315.00, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        xsizeI = 5;
        ysizeI = 6;
        fltdeg = 12.5;
        Form2Deg = c.angle;
        PushParm(-1);
        EXPECT_DOUBLE_EQ(fltdeg, c.angle);
        EXPECT_EQ(xsizeI, c.stay ? 30 : 10);
        EXPECT_EQ(ysizeI, c.stay ? 10 : 30);
        PopParm(-1);
        EXPECT_DOUBLE_EQ(fltdeg, 12.5);
        EXPECT_EQ(xsizeI, 5);
        EXPECT_EQ(ysizeI, 6);
    }
    // A display render keeps angle and frame.
    PushParm(0);
    PopParm(0);
    EXPECT_DOUBLE_EQ(fltdeg, 12.5);
    EXPECT_EQ(xsizeI, 5);
}

TEST_F(DisplayTest, TheRenderMarksTheFirstDisplayAndKeepsTheProbeOnlyAfterADrag) {
    LoadTestPicture(30, 30);
    Boxes(false, false, false);
    Redisplay(30, 30, 100.0);
    EXPECT_FALSE(DispOnece);  // a redisplay is not a first display
    ImgDisp(2, RenderCaller::ImgGetSub);
    EXPECT_TRUE(DispOnece);

    ComPos = " [1,2]";
    mouse_down = true;
    ImgDisp(0, RenderCaller::Image1MouseUp);
    EXPECT_EQ(ComPos, " [1,2]");
    EXPECT_FALSE(mouse_down);
    ImgDisp(0, RenderCaller::ZoomIncDec);
    EXPECT_EQ(ComPos, "");
}

TEST_F(DisplayTest, TheCaptionShowsSourceSizeAndRenderTime) {
    LoadTestPicture(64, 48);
    Boxes(false, false, false);
    CurrentFile = "/pics/a.png";
    Redisplay(64, 48, 100.0);
    EXPECT_EQ(ComSize, " (64x48)");
    EXPECT_TRUE(QRegularExpression("^ Time: \\d\\d:\\d\\d(\\.\\d\\d)?$").match(ComTime).hasMatch())
        << ComTime.toStdString();
    EXPECT_EQ(form->windowTitle(), "GlimmoraSpin(" + OS + ") a.png (64x48)" + ComTime);
}

TEST(ComTimeText, ShowsMinutesSecondsAndTruncatedHundredths) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    for (const Case& c :
         {Case{12'345'678, " Time: 00:01.23"}, Case{20'000'000, " Time: 00:02"},
          Case{655'000'000, " Time: 01:05.50"}, Case{19'999'999, " Time: 00:01.99"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ComTimeText(TTimeSpan(c.ticks)), QString::fromLatin1(c.text));
    }
}

TEST_F(DisplayTest, ThePassesRunInOrderWithEverySmoothingPass) {
    LoadTestPicture(40, 30);
    Boxes(false, false, false);
    fltdeg = 17.0;
    CoefE = 2.0;
    form->SpinEdit_AC->SetValue(2);
    AveNumSet();
    Redisplay(50, 40, 90.0);

    // The same passes with a copy after each, as the render is defined.
    TBitmap work, result;
    work.SetSize(50, 40);
    result.SetSize(50, 40);
    ImgCnv(1, bmp0, &work, 17.0, 40, 30, 50, 40);
    for (int i = 0; i < 2; ++i) {
        ImgCnv(2, &work, &result, 17.0, 40, 30, 50, 40);
        work.Assign(&result);
    }
    ImgCnv(3, &work, &result, 17.0, 40, 30, 50, 40);
    work.Assign(&result);
    ImgCnv(4, &work, &result, 17.0, 40, 30, 50, 40);
    EXPECT_EQ(form->Image1->Picture()->Bitmap()->Image(), result.Image());
}

TEST_F(DisplayTest, AnUnturnedPictureAtFullSizeIsShownPixelForPixel) {
    LoadTestPicture(40, 30);
    Boxes(true, true, false);
    Redisplay(40, 30, 100.0);
    EXPECT_EQ(form->Image1->Picture()->Bitmap()->Image(), bmp0->Image());
}

TEST_F(DisplayTest, TheFitRadioButtonsDecideTheTurnedFrame) {
    LoadTestPicture(200, 100);
    Boxes(false, true, false);
    fltdeg = 30.0;
    int outerW = 0, outerH = 0, innerW = 0, innerH = 0;
    SetBox(form->RadioButton_Inner, false);
    SetBox(form->RadioButton_Outer, true);
    Redisplay(50, 50, 100.0);
    CnvSize(30.0, 200, 100, &outerW, &outerH);
    EXPECT_EQ(xsizeI, outerW);
    EXPECT_EQ(ysizeI, outerH);

    SetBox(form->RadioButton_Inner, true);
    EXPECT_FALSE(form->RadioButton_Outer->Checked());
    Redisplay(50, 50, 100.0);
    CnvSize(30.0, 200, 100, &innerW, &innerH);
    EXPECT_EQ(xsizeI, innerW);
    EXPECT_EQ(ysizeI, innerH);
    EXPECT_LT(innerW, outerW);
}

TEST_F(DisplayTest, AWindowGrownPastTheScreenMovesBackOntoIt) {
    form->show();
    ASSERT_EQ(form->pos(), QPoint(197, 111));
    LoadTestPicture(100, 100);
    Boxes(false, false, true);
    Redisplay(50, 50, 100.0);  // the largest frame: the window is nearly as tall as the screen
    const QRect screen = form->screen()->availableGeometry();
    const QRect window = form->frameGeometry();
    EXPECT_LE(window.bottom(), screen.bottom());
    EXPECT_GE(window.top(), screen.top());
    // Wider than this small screen: it starts at the screen's left edge.
    EXPECT_EQ(window.left(), std::max(screen.left(), screen.right() - window.width() + 1));

    Boxes(false, false, false);
    Redisplay(50, 50, 100.0);  // a smaller window stays where it now is
    EXPECT_EQ(form->frameGeometry().topLeft(), window.topLeft());
}
