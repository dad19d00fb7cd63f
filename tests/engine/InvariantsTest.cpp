// Properties the engine's arithmetic guarantees, checked over every
// interpolation mode and every form of the passes, on noise pictures whose
// every pixel differs from its neighbours.
#include "EngineTestSupport.h"

#include <initializer_list>
#include <utility>

namespace {

// A render as the display pipeline runs it with no smoothing: pass 1, then
// sharpening (off) and the grey mask, at zoom 100 and angle 0, the source
// placed at (dX, dY) of the frame.
std::unique_ptr<TBitmap> Unturned(TBitmap& source, int frameW, int frameH, int offsetX,
                                  int offsetY) {
    ratio = 100.0;
    xsizeI = frameW;
    ysizeI = frameH;
    dX = offsetX;
    dY = offsetY;
    auto work = Frame(frameW, frameH);
    auto result = Frame(frameW, frameH);
    const int w = source.Width(), h = source.Height();
    ImgCnv(1, &source, work.get(), 0.0, w, h, frameW, frameH);
    ImgCnv(3, work.get(), result.get(), 0.0, w, h, frameW, frameH);
    ImgCnv(4, result.get(), work.get(), 0.0, w, h, frameW, frameH);
    return work;
}

// At angle 0 and zoom 100 the source point of frame pixel (i, r) is
// (i - dX, r - dY) exactly: every term of the point transform is a whole or
// half number, so no sum rounds. Pass 1 then weighs the pixels around a whole
// source pixel at the whole distances 0, 1, 2 and 3.
//
// The source comes back exactly where the weight at 0 is exactly 1 and every
// other is exactly 0: nearest neighbour (no weights, the pixel itself),
// bilinear (1 - x), bicubic 4x4 (its polynomials have whole coefficients),
// and both Lanczos windows (their tables hold 1.0 at 0 and the zeros of the
// sine, rounded to six decimals, at 1, 2 and 3).
//
// The others have coefficients that are thirds, twelfths, fifteenths or
// 209ths, not exact in binary: bicubic 6x6 weighs the neighbours at 1 and 2
// by about -2e-16 and -9e-16, spline 4x4 those at 2 by about -4e-16, spline
// 6x6 those at 1, 2 and 3 by about 2e-16, 1e-15 and -1e-15. The sum then
// lands a hair off the pixel's value, and the truncation to a byte turns a
// hair below into one level less. Only that much is guaranteed for them.
struct ModeExpectation {
    ModSiz mode;
    bool exact;
};
constexpr ModeExpectation Expectations[] = {
    {{0, 1}, true}, {{1, 2}, true}, {{2, 4}, true},  {{2, 6}, false},
    {{3, 4}, true}, {{4, 6}, true}, {{5, 4}, false}, {{5, 6}, false},
};

bool ExactAtWholePixels(const ModSiz& m) {
    for (const ModeExpectation& e : Expectations)
        if (e.mode.mode == m.mode && e.mode.size == m.size)
            return e.exact;
    ADD_FAILURE() << "no expectation for mode " << m.mode << " size " << m.size;
    return false;
}

}  // namespace

using Invariants = EngineTest;

TEST_F(Invariants, TheWeightsOfTheExactModesAreOneAndZeroAtWholeDistances) {
    for (const ModeEntry& entry : HokanModes) {
        const ModSiz m = entry.modSiz;
        if (m.mode == 0 || !ExactAtWholePixels(m))
            continue;
        SCOPED_TRACE(entry.Name().toString().toStdString());
        EXPECT_EQ(CalcW(m.mode, m.size, 0.0), 1.0);
        for (int d = 1; d <= m.size / 2; ++d)
            EXPECT_EQ(CalcW(m.mode, m.size, d), 0.0) << "at " << d;
    }
}

