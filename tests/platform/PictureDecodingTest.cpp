/*
 * Decodes generated BMP, JPEG, PNG, TIFF and GIF samples in many internal layouts and checks that
 * each one becomes a 24-bit BGR bitmap of the expected size and colours. Each DecodeCase pairs the
 * sample bytes from PictureSamples with a function giving the expected colour at every pixel and
 * the largest per-channel difference allowed. The main test writes the bytes to a temporary file
 * with the format's extension, loads it through that format's picture class, and assigns the
 * result to a TBitmap to compare it. Two further tests cover a Unicode, upper-case file name and a
 * BMP over Qt's own allocation limit.
 */
#include "PictureSamples.h"
#include "PictureTestSupport.h"
#include "QtReaderLimit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <vector>

namespace {

// One sample with its expectations; width and height default to the sample size, and only GIF
// cases override them.
struct DecodeCase {
    const char* name;
    Format format;
    QByteArray bytes;
    ExpectedColour expected;
    // The largest allowed per-channel difference from the expected colour; 0 means exact.
    int tolerance;
    int width = kSampleWidth;
    int height = kSampleHeight;
};

// Captures the bit depth so the expected colour can be evaluated later, pixel by pixel.
ExpectedColour Bmp(int bits) {
    return [bits](int x, int y) { return BmpExpected(bits, x, y); };
}

DecodeCase PngCase(const char* name, PngSpec spec, int tolerance = 0) {
    return {name, Format::Png, PngSample(spec),
            [spec](int x, int y) { return PngExpected(spec, x, y); }, tolerance};
}

DecodeCase TiffCase(const char* name, TiffSpec spec, int tolerance = 0) {
    return {name, Format::Tiff, TiffSample(spec),
            [spec](int x, int y) { return TiffExpected(spec.kind, x, y); }, tolerance};
}

// In the offset case the GIF screen is 4 pixels larger than its frame in each direction, so the
// size comes from GifWidth/GifHeight instead of the defaults.
DecodeCase GifCase(const char* name, GifSpec spec) {
    return {name,
            Format::Gif,
            GifSample(spec),
            [spec](int x, int y) { return GifExpected(spec, x, y); },
            0,
            GifWidth(spec),
            GifHeight(spec)};
}

DecodeCase JpegCase(const char* name, JpegKind kind, bool progressive) {
    // Lossy even at quality 100 (colour is stored at half resolution).
    return {name, Format::Jpeg, JpegSample(kind, progressive),
            [kind](int x, int y) { return JpegExpected(kind, x, y); }, 16};
}

std::vector<DecodeCase> Cases() {
    // Tolerances: 16-bit BMP allows 8 because its 5 bits per channel drop the low 3 bits (errors
    // up to 7); alpha and palette-transparency cases allow 1 for rounding when blending over
    // white; JPEG and YCbCr-JPEG TIFF allow 16 for lossy coding.
    return {
        {"bmp 1 bit", Format::Bmp, BmpSample(1, false, false), Bmp(1), 0},
        {"bmp 4 bits", Format::Bmp, BmpSample(4, false, false), Bmp(4), 0},
        {"bmp 8 bits", Format::Bmp, BmpSample(8, false, false), Bmp(8), 0},
        {"bmp 4 bits RLE", Format::Bmp, BmpSample(4, true, false), Bmp(4), 0},
        {"bmp 8 bits RLE", Format::Bmp, BmpSample(8, true, false), Bmp(8), 0},
        {"bmp 16 bits", Format::Bmp, BmpSample(16, false, false), Bmp(16), 8},
        {"bmp 24 bits", Format::Bmp, BmpSample(24, false, false), Bmp(24), 0},
        {"bmp 24 bits top-down", Format::Bmp, BmpSample(24, false, true), Bmp(24), 0},
        {"bmp 32 bits", Format::Bmp, BmpSample(32, false, false), Bmp(32), 0},
        JpegCase("jpeg colour", JpegKind::Colour, false),
        JpegCase("jpeg progressive", JpegKind::Colour, true),
        JpegCase("jpeg grey", JpegKind::Grey, false),
        JpegCase("jpeg CMYK", JpegKind::Cmyk, false),
        JpegCase("jpeg YCCK", JpegKind::Ycck, false),
        PngCase("png grey 1", {PNG_COLOR_TYPE_GRAY, 1}),
        PngCase("png grey 2", {PNG_COLOR_TYPE_GRAY, 2}),
        PngCase("png grey 4", {PNG_COLOR_TYPE_GRAY, 4}),
        PngCase("png grey 8", {PNG_COLOR_TYPE_GRAY, 8}),
        PngCase("png grey 16", {PNG_COLOR_TYPE_GRAY, 16}),
        PngCase("png grey 8 tRNS", {PNG_COLOR_TYPE_GRAY, 8, false, true}),
        PngCase("png palette 1", {PNG_COLOR_TYPE_PALETTE, 1}),
        PngCase("png palette 2", {PNG_COLOR_TYPE_PALETTE, 2}),
        PngCase("png palette 4", {PNG_COLOR_TYPE_PALETTE, 4}),
        PngCase("png palette 8", {PNG_COLOR_TYPE_PALETTE, 8}),
        PngCase("png palette 8 tRNS", {PNG_COLOR_TYPE_PALETTE, 8, false, true}, 1),
        PngCase("png palette 4 interlaced", {PNG_COLOR_TYPE_PALETTE, 4, true}),
        PngCase("png rgb 8", {PNG_COLOR_TYPE_RGB, 8}),
        PngCase("png rgb 16", {PNG_COLOR_TYPE_RGB, 16}),
        PngCase("png rgb 8 tRNS", {PNG_COLOR_TYPE_RGB, 8, false, true}),
        PngCase("png rgb 8 interlaced", {PNG_COLOR_TYPE_RGB, 8, true}),
        PngCase("png grey+alpha 8", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, 1),
        PngCase("png grey+alpha 16", {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, 1),
        PngCase("png rgba 8", {PNG_COLOR_TYPE_RGB_ALPHA, 8}, 1),
        PngCase("png rgba 16", {PNG_COLOR_TYPE_RGB_ALPHA, 16}, 1),
        PngCase("png rgba 8 interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, 1),
        TiffCase("tiff rgb 8 plain strips", {TiffKind::Rgb8, COMPRESSION_NONE}),
        TiffCase("tiff rgb 8 LZW tiles", {TiffKind::Rgb8, COMPRESSION_LZW, true}),
        TiffCase("tiff rgb 16 Deflate", {TiffKind::Rgb16, COMPRESSION_ADOBE_DEFLATE}),
        TiffCase("tiff grey 8 PackBits", {TiffKind::Grey8, COMPRESSION_PACKBITS}),
        TiffCase("tiff grey 16 tiles", {TiffKind::Grey16, COMPRESSION_NONE, true}),
        TiffCase("tiff palette 8 LZW", {TiffKind::Palette8, COMPRESSION_LZW}),
        TiffCase("tiff rgb with alpha", {TiffKind::RgbAlpha8, COMPRESSION_LZW}, 1),
        TiffCase("tiff CMYK", {TiffKind::Cmyk8, COMPRESSION_NONE}),
        TiffCase("tiff YCbCr JPEG", {TiffKind::YCbCrJpeg, COMPRESSION_JPEG}, 16),
        TiffCase("tiff first of two pages", {TiffKind::Rgb8, COMPRESSION_LZW, false, true}),
        GifCase("gif", {}),
        GifCase("gif interlaced", {true}),
        GifCase("gif local colour table", {false, true}),
        GifCase("gif transparent, frame inside a larger screen", {false, false, true, true}),
        GifCase("gif first of two frames", {false, false, false, false, true}),
    };
}

}  // namespace

TEST(PictureDecoding, EveryLayoutOfEveryFormatDecodesToItsColoursAsA24BitBitmap) {
    QTemporaryDir dir;
    for (const DecodeCase& c : Cases()) {
        // Names the failing case in every message, because all cases run inside one test.
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("sample") + ExtensionOf(c.format));
        WriteBytes(path, c.bytes);
        auto picture = PictureOf(c.format);
        // An exception stops the whole test rather than comparing a bitmap that did not load.
        ASSERT_NO_THROW(picture->LoadFromFile(path));
        TBitmap bitmap;
        // Assign converts every format to the TBitmap whose layout is checked next.
        bitmap.Assign(picture.get());
        EXPECT_EQ(bitmap.Image().format(), QImage::Format_BGR888);
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), c.height);
        // On a size mismatch LargestDifference returns -1, which passes this check, so the two
        // size checks above are what catch a wrong size.
        EXPECT_LE(LargestDifference(bitmap, c.expected, c.width, c.height), c.tolerance);
    }
}

