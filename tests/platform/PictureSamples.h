#pragma once
// Sample picture files for the codec tests, written with the codec
// libraries directly (not with the classes under test), and the colours
// each sample must decode to.
#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>

class TBitmap;

constexpr int kSampleWidth = 20;
constexpr int kSampleHeight = 12;

// The colour pattern every sample shows: each pixel a different colour.
QColor PatternColour(int x, int y);
int PatternGrey(int x, int y);
// Palette entry i and the index a palette sample of `entries` entries uses.
QColor PaletteColour(int i);
int PaletteIndex(int x, int y, int entries);
// `colour` with opacity `alpha` over white, as the viewer shows it.
QColor OverWhite(QColor colour, int alpha);

using ExpectedColour = std::function<QColor(int x, int y)>;

// A 24-bit bitmap holding the pattern.
void FillPattern(TBitmap& bitmap, int width = kSampleWidth, int height = kSampleHeight);
// Colour i of a sequence of distinct colours (for i below 65536) spread over
// the whole colour cube.
QColor DistinctColour(int i);
// A 24-bit bitmap like a photograph: smooth gradients in the three channels
// (the blue one in rings about the centre) with a little noise, so that it
// has far more than 256 colours.
void FillPhotoLike(TBitmap& bitmap, int width, int height);
// Largest difference of one channel between the bitmap and `expected`, over
// every pixel; -1 when the sizes differ.
int LargestDifference(const TBitmap& bitmap, const ExpectedColour& expected,
                      int width = kSampleWidth, int height = kSampleHeight);

void WriteBytes(const QString& fileName, const QByteArray& bytes);
QByteArray ReadBytes(const QString& fileName);
// `value`'s low `size` bytes, least significant first, as BMP headers hold them.
QByteArray LittleEndianBytes(uint32_t value, int size);

// BMP: bits 1, 4, 8 (palette), 16 (5-5-5), 24, 32; rle for 4 and 8 bits.
QByteArray BmpSample(int bits, bool rle, bool topDown);
QColor BmpExpected(int bits, int x, int y);

// PNG with a libpng colour type and bit depth; `transparency` adds a tRNS
// chunk to grey, colour and palette samples (alpha types always have alpha).
struct PngSpec {
    int colourType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false;
};
QByteArray PngSample(const PngSpec& spec, int width = kSampleWidth, int height = kSampleHeight);
QColor PngExpected(const PngSpec& spec, int x, int y);

// JPEG in colour, grey, CMYK or YCCK, baseline or progressive.
enum class JpegKind { Colour, Grey, Cmyk, Ycck };
QByteArray JpegSample(JpegKind kind, bool progressive);
QColor JpegExpected(JpegKind kind, int x, int y);

// TIFF in the layouts and compressions the codec must read.
enum class TiffKind { Rgb8, Rgb16, Grey8, Grey16, Palette8, RgbAlpha8, Cmyk8, YCbCrJpeg };
struct TiffSpec {
    TiffKind kind;
    int compression;  // a libtiff COMPRESSION_ value
    bool tiled = false;
    bool secondPage = false;  // adds a second, differently coloured page
};
QByteArray TiffSample(const TiffSpec& spec);
QColor TiffExpected(TiffKind kind, int x, int y);

// GIF with the pattern's palette (64 entries); `offset` places the frame
// 2 pixels right and down on a larger screen, `transparent` makes palette
// entry 0 transparent, `secondFrame` appends a differently coloured frame.
struct GifSpec {
    bool interlaced = false;
    bool localMap = false;
    bool transparent = false;
    bool offset = false;
    bool secondFrame = false;
};
QByteArray GifSample(const GifSpec& spec);
QColor GifExpected(const GifSpec& spec, int x, int y);
int GifWidth(const GifSpec& spec);
int GifHeight(const GifSpec& spec);
