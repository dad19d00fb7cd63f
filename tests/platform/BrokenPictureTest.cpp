#include "PictureSamples.h"
#include "PictureTestSupport.h"

#include "Exception.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <vector>

namespace {

QByteArray ValidSample(Format format) {
    switch (format) {
    case Format::Jpeg: return JpegSample(JpegKind::Colour, false);
    case Format::Png: return PngSample({PNG_COLOR_TYPE_RGB, 8});
    case Format::Tiff: return TiffSample({TiffKind::Rgb8, COMPRESSION_LZW});
    case Format::Gif: return GifSample({});
    default: return BmpSample(24, false, false);
    }
}

void PutBigEndian(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

void PutLittleEndian(QByteArray& bytes, qsizetype at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// The valid sample with a header that declares far more pixels than any
// machine holds (the file itself stays small).
QByteArray HugeSample(Format format) {
    QByteArray bytes = ValidSample(format);
    switch (format) {
    case Format::Png: {
        PutBigEndian(bytes, 16, 1000000);  // IHDR width and height, then its checksum
        PutBigEndian(bytes, 20, 1000000);
        PutBigEndian(
            bytes, 29,
            uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17)));
        break;
    }
    case Format::Jpeg: {
        // Progressive, where libjpeg would fill a buffer for the whole
        // picture before the first row.
        bytes = JpegSample(JpegKind::Colour, true);
        const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
        bytes[sof + 5] = char(0xFF);
        bytes[sof + 6] = char(0xD0);  // height 65488
        bytes[sof + 7] = char(0xFF);
        bytes[sof + 8] = char(0xD0);  // width 65488
        break;
    }
    case Format::Gif:
        PutLittleEndian(bytes, 6, 65535, 2);  // logical screen
        PutLittleEndian(bytes, 8, 65535, 2);
        break;
    case Format::Bmp:
        PutLittleEndian(bytes, 18, 200000, 4);
        PutLittleEndian(bytes, 22, 200000, 4);
        break;
    case Format::Tiff: break;  // libtiff checks the strip sizes against the file first
    }
    return bytes;
}

struct Broken {
    const char* name;
    QByteArray bytes;
};

std::vector<Broken> BrokenFilesOf(Format format) {
    const QByteArray valid = ValidSample(format);
    const Format other = format == Format::Png ? Format::Jpeg : Format::Png;
    std::vector<Broken> files = {
        {"empty", QByteArray()},
        {"ten bytes of text", QByteArray("not a pict")},
        {"cut after the header", valid.left(40)},
        {"cut in the middle", valid.left(valid.size() / 2)},
        {"cut near the end", valid.left(valid.size() - 20)},
        {"another format", ValidSample(other)},
    };
    if (format != Format::Tiff)
        files.push_back({"huge dimensions", HugeSample(format)});
    if (format == Format::Bmp) {
        // The layouts the platform decodes itself rather than through Qt.
        const QByteArray rle = BmpSample(8, true, false);
        const QByteArray wide = BmpSample(16, false, false);
        const QByteArray os2 = ReadBytes(QStringLiteral(GS_TEST_DATA_DIR "/bmp/q_pal8os2sp.bmp"));
        files.push_back({"RLE runs cut in the middle", rle.left(rle.size() / 2)});
        files.push_back({"16 bits cut in the middle", wide.left(wide.size() / 2)});
        files.push_back(
            {"16-bit bit fields cut in the header", wide.left(14 + 40).replace(30, 1, "\3")});
        files.push_back({"OS/2 cut in the palette", os2.left(300)});
        files.push_back({"OS/2 cut in the pixels", os2.left(os2.size() - 100)});
    }
    return files;
}

const Format kFormats[] = {Format::Bmp, Format::Jpeg, Format::Png, Format::Tiff, Format::Gif};

// Loads into a picture that holds a 2 x 1 picture already; a failure must
// raise Exception naming the file and leave that picture as it was.
void ExpectCleanFailure(Format format, const QString& path) {
    auto picture = PictureOf(format);
    picture->SetSize(2, 1);
    picture->ScanLine(0)[0] = 42;
    try {
        picture->LoadFromFile(path);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
    }
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->ScanLine(0)[0], 42);
}

}  // namespace

TEST(BrokenPictures, EveryBrokenFileOfEveryFormatRaisesAnExceptionNamingTheFile) {
    QTemporaryDir dir;
    for (Format format : kFormats) {
        for (const Broken& broken : BrokenFilesOf(format)) {
            SCOPED_TRACE(std::string(broken.name) + " " + ExtensionOf(format).toStdString());
            const QString path = dir.filePath(QStringLiteral("broken") + ExtensionOf(format));
            WriteBytes(path, broken.bytes);
            ExpectCleanFailure(format, path);
        }
    }
}

