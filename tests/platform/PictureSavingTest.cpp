/*
 * Tests saving pictures in each format. Every test fills a bitmap, saves it through a picture
 * class into a fresh temporary directory, and then checks the result. Some tests read the raw
 * bytes and look at header fields. Others load the file into a second picture and compare colours
 * using the helpers from the samples header. Failure cases also check that the target keeps its
 * old bytes and that no stray file is left in the directory.
 */
#include "PictureSamples.h"
#include "PictureTestSupport.h"

#include "Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// A picture with 4096 colours, more than a GIF holds.
void FillManyColours(TBitmap& bitmap) {
    // Blue stays at 128 while red and green step by 4 across x and y, so all 64×64 pixels differ;
    // for example, (10, 3) is red 40, green 12.
    bitmap.SetSize(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Each pixel is three bytes in blue, green, red order, so p[2] is red; the GIF test
            // compares red with x*4 and green with y*4.
            unsigned char* p = bitmap.ScanLine(y) + 3 * x;
            p[0] = 128;
            p[1] = uchar(y * 4);
            p[2] = uchar(x * 4);
        }
}

// Every pixel a colour of its own.
void FillDistinctColours(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // y*width+x is unique per pixel, so each pixel gets its own sequence entry; for
            // example, (3, 2) in a 16-wide picture takes entry 35.
            const QColor c = DistinctColour(y * width + x);
            unsigned char* p = bitmap.ScanLine(y) + 3 * x;
            p[0] = uchar(c.blue());
            p[1] = uchar(c.green());
            p[2] = uchar(c.red());
        }
}

QStringList EntriesOf(const QTemporaryDir& dir) {
    // Hidden entries are listed as well, so a leftover dot-named temporary file would still be
    // counted.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(PictureSaving, EveryFormatGivesBackWhatWentIn) {
    QTemporaryDir dir;
    struct Case {
        Format format;
        int tolerance;
    };
    // Exact for the lossless formats; GIF is exact too, the pattern having
    // fewer than 256 colours; JPEG at its default quality comes close.
    for (const Case c : {Case{Format::Bmp, 0}, Case{Format::Png, 0}, Case{Format::Tiff, 0},
                         Case{Format::Gif, 0}, Case{Format::Jpeg, 24}}) {
        SCOPED_TRACE(ExtensionOf(c.format).toStdString());
        TBitmap source;
        FillPattern(source);
        // Each format writes its own file, so after the loop the directory must hold exactly five
        // entries.
        const QString path = dir.filePath(QStringLiteral("out") + ExtensionOf(c.format));
        auto writer = PictureOf(c.format);
        writer->Assign(&source);
        ASSERT_NO_THROW(writer->SaveToFile(path));
        // The reader is a separate picture, so the colours come back through the file and not
        // through state shared with the writer.
        auto reader = PictureOf(c.format);
        reader->LoadFromFile(path);
        TBitmap result;
        result.Assign(reader.get());
        EXPECT_LE(LargestDifference(result, PatternColour), c.tolerance);
    }
    EXPECT_EQ(EntriesOf(dir).size(), 5);  // no temporary file left behind
}

TEST(PictureSaving, BmpIs24BitsAPixelAndPngIs8BitColour) {
    QTemporaryDir dir;
    TBitmap source;
    FillPattern(source);
    source.SaveToFile(dir.filePath(QStringLiteral("a.bmp")));
    const QByteArray bmp = ReadBytes(dir.filePath(QStringLiteral("a.bmp")));
    // In the BITMAPINFOHEADER, after the 14-byte file header, the bit count sits at offset 28 and
    // the compression at offset 30.
    EXPECT_EQ(uchar(bmp[28]), 24);  // bits a pixel
    EXPECT_EQ(uchar(bmp[30]), 0);   // uncompressed
    TPngImage png;
    png.Assign(&source);
    png.SaveToFile(dir.filePath(QStringLiteral("a.png")));
    const QByteArray header = ReadBytes(dir.filePath(QStringLiteral("a.png")));
    // After the 8-byte signature, the IHDR length and type, and the width and height, bytes 24, 25
    // and 28 are the bit depth, colour type and interlace method.
    EXPECT_EQ(uchar(header[24]), 8);  // bit depth
    EXPECT_EQ(uchar(header[25]), 2);  // colour type RGB
    EXPECT_EQ(uchar(header[28]), 0);  // not interlaced
}

