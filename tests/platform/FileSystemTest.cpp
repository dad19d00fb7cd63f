/*
 * Tests a Windows-style search and file API (FindFirst, FindNext, FindClose, FileExists,
 * DirectoryExists, DeleteFile, CreateDir) against real entries in a temporary folder. SampleFolder
 * creates one entry of each kind the attribute bits distinguish. Listing runs the
 * FindFirst/FindNext loop and collects each name with its attributes, so a whole listing can be
 * compared as one map. Each test builds its own folder, and QTemporaryDir removes it when the test
 * ends.
 */
#include "FileSystem.h"

#include "PictureSamples.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every entry FindFirst/FindNext report for `pattern`, with its attributes.
QMap<QString, int> Listing(const QString& pattern, int attr) {
    // Keyed by name, so the order FindNext reports entries in does not matter; QMap keeps keys
    // sorted, and the keys() comparisons in the mask test depend on that.
    QMap<QString, int> entries;
    TSearchRec rec;
    // A zero return means a first entry was found; only then does the loop run and FindClose get
    // called.
    if (FindFirst(pattern, attr, rec) == 0) {
        do
            entries.insert(rec.Name, rec.Attr);
        while (FindNext(rec) == 0);
        FindClose(rec);
    }
    return entries;
}

// A folder holding one entry of each kind the attribute bits tell apart.
struct SampleFolder {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    SampleFolder() {
        // The contents do not matter; only each entry's name and kind decide the attribute bits.
        WriteBytes(path("a.jpg"), "x");
        WriteBytes(path(".hidden.png"), "x");
        WriteBytes(path("写真.GIF"), "x");
        WriteBytes(path("ro.tif"), "x");
        ::chmod(QFile::encodeName(path("ro.tif")).constData(), 0444);
        QDir().mkdir(path("sub.bmp"));
        // On Unix QFile::link makes a symbolic link, expected as faSymLink rather than the
        // attributes of the file it points to.
        QFile::link(path("a.jpg"), path("link.bmp"));
        ::mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0644);
    }
};

}  // namespace

TEST(FileSystem, FindListsEveryEntryWithWindowsStyleAttributeBits) {
    SampleFolder folder;
    const QMap<QString, int> expected = {
        {".", faDirectory},
        {"..", faDirectory},
        {"a.jpg", faNormal},
        {".hidden.png", faHidden},
        {QStringLiteral("写真.GIF"), faNormal},
        {"ro.tif", faReadOnly},
        {"sub.bmp", faDirectory},
        {"link.bmp", faSymLink},
        {"pipe.jpg", faDevice},
    };
    // With faAnyFile every entry appears, "." and ".." included: 2 + 7 created entries = 9.
    EXPECT_EQ(Listing(folder.dir.path() + QStringLiteral("/*.*"), faAnyFile), expected);
}

TEST(FileSystem, FindLeavesOutHiddenEntriesAndFoldersUnlessAskedAndMatchesTheNameMask) {
    SampleFolder folder;
    // With attribute 0 the hidden file, the folder and "." / ".." are all left out, leaving the
    // five plain, read-only, link and pipe entries in sorted key order.
    EXPECT_EQ(Listing(folder.dir.path() + QStringLiteral("/*"), 0).keys(),
              (QStringList{"a.jpg", "link.bmp", "pipe.jpg", "ro.tif", QStringLiteral("写真.GIF")}));
    // The mask keeps only names ending in .bmp, and that covers both a folder and a link.
    EXPECT_EQ(Listing(folder.dir.path() + QStringLiteral("/*.bmp"), faAnyFile).keys(),
              (QStringList{"link.bmp", "sub.bmp"}));
}

TEST(FileSystem, FindReportsFailureForAMissingFolderAFileAndAnEmptyMatch) {
    SampleFolder folder;
    TSearchRec rec;
    EXPECT_NE(FindFirst(folder.path("missing/*.*"), faAnyFile, rec), 0);
    EXPECT_NE(FindFirst(folder.path("a.jpg/*.*"), faAnyFile, rec), 0);
    // The only .png is hidden, and attribute 0 excludes it, so nothing matches.
    EXPECT_NE(FindFirst(folder.path("*.png"), 0, rec), 0);  // only a hidden one
    // The test expects FindNext on the record of a failed search to fail as well.
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
}

TEST(FileSystem, FindWithoutAFolderListsTheCurrentFolderByBareNames) {
    SampleFolder folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.dir.path()));
    // A pattern without a folder searches the current folder, and the names come back bare,
    // without a folder prefix.
    const QMap<QString, int> listing = Listing(QStringLiteral("*.*"), faAnyFile);
    // The current folder is restored before any check, so a failing expectation cannot leave it
    // pointing at the temporary folder.
    QDir::setCurrent(before);
    EXPECT_TRUE(listing.contains(QStringLiteral("a.jpg")));
    // ".", "..", and the seven entries SampleFolder creates.
    EXPECT_EQ(listing.size(), 9);
}

TEST(FileSystem, FileExistsDeleteFileAndCreateDir) {
    SampleFolder folder;
    // "broken" is a dangling link, because "gone" is never created.
    QFile::link(folder.path("gone"), folder.path("broken"));
    EXPECT_TRUE(FileExists(folder.path("a.jpg")));
    EXPECT_TRUE(FileExists(folder.path("link.bmp")));
    EXPECT_FALSE(FileExists(folder.path("sub.bmp")));
    EXPECT_FALSE(FileExists(folder.path("missing.jpg")));
    // A link counts as a file only while its target exists, so FileExists follows the link.
    EXPECT_FALSE(FileExists(folder.path("broken")));
    EXPECT_TRUE(DirectoryExists(folder.path("sub.bmp")));
    EXPECT_FALSE(DirectoryExists(folder.path("a.jpg")));

    EXPECT_TRUE(DeleteFile(folder.path("link.bmp")));  // the link, not what it points to
    EXPECT_FALSE(QFileInfo::exists(folder.path("link.bmp")));
    EXPECT_TRUE(FileExists(folder.path("a.jpg")));
    EXPECT_TRUE(DeleteFile(folder.path("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("a.jpg")));
    EXPECT_FALSE(DeleteFile(folder.path("a.jpg")));
    // DeleteFile does not remove folders.
    EXPECT_FALSE(DeleteFile(folder.path("sub.bmp")));
    // A read-only file is refused even though its folder is writable.
    EXPECT_FALSE(DeleteFile(folder.path("ro.tif")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("ro.tif")));
    // A folder without its write bit keeps its files, for the superuser too.
    QDir().mkdir(folder.path("locked"));
    WriteBytes(folder.path("locked/in.png"), "x");
    ::chmod(QFile::encodeName(folder.path("locked")).constData(), 0555);
    EXPECT_FALSE(DeleteFile(folder.path("locked/in.png")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("locked/in.png")));
    ::chmod(QFile::encodeName(folder.path("locked")).constData(), 0755);

    EXPECT_TRUE(CreateDir(folder.path("new_angle")));
    EXPECT_TRUE(DirectoryExists(folder.path("new_angle")));
    // Creating a folder that already exists fails.
    EXPECT_FALSE(CreateDir(folder.path("new_angle")));
    // A missing parent is not created along the way, so the call fails.
    EXPECT_FALSE(CreateDir(folder.path("no/such")));
}