TEST(BrokenPictures, AFolderNamedLikeAPictureAndAMissingFileRaise) {
    QTemporaryDir dir;
    for (Format format : kFormats) {
        SCOPED_TRACE(ExtensionOf(format).toStdString());
        const QString folder = dir.filePath(QStringLiteral("folder") + ExtensionOf(format));
        ASSERT_TRUE(QDir().mkdir(folder));
        ExpectCleanFailure(format, folder);
        ExpectCleanFailure(format, dir.filePath(QStringLiteral("missing") + ExtensionOf(format)));
    }
}

namespace {

// The most this process has had resident so far.
long PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

// Small files that once opened as pictures of garbage, took gigabytes before
// their error or overflowed a size (tests/data/README.md): each ends in the
// error, having taken little memory, since nothing in them decodes.
TEST(BrokenPictures, DamagedFilesFailEarlyWithTheDecodeError) {
    const struct {
        const char* file;
        Format format;
    } files[] = {
        {"row_bytes_overflow.bmp", Format::Bmp}, {"header13.bmp", Format::Bmp},
        {"header45.bmp", Format::Bmp},           {"samples32513.tif", Format::Tiff},
        {"gif16384.gif", Format::Gif},           {"corrupt16384.jpg", Format::Jpeg},
        {"progressive16384.jpg", Format::Jpeg},  {"slow40496x3840.jpg", Format::Jpeg},
        {"tile11777x64250.tif", Format::Tiff},
    };
    for (const auto& damaged : files) {
        SCOPED_TRACE(damaged.file);
        const long before = PeakResidentMegabytes();
        ExpectCleanFailure(damaged.format, QStringLiteral(GS_TEST_DATA_DIR "/") + damaged.file);
        // Far below the 800 MB and more these files took (the allowance
        // covers the sanitizers' bookkeeping of a picture allocated, unused).
        EXPECT_LT(PeakResidentMegabytes() - before, 256);
    }
}

// A progressive JPEG keeps every coefficient of the picture while its scans
// come in; a header asking for more of that than a picture may take is
// refused before the decoder takes it.
TEST(BrokenPictures, JpegWhoseDecoderWouldNeedTooMuchMemoryIsRefused) {
    QByteArray bytes = JpegSample(JpegKind::Colour, true);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GE(sof, 0);
    bytes[sof + 5] = char(16000 >> 8);
    bytes[sof + 6] = char(16000 & 0xFF);
    bytes[sof + 7] = char(16000 >> 8);
    bytes[sof + 8] = char(16000 & 0xFF);  // 16000 x 16000
    bytes[sof + 11] = char(0x11);         // colour at full resolution: 6 bytes a pixel
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.jpg"));
    WriteBytes(path, bytes);
    TJPEGImage picture;
    try {
        picture.LoadFromFile(path);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("memory"))) << e.Message().toStdString();
    }
}

namespace {

// An uncompressed 8-bit TIFF of 4 x 2 pixels with `samples` samples a pixel
// under `photometric`, `extra` of them declared extra samples.
QByteArray TiffWithSamples(const QString& path, int photometric, int samples, int extra) {
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (tiff == nullptr)
        return QByteArray();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    if (extra > 0) {
        std::vector<uint16_t> types(size_t(extra), EXTRASAMPLE_UNSPECIFIED);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, extra, types.data());
    }
    std::vector<unsigned char> row(size_t(4 * samples), 200);
    for (uint32_t y = 0; y < 2; ++y)
        TIFFWriteScanline(tiff, row.data(), y, 0);
    TIFFClose(tiff);
    return ReadBytes(path);
}

}  // namespace

// Samples beyond a pixel's colours and alpha are passed over, up to the
// most channels a picture program stores; a pixel of more samples is no
// picture.
TEST(BrokenPictures, TiffWithMoreSamplesThanAnyPictureIsRefused) {
    const struct {
        int photometric, samples, extra;
        bool shown;
    } cases[] = {
        {PHOTOMETRIC_MINISBLACK, 2, 0, true}, {PHOTOMETRIC_MINISBLACK, 56, 0, true},
        {PHOTOMETRIC_RGB, 56, 53, true},      {PHOTOMETRIC_MINISBLACK, 57, 0, false},
        {PHOTOMETRIC_RGB, 57, 54, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "photometric " << c.photometric << ", " << c.samples
                                        << " samples, " << c.extra << " extra");
        const QString path = dir.filePath(QStringLiteral("samples.tif"));
        ASSERT_FALSE(TiffWithSamples(path, c.photometric, c.samples, c.extra).isEmpty());
        if (c.shown) {
            TWICImage picture;
            EXPECT_NO_THROW(picture.LoadFromFile(path));
            EXPECT_EQ(picture.Width(), 4);
        } else {
            ExpectCleanFailure(Format::Tiff, path);
        }
    }
}
