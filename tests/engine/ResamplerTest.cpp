#include "EngineTestSupport.h"
#include "PixelKernels.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Resamples a picture at one source point with the given kernel.
Rgb Resample(TBitmap& src, int mode, int n, double x, double y) {
    auto rows = Rows(src);
    unsigned char r = 0, g = 0, b = 0;
    CnvZom(&r, &g, &b, 0, 0, x, y, 1, mode, n, 1, 1, src.Width(), src.Height(), rows.data());
    return {r, g, b};
}

// A picture whose red channel is 10 * column + row, so a block cell tells
// where it came from.
std::unique_ptr<TBitmap> Positions(int w, int h) {
    return MakePicture(w, h, [](int x, int y) { return Rgb{10 * x + y, 0, 0}; });
}

}  // namespace

using Resampler = EngineTest;

TEST_F(Resampler, BlockAroundSourcePointStartsOneBeyondHalfTheWindow) {
    auto src = Positions(8, 8);
    auto rows = Rows(*src);
    // Bilinear at (2.25, 0.0): columns 2 and 3, rows 0 and 1.
    GetBlock(0, 0, 2.25, 0.0, 1, 1, 2, 1, 1, 8, 8, rows.data());
    EXPECT_EQ((std::array<int, 4>{RR[0], RR[1], RR[2], RR[3]}),
              (std::array<int, 4>{20, 30, 21, 31}));
    // Nearest neighbour takes the pixel whose square holds the point.
    GetBlock(0, 0, 3.9, 0.2, 1, 0, 1, 1, 1, 8, 8, rows.data());
    EXPECT_EQ(RR[0], 30);
    // A 4 x 4 block at (5.5, 3.0) spans columns 4..7 and rows 2..5.
    GetBlock(0, 0, 5.5, 3.0, 1, 2, 4, 1, 1, 8, 8, rows.data());
    EXPECT_EQ(RR[0], 42);
    EXPECT_EQ(RR[15], 75);
}

TEST_F(Resampler, BlockRepeatsTheEdgeRowsAndColumns) {
    auto src = Positions(5, 4);
    auto rows = Rows(*src);
    GetBlock(0, 0, 0.5, 0.5, 1, 2, 6, 1, 1, 5, 4, rows.data());  // columns -2..3, rows -2..3
    EXPECT_EQ(RR[0], 0);
    EXPECT_EQ(RR[2], 0);
    EXPECT_EQ(RR[3], 10);
    EXPECT_EQ(RR[5], 30);
    GetBlock(0, 0, 4.2, 3.7, 1, 2, 6, 1, 1, 5, 4, rows.data());  // columns 2..7, rows 1..6
    EXPECT_EQ(RR[0], 21);
    EXPECT_EQ(RR[5], 41);
    EXPECT_EQ(RR[35], 43);
    // The filters centre their block on the destination pixel, bounded by
    // the destination size.
    GetBlock(4, 0, 99.0, 99.0, 2, 1, 3, 5, 4, 1, 1, rows.data());
    EXPECT_EQ((std::array<int, 9>{RR[0], RR[1], RR[2], RR[3], RR[4], RR[5], RR[6], RR[7], RR[8]}),
              (std::array<int, 9>{30, 40, 40, 30, 40, 40, 31, 41, 41}));
}

TEST_F(Resampler, NearestNeighbourTakesThePixelContainingThePoint) {
    auto src = Positions(8, 8);
    EXPECT_EQ(Resample(*src, 0, 1, 3.9, 0.2).r, 30);
    EXPECT_EQ(Resample(*src, 0, 1, 7.99, 7.99).r, 77);
}

TEST_F(Resampler, KernelWeightsAtTellingDistances) {
    struct Case {
        int mode, n;
        double x, weight;
    };
    const Case cases[] = {
        {1, 2, 0.25, 0.75},       {1, 2, 0.75, 0.25},      {1, 2, 1.0, 0.0},
        {2, 4, 1.25, -0.0703125}, {2, 4, 0.25, 0.8671875}, {2, 4, 0.75, 0.2265625},
        {2, 4, 1.75, -0.0234375}, {2, 4, 0.0, 1.0},        {2, 4, 1.0, 0.0},
        {2, 4, 2.0, 0.0},         {2, 4, 2.5, 0.0},        {3, 4, 0.0, 1.0},
        {3, 4, 1.0, 0.0},         {3, 4, 0.5, 0.573159},   {3, 4, 0.999, 0.006494},
        {4, 6, 2.5, 0.024317},    {3, 4, 4.0, 0.0},        {4, 6, 7.5, 0.0},
        {5, 2, 0.4, 0.6},         {2, 3, 0.5, 0.0},        {5, 5, 0.5, 0.0},
        {6, 2, 0.5, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcW(c.mode, c.n, c.x), c.weight)
            << "mode " << c.mode << " n " << c.n << " x " << c.x;
    // 0.29 * 100.0 lies just below 29 in doubles, so index 28 is used.
    EXPECT_EQ(CalcW(3, 4, 0.29), sinc2(28));
    EXPECT_NE(sinc2(28), sinc2(29));
    // In the written order of evaluation some weights at whole distances miss
    // 0 by a few units in the last place.
    EXPECT_LT(CalcW(5, 4, 2.0), 0.0);
    EXPECT_GT(CalcW(5, 4, 2.0), -1e-15);
}

// The vector form takes the piece of the 4 x 4 cubic convolution kernel from
// the cell's place in the window (inner two near, outer two far) instead of
// from the distance. That needs every distance of a point that is not
// negative to fall within its piece, rounding included, and the pieces to
// meet exactly: the weights must equal the kernel's to the bit.
TEST_F(Resampler, CubicConvolutionPieceFollowsFromTheCellsPlace) {
    std::vector<double> points = {0.0,
                                  std::ldexp(1.0, -60),
                                  0.5,
                                  1.0 - std::ldexp(1.0, -53),
                                  1.0,
                                  1.0 + std::ldexp(1.0, -52),
                                  2.0 - std::ldexp(1.0, -52),
                                  7.0 - std::ldexp(1.0, -50),
                                  4095.999999999999,
                                  65535.0 + std::ldexp(1.0, -37),
                                  1e6 + 0.25};
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> spread(0.0, 9000.0);
    for (int i = 0; i < 20000; ++i)
        points.push_back(spread(random));
    for (double s : points) {
        const int first = static_cast<int>(s) - 1;
        for (int l = 0; l < 4; ++l) {
            const double x = std::fabs(static_cast<double>(first + l) - s);
            const double piece = l == 1 || l == 2 ? CubicNear(x) : CubicFar(x);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(piece),
                      std::bit_cast<std::uint64_t>(CalcW(2, 4, x)))
                << "point " << s << " cell " << l;
        }
    }
}

