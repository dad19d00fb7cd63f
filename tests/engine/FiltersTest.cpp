#include "EngineTestSupport.h"
#include "MedianNetwork.h"

#include <algorithm>
#include <utility>

namespace {

// Filters the centre pixel of a picture given as rows of equal colours or
// of single levels.
Rgb Smooth(TBitmap& pic, int mode, int n) {
    auto rows = Rows(pic);
    unsigned char r = 0, g = 0, b = 0;
    const int x = pic.Width() / 2, y = pic.Height() / 2;
    CnvAve(&r, &g, &b, x, y, 0, 0, 2, mode, n, pic.Width(), pic.Height(), 1, 1, rows.data());
    return {r, g, b};
}

Rgb Sharpen(TBitmap& pic, double c, int mode, int n) {
    auto rows = Rows(pic);
    unsigned char r = 0, g = 0, b = 0;
    const int x = pic.Width() / 2, y = pic.Height() / 2;
    CnvEdge(&r, &g, &b, x, y, 0, 0, c, 3, mode, n, pic.Width(), pic.Height(), 1, 1, rows.data());
    return {r, g, b};
}

std::unique_ptr<TBitmap> Grey(int level) {
    return FlatPicture(5, 5, {level, level, level});
}

// A 5 x 5 picture of `around` with `centre` in the middle.
std::unique_ptr<TBitmap> Spot(Rgb around, Rgb centre) {
    return MakePicture(5, 5, [=](int x, int y) { return x == 2 && y == 2 ? centre : around; });
}

}  // namespace

using Filters = EngineTest;

TEST_F(Filters, FlatAreasUnderTheWeightedFilters) {
    struct Case {
        int level, mode, n, out;
    };
    const Case cases[] = {
        // 1/9 and 0.04 as doubles, added in row-major order, end just below the level.
        {5, 1, 3, 4},
        {255, 2, 5, 254},
        {6, 1, 3, 6},
        {9, 1, 3, 9},
        // Gaussian weights are exact in doubles.
        {5, 3, 3, 5},
        {255, 3, 3, 255},
        {5, 4, 5, 5},
        {255, 4, 5, 255},
        {77, 4, 5, 77},
        {77, 0, 1, 77},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Smooth(*Grey(c.level), c.mode, c.n).g, c.out) << c.level << " mode " << c.mode;
    EXPECT_DOUBLE_EQ(CalcW2(4, 5, 2, 2), 36.0 / 256);
    EXPECT_DOUBLE_EQ(CalcW2(4, 5, 0, 1), 4.0 / 256);
    EXPECT_EQ(CalcW2(3, 3, 0, 1), 0.125);
}

TEST_F(Filters, MedianKeepsRowMajorOrderAmongEqualSums) {
    EXPECT_EQ(Smooth(*Spot({10, 10, 10}, {255, 255, 255}), 5, 3), (Rgb{10, 10, 10}));
    // Keys in row-major order 5, 1, 2, 3, 5, 6, 7, 8, 9: the middle place
    // goes to the earlier-sorted... of the two fives, the first is (5, 0, 0),
    // the centre (0, 5, 0); sorted, the fifth cell is the centre.
    const Rgb block[9] = {{5, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 5, 0},
                          {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}};
    auto keys = MakePicture(3, 3, [&](int x, int y) { return block[y * 3 + x]; });
    EXPECT_EQ(Smooth(*keys, 5, 3), (Rgb{0, 5, 0}));
    // All sums equal: the centre cell.
    auto equal = MakePicture(3, 3, [](int x, int y) { return Rgb{x + 3 * y, 30 - x - 3 * y, 0}; });
    EXPECT_EQ(Smooth(*equal, 5, 3), (Rgb{4, 26, 0}));
    // 5 x 5: the thirteenth of twenty-five.
    auto ramp = MakePicture(5, 5, [](int x, int y) { return Rgb{(x * 7 + y * 11) % 25, 0, 0}; });
    std::vector<int> values;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            values.push_back(PixelAt(*ramp, x, y).r);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(Smooth(*ramp, 6, 5).r, values[12]);
}

TEST_F(Filters, SharpeningKernels) {
    struct Case {
        double c;
        int mode, n, around, centre, out;
    };
    const Case cases[] = {
        {1, 5, 3, 90, 100, 108}, {1, 5, 3, 90, 0, 0},   {1, 5, 3, 0, 255, 255},
        {1, 7, 5, 90, 100, 109}, {1, 5, 3, 1, 1, 0},  // nine products sum to just under 1
        {2, 1, 3, 50, 50, 50},   {2, 3, 3, 50, 50, 50}, {30, 0, 1, 50, 77, 77},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sharpen(*Spot({c.around, c.around, c.around}, {c.centre, c.centre, c.centre}),
                          c.c, c.mode, c.n)
                      .r,
                  c.out)
            << "mode " << c.mode << " c " << c.c << " centre " << c.centre;
    // A negative strength turns the all-neighbours kernel into an average.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(CalcW3(-1, 5, 3, j, i), 1.0 / 9, 1e-15);
    // Horizontal-and-vertical and diagonal kernels pick their cells.
    EXPECT_EQ(CalcW3(1, 1, 3, 1, 0), -0.2);
    EXPECT_EQ(CalcW3(1, 1, 3, 0, 0), 0.0);
    EXPECT_EQ(CalcW3(1, 3, 3, 0, 0), -0.2);
    EXPECT_EQ(CalcW3(1, 3, 3, 1, 0), 0.0);
    EXPECT_EQ(CalcW3(1, 4, 5, 4, 0), 1 / -9.0);
    EXPECT_EQ(CalcW3(21, 7, 5, 2, 1), 6.0);
    EXPECT_EQ(CalcW3(21, 7, 5, 1, 1), 0.0);
}

