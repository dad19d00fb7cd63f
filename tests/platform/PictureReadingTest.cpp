// How the decoders read their files: only the picture's own bytes, and a
// file that changes under a decode ends in the read error or in the picture,
// never in a crash or a picture of garbage.
#include "PictureSamples.h"
#include "PictureTestSupport.h"

#include "Exception.h"
#include "Noise.h"
#include "PictureFileSource.h"
#include "ReadWatch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const Format kFormats[] = {Format::Bmp, Format::Jpeg, Format::Png, Format::Tiff, Format::Gif};

// A picture of noise, which no format compresses much: each file is a few
// hundred kilobytes, larger than any buffer a decoder reads ahead into.
QByteArray NoiseFile(Format format, const QString& path) {
    TBitmap noise;
    noise.SetImage(NoiseImage(400, 300));
    auto file = PictureOf(format);
    file->Assign(&noise);
    file->SaveToFile(path);
    return ReadBytes(path);
}

// Loads `path` as `format` into a fresh picture; the pixels, or the error.
struct Loaded {
    QImage picture;
    QString error;
};

Loaded Load(Format format, const QString& path) {
    auto picture = PictureOf(format);
    try {
        picture->LoadFromFile(path);
        return {picture->Image(), QString()};
    } catch (const Exception& e) {
        return {QImage(), e.Message()};
    }
}

void Append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace

// Zero bytes after a picture (the file padded to a quarter of a gigabyte,
// sparsely) are never read: every layout's reader stops where its picture
// ends, whatever buffer it reads into.
TEST(PictureReading, APaddedFileReadsOnlyThePicturesOwnBytes) {
    const struct {
        const char* name;
        Format format;
        QByteArray bytes;
    } cases[] = {
        {"bmp 24 bits", Format::Bmp, BmpSample(24, false, false)},
        {"bmp 8 bits RLE", Format::Bmp, BmpSample(8, true, false)},
        {"bmp 16 bits", Format::Bmp, BmpSample(16, false, false)},
        {"jpeg", Format::Jpeg, JpegSample(JpegKind::Colour, false)},
        {"jpeg progressive", Format::Jpeg, JpegSample(JpegKind::Colour, true)},
        {"png", Format::Png, PngSample({PNG_COLOR_TYPE_RGB, 8})},
        {"png interlaced 16 bits", Format::Png, PngSample({PNG_COLOR_TYPE_RGB, 16, true})},
        {"tiff", Format::Tiff, TiffSample({TiffKind::Rgb8, COMPRESSION_LZW})},
        {"tiff tiled", Format::Tiff, TiffSample({TiffKind::Grey16, COMPRESSION_NONE, true})},
        {"gif", Format::Gif, GifSample({})},
    };
    constexpr qint64 kPadded = qint64(256) << 20;
    // The largest block a decoder reads ahead (libjpeg's source, the RLE
    // reader) and the headers the BMP reader takes first.
    constexpr qint64 kReadAhead = (64 << 10) + 1280;
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString plain = dir.filePath(QStringLiteral("plain") + ExtensionOf(c.format));
        const QString padded = dir.filePath(QStringLiteral("padded") + ExtensionOf(c.format));
        WriteBytes(plain, c.bytes);
        WriteBytes(padded, c.bytes);
        ASSERT_TRUE(QFile::resize(padded, kPadded));
        ReadWatch reads(padded);
        const Watching watching(reads);
        const Loaded expected = Load(c.format, plain);
        const Loaded got = Load(c.format, padded);
        ASSERT_TRUE(got.error.isEmpty()) << got.error.toStdString();
        EXPECT_EQ(got.picture, expected.picture);
        EXPECT_LE(reads.most, c.bytes.size() + kReadAhead);
    }
}

