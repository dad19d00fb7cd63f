// The frame, zoom and offsets of a render from plain numbers, without a
// window: a 1920 x 1080 screen, whose largest display frame is 1720 x 900.
#include "FrameGeometry.h"

#include "SDIMAIN.h"

#include <gtest/gtest.h>

namespace {

// The largest display frame on the 1920 x 1080 screen of Base(): the screen less 200 across and
// less 180 down. The expectations below use it wherever a display frame is held to the screen.
constexpr int LargestW = 1920 - 200, LargestH = 1080 - 180;

// A display render of a 200 x 100 source at 0 degrees into a 100 x 100
// frame at 150 %.
FrameInputs Base() {
    // Fields left unset keep the defaults of FrameInputs, and the first table case, which expects
    // nothing to change, relies on them. The output-render cases clear display, which shows that
    // it starts set.
    FrameInputs in;
    in.sourceW = in.turnedW = 200;
    in.sourceH = in.turnedH = 100;
    in.frameW = in.frameH = 100;
    in.ratio = 150.0;
    in.screenW = 1920;
    in.screenH = 1080;
    return in;
}

// The five outputs each table row checks. The pre-values are the frame that the next angle change
// under Fit and Adj starts from, as the angle case shows.
struct Expected {
    double ratio;
    int frameW, frameH;
    int frameWPre, frameHPre;
};

// Ratios are compared as doubles with EXPECT_DOUBLE_EQ, so an expected value such as 64.5 must
// come out of the arithmetic to within a few units in the last place.
void ExpectFrame(const FrameInputs& in, const Expected& e) {
    const FrameGeometry out = ComputeFrameGeometry(in);
    EXPECT_DOUBLE_EQ(out.ratio, e.ratio);
    EXPECT_EQ(out.frameW, e.frameW);
    EXPECT_EQ(out.frameH, e.frameH);
    EXPECT_EQ(out.frameWPre, e.frameWPre);
    EXPECT_EQ(out.frameHPre, e.frameHPre);
}

}  // namespace

// A 200 x 100 turned size in a 100 x 100 frame gives two fit ratios: 100/200 = 50 % and 100/100 =
// 100 %. Adj sizes the frame as the turned size times the zoom, so 150 % gives 300 x 150. Full
// fits into 1720 x 900, min(8.6, 9) = 860 %. Outside the angle case, the pre-values follow the
// frame given in, or the largest frame under Full.
TEST(FrameGeometry, FitAdjFullAndTheLargerRatioDecideZoomAndFrame) {
    struct Case {
        const char* what;
        void (*set)(FrameInputs&);
        Expected expected;
    };
    const Case cases[] = {
        {"nothing changes the zoom or the frame", [](FrameInputs&) {}, {150, 100, 100, 100, 100}},
        {"Fit: the smaller ratio, the frame stays",
         [](FrameInputs& in) { in.fit = true; },
         {50, 100, 100, 100, 100}},
        {"Fit and Adj: the frame becomes the picture at that zoom",
         [](FrameInputs& in) { in.fit = in.adj = true; },
         {50, 100, 50, 100, 100}},
        {"Adj: the frame follows the zoom as it is",
         [](FrameInputs& in) { in.adj = true; },
         {150, 300, 150, 100, 100}},
        {"the larger ratio when asked for",
         [](FrameInputs& in) { in.fit = in.selLarge = true; },
         {100, 100, 100, 100, 100}},
        {"an output render never takes the larger",
         [](FrameInputs& in) { in.fit = in.selLarge = true, in.display = false; },
         {50, 100, 100, 100, 100}},
        {"a side at the largest frame takes the smaller",
         [](FrameInputs& in) { in.fit = in.selLarge = true, in.frameW = LargestW; },
         {100, LargestW, 100, LargestW, 100}},
        {"Full asks for the largest frame",
         [](FrameInputs& in) { in.fit = in.full = true; },
         {860, LargestW, LargestH, LargestW, LargestH}},
        {"Full means nothing to an output render",
         [](FrameInputs& in) { in.fit = in.full = true, in.display = false; },
         {50, 100, 100, 100, 100}},
        {"a new angle under Fit and Adj starts from the frame before the last Adj",
         [](FrameInputs& in) {
             // The zoom comes from the 60 x 60 pre-frame: min(60/200, 60/100) = 30 %. Adj then
             // makes the frame 200 x 100 at 30 %, which is 60 x 30, and the pre-values stay at 60.
             in.fit = in.adj = in.angleChanged = true;
             in.frameWPre = in.frameHPre = 60;
         },
         {30, 60, 30, 60, 60}},
        {"a new angle without Adj keeps the frame",
         [](FrameInputs& in) {
             // Without Adj the 60 x 60 pre-frame is not used. The fit works from the current 100 x
             // 100 frame, and that frame overwrites the pre-values.
             in.fit = in.angleChanged = true;
             in.frameWPre = in.frameHPre = 60;
         },
         {50, 100, 100, 100, 100}},
    };
    // A fresh Base() per case keeps one case's flags out of the next, and SCOPED_TRACE labels any
    // failure with the case text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameInputs in = Base();
        c.set(in);
        ExpectFrame(in, c.expected);
    }
}

