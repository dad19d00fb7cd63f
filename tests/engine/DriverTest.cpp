#include "EngineTestSupport.h"

#include "PictureStatistics.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

const char16_t* const HokanNames[] = {
    u"最近傍補間(1x1)",           u"バイリニア補間(2x2)",   u"バイキュービック補間(4x4)",
    u"バイキュービック補間(6x6)", u"ランツォシュ補間(4x4)", u"ランツォシュ補間(6x6)",
    u"スプライン補間(4x4)",       u"スプライン補間(6x6)",
};
const char16_t* const AveNames[] = {
    u"平均化フィルタなし",      u"移動平均フィルタ(3x3)",   u"移動平均フィルタ(5x5)",
    u"ガウシアンフィルタ(3x3)", u"ガウシアンフィルタ(5x5)", u"メディアンフィルタ(3x3)",
    u"メディアンフィルタ(5x5)",
};
const char16_t* const EdgeNames[] = {
    u"エッジ強調なし", u"縦横(3x3)",   u"縦横(5x5)",   u"斜め(3x3)",
    u"斜め(5x5)",      u"全方向(3x3)", u"全方向(5x5)", u"全方向S(5x5)",
};

// A picture whose red is the column and green the row of each pixel.
std::unique_ptr<TBitmap> Positions(int w, int h) {
    return MakePicture(w, h, [](int x, int y) { return Rgb{x, y, 0}; });
}

// One pass computed the slow way: every frame pixel through the public
// point transform and per-pixel operations, as the pass is defined.
void ReferencePass(int pass, TBitmap& src, TBitmap& dst, double degrees, int srcW, int srcH,
                   int dstW, int dstH) {
    int mode, n;
    GetModSiz(pass, &mode, &n);
    auto rows = Rows(src);
    double s, c, cx, cy;
    CalcSinCos(degrees, &s, &c);
    PosInvZoom(1, xsizeI, ysizeI, &cx, &cy);
    for (int r = 0; r < dstH; ++r) {
        unsigned char* out = dst.ScanLine(r);
        for (int i = 0; i < dstW; ++i) {
            double px, py, sx, sy;
            PosInvZoom(0, i, r, &px, &py);
            PosRotate(s, c, cx, cy, px, py, &sx, &sy);
            unsigned char red = 128, green = 128, blue = 128;
            if (pass == 4) {
                if (!(sx < 0 || sx > srcW || sy < 0 || sy > srcH)) {
                    const Rgb in = PixelAt(src, i, r);
                    red = in.r, green = in.g, blue = in.b;
                }
            } else {
                sx = sx < 0 ? 0 : sx > srcW ? srcW - 1 : sx;
                sy = sy < 0 ? 0 : sy > srcH ? srcH - 1 : sy;
                if (!(sx < 0 || sy < 0)) {
                    if (pass == 1) {
                        CnvZom(&red, &green, &blue, i, r, sx, sy, 1, mode, n, dstW, dstH, srcW,
                               srcH, rows.data());
                        CnvYuv(&red, &green, &blue);
                    } else if (pass == 2) {
                        CnvAve(&red, &green, &blue, i, r, sx, sy, 2, mode, n, dstW, dstH, srcW,
                               srcH, rows.data());
                    } else {
                        CnvEdge(&red, &green, &blue, i, r, sx, sy, CoefE, 3, mode, n, dstW, dstH,
                                srcW, srcH, rows.data());
                    }
                }
            }
            out[3 * i] = blue;
            out[3 * i + 1] = green;
            out[3 * i + 2] = red;
        }
    }
}

struct View {
    double degrees, zoom;
    int offsetX, offsetY, frameW, frameH;
};

void SetView(const View& v) {
    ratio = v.zoom;
    dX = v.offsetX;
    dY = v.offsetY;
    xsizeI = v.frameW;
    ysizeI = v.frameH;
}

// Runs one pass of ImgCnv, the source of passes 2 to 4 being `frameSource`.
std::vector<unsigned char> RunPass(int pass, TBitmap& picture, TBitmap& frameSource,
                                   const View& v) {
    auto dst = Frame(v.frameW, v.frameH);
    TBitmap& src = pass == 1 ? picture : frameSource;
    ImgCnv(pass, &src, dst.get(), v.degrees, picture.Width(), picture.Height(), v.frameW, v.frameH);
    return PixelBytes(*dst);
}

// What RunPass must give: the same pass through ReferencePass.
std::vector<unsigned char> ReferenceBytes(int pass, TBitmap& picture, TBitmap& frameSource,
                                          const View& v) {
    auto dst = Frame(v.frameW, v.frameH);
    ReferencePass(pass, pass == 1 ? picture : frameSource, *dst, v.degrees, picture.Width(),
                  picture.Height(), v.frameW, v.frameH);
    return PixelBytes(*dst);
}