// An animation's frames after the first are never read.
TEST(PictureReading, AGifIsReadNoFurtherThanItsFirstFrame) {
    QTemporaryDir dir;
    const QByteArray one = NoiseFile(Format::Gif, dir.filePath("one.gif"));
    // The saved file: the header, the logical screen and its colour table,
    // the frame, the trailer. Twenty more copies of the frame follow it.
    const qsizetype table = 3 << ((one[10] & 7) + 1);
    const qsizetype frameAt = 13 + table;
    ASSERT_EQ(one[frameAt], ',');
    ASSERT_EQ(one.back(), ';');
    const QByteArray frame = one.mid(frameAt, one.size() - 1 - frameAt);
    const QString many = dir.filePath("many.gif");
    WriteBytes(many, one.left(one.size() - 1) + frame.repeated(20) + ";");
    ReadWatch reads(many);
    const Watching watching(reads);
    const Loaded got = Load(Format::Gif, many);
    ASSERT_TRUE(got.error.isEmpty()) << got.error.toStdString();
    EXPECT_EQ(got.picture, Load(Format::Gif, dir.filePath("one.gif")).picture);
    EXPECT_LE(reads.most, one.size());
}

// A file cut short while it is read, or still being written (it grows, but
// the decoder reaches its end first), ends in the read error that names the
// cause; the picture the object held stays.
TEST(PictureReading, AFileCutShortOrStillBeingWrittenWhileReadIsAnError) {
    QTemporaryDir dir;
    for (Format format : kFormats) {
        const QString path = dir.filePath(QStringLiteral("noise") + ExtensionOf(format));
        const QByteArray whole = NoiseFile(format, path);
        ASSERT_GT(whole.size(), 100 << 10);
        for (const bool cut : {true, false}) {
            SCOPED_TRACE(ExtensionOf(format).toStdString() + (cut ? " cut" : " growing"));
            WriteBytes(path, cut ? whole : whole.left(whole.size() / 3));
            bool changed = false;
            ReadWatch reads(path, ChangeWhileRead(path, whole, cut, changed));
            const Watching watching(reads);
            auto picture = PictureOf(format);
            picture->SetSize(2, 1);
            try {
                picture->LoadFromFile(path);
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
                // (A BMP that is shorter than its rows when opened says so.)
                EXPECT_TRUE(e.Message().contains("the file ends before"))
                    << e.Message().toStdString();
            }
            EXPECT_TRUE(changed);
            EXPECT_EQ(picture->Width(), 2);
        }
    }
}

// Bytes that arrive after a whole picture while it is read change nothing:
// the decoder stops where the picture ends.
TEST(PictureReading, AFileThatGrowsBeyondItsPictureWhileReadGivesThePicture) {
    QTemporaryDir dir;
    for (Format format : kFormats) {
        SCOPED_TRACE(ExtensionOf(format).toStdString());
        const QString path = dir.filePath(QStringLiteral("noise") + ExtensionOf(format));
        const QByteArray whole = NoiseFile(format, path);
        const Loaded expected = Load(format, path);
        ReadWatch reads(path);
        reads.action = [&](qint64 bytesRead) {
            if (bytesRead < whole.size() / 2)
                Append(path, QByteArray(4096, '\x5A'));
        };
        const Watching watching(reads);
        const Loaded got = Load(format, path);
        ASSERT_TRUE(got.error.isEmpty()) << got.error.toStdString();
        EXPECT_EQ(got.picture, expected.picture);
    }
}

// What a decode read tells whether the file still holds its picture: a change
// in a byte it read or in the file's size does, one in padding it never read
// does not.
TEST(PictureReading, TheReadsOfADecodeTellWhetherTheFileStillHoldsThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    const QByteArray png = NoiseFile(Format::Png, path);
    const QByteArray padded = png + QByteArray(100000, '\0');
    const struct {
        const char* name;
        std::function<QByteArray()> change;  // the file's bytes after the decode
        bool held;
    } cases[] = {
        {"unchanged", [&] { return padded; }, true},
        {"a byte in the padding",
         [&] { return QByteArray(padded).replace(png.size() + 90000, 1, "x"); }, true},
        {"a byte of the picture",
         [&] {
             QByteArray bytes = padded;
             bytes[png.size() / 2] = char(bytes[png.size() / 2] ^ 1);
             return bytes;
         },
         false},
        {"one byte more", [&] { return padded + "x"; }, false},
        {"one byte less", [&] { return padded.left(padded.size() - 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, padded);
        PictureReads reads;
        {
            const RecordPictureReads record(reads);
            TPngImage picture;
            picture.LoadFromFile(path);
        }
        WriteBytes(path, c.change());
        EXPECT_EQ(reads.StillHeldBy(path), c.held);
        EXPECT_FALSE(reads.StillHeldBy(path + "x"));
    }
    EXPECT_FALSE(PictureReads().StillHeldBy(path));  // nothing recorded
}