TEST(PictureSaving, JpegQualityReachesTheEncoderUnchangedAndTheFileIsBaseline) {
    QTemporaryDir dir;
    TBitmap source;
    FillPattern(source, 64, 64);
    struct Case {
        int quality;
        uchar tableEntry;
    };
    // Quality 100 makes every quantiser 1; quality 1 the largest a baseline
    // file allows. Values outside 1..100 are held to the ends.
    qint64 previousSize = 0;
    // Qualities 0 and 120 check the clamping against 1 and 100; 50 has no expected entry, so only
    // its size is checked. The sizes must not shrink in this order; quality 0 gives the same file
    // as quality 1, so >= still holds.
    for (const Case c : {Case{1, 255}, Case{0, 255}, Case{50, 0}, Case{100, 1}, Case{120, 1}}) {
        SCOPED_TRACE(c.quality);
        TJPEGImage jpeg;
        jpeg.Assign(&source);
        jpeg.SetCompressionQuality(c.quality);
        const QString path = dir.filePath(QStringLiteral("q.jpg"));
        jpeg.SaveToFile(path);
        const QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2)));  // baseline frame
        // Only the first quantisation table is checked; each pass overwrites the same q.jpg.
        const QByteArray table = FirstQuantisationTable(bytes);
        ASSERT_EQ(table.size(), 64);
        if (c.tableEntry != 0) {
            EXPECT_TRUE(std::all_of(table.begin(), table.end(),
                                    [&](char v) { return uchar(v) == c.tableEntry; }));
        }
        EXPECT_GE(bytes.size(), previousSize);
        previousSize = bytes.size();
    }
}

TEST(PictureSaving, PngLevelIsTheZlibLevel) {
    QTemporaryDir dir;
    TBitmap source;
    FillPattern(source, 64, 64);
    const auto save = [&](int level) {
        TPngImage png;
        png.Assign(&source);
        png.SetCompressionLevel(level);
        const QString path = dir.filePath(QStringLiteral("l%1.png").arg(level));
        png.SaveToFile(path);
        return ReadBytes(path);
    };
    const QByteArray stored = save(0);
    const QByteArray smallest = save(9);
    const auto zlibLevelBits =
        [](const QByteArray& png) {  // FLEVEL of the first IDAT's zlib header
            // In the IDAT chunk, +4 is the zlib CMF byte and +5 the FLG byte, whose top two bits
            // are FLEVEL: 0 for the fastest compression and 3 for the best.
            return uchar(png[png.indexOf("IDAT") + 5]) >> 6;
        };
    // 64×64×3 is 12288 bytes of pixels; stored blocks add a filter byte per row and block headers,
    // so the file must exceed this.
    EXPECT_GT(stored.size(), 64 * 64 * 3);  // level 0 stores the rows uncompressed
    EXPECT_LT(smallest.size(), stored.size() / 4);
    EXPECT_EQ(zlibLevelBits(stored), 0);
    EXPECT_EQ(zlibLevelBits(smallest), 3);
}

TEST(PictureSaving, GifReducesAPictureOfManyColoursToAPaletteOfAtMost256) {
    QTemporaryDir dir;
    TBitmap source;
    FillManyColours(source);
    TGIFImage gif;
    gif.Assign(&source);
    const QString path = dir.filePath(QStringLiteral("many.gif"));
    gif.SaveToFile(path);
    TGIFImage back;
    back.LoadFromFile(path);
    QSet<QRgb> colours;
    int largest = 0;
    double total = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            colours.insert(back.Image().pixel(x, y));
            const QColor c = back.Image().pixelColor(x, y);
            // The error is the sum of the three channel differences against the values
            // FillManyColours wrote.
            const int error =
                std::abs(c.red() - x * 4) + std::abs(c.green() - y * 4) + std::abs(c.blue() - 128);
            largest = std::max(largest, error);
            total += error;
        }
    EXPECT_LE(colours.size(), 256);
    // More than 128 distinct colours shows the palette was filled and not collapsed onto a few
    // entries.
    EXPECT_GT(colours.size(), 128);
    // Summed over the three channels: a swapped channel or a lost palette
    // entry gives errors in the hundreds; reducing on 5 bits a channel, 40
    // at most and 15 on average.
    EXPECT_LE(largest, 24);
    EXPECT_LE(total / (64 * 64), 10.0);
}