// The network the vector median runs: for distinct values in any order it
// leaves the middle one on the middle wire.
template <int Count> void ExpectNetworkFindsTheMiddle(unsigned seed) {
    std::mt19937 random(seed);
    std::array<int, Count> values;
    for (int i = 0; i < Count; ++i)
        values[size_t(i)] = i * 7 - 40;
    for (int trial = 0; trial < 20000; ++trial) {
        std::shuffle(values.begin(), values.end(), random);
        std::array<int, Count> wires = values;
        SelectMiddle<Count>(
            wires.data(), [](int a, int b) { return std::min(a, b); },
            [](int a, int b) { return std::max(a, b); });
        ASSERT_EQ(wires[Count / 2], (Count / 2) * 7 - 40) << Count << " values, trial " << trial;
    }
}

TEST_F(Filters, MedianNetworkFindsTheMiddleOfDistinctValues) {
    ExpectNetworkFindsTheMiddle<9>(1);
    ExpectNetworkFindsTheMiddle<25>(2);
}

// Pass 2 with the median filters on pictures of many equal sums (each
// channel 0 or 1, or a few grey levels), where the row-major order among
// equal sums decides the cell: every form gives the per-pixel result.
TEST_F(Filters, MedianPassKeepsRowMajorOrderAmongEqualSumsInEveryForm) {
    std::mt19937 random(5);
    const std::unique_ptr<TBitmap> pictures[] = {
        MakePicture(37, 23,
                    [&](int, int) {
                        return Rgb{int(random() % 2), int(random() % 2), int(random() % 2)};
                    }),
        MakePicture(37, 23,
                    [&](int, int) {
                        const int level = int(random() % 3) * 100;
                        return Rgb{level, 255 - level, int(random() % 2)};
                    }),
        NoisePicture(16, 5, 9),
        NoisePicture(1, 3, 10),
    };
    ratio = 100.0;
    for (const auto& picture : pictures) {
        const int w = picture->Width(), h = picture->Height();
        xsizeI = w, ysizeI = h;
        auto rows = Rows(*picture);
        for (const auto& [mode, n] : {std::pair{5, 3}, std::pair{6, 5}}) {
            Ave = QString::fromUtf16(AveModes[size_t(mode)].name);
            auto expected = Frame(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    unsigned char r, g, b;
                    CnvAve(&r, &g, &b, x, y, 0, 0, 2, mode, n, w, h, w, h, rows.data());
                    unsigned char* out = expected->ScanLine(y) + 3 * x;
                    out[0] = b, out[1] = g, out[2] = r;
                }
            }
            for (VectorForm form : FormsOfThisMachine()) {
                LimitVectorForm(form);
                auto frame = Frame(w, h);
                ImgCnv(2, picture.get(), frame.get(), 0, w, h, w, h);
                EXPECT_EQ(PixelBytes(*frame), PixelBytes(*expected))
                    << n << " x " << n << " on " << w << " x " << h << " in the " << FormName(form)
                    << " form";
            }
        }
    }
}

// The display pipeline skips a filter pass that keeps the frame; it must
// say so exactly when the pass would copy every pixel.
TEST_F(Filters, PassKeepsFrameOnlyWithoutAFilterOnAPictureWithPixels) {
    const QString sharpen = QString::fromUtf16(EdgeModes[5].name);
    const QString smooth = QString::fromUtf16(AveModes[1].name);
    struct Case {
        int pass;
        QString ave, edge;
        double strength;
        int srcW, srcH;
        bool keeps;
    };
    const Case cases[] = {
        {3, {}, QString::fromUtf16(EdgeModes[0].name), 1.0, 10, 10, true},
        {3, {}, sharpen, 0.0, 10, 10, true},
        {3, {}, sharpen, 1.0, 10, 10, false},
        {3, {}, sharpen, 0.0, 0, 10, false},
        {2, QString::fromUtf16(AveModes[0].name), {}, 0.0, 10, 10, true},
        {2, smooth, {}, 0.0, 10, 10, false},
        {1, {}, {}, 0.0, 10, 10, false},
        {4, {}, {}, 0.0, 10, 10, false},
    };
    for (const Case& c : cases) {
        Ave = c.ave, Edge = c.edge, CoefE = c.strength;
        EXPECT_EQ(PassKeepsFrame(c.pass, c.srcW, c.srcH), c.keeps)
            << "pass " << c.pass << " strength " << c.strength << " width " << c.srcW;
    }
    // And a kept frame is indeed the pass's result.
    auto picture = NoisePicture(9, 7, 3);
    xsizeI = 9, ysizeI = 7;
    Edge = sharpen, CoefE = 0.0;
    auto frame = Frame(9, 7);
    ImgCnv(3, picture.get(), frame.get(), 12.0, 9, 7, 9, 7);
    EXPECT_EQ(PixelBytes(*frame), PixelBytes(*picture));
}