// Display frames are held between MinSize and the largest frame, which is 900 for the height here.
// The pre-values keep the numbers as given, before any limit is applied.
TEST(FrameGeometry, FramesAndRatiosAreHeldToTheirLimits) {
    FrameInputs in = Base();
    in.frameW = 3;
    in.frameH = 5000;
    ExpectFrame(in, {150, MinSize, LargestH, 3, 5000});
    in.display = false;  // output frames are held to 8..10000 instead
    in.frameW = 12000;
    in.frameH = 3;
    ExpectFrame(in, {150, MaxSize, MinSize, 12000, 3});

    // Where the screen less 200 is narrower than 8, the upper limit wins.
    in = Base();
    // Only the screen width shrinks, so the width falls to 5 while the height of 100 is untouched.
    in.screenW = WSUB + 5;
    ExpectFrame(in, {150, 5, 100, 100, 100});

    in = Base();
    in.fit = true;
    in.turnedW = in.turnedH = 2;
    in.frameW = in.frameH = 400;  // 20000 %
    // A 400 frame over a 2-pixel turned size asks for 20000 %, above MaxRatio. The frame stays at
    // 400 because Adj is off.
    ExpectFrame(in, {MaxRatio, 400, 400, 400, 400});
    in.turnedW = in.turnedH = 1000;
    in.frameW = in.frameH = 8;  // 0.8 %
    ExpectFrame(in, {MinRatio, 8, 8, 8, 8});
    // A frame of 0 over a turned size of 0 is no number: the lowest zoom,
    // so the offsets stay finite.
    in.turnedW = in.turnedH = in.frameW = in.frameH = 0;
    in.sourceW = in.sourceH = 0;
    // Every size is zero here, so the offset depends only on the clamped zoom and frame.
    const FrameGeometry out = ComputeFrameGeometry(in);
    EXPECT_DOUBLE_EQ(out.ratio, MinRatio);
    EXPECT_EQ(out.dX, 400);  // frame 8 at 1 %: 800 source pixels, half of them
}

// At 100 % with a 100-pixel source, the expected offset is (frame − 100) / 2 truncated toward
// zero, plus the pan. So 97 gives −1.5 → −1, 101 gives 0 and 120 gives 10; 97 with pan 5 gives 4,
// and 60 with pan −3 gives −20 − 3 = −23.
TEST(FrameGeometry, OffsetsCentreTheSourceTruncatingTowardZeroAndAddThePan) {
    struct Case {
        int frame, pan, offset;
    };
    for (const Case& c : {Case{97, 0, -1}, Case{101, 0, 0}, Case{100, 0, 0}, Case{120, 0, 10},
                          Case{97, 5, 4}, Case{60, -3, -23}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " pan " << c.pan);
        FrameInputs in = Base();
        in.sourceW = in.sourceH = in.turnedW = in.turnedH = 100;
        in.ratio = 100.0;
        in.frameW = in.frameH = c.frame;
        in.panX = in.panY = c.pan;
        const FrameGeometry out = ComputeFrameGeometry(in);
        EXPECT_EQ(out.dX, c.offset);
        EXPECT_EQ(out.dY, c.offset);
    }
}

// A 400-wide frame plus WADD is expected to fall below WMIN, so the window width is WMIN. At 1000
// the frame plus WADD is wider and wins.
TEST(FrameGeometry, TheWindowIsTheFramePlusItsMarginsAndNoNarrowerThanTheToolbars) {
    FrameInputs in = Base();
    in.frameW = 400;
    in.frameH = 300;
    FrameGeometry out = ComputeFrameGeometry(in);
    EXPECT_EQ(out.windowW, WMIN);
    EXPECT_EQ(out.windowH, 300 + HADD);
    in.frameW = 1000;
    out = ComputeFrameGeometry(in);
    EXPECT_EQ(out.windowW, 1000 + WADD);
}

// On a screen scaled by 2 (3840 x 2160 device pixels, 1920 x 1080 logical)
// the room beside the largest frame is 400 x 360 device pixels, so the
// window, frame plus margins in logical pixels, fits the screen.
TEST(FrameGeometry, TheRoomBesideTheLargestFrameIsInLogicalPixels) {
    // Pixel ratio 1: the largest frame is 3640 x 1980, the zoom min(0.91, 0.66) = 66 % and the
    // frame 2640 x 1980. Pixel ratio 2: a room of 400 x 360 gives 3440 x 1800 and 60 %. Pixel
    // ratio 1.25: a room of 250 x 225 gives 3590 x 1935 and 64.5 %.
    FrameInputs in = Base();
    in.sourceW = in.turnedW = 4000;
    in.sourceH = in.turnedH = 3000;
    in.fit = in.adj = in.full = true;
    in.screenW = 3840;
    in.screenH = 2160;
    const struct {
        double pixelRatio;
        Expected frame;
    } cases[] = {
        {1.0, {66, 2640, 1980, 3640, 1980}},
        {2.0, {60, 2400, 1800, 3440, 1800}},
        {1.25, {64.5, 2580, 1935, 3590, 1935}},  // room 250 x 225, rounded up
    };
    for (const auto& c : cases) {
        // Only pixelRatio differs between rows, and ExpectFrame does not alter the inputs, so
        // nothing carries over from one row to the next.
        in.pixelRatio = c.pixelRatio;
        ExpectFrame(in, c.frame);
    }
}