TEST(PictureSaving, GifKeepsUpTo256ColoursExactAndGivesOtherPixelsTheirNearestColour) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int width;
        int height;
        bool photo;  // like a photograph, else distinct colours
    };
    // 1 and 256 pixels fit a palette exactly; 257 and 300 distinct colours overflow it by one and
    // by 44, and the photo-like picture has far more.
    for (const Case c : {Case{"one pixel", 1, 1, false}, Case{"256 colours", 16, 16, false},
                         Case{"257 colours", 257, 1, false}, Case{"300 in a column", 1, 300, false},
                         Case{"photo-like", 96, 64, true}}) {
        SCOPED_TRACE(c.name);
        TGIFImage gif;
        if (c.photo)
            FillPhotoLike(gif, c.width, c.height);
        else
            FillDistinctColours(gif, c.width, c.height);
        // Expected colours are read from the source picture itself, so these cases need no colour
        // formula.
        const auto colourAt = [&](int x, int y) { return gif.Image().pixelColor(x, y); };
        const QString path = dir.filePath(QStringLiteral("%1.gif").arg(c.name));
        gif.SaveToFile(path);
        TGIFImage back;
        back.LoadFromFile(path);
        ASSERT_EQ(back.Width(), c.width);
        ASSERT_EQ(back.Height(), c.height);
        // Only pictures of at most 256 distinct colours must come back unchanged; the rest fall
        // through to the nearest-colour checks.
        if (c.width * c.height <= 256 && !c.photo) {
            EXPECT_EQ(LargestDifference(back, colourAt, c.width, c.height), 0);
            continue;
        }
        QSet<QRgb> written;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                written.insert(back.Image().pixel(x, y));
        EXPECT_LE(written.size(), 256);
        const auto distance = [](QRgb a, QRgb b) {
            return (qRed(a) - qRed(b)) * (qRed(a) - qRed(b)) +
                   (qGreen(a) - qGreen(b)) * (qGreen(a) - qGreen(b)) +
                   (qBlue(a) - qBlue(b)) * (qBlue(a) - qBlue(b));
        };
        double total = 0;
        // A pixel counts as farther only if some colour in the file is strictly nearer in squared
        // RGB distance, so ties are allowed.
        int farther = 0;  // pixels with a nearer colour in the file than their own
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const QRgb want = gif.Image().pixel(x, y);
                const QRgb got = back.Image().pixel(x, y);
                total += std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                         std::abs(qBlue(want) - qBlue(got));
                for (const QRgb other : written)
                    if (distance(want, other) < distance(want, got)) {
                        ++farther;
                        break;
                    }
            }
        EXPECT_EQ(farther, 0);
        // The mean difference per channel may reach 5.5 for the photo-like picture, but must stay
        // below 1 for distinct colours.
        EXPECT_LT(total / (3.0 * c.width * c.height), c.photo ? 5.5 : 1.0);
        // Saved again, the same bytes.
        const QString again = dir.filePath(QStringLiteral("%1 again.gif").arg(c.name));
        // Saving the same picture a second time must give identical bytes, so the colour reduction
        // has to be deterministic.
        gif.SaveToFile(again);
        EXPECT_EQ(ReadBytes(again), ReadBytes(path));
    }
}