TEST(PictureDecoding, AFileNamedInAnyLetterCaseAndWithUnicodeCharactersIsRead) {
    QTemporaryDir dir;
    // An upper-case extension, Japanese letters, a space and a circled digit in one name.
    const QString path = dir.filePath(QStringLiteral("写真 ①.JPG"));
    WriteBytes(path, JpegSample(JpegKind::Colour, false));
    TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    EXPECT_EQ(jpeg.Width(), kSampleWidth);
}

// Qt's reader would refuse a picture over its own allocation limit (128 MB
// of 32-bit pixels by default); a BMP is held to the viewer's limit like
// every other format, and loading one leaves Qt's setting as it was.
TEST(PictureDecoding, ABmpBeyondQtsOwnAllocationLimitDecodes) {
    const QtReaderLimitAsAtStart limit;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bmp"));
    TBitmap large;
    // At 6000 x 6000, 32-bit pixels take 144,000,000 bytes, which is over 128 MB (134,217,728
    // bytes), while the 24-bit bitmap itself is 108,000,000 bytes.
    large.SetSize(6000, 6000);
    // Marks the first byte of the last pixel on the last row, so a decode that stops early or
    // drops the tail shows up.
    large.ScanLine(5999)[3 * 5999] = 77;
    large.SaveToFile(path);

    TBitmap loaded;
    ASSERT_NO_THROW(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.Width(), 6000);
    EXPECT_EQ(loaded.Height(), 6000);
    EXPECT_EQ(loaded.ScanLine(5999)[3 * 5999], 77);
    // Qt's allocation limit is counted in megabytes; it must still be 128 after the load.
    EXPECT_EQ(QImageReader::allocationLimit(), 128);
}
