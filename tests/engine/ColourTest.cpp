#include "EngineTestSupport.h"

#include "PictureStatistics.h"

#include <utility>

namespace {

Rgb Shifted(Rgb in) {
    unsigned char r = static_cast<unsigned char>(in.r), g = static_cast<unsigned char>(in.g),
                  b = static_cast<unsigned char>(in.b);
    CnvYuv(&r, &g, &b);
    return {r, g, b};
}

Rgb Yuv(Rgb in) {
    unsigned char y, u, v;
    RgbToYuv(static_cast<unsigned char>(in.r), static_cast<unsigned char>(in.g),
             static_cast<unsigned char>(in.b), &y, &u, &v);
    return {y, u, v};
}

// Puts a picture into bmp0 for the statistics and gives the old one back after.
class Statistics : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_.Assign(bmp0);
    }
    void TearDown() override {
        bmp0->Assign(&saved_);
        EngineTest::TearDown();
    }
    TBitmap saved_;
};

}  // namespace

using ColourShiftTest = EngineTest;

TEST_F(ColourShiftTest, ConversionsRoundToTheNearestLevelAndClamp) {
    EXPECT_EQ(Yuv({255, 255, 255}), (Rgb{255, 128, 128}));
    EXPECT_EQ(Yuv({0, 0, 0}), (Rgb{0, 128, 128}));
    EXPECT_EQ(Yuv({255, 0, 0}), (Rgb{76, 85, 255}));
    unsigned char r, g, b;
    YuvToRgb(76, 85, 255, &r, &g, &b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{254, 0, 0}));
}

TEST_F(ColourShiftTest, ShiftScalesWithThePicturesDeviation) {
    struct Case {
        double coefY, coefU, coefV, sigmaY, sigmaU, sigmaV;
        Rgb in, out;
    };
    const Case cases[] = {
        {0, 0, 0, 50, 50, 50, {255, 0, 0}, {255, 0, 0}},  // all off: untouched
        {0.1, 0, 0, 0, 0, 0, {255, 0, 0}, {254, 0, 0}},   // through YUV and back
        {0.1, 0, 0, 0, 0, 0, {128, 128, 128}, {128, 128, 128}},
        {1.0, 0, 0, 50, 0, 0, {128, 128, 128}, {178, 178, 178}},
        {1.0, 0, 0, 100, 0, 0, {200, 200, 200}, {255, 255, 255}},
        {0, 0, 1.0, 0, 0, 20, {128, 128, 128}, {156, 114, 128}},
        {0, 1.0, 0, 0, 20, 0, {128, 128, 128}, {128, 121, 163}},
        {-3.0, 0, 0, 100, 0, 0, {128, 128, 128}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CoefY = c.coefY, CoefU = c.coefU, CoefV = c.coefV;
        SigmaY = c.sigmaY, SigmaU = c.sigmaU, SigmaV = c.sigmaV;
        EXPECT_EQ(Shifted(c.in), c.out) << c.coefY << " " << c.coefU << " " << c.coefV;
    }
}

TEST_F(Statistics, MeansAndPopulationDeviations) {
    bmp0->Assign(MakePicture(2, 1, [](int x, int) {
                     return x == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
                 }).get());
    CalcAve();
    EXPECT_EQ(AveY, 127.5);
    EXPECT_EQ(SigmaY, 127.5);
    EXPECT_EQ(AveU, 128);
    EXPECT_EQ(AveV, 128);
    EXPECT_EQ(SigmaU, 0);
    EXPECT_EQ(SigmaV, 0);
    InitAve();
    EXPECT_EQ(AveY, 0);
    EXPECT_EQ(SigmaY, 0);
}

TEST_F(Statistics, LargeSumsAreHeldInFull) {
    bmp0->Assign(FlatPicture(3000, 3000, {255, 255, 255}).get());
    CalcAve();
    EXPECT_EQ(AveY, 255);
    EXPECT_EQ(SigmaY, 0);
}

TEST_F(Statistics, SameResultOnOneWorkerAndOnMany) {
    bmp0->Assign(NoisePicture(701, 333, 5).get());
    SetEngineWorkers(1);
    CalcAve();
    const std::array<double, 6> single{AveY, AveU, AveV, SigmaY, SigmaU, SigmaV};
    SetEngineWorkers(8);
    CalcAve();
    EXPECT_EQ(single, (std::array<double, 6>{AveY, AveU, AveV, SigmaY, SigmaU, SigmaV}));
    EXPECT_GT(SigmaY, 10);
}

TEST_F(Statistics, PictureWithoutPixelsLeavesZeros) {
    AveY = SigmaV = 5;
    bmp0->Assign(nullptr);
    CalcAve();
    EXPECT_EQ((std::array<double, 6>{AveY, AveU, AveV, SigmaY, SigmaU, SigmaV}),
              (std::array<double, 6>{}));
}

namespace {

std::array<double, 6> StoredAve() {
    return {AveY, AveU, AveV, SigmaY, SigmaU, SigmaV};
}

}  // namespace

// After a load the statistics are computed on a thread of their own over the
// picture as it was loaded; they must be CalcAve's doubles to the last bit.
TEST_F(Statistics, BackgroundStatisticsAreCalcAvesOfThePictureAsLoaded) {
    // Wide enough for several bands of rows, whose sums must join in order.
    bmp0->Assign(NoisePicture(4001, 1500, 9).get());
    SetEngineWorkers(8);
    CalcAve();
    const std::array<double, 6> expected = StoredAve();

    CalcAveInBackground();
    EXPECT_EQ(StoredAve(), (std::array<double, 6>{}));  // nothing stored before the wait
    // The picture turned and replaced at once: the statistics stay those of
    // the picture that was loaded.
    Rotate90(bmp0, bmp0, TurnLeft);
    bmp0->Assign(FlatPicture(10, 10, {0, 0, 0}).get());
    AwaitAve();
    EXPECT_EQ(StoredAve(), expected);
    EXPECT_GT(SigmaY, 10);
}

TEST_F(Statistics, AColourShiftWaitsForTheStatisticsAndNothingElseDoes) {
    bmp0->Assign(MakePicture(2, 1, [](int x, int) {
                     return x == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
                 }).get());
    CalcAveInBackground();
    // All coefficients 0: the pixel stays, with no need of the statistics.
    EXPECT_EQ(Shifted({128, 128, 128}), (Rgb{128, 128, 128}));
    // Brightness 0.1 x SigmaY 127.5 moves grey by 12.75 levels: 128 + 12.75
    // + 0.5 makes Y 141, which only the awaited deviation gives.
    CoefY = 0.1;
    EXPECT_EQ(Shifted({128, 128, 128}), (Rgb{141, 141, 141}));
    EXPECT_EQ(SigmaY, 127.5);
}

// InitAve comes with every load, InitEngineGlobals with a fresh start (each
// test's): neither may leave the statistics of the last picture to arrive.
TEST_F(Statistics, ANewLoadOrAFreshStartDropsTheStatisticsOfTheLastPicture) {
    const std::pair<const char*, void (*)()> resets[] = {
        {"InitAve", InitAve},
        {"InitEngineGlobals", InitEngineGlobals},
    };
    for (const auto& [name, reset] : resets) {
        bmp0->Assign(NoisePicture(300, 200, 3).get());
        CalcAveInBackground();
        reset();
        AwaitAve();
        EXPECT_EQ(StoredAve(), (std::array<double, 6>{})) << name;
    }
}