// Pass 1 with nearest neighbour into a new frame of the view's size.
std::unique_ptr<TBitmap> NearestFrame(TBitmap& picture, const View& v) {
    Hokan = QString::fromUtf16(HokanNames[0]);
    SetView(v);
    auto dst = Frame(v.frameW, v.frameH);
    ImgCnv(1, &picture, dst.get(), v.degrees, picture.Width(), picture.Height(), v.frameW,
           v.frameH);
    return dst;
}

// A noise picture whose last pixel byte is the last byte before a page the
// process may not touch, so that reading one byte past the picture faults
// in any build. The width is a multiple of 4, so its rows hold no padding
// either: the end of every row is the start of the next, or the guard page.
class PictureBeforeGuardPage {
public:
    PictureBeforeGuardPage(int w, int h, unsigned seed) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t bytes = size_t(3 * w) * size_t(h);
        mapped_ = (bytes + page - 1) / page * page + page;
        void* base =
            mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
        base_ = static_cast<unsigned char*>(base);
        unsigned char* guard = base_ + mapped_ - page;
        mprotect(guard, page, PROT_NONE);
        unsigned char* pixels = guard - bytes;
        const std::vector<unsigned char> noise = PixelBytes(*NoisePicture(w, h, seed));
        std::copy(noise.begin(), noise.end(), pixels);
        bitmap.SetImage(QImage(pixels, w, h, 3 * w, QImage::Format_BGR888));
    }
    ~PictureBeforeGuardPage() {
        bitmap.SetImage(QImage());
        munmap(base_, mapped_);
    }
    PictureBeforeGuardPage(const PictureBeforeGuardPage&) = delete;
    PictureBeforeGuardPage& operator=(const PictureBeforeGuardPage&) = delete;

    TBitmap bitmap;

private:
    unsigned char* base_ = nullptr;
    size_t mapped_ = 0;
};

struct ModeCase {
    int pass;
    QString* global;
    const char16_t* name;
};

std::vector<ModeCase> AllModes() {
    std::vector<ModeCase> modes;
    for (const char16_t* name : HokanNames)
        modes.push_back({1, &Hokan, name});
    for (const char16_t* name : AveNames)
        modes.push_back({2, &Ave, name});
    for (const char16_t* name : EdgeNames)
        modes.push_back({3, &Edge, name});
    modes.push_back({4, &Hokan, u""});
    return modes;
}

std::vector<std::pair<ModeCase, VectorForm>> ModesInEveryForm() {
    std::vector<std::pair<ModeCase, VectorForm>> cases;
    for (VectorForm form : FormsOfThisMachine())
        for (const ModeCase& m : AllModes())
            cases.push_back({m, form});
    return cases;
}

}  // namespace

using Driver = EngineTest;

TEST_F(Driver, UnturnedFullSizeNearestCopiesTheSource) {
    auto src = NoisePicture(9, 7);
    EXPECT_EQ(PixelBytes(*NearestFrame(*src, {0, 100, 0, 0, 9, 7})), PixelBytes(*src));
}

TEST_F(Driver, ZoomRepeatsOrSkipsSourcePixels) {
    auto src = Positions(6, 4);
    auto big = NearestFrame(*src, {0, 200, 0, 0, 12, 8});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(PixelAt(*big, x, y), (Rgb{x / 2, y / 2, 0})) << x << "," << y;
    auto small = NearestFrame(*src, {0, 50, 0, 0, 3, 2});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(PixelAt(*small, x, y), (Rgb{2 * x, 2 * y, 0})) << x << "," << y;
}

TEST_F(Driver, PositiveAngleTurnsCounterClockwise) {
    auto src = Positions(4, 4);
    EXPECT_EQ(PixelAt(*NearestFrame(*src, {90, 100, 0, 0, 4, 4}), 3, 2), (Rgb{2, 3, 0}));
    int sx, sy;
    PosCnv(90, 3, 2, &sx, &sy);
    EXPECT_EQ(std::pair(sx, sy), std::pair(2, 3));
}

