// Writing the rendered picture by file extension, or to the clipboard.
#include "OutputFixture.h"

// The five picture classes and the JPEG quantisation table.
#include "../platform/PictureTestSupport.h"

#include "Clipboard.h"
#include "Exception.h"
#include "FailingDisk.h"
#include "MessageBox.h"

#include <QSet>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstring>

namespace {

const QString kRefused = QStringLiteral("保存画像がbmp,jpg,tif,gif,pngではありません。");

// The format a file holds, told by its first bytes.
QString FormatOfFile(const QString& path) {
    const QByteArray head = ReadBytes(path).left(4);
    if (head.startsWith("BM"))
        return QStringLiteral("bmp");
    if (head.startsWith("\xFF\xD8"))
        return QStringLiteral("jpg");
    if (head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4))
        return QStringLiteral("tif");
    if (head.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (head == "\x89PNG")
        return QStringLiteral("png");
    return QStringLiteral("?");
}

// The largest difference of one channel between two pictures of one size.
int LargestDifference(const TBitmap& a, const TBitmap& b) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < 3 * a.Width(); ++i)
            largest = std::max(largest, std::abs(a.ScanLine(y)[i] - b.ScanLine(y)[i]));
    return largest;
}

}  // namespace

TEST_F(OutputTest, TheExtensionOfTheFileNameChoosesTheFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pics.bmp")));
    RenderInto(40, 30);
    struct Case {
        const char* name;
        const char* format;  // nullptr: refused, nothing written
    };
    const Case cases[] = {
        {"a.bmp", "bmp"},
        {"a.jpg", "jpg"},
        {"a.tif", "tif"},
        {"a.gif", "gif"},
        {"a.png", "png"},
        {"a.JPG", "jpg"},
        {"a.Png", "png"},
        {"b.TIF", "tif"},
        {"b.gIf", "gif"},
        {"b.BMP", "bmp"},
        {"ClipBoard.bmp", "bmp"},  // the pseudo name counts only as
                                   // the whole text
        {"写真 1.png", "png"},
        {"a.jpeg", nullptr},
        {"a.tiff", nullptr},
        {"a", nullptr},
        {"a.", nullptr},
        {"a.bmp.txt", nullptr},
        {"pics.bmp/a", nullptr},  // a dot in the folder name is no extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        const QStringList before = EntriesOf(dir.path());
        const size_t shown = script.Shown().size();
        ImgOut(path);
        if (c.format != nullptr) {
            EXPECT_EQ(FormatOfFile(path), QString::fromLatin1(c.format));
            EXPECT_EQ(EntriesOf(dir.path()).size(), before.size() + 1);
            EXPECT_EQ(script.Shown().size(), shown);
        } else {
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_EQ(EntriesOf(dir.path()), before);
            EXPECT_TRUE(EntriesOf(dir.filePath(QStringLiteral("pics.bmp"))).isEmpty());
            ASSERT_EQ(script.Shown().size(), shown + 1);
            const ShownWindow& box = script.Shown().back();
            EXPECT_EQ(box.kind, ShownWindow::Kind::MessageBox);
            EXPECT_EQ(box.text, kRefused);
            EXPECT_EQ(box.caption, QStringLiteral("確認"));
            EXPECT_EQ(box.type, MB_OK);
            EXPECT_EQ(box.owner, form.get());
        }
    }
}

TEST_F(OutputTest, ClipBoardInAnyLetterCasePutsThePictureOnTheClipboard) {
    // A file named ClipBoard would land in the current folder.
    QTemporaryDir dir;
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const char* name : {"ClipBoard", "CLIPBOARD", "clipboard"}) {
        SCOPED_TRACE(name);
        RenderInto(17 + int(strlen(name)), 9);
        ImgOut(QString::fromLatin1(name));
        TBitmap taken;
        Clipboard()->AssignTo(&taken);
        ASSERT_EQ(taken.Width(), Rendered()->Width());
        ASSERT_EQ(taken.Height(), Rendered()->Height());
        EXPECT_EQ(LargestDifference(taken, *Rendered()), 0);
    }
    EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
    EXPECT_TRUE(script.Shown().empty());
    QDir::setCurrent(previousFolder);
}

