// Pictures from the public test suites of the formats (tests/data, origin
// and terms in its README), and small files made here for the same faults.
#include "PictureFileSource.h"
#include "PictureSamples.h"
#include "PictureTestSupport.h"
#include "PngRowReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

QString DataFile(const char* name) {
    return QStringLiteral(GS_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// The picture as the program holds it after loading the file.
QImage Loaded(Format format, const QString& path) {
    auto picture = PictureOf(format);
    picture->LoadFromFile(path);
    return picture->Image();
}

// A reference rendering through Qt's own PNG reader, in the bitmap's format.
QImage Reference(const char* name) {
    return QImage(DataFile(name)).convertToFormat(QImage::Format_BGR888);
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A one-row BMP of 16- or 32-bit pixels with bit fields, in the version 4
// header that carries the red, green, blue and alpha masks.
QByteArray BmpBitFields(int bits, const std::array<uint32_t, 4>& masks,
                        const std::vector<uint32_t>& pixels) {
    QByteArray row;
    for (uint32_t pixel : pixels)
        row += LittleEndianBytes(pixel, bits / 8);
    while (row.size() % 4 != 0)
        row.append('\0');
    const uint32_t pixelsAt = 14 + 108;
    QByteArray file = "BM" + LittleEndianBytes(pixelsAt + uint32_t(row.size()), 4) +
                      LittleEndianBytes(0, 4) + LittleEndianBytes(pixelsAt, 4);
    file += LittleEndianBytes(108, 4) + LittleEndianBytes(uint32_t(pixels.size()), 4) +
            LittleEndianBytes(1, 4) + LittleEndianBytes(1, 2) +
            LittleEndianBytes(uint32_t(bits), 2) + LittleEndianBytes(3, 4) +
            LittleEndianBytes(uint32_t(row.size()), 4) + LittleEndianBytes(2835, 4) +
            LittleEndianBytes(2835, 4) + LittleEndianBytes(0, 4) + LittleEndianBytes(0, 4);
    for (uint32_t mask : masks)
        file += LittleEndianBytes(mask, 4);
    file += QByteArray(108 - 56, '\0');
    return file + row;
}

// A one-row CIELab TIFF of 8- or 16-bit samples, from L* (0 to 100), a*
// and b*: with 8 bits L* in 0..255 and a*, b* signed; with 16 bits L* in
// 0..65535 and a*, b* signed in 1/256 steps.
QByteArray LabTiff(int bits, const std::vector<std::array<double, 3>>& pixels) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lab.tif"));
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(pixels.size()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CIELAB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    std::vector<uint8_t> narrow;
    std::vector<uint16_t> wide;
    const double lightnessScale = bits == 8 ? 2.55 : 655.35;
    const double colourScale = bits == 8 ? 1 : 256;
    for (const auto& lab : pixels)
        for (long sample : {std::lround(lab[0] * lightnessScale), std::lround(lab[1] * colourScale),
                            std::lround(lab[2] * colourScale)}) {
            narrow.push_back(static_cast<uint8_t>(sample));
            wide.push_back(static_cast<uint16_t>(sample));
        }
    TIFFWriteScanline(tiff, bits == 8 ? static_cast<void*>(narrow.data()) : wide.data(), 0, 0);
    TIFFClose(tiff);
    return ReadBytes(path);
}

}  // namespace

TEST(PublicSuitePictures, InterlacedSixteenBitPngsGiveThePixelsOfTheirPlainTwins) {
    for (const char* kind : {"0g16", "2c16", "4a16", "6a16"}) {
        SCOPED_TRACE(kind);
        const QImage interlaced =
            Loaded(Format::Png, DataFile("png/basi") + QLatin1String(kind) + ".png");
        const QImage plain =
            Loaded(Format::Png, DataFile("png/basn") + QLatin1String(kind) + ".png");
        EXPECT_EQ(interlaced.size(), QSize(32, 32));
        EXPECT_EQ(LargestChannelDifference(interlaced, plain), 0);
    }
}

// The row reader stands in for the simplified one; on the files both read
// right (not interlaced) they must agree to the bit, gamma, transparency
// and the reduction to 8 bits included.
TEST(PublicSuitePictures, ThePngRowReaderGivesTheSimplifiedReadersPixels) {
    QTemporaryDir dir;
    std::vector<QString> files;
    for (const char* kind : {"0g16", "2c16", "4a16", "6a16"})
        files.push_back(DataFile("png/basn") + QLatin1String(kind) + ".png");
    const PngSpec made[] = {{PNG_COLOR_TYPE_GRAY, 16, false, true},
                            {PNG_COLOR_TYPE_RGB, 16, false, true},
                            {PNG_COLOR_TYPE_PALETTE, 8, false, true},
                            {PNG_COLOR_TYPE_GRAY, 2}};
    for (const PngSpec& spec : made) {
        files.push_back(dir.filePath(QStringLiteral("made%1.png").arg(files.size())));
        WriteBytes(files.back(), PngSample(spec));
    }
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        PictureFileSource source(file, QStringLiteral("PNG"));
        TBitmap byRows;
        byRows.SetImage(DecodePngByRows(source));
        EXPECT_EQ(LargestChannelDifference(byRows.Image(), Loaded(Format::Png, file)), 0);
    }
}

TEST(PublicSuitePictures, BmpsMatchTheSuitesReferenceRenderings) {
    struct Case {
        const char* file;
        const char* reference;
        int tolerance;
    };
    // 5-5-5 and 5-6-5 pixels widened to full white; an OS/2 header whose
    // palette holds fewer than 256 entries.
    // (The OS/2 file's palette has the green steps 43, 85, 128 ... where the
    // file the reference was made from has 42, 85, 127 ...)
    for (const Case& c : {Case{"bmp/g_rgb16.bmp", "ref_rgb16.png", 0},
                          Case{"bmp/g_rgb16-565.bmp", "bmp/ref_rgb16-565.png", 0},
                          Case{"bmp/q_pal8os2sp.bmp", "bmp/ref_pal8.png", 1}}) {
        SCOPED_TRACE(c.file);
        const int difference =
            LargestChannelDifference(Loaded(Format::Bmp, DataFile(c.file)), Reference(c.reference));
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, c.tolerance);
    }
}