// A redraw shows the view as it stands while nothing the fit starts from has
// changed, moved only by the pan; any one change fits afresh. The shown view
// is a turned 800 x 600 source fitted with Fit and Adj: fitted again, its
// frame would lose a pixel.
TEST(FrameGeometry, ARedrawKeepsTheShownViewUntilAnInputChanges) {
    // A turned size of 928 x 787 in 1720 x 900 takes its zoom from the height, 900/787, about
    // 114.36 %, with a width near 1061. Fed back in, that width becomes the limiting side by a
    // hair, so a refit can drop a pixel.
    FrameInputs first = Base();
    first.sourceW = 800;
    first.sourceH = 600;
    first.turnedW = 928;
    first.turnedH = 787;
    first.frameW = LargestW;
    first.frameH = LargestH;
    first.fit = first.adj = true;
    const ShownFrame shown{true, first, ComputeFrameGeometry(first)};

    // The redraw feeds the shown frame, zoom and pre-values back in as inputs, and these must
    // count as unchanged against shown.
    FrameInputs redraw = first;
    redraw.frameW = shown.out.frameW;
    redraw.frameH = shown.out.frameH;
    redraw.ratio = shown.out.ratio;
    redraw.frameWPre = shown.out.frameWPre;
    redraw.frameHPre = shown.out.frameHPre;
    const FrameGeometry refitted = ComputeFrameGeometry(redraw);
    // This is an ASSERT, not an EXPECT: if the refit matched the shown frame, the checks below
    // could not tell a kept view from a fresh fit.
    ASSERT_TRUE(refitted.frameW != shown.out.frameW || refitted.frameH != shown.out.frameH);

    const FrameGeometry same = RedrawFrameGeometry(redraw, shown);
    EXPECT_EQ(same.frameW, shown.out.frameW);
    EXPECT_EQ(same.frameH, shown.out.frameH);
    EXPECT_EQ(same.ratio, shown.out.ratio);
    EXPECT_EQ(same.dX, shown.out.dX);
    EXPECT_EQ(same.windowW, shown.out.windowW);

    FrameInputs panned = redraw;
    panned.panX = 7;
    panned.panY = -4;
    // Only the pan moves: the frame stays, and the offsets move by exactly 7 and −4.
    const FrameGeometry moved = RedrawFrameGeometry(panned, shown);
    EXPECT_EQ(moved.frameW, shown.out.frameW);
    EXPECT_EQ(moved.dX, shown.out.dX + 7);
    EXPECT_EQ(moved.dY, shown.out.dY - 4);

    const struct {
        const char* what;
        void (*set)(FrameInputs&);
    } changes[] = {
        {"the angle", [](FrameInputs& in) { in.angleChanged = true; }},
        {"the fit radio buttons", [](FrameInputs& in) { in.innerFit = true; }},
        {"the source", [](FrameInputs& in) { in.sourceW += 1; }},
        {"the turned size", [](FrameInputs& in) { in.turnedH -= 1; }},
        {"the frame width", [](FrameInputs& in) { in.frameW -= 1; }},
        {"the frame height", [](FrameInputs& in) { in.frameH += 1; }},
        {"the zoom", [](FrameInputs& in) { in.ratio += 10; }},
        {"Fit", [](FrameInputs& in) { in.fit = false; }},
        {"Adj", [](FrameInputs& in) { in.adj = false; }},
        {"Full", [](FrameInputs& in) { in.full = true; }},
        {"the larger ratio asked for", [](FrameInputs& in) { in.selLarge = true; }},
        {"the screen", [](FrameInputs& in) { in.screenW = 1280; }},
        {"an output render", [](FrameInputs& in) { in.display = false; }},
    };
    // Each change is applied alone on top of the redraw inputs. The redraw must then equal a fresh
    // computation in frame and zoom, so any single input that is left out of the comparison fails
    // here.
    for (const auto& change : changes) {
        FrameInputs in = redraw;
        change.set(in);
        const FrameGeometry fresh = ComputeFrameGeometry(in);
        const FrameGeometry out = RedrawFrameGeometry(in, shown);
        EXPECT_EQ(out.frameW, fresh.frameW) << change.what;
        EXPECT_EQ(out.frameH, fresh.frameH) << change.what;
        EXPECT_EQ(out.ratio, fresh.ratio) << change.what;
    }
}
