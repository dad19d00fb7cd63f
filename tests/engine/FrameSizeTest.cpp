/*
 * Tests frame sizing and the quarter-turn and mirror copier. FrameOf installs a fit query before
 * each CnvSize call, so one angle yields either an outer or an inner frame. Rotate90 is checked
 * three ways: on small numbered pictures, on noise larger than its copy blocks, and in place,
 * where each turn must be undone by its partner. EngineTest's SetUp clears the fit query before
 * every test.
 */
#include "EngineTestSupport.h"

namespace {

std::pair<int, int> FrameOf(double degrees, int w, int h, bool inner) {
    // The query captures `inner` by value, so it keeps answering after FrameOf returns. The
    // outputs start at -1, so a size CnvSize never writes shows up as -1.
    SetFrameFitQuery([inner] { return inner; });
    int fw = -1, fh = -1;
    CnvSize(degrees, w, h, &fw, &fh);
    return {fw, fh};
}

// The picture 3 wide and 2 high with a distinct value in every pixel.
std::unique_ptr<TBitmap> Numbered(int w, int h) {
    // Values run 1 to w*h in row-major order, so finding 1 shows where the first pixel went.
    // Values only stay distinct while w*h is at most 255.
    return MakePicture(w, h, [w](int x, int y) { return Rgb{y * w + x + 1, 0, 0}; });
}

}  // namespace

using FrameSize = EngineTest;

TEST_F(FrameSize, OuterAndInnerFrames) {
    struct Case {
        double degrees;
        int w, h;
        std::pair<int, int> outer, inner;
    };
    const Case cases[] = {
        {0, 200, 100, {200, 100}, {200, 100}},  {180, 200, 100, {200, 100}, {200, 100}},
        {90, 200, 100, {100, 200}, {100, 200}}, {270, 200, 100, {100, 200}, {100, 200}},
        {30, 200, 100, {223, 187}, {107, 54}},  {30, 100, 200, {187, 223}, {54, 107}},
        {45, 100, 100, {141, 141}, {71, 71}},   {30, 640, 480, {794, 736}, {418, 313}},
    };
    // Outer sides come from the turned corners, for example 30 degrees on 200 x 100: 200*0.866 +
    // 100*0.5 = 223.2 gives 223, and 200*0.5 + 100*0.866 = 186.6 gives 187. The inner frame keeps
    // the 2:1 shape.
    for (const Case& c : cases) {
        EXPECT_EQ(FrameOf(c.degrees, c.w, c.h, false), c.outer)
            << c.degrees << " " << c.w << "x" << c.h;
        EXPECT_EQ(FrameOf(c.degrees, c.w, c.h, true), c.inner)
            << c.degrees << " " << c.w << "x" << c.h;
    }
}

TEST_F(FrameSize, InnerFrameExchangesItsSidesJustAfterTheOddDiagonals) {
    struct Case {
        double degrees;
        std::pair<int, int> inner;
    };
    for (const Case& c : {Case{45, {94, 47}}, Case{225, {94, 47}}, Case{135, {47, 94}},
                          Case{315, {47, 94}}, Case{135.0015, {94, 47}}})
        EXPECT_EQ(FrameOf(c.degrees, 200, 100, true), c.inner) << c.degrees;
}

// The first call runs with no query, as SetUp left it, and gets the outer frame. The later calls
// show that the by-reference flag is read anew at each call.
TEST_F(FrameSize, FitIsAskedAtEveryCallAndIsOuterWithoutAQuery) {
    int fw, fh;
    CnvSize(30, 200, 100, &fw, &fh);
    EXPECT_EQ(std::pair(fw, fh), std::pair(223, 187));
    bool inner = true;
    SetFrameFitQuery([&inner] { return inner; });
    CnvSize(30, 200, 100, &fw, &fh);
    EXPECT_EQ(std::pair(fw, fh), std::pair(107, 54));
    inner = false;
    CnvSize(30, 200, 100, &fw, &fh);
    EXPECT_EQ(std::pair(fw, fh), std::pair(223, 187));
}

TEST_F(FrameSize, QuarterTurnsAndMirrorsMoveEveryPixel) {
    struct Case {
        int type;
        int w, h;
        std::pair<int, int> firstPixelGoesTo;
    };
    const Case cases[] = {
        {TurnLeft, 2, 3, {0, 2}},
        {TurnRight, 2, 3, {1, 0}},
        {Turn180, 3, 2, {2, 1}},
        {MirrorTopBottom, 3, 2, {0, 1}},
        {MirrorLeftRight, 3, 2, {2, 0}},
        {0, 3, 2, {0, 0}},
        {6, 3, 2, {0, 0}},
    };
    // Types 0 and 6 leave the size and every pixel where they were.
    for (const Case& c : cases) {
        auto src = Numbered(3, 2);
        TBitmap dst;
        Rotate90(src.get(), &dst, c.type);
        ASSERT_EQ(std::pair(dst.Width(), dst.Height()), std::pair(c.w, c.h)) << c.type;
        EXPECT_EQ(PixelAt(dst, c.firstPixelGoesTo.first, c.firstPixelGoesTo.second).r, 1) << c.type;
        // Every pixel lands somewhere: the values 1..6 appear once each.
        std::vector<int> seen;
        for (int y = 0; y < dst.Height(); ++y)
            for (int x = 0; x < dst.Width(); ++x)
                seen.push_back(PixelAt(dst, x, y).r);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6})) << c.type;
    }
}

TEST_F(FrameSize, QuarterTurnOfAPictureLargerThanTheCopyBlocks) {
    auto src = NoisePicture(130, 70);
    TBitmap dst;
    Rotate90(src.get(), &dst, TurnLeft);
    ASSERT_EQ(std::pair(dst.Width(), dst.Height()), std::pair(70, 130));
    // TurnLeft sends source (x, y) to (y, 129 - x), that is, to column y and row width-1-x.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 130; ++x)
            ASSERT_EQ(PixelAt(dst, y, 129 - x), PixelAt(*src, x, y)) << x << "," << y;
}

TEST_F(FrameSize, TurnsUndoEachOtherInPlace) {
    SetEngineWorkers(0);
    auto original = NoisePicture(130, 70);
    auto pic = NoisePicture(130, 70);
    const std::vector<unsigned char> bytes = PixelBytes(*original);
    const std::pair<int, int> roundTrips[] = {
        {TurnLeft, TurnRight},
        {Turn180, Turn180},
        {MirrorTopBottom, MirrorTopBottom},
        {MirrorLeftRight, MirrorLeftRight},
    };
    for (auto [there, back] : roundTrips) {
        Rotate90(pic.get(), pic.get(), there);
        // Each turn must change the bytes, so a turn that does nothing cannot pass the round trip.
        EXPECT_NE(PixelBytes(*pic), bytes) << there;
        Rotate90(pic.get(), pic.get(), back);
        EXPECT_EQ(PixelBytes(*pic), bytes) << there;
        EXPECT_EQ(pic->Width(), 130);
    }
    auto single = FlatPicture(1, 1, {9, 8, 7});
    // A 1 x 1 picture stays the same under every type from 0 to 6, in place.
    for (int type = 0; type <= 6; ++type) {
        Rotate90(single.get(), single.get(), type);
        EXPECT_EQ(PixelAt(*single, 0, 0), (Rgb{9, 8, 7})) << type;
    }
}