TEST(PictureSaving, AFailedSaveRaisesAndLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep"));
    struct Case {
        const char* name;
        Format format;
        int width;
    };
    // Wider than JPEG (65500), GIF (65535) and libpng's writer (a million)
    // take: the encoder fails after the save has begun.
    for (const Case c :
         {Case{"jpeg too wide", Format::Jpeg, 70000}, Case{"gif too wide", Format::Gif, 70000},
          Case{"png too wide", Format::Png, 1000001}}) {
        SCOPED_TRACE(c.name);
        // Each format gets its own target, for example keep plus the JPEG extension, prefilled
        // with known bytes.
        const QString path = target + ExtensionOf(c.format);
        WriteBytes(path, "old contents");
        auto picture = PictureOf(c.format);
        // With a height of 1, the width alone is over the encoder's limit, so the failure comes
        // from the encoder and not from memory.
        picture->SetSize(c.width, 1);
        try {
            picture->SaveToFile(path);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // The message must name the file that could not be written.
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
        EXPECT_EQ(ReadBytes(path), QByteArray("old contents"));
    }
    // Only the three prefilled targets may remain.
    EXPECT_EQ(EntriesOf(dir).size(), 3);  // the targets, no temporary file
}

TEST(PictureSaving, ASaveIntoAMissingFolderOverAFolderOrOfNoPictureRaises) {
    QTemporaryDir dir;
    TBitmap picture;
    FillPattern(picture);
    // A directory with this name stands where the PNG file would go.
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("taken.png"))));
    TBitmap empty;
    struct Case {
        const char* name;
        const TBitmap* picture;
        QString path;
    };
    for (const Case& c :
         {Case{"missing folder", &picture, dir.filePath(QStringLiteral("no/such.bmp"))},
          Case{"folder in the way", &picture, dir.filePath(QStringLiteral("taken.png"))},
          Case{"empty picture", &empty, dir.filePath(QStringLiteral("empty.bmp"))}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.picture->SaveToFile(c.path), Exception);
    }
    // Neither the missing folder nor any file from the failed saves may appear; only the blocking
    // directory remains.
    EXPECT_EQ(EntriesOf(dir), QStringList{QStringLiteral("taken.png")});
}

TEST(PictureSaving, ASavedFileIsReplacedWholeAndGetsTheUsualPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    WriteBytes(path, "old contents");
    // The umask is set to 022 just for the save over the existing file and then restored to its
    // previous value.
    const mode_t before = ::umask(022);
    TBitmap picture;
    FillPattern(picture);
    picture.SaveToFile(path);
    ::umask(before);
    TBitmap back;
    // Loading back must give the exact pattern, so the old contents were replaced completely.
    back.LoadFromFile(path);
    EXPECT_EQ(LargestDifference(back, PatternColour), 0);
    const QString fresh = dir.filePath(QStringLiteral("new.bmp"));
    picture.SaveToFile(fresh);
    // A newly created file must at least be readable by others.
    EXPECT_TRUE(QFileInfo(fresh).permissions() & QFileDevice::ReadOther);
}

TEST(PictureSaving, TheWicPictureWritesTiffOnly) {
    TWICImage tiff;
    // Choosing TIFF is accepted and kept, while PNG must raise.
    EXPECT_NO_THROW(tiff.SetImageFormat(wifTiff));
    EXPECT_EQ(tiff.ImageFormat(), wifTiff);
    EXPECT_THROW(tiff.SetImageFormat(wifPng), Exception);
}

TEST(PictureSaving, GifKeepsTheExactColoursOfAPictureWithFewColoursInRuns) {
    QTemporaryDir dir;
    TBitmap source;
    source.SetSize(30, 4);
    const auto colourAt = [](int x, int y) {
        // Three runs across each row: x 0–9, x 10–24 and x 25–29. The last run's red equals the
        // row number 0–3, which gives six colours in all.
        return x < 10 ? QColor(1, 2, 3) : x < 25 ? QColor(250, 0, 7) : QColor(y, 99, 200);
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 30; ++x) {
            const QColor c = colourAt(x, y);
            unsigned char* p = source.ScanLine(y) + 3 * x;
            p[0] = uchar(c.blue());
            p[1] = uchar(c.green());
            p[2] = uchar(c.red());
        }
    TGIFImage gif;
    gif.Assign(&source);
    gif.SaveToFile(dir.filePath(QStringLiteral("runs.gif")));
    TGIFImage back;
    back.LoadFromFile(dir.filePath(QStringLiteral("runs.gif")));
    // With only six colours, every pixel must come back exactly.
    EXPECT_EQ(LargestDifference(back, colourAt, 30, 4), 0);
}