TEST_F(OutputTest, GetOutFileAppendsTheExtensionOfTheFileType) {
    const struct {
        int index;
        const char* name;
        const char* result;
    } cases[] = {
        {1, "/pics/a", "/pics/a.bmp"},
        {2, "/pics/a", "/pics/a.jpg"},
        {3, "/pics/a", "/pics/a.tif"},
        {4, "/pics/a", "/pics/a.gif"},
        {5, "/pics/a", "/pics/a.png"},
        {2, "/pics/photo.png", "/pics/photo.png.jpg"},  // the name is used as it stands
        {5, "", ".png"},
        {0, "/pics/a", ""},
        {6, "/pics/a", ""},
        {-1, "/pics/a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetOutFile(c.index, QString::fromLatin1(c.name)), QString::fromLatin1(c.result))
            << c.index << " " << c.name;
}

TEST_F(OutputTest, EveryFormatReadsBackAsWritten) {
    QTemporaryDir dir;
    RenderInto(61, 47);  // odd sides: rows padded in BMP
    Form2Jpeg = 100;
    struct Case {
        const char* ext;
        std::unique_ptr<TBitmap> reader;
        int tolerance;
    };
    Case cases[] = {
        {".bmp", std::make_unique<TBitmap>(), 0},
        {".png", std::make_unique<TPngImage>(), 0},
        {".tif", std::make_unique<TWICImage>(), 0},
        {".jpg", std::make_unique<TJPEGImage>(), 12},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.ext);
        const QString path = dir.filePath(QStringLiteral("out") + QString::fromLatin1(c.ext));
        ImgOut(path);
        c.reader->LoadFromFile(path);
        ASSERT_EQ(c.reader->Width(), 61);
        ASSERT_EQ(c.reader->Height(), 47);
        EXPECT_LE(LargestDifference(*c.reader, *Rendered()), c.tolerance);
    }
    // The pattern has more colours than a GIF holds: it comes back as at most
    // 256 of them, each pixel near its own colour.
    const QString gifPath = dir.filePath(QStringLiteral("out.gif"));
    ImgOut(gifPath);
    TGIFImage gif;
    gif.LoadFromFile(gifPath);
    ASSERT_EQ(gif.Width(), 61);
    ASSERT_EQ(gif.Height(), 47);
    QSet<quint32> colours;
    for (int y = 0; y < gif.Height(); ++y)
        for (int x = 0; x < gif.Width(); ++x) {
            const unsigned char* p = gif.ScanLine(y) + 3 * x;
            colours.insert(quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2]);
        }
    EXPECT_LE(colours.size(), 256);
    EXPECT_LE(LargestDifference(gif, *Rendered()), 64);
    EXPECT_EQ(EntriesOf(dir.path()).size(), 5);
}

TEST_F(OutputTest, JpegQualityReachesTheEncoderAndOrdersTheFileSizes) {
    QTemporaryDir dir;
    RenderNoise(64, 64);
    const QString path = dir.filePath(QStringLiteral("q.jpg"));
    QByteArray previousTable(64, char(255));
    qint64 previousSize = 0;
    for (int quality = 1; quality <= 100; ++quality) {
        SCOPED_TRACE(quality);
        Form2Jpeg = quality;
        ImgOut(path);
        const QByteArray bytes = ReadBytes(path);
        // Each quality step makes no quantiser coarser; quality 1 makes every
        // one the largest a baseline file holds, quality 100 every one 1.
        const QByteArray table = FirstQuantisationTable(bytes);
        ASSERT_EQ(table.size(), 64);
        for (int i = 0; i < 64; ++i)
            EXPECT_LE(uchar(table[i]), uchar(previousTable[i])) << "entry " << i;
        if (quality == 1 || quality == 100) {
            for (char entry : table)
                EXPECT_EQ(uchar(entry), quality == 1 ? 255 : 1);
        }
        previousTable = table;
        // Neighbouring qualities may differ by a byte of entropy coding; ten
        // steps apart the finer file is the larger one.
        if (quality == 1 || quality % 10 == 0) {
            EXPECT_GT(bytes.size(), previousSize);
            previousSize = bytes.size();
        }
    }
}