TEST_F(Driver, PointsOffThePictureSampleTheEdgeAndTurnGreyInTheMaskPass) {
    // Zoom 200 with offset 1 on a 3 x 3 picture in a 10 x 10 frame: frame
    // column i shows source x = i / 2 - 1, so columns 0 and 1 lie left of the
    // picture, column 8 exactly on its right edge (x = 3) and column 9 beyond.
    auto src = Positions(3, 3);
    auto work = NearestFrame(*src, {0, 200, 1, 1, 10, 10});
    EXPECT_EQ(PixelAt(*work, 0, 4).r, 0);  // left of the picture: column 0
    EXPECT_EQ(PixelAt(*work, 8, 4).r, 2);  // x = 3 kept, its index clamped
    EXPECT_EQ(PixelAt(*work, 9, 4).r, 2);  // beyond: the last column
    EXPECT_EQ(PixelAt(*work, 4, 9).g, 2);
    auto masked = Frame(10, 10);
    ImgCnv(4, work.get(), masked.get(), 0, 3, 3, 10, 10);
    const Rgb grey{128, 128, 128};
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool outside = x < 2 || x > 8 || y < 2 || y > 8;
            ASSERT_EQ(PixelAt(*masked, x, y), outside ? grey : PixelAt(*work, x, y))
                << x << "," << y;
        }
    }
}

TEST_F(Driver, PosCnvTruncatesAndLimitsNothing) {
    SetView({0, 100, 0, 0, 10, 10});
    int sx, sy;
    PosCnv(0, 7, 3, &sx, &sy);
    EXPECT_EQ(std::pair(sx, sy), std::pair(7, 3));
    SetView({0, 200, 1, 0, 10, 10});
    PosCnv(0, 1, 0, &sx, &sy);  // source x -0.5
    EXPECT_EQ(sx, 0);
    PosCnv(0, 0, 0, &sx, &sy);  // source x -1
    EXPECT_EQ(sx, -1);
}

TEST_F(Driver, CnvDegFoldsIntoQuadrants) {
    struct Case {
        double angle, folded;
        int quadrant;
    };
    const Case cases[] = {
        {45, 45, 0},  {100, 80, 1}, {135, 45, 1},
        {200, 20, 2}, {225, 45, 2}, {270.0005, 90.0005, 2},
        {300, 60, 3}, {315, 45, 3}, {90.0005, 90.0005, 0},
        {180, 0, 1},
    };
    for (const Case& c : cases) {
        double folded;
        int quadrant;
        CnvDeg(c.angle, &folded, &quadrant);
        EXPECT_DOUBLE_EQ(folded, c.folded) << c.angle;
        EXPECT_EQ(quadrant, c.quadrant) << c.angle;
    }
}

// The passes take shortcuts (per-row and per-column parts of the transform,
// unrolled kernels, weight tables, whole-row copies); they must give the
// bytes of the per-pixel definition.
TEST_F(Driver, EveryPassGivesTheBytesOfThePerPixelOperations) {
    auto picture = NoisePicture(23, 17, 7);
    auto frameSource = NoisePicture(31, 29, 8);
    const View views[] = {{33.3, 137, -3, 2, 31, 29},
                          {200.0, 60, 4, -1, 31, 29},
                          {0, 100, 0, 0, 31, 29},
                          {300.0, 4, 250, 180, 31, 29}};
    CoefE = 1.5;
    for (const View& v : views) {
        for (VectorForm form : FormsOfThisMachine()) {
            LimitVectorForm(form);
            SetView(v);
            for (const ModeCase& m : AllModes()) {
                *m.global = QString::fromUtf16(m.name);
                const std::vector<unsigned char> fast = RunPass(m.pass, *picture, *frameSource, v);
                EXPECT_EQ(fast, ReferenceBytes(m.pass, *picture, *frameSource, v))
                    << "pass " << m.pass << " " << m.global->toStdString() << " at " << v.degrees
                    << " in the " << FormName(form) << " form";
                *m.global = QString();
            }
        }
    }
    // The colour shift rides on pass 1.
    SigmaY = 20, SigmaU = 12, SigmaV = 30;
    CoefY = 0.5, CoefU = -1.0, CoefV = 2.0;
    Hokan = QString::fromUtf16(HokanNames[2]);
    SetView(views[0]);
    EXPECT_EQ(RunPass(1, *picture, *frameSource, views[0]),
              ReferenceBytes(1, *picture, *frameSource, views[0]));
}

TEST_F(Driver, OneWorkerAndManyWorkersGiveIdenticalFrames) {
    auto picture = NoisePicture(300, 200, 3);
    const View v{30, 87, -5, 7, 360, 330};
    SetView(v);
    SigmaY = 20, SigmaU = 12, SigmaV = 30;
    CoefY = 0.5, CoefU = -1.0, CoefV = 2.0, CoefE = 2.0;
    auto frameSource = NoisePicture(360, 330, 4);
    for (const ModeCase& m : AllModes()) {
        *m.global = QString::fromUtf16(m.name);
        SetEngineWorkers(1);
        const std::vector<unsigned char> single = RunPass(m.pass, *picture, *frameSource, v);
        SetEngineWorkers(8);
        const std::vector<unsigned char> many = RunPass(m.pass, *picture, *frameSource, v);
        EXPECT_TRUE(single == many) << "pass " << m.pass << " " << m.global->toStdString();
        *m.global = QString();
    }
}