TEST(PublicSuitePictures, BmpChannelsOfOtherThanEightBitsReachFullValue) {
    struct Case {
        const char* name;
        int bits;
        std::array<uint32_t, 4> masks;
        std::vector<uint32_t> pixels;
        std::vector<QRgb> expected;
    };
    const Case cases[] = {
        // Opaque white, opaque red at 8 of 15, opaque green at 15 of 15.
        {"16 bits, 4-4-4-4",
         16,
         {0x0F00, 0x00F0, 0x000F, 0xF000},
         {0xFFFF, 0xF800, 0xF0F0},
         {qRgb(255, 255, 255), qRgb(136, 0, 0), qRgb(0, 255, 0)}},
        {"32 bits, 5-5-5",
         32,
         {0x7C00, 0x03E0, 0x001F, 0},
         {0x7FFF, 0x4000},
         {qRgb(255, 255, 255), qRgb(132, 0, 0)}},
        // White, and red at 512 of 1023.
        {"32 bits, 10-10-10",
         32,
         {0x3FF00000, 0x000FFC00, 0x000003FF, 0},
         {0x3FFFFFFF, 0x20000000},
         {qRgb(255, 255, 255), qRgb(128, 0, 0)}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("bitfields.bmp"));
        WriteBytes(path, BmpBitFields(c.bits, c.masks, c.pixels));
        const QImage picture = Loaded(Format::Bmp, path);
        ASSERT_EQ(picture.size(), QSize(int(c.pixels.size()), 1));
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(picture.pixel(x, 0), c.expected[size_t(x)]) << x;
    }
}

TEST(PublicSuitePictures, ADamagedRleBmpShowsBlackWhereItsRunsDoNotReach) {
    const QString path = DataFile("bmp/b_badrle.bmp");
    const QImage first = Loaded(Format::Bmp, path);
    // Pixels the decoder left alone would show what the memory held before:
    // the second decode gets memory just filled and freed.
    std::vector<std::vector<char>>(64, std::vector<char>(size_t(first.sizeInBytes()), 'x'));
    const QImage second = Loaded(Format::Bmp, path);
    EXPECT_EQ(LargestChannelDifference(first, second), 0);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(first.pixel(x, 0), qRgb(0, 0, 0)) << x;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(PublicSuitePictures, EveryTiffOrientationShowsTheSameUprightPicture) {
    const QImage upright = Loaded(Format::Tiff, DataFile("tiff/g4_orientation_1.tif"));
    ASSERT_EQ(upright.size(), QSize(590, 88));
    // The suite scanned its text once for each orientation, so a few edge
    // pixels differ (about 100 of 52,000); a picture mirrored the wrong way
    // differs in some 5,000.
    const int fewEdgePixels = upright.width() * upright.height() / 100;
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString file = QStringLiteral("tiff/g4_orientation_%1.tif").arg(orientation);
        const int differing =
            DifferingPixels(Loaded(Format::Tiff, DataFile(file.toLatin1().constData())), upright);
        EXPECT_GE(differing, 0);
        EXPECT_LT(differing, fewEdgePixels);
    }
}

QImage Filled(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_BGR888);
    picture.fill(QColor::fromRgb(colour));
    return picture;
}

TEST(PublicSuitePictures, CieLabTiffsShowWhiteAsWhiteAndThePrimariesAsThemselves) {
    const QImage white = Loaded(Format::Tiff, DataFile("tiff/lab.tif"));
    EXPECT_EQ(LargestChannelDifference(white, Filled(QSize(10, 10), qRgb(255, 255, 255))), 0);

    // The published L*a*b* (D65) of sRGB's black, middle grey and primaries.
    const std::vector<std::array<double, 3>> lab = {{0, 0, 0},
                                                    {50, 0, 0},
                                                    {53.2408, 80.0925, 67.2032},
                                                    {87.7347, -86.1827, 83.1793},
                                                    {32.2970, 79.1875, -107.8602}};
    const QRgb expected[] = {qRgb(0, 0, 0), qRgb(119, 119, 119), qRgb(255, 0, 0), qRgb(0, 255, 0),
                             qRgb(0, 0, 255)};
    // Rounding to 8-bit samples moves a primary by a few levels (green by 7
    // in red); 16-bit samples keep them within one.
    for (const auto& [bits, tolerance] : {std::pair{8, 8}, std::pair{16, 1}}) {
        SCOPED_TRACE(bits);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("primaries.tif"));
        WriteBytes(path, LabTiff(bits, lab));
        const QImage picture = Loaded(Format::Tiff, path);
        ASSERT_EQ(picture.size(), QSize(5, 1));
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(x);
            EXPECT_LE(LargestChannelDifference(picture.copy(x, 0, 1, 1),
                                               Filled(QSize(1, 1), expected[x])),
                      x < 2 ? 1 : tolerance);
        }
    }
}