TEST_F(OutputTest, PngLevelReachesTheZlibEncoder) {
    QTemporaryDir dir;
    RenderInto(64, 64);
    const auto save = [&](int level) {
        Form2Png = level;
        const QString path = dir.filePath(QStringLiteral("l%1.png").arg(level));
        ImgOut(path);
        return ReadBytes(path);
    };
    const QByteArray stored = save(0);
    const QByteArray smallest = save(9);
    // FLEVEL of the first IDAT's zlib header: 0 for levels 0 and 1, 3 for 7 to 9.
    const auto levelBits = [](const QByteArray& png) {
        return uchar(png[png.indexOf("IDAT") + 5]) >> 6;
    };
    EXPECT_GT(stored.size(), 64 * 64 * 3);  // level 0 stores the rows
    EXPECT_LT(smallest.size(), stored.size() / 4);
    EXPECT_EQ(levelBits(stored), 0);
    EXPECT_EQ(levelBits(smallest), 3);
}

TEST_F(OutputTest, AWriteIntoAMissingFolderRaisesAndLeavesNoFile) {
    QTemporaryDir dir;
    RenderInto(20, 10);
    for (const char* ext : {".bmp", ".jpg", ".tif", ".gif", ".png"}) {
        SCOPED_TRACE(ext);
        const QString path = dir.filePath(QStringLiteral("missing/a") + QString::fromLatin1(ext));
        EXPECT_THROW(ImgOut(path), Exception);
    }
    EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
    EXPECT_TRUE(script.Shown().empty());
}

// A folder that refuses new files. The superuser writes into any folder
// without a write bit; /proc refuses even the superuser.
TEST_F(OutputTest, AWriteIntoAReadOnlyFolderRaisesAndLeavesNoFile) {
    QTemporaryDir dir;
    RenderInto(20, 10);
    const QByteArray locked = dir.path().toLocal8Bit();
    ASSERT_EQ(chmod(locked.constData(), 0555), 0);
    const QString folder =
        access(locked.constData(), W_OK) == 0 ? QStringLiteral("/proc") : dir.path();
    for (const char* ext : {".bmp", ".jpg", ".tif", ".gif", ".png"}) {
        SCOPED_TRACE(ext);
        const QString path = folder + QStringLiteral("/glimmora-out") + QString::fromLatin1(ext);
        EXPECT_THROW(ImgOut(path), Exception);
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
    chmod(locked.constData(), 0755);
}

// A write that fails part-way or cannot start: the file outgrows the size a
// process may write, the disk fills up, or the file system takes no new
// file. Every format names the system's reason, the temporary file goes, and
// an older file of the name stays as it was.
TEST_F(OutputTest, AFailedWriteNamesTheSystemsReasonAndKeepsTheOldFile) {
    RenderNoise(600, 400);  // no format packs noise below 200 KB
    Form2Png = 0;
    Form2Jpeg = 100;
    const QByteArray old("an older file of this name");
    const auto expectFailure = [&](const QString& path, const QString& reason) {
        try {
            ImgOut(path);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(reason)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
    };
    const auto expectOldFileAlone = [&](const QString& path) {
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(EntriesOf(QFileInfo(path).path()), QStringList{QFileInfo(path).fileName()});
    };
    for (const char* ext : {".bmp", ".jpg", ".tif", ".gif", ".png"}) {
        SCOPED_TRACE(ext);
        const QString name = QStringLiteral("a") + QString::fromLatin1(ext);
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(name);
            WriteBytes(path, old);
            {
                FileSizeLimit limit(4096);
                ASSERT_TRUE(limit.Ok());
                expectFailure(path, SystemReason(EFBIG));
            }
            expectOldFileAlone(path);
        }
        SmallDisk disk(64 * 1024);
        if (!disk.Mounted()) {
            std::printf("full and read-only disks skipped: a tmpfs cannot be mounted (%s)\n",
                        qPrintable(disk.WhyNot()));
            continue;
        }
        const QString path = disk.Path(name);
        WriteBytes(path, old);
        expectFailure(path, SystemReason(ENOSPC));
        expectOldFileAlone(path);
        ASSERT_TRUE(disk.MakeReadOnly());
        expectFailure(path, SystemReason(EROFS));
        expectFailure(disk.Path(QStringLiteral("new") + QString::fromLatin1(ext)),
                      SystemReason(EROFS));
        expectOldFileAlone(path);
    }
}