TEST_F(Invariants, UnturnedAtFullSizeTheSourceComesBackInsideTheFrame) {
    // Odd and even sizes, a margin on every side, and a picture as small as
    // the largest window, whose block then repeats the edges.
    struct Shape {
        int w, h, frameW, frameH;
    };
    const Shape shapes[] = {{23, 17, 31, 27}, {6, 6, 6, 6}, {1, 9, 4, 12}};
    for (const ModeEntry& entry : HokanModes) {
        Hokan = entry.Name().toString();
        const bool exact = ExactAtWholePixels(entry.modSiz);
        for (VectorForm form : FormsOfThisMachine()) {
            LimitVectorForm(form);
            for (const Shape& s : shapes) {
                SCOPED_TRACE(testing::Message()
                             << entry.Name().toString().toStdString() << " " << s.w << "x" << s.h
                             << " in the " << FormName(form) << " form");
                auto source = NoisePicture(s.w, s.h, unsigned(s.w * 31 + s.h));
                const int offsetX = (s.frameW - s.w) / 2, offsetY = (s.frameH - s.h) / 2;
                auto frame = Unturned(*source, s.frameW, s.frameH, offsetX, offsetY);
                for (int y = 0; y < s.h; ++y) {
                    for (int x = 0; x < s.w; ++x) {
                        const Rgb in = PixelAt(*source, x, y);
                        const Rgb out = PixelAt(*frame, x + offsetX, y + offsetY);
                        if (exact) {
                            ASSERT_EQ(out, in) << "at " << x << "," << y;
                            continue;
                        }
                        for (auto [o, i] : {std::pair(out.r, in.r), std::pair(out.g, in.g),
                                            std::pair(out.b, in.b)}) {
                            ASSERT_TRUE(o == i || o == i - 1)
                                << o << " for " << i << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(Invariants, AWholePixelPanMovesTheFrameAndChangesNoByte) {
    // At angle 0 and zoom 100 a pan of whole pixels only renames the frame
    // pixels: each still samples the same whole source point with the same
    // weights, in every mode, exact or not.
    auto source = NoisePicture(19, 13, 5);
    for (const ModeEntry& entry : HokanModes) {
        Hokan = entry.Name().toString();
        SCOPED_TRACE(entry.Name().toString().toStdString());
        auto still = Unturned(*source, 25, 19, 3, 3);
        auto panned = Unturned(*source, 25, 19, 5, 2);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 19; ++x)
                ASSERT_EQ(PixelAt(*panned, x + 5, y + 2), PixelAt(*still, x + 3, y + 3))
                    << "at " << x << "," << y;
    }
}

TEST_F(Invariants, QuarterTurnsAndMirrorsComposeAsTheirGeometrySays) {
    // Rotate90 moves bytes and computes none, so its compositions hold
    // exactly, in place and into another bitmap, for odd and even sides.
    for (auto [w, h] : {std::pair(7, 4), std::pair(1, 5), std::pair(130, 70)}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        auto original = NoisePicture(w, h, unsigned(w + h));
        const std::vector<unsigned char> bytes = PixelBytes(*original);
        // The sides are captured by copy: clang 14 cannot capture structured
        // bindings.
        auto turned = [&, width = w, height = h](std::initializer_list<int> turns, bool inPlace) {
            auto pic = NoisePicture(width, height, unsigned(width + height));
            for (int type : turns) {
                if (inPlace) {
                    Rotate90(pic.get(), pic.get(), type);
                } else {
                    auto next = std::make_unique<TBitmap>();
                    Rotate90(pic.get(), next.get(), type);
                    pic = std::move(next);
                }
            }
            return pic;
        };
        for (bool inPlace : {true, false}) {
            SCOPED_TRACE(inPlace ? "in place" : "into another bitmap");
            auto fourLeft = turned({TurnLeft, TurnLeft, TurnLeft, TurnLeft}, inPlace);
            EXPECT_EQ(fourLeft->Width(), w);
            EXPECT_EQ(PixelBytes(*fourLeft), bytes);
            EXPECT_EQ(PixelBytes(*turned({TurnRight, TurnRight, TurnRight, TurnRight}, inPlace)),
                      bytes);
            EXPECT_EQ(PixelBytes(*turned({MirrorLeftRight, MirrorLeftRight}, inPlace)), bytes);
            EXPECT_EQ(PixelBytes(*turned({MirrorTopBottom, MirrorTopBottom}, inPlace)), bytes);
            const std::vector<unsigned char> half = PixelBytes(*turned({Turn180}, inPlace));
            EXPECT_EQ(PixelBytes(*turned({TurnLeft, TurnLeft}, inPlace)), half);
            EXPECT_EQ(PixelBytes(*turned({MirrorLeftRight, MirrorTopBottom}, inPlace)), half);
            EXPECT_EQ(PixelBytes(
                          *turned({TurnLeft, MirrorLeftRight, TurnLeft, MirrorLeftRight}, inPlace)),
                      bytes);
        }
    }
}