TEST_F(Resampler, LanczosTablesHoldTheRoundedKernel) {
    struct Entry {
        int index;
        double two, three;
    };
    const Entry entries[] = {
        {0, 1.0, 1.0},
        {1, 0.999794, 0.999817},
        {50, 0.573159, 0.607927},
        {99, 0.006494, 0.008385},
        {100, 0.0, 0.0},
        {130, -0.086433, -0.14233},
        {137, -0.082817, -0.147255},
        {150, -0.063684, -0.135095},
        {199, -0.000025, -0.0021},
        {200, 0.0, 0.0},
        {250, 0.0, 0.024317},
        {299, 0.0, 0.000011},
        {399, 0.0, 0.0},
        {-1, 0.0, 0.0},
        {400, 0.0, 0.0},
        {-100000, 0.0, 0.0},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(sinc2(e.index), e.two) << e.index;
        EXPECT_EQ(sinc3(e.index), e.three) << e.index;
    }
    double least2 = 0, least3 = 0;
    for (int i = 0; i < 400; ++i) {
        least2 = std::min(least2, sinc2(i));
        least3 = std::min(least3, sinc3(i));
    }
    EXPECT_EQ(least2, -0.086433);
    EXPECT_EQ(least3, -0.147255);
}

TEST_F(Resampler, IntegerPointsAndUniformAreas) {
    auto noise = NoisePicture(12, 12);
    // Cubic convolution and Lanczos-2 reproduce the pixel at an integer point.
    for (int mode : {2, 3})
        EXPECT_EQ(Resample(*noise, mode, 4, 6.0, 5.0), PixelAt(*noise, 6, 5)) << mode;

    // A uniform area of 200 at an integer point: the unnormalised weight sums
    // of spline16 and the six-point cubic end just below 1.
    auto flat = FlatPicture(16, 16, {200, 200, 200});
    struct Case {
        int mode, n;
        double x, y;
        int level;
    };
    const Case cases[] = {
        {5, 4, 8.0, 8.0, 199},
        {2, 6, 8.0, 8.0, 199},
        {1, 2, 8.0, 8.0, 200},
        {2, 4, 8.0, 8.0, 200},
        {5, 6, 8.0, 8.0, 200},
        {3, 4, 8.0, 8.0, 200},
        {4, 6, 8.0, 8.0, 200},
        // Lanczos weights at x = 10.5 add up to 1.01895 for a = 2, less than 1 for a = 3.
        {3, 4, 10.5, 8.0, 203},
        {4, 6, 10.5, 8.0, 198},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resample(*flat, c.mode, c.n, c.x, c.y).g, c.level)
            << "mode " << c.mode << " n " << c.n;
}

TEST_F(Resampler, SumsBecomeBytesByClampingAndTruncation) {
    // Lanczos-2 at 10.5 on white overshoots (259.8 becomes 255); on a picture
    // dark in the middle and white outside it undershoots (-32.5 becomes 0).
    auto white = FlatPicture(16, 4, {255, 255, 255});
    EXPECT_EQ(Resample(*white, 3, 4, 10.5, 1.0).r, 255);
    auto ring = MakePicture(16, 4, [](int x, int) {
        return x == 10 || x == 11 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    });
    EXPECT_EQ(Resample(*ring, 3, 4, 10.5, 1.0).r, 0);
    // Bilinear halfway between 17 and 18 gives 17.5, truncated to 17; a
    // quarter of the way between 254 and 255 gives 254.25, truncated to 254.
    auto ramp = MakePicture(4, 1, [](int x, int) { return Rgb{17 + x, 254, 254 + (x > 0)}; });
    const Rgb halfway = Resample(*ramp, 1, 2, 0.5, 0.0);
    EXPECT_EQ(halfway.r, 17);
    EXPECT_EQ(Resample(*ramp, 1, 2, 0.25, 0.0).b, 254);
}