TEST_F(Driver, WritesOnlyInsideTheDestination) {
    auto picture = NoisePicture(40, 30);
    Hokan = QString::fromUtf16(HokanNames[5]);
    Ave = QString::fromUtf16(AveNames[6]);
    CoefE = 1;
    Edge = QString::fromUtf16(EdgeNames[7]);
    SetView({10, 100, 0, 0, 2000, 1500});
    SetEngineWorkers(0);
    // Frame sizes far beyond the bitmaps are cut to what the bitmaps hold.
    auto small = Frame(3, 2);
    auto smallSource = NoisePicture(2, 3);
    for (int pass = 1; pass <= 4; ++pass) {
        ImgCnv(pass, pass == 1 ? picture.get() : smallSource.get(), small.get(), 10, 40, 30, 2000,
               1500);
        ASSERT_EQ(small->Width(), 3);
    }
    // Negative and zero frames write nothing.
    const std::vector<unsigned char> before = PixelBytes(*small);
    ImgCnv(1, picture.get(), small.get(), 10, 40, 30, -5, 0);
    EXPECT_EQ(PixelBytes(*small), before);
    // A picture without pixels has nothing to sample.
    TBitmap empty;
    SetView({0, 100, 0, 0, 3, 2});
    ImgCnv(1, &empty, small.get(), 0, 0, 0, 3, 2);
    EXPECT_EQ(PixelAt(*small, 2, 1), (Rgb{128, 128, 128}));
}

// The vector forms read several pixels at once; at the end of a picture
// whose rows have no padding that read must not run past the last byte.
TEST_F(Driver, PassesReadNothingBeyondTheLastRowOfThePicture) {
    struct Turn {
        double degrees, zoom;
        int offsetX, offsetY;
    };
    // Offsets and turns put the tiles' right edges at every column modulo 4.
    const Turn turns[] = {{0, 100, 0, 0}, {0, 100, 1, 0},    {0, 100, 2, 0},
                          {0, 100, 3, 0}, {17.5, 230, 0, 0}, {301.25, 45, -2, 3}};
    const int height = 20;
    CoefE = 1.5;
    for (const int width : {32, 36, 40, 44}) {
        PictureBeforeGuardPage picture(width, height, unsigned(width));
        PictureBeforeGuardPage frameSource(width, height, unsigned(width) + 1);
        for (const Turn& t : turns) {
            const View v{t.degrees, t.zoom, t.offsetX, t.offsetY, width, height};
            SetView(v);
            for (const auto& [m, form] : ModesInEveryForm()) {
                LimitVectorForm(form);
                *m.global = QString::fromUtf16(m.name);
                const std::vector<unsigned char> frame =
                    RunPass(m.pass, picture.bitmap, frameSource.bitmap, v);
                EXPECT_EQ(frame, ReferenceBytes(m.pass, picture.bitmap, frameSource.bitmap, v))
                    << "pass " << m.pass << " " << m.global->toStdString() << " width " << width
                    << " at " << v.degrees << " offset " << t.offsetX << " in the "
                    << FormName(form) << " form";
                *m.global = QString();
            }
        }
    }
}

// Frames of several tiles, with a part tile at the right and bottom, and a
// zoom so far out that a tile's blocks are too spread to convert: each
// vector form of pass 1 gives the bytes of the per-pixel definition.
TEST_F(Driver, VectorFormsOfResamplingAcrossTilesAndFarZoomOut) {
    auto picture = NoisePicture(400, 300, 11);
    const View views[] = {{21.5, 113, -7, 4, 100, 70},
                          {0, 100, 3, 5, 100, 70},
                          {90.0, 250, 0, 0, 77, 41},
                          {333.0, 9, 0, 0, 40, 30}};
    SigmaY = 20, SigmaU = 12, SigmaV = 30;
    for (const View& v : views) {
        SetView(v);
        for (const auto& [m, form] : ModesInEveryForm()) {
            if (m.pass != 1)
                continue;
            LimitVectorForm(form);
            *m.global = QString::fromUtf16(m.name);
            // Once plain, once with the colour shift.
            for (double shift : {0.0, 1.0}) {
                CoefY = 0.5 * shift, CoefV = -2.0 * shift;
                const std::vector<unsigned char> frame = RunPass(1, *picture, *picture, v);
                EXPECT_EQ(frame, ReferenceBytes(1, *picture, *picture, v))
                    << m.global->toStdString() << " at " << v.degrees << " zoom " << v.zoom
                    << " shift " << shift << " in the " << FormName(form) << " form";
            }
            *m.global = QString();
        }
    }
}
