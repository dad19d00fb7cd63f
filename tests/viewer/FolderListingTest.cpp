/*
 * Tests FileGet, which adds the picture files of a path's folder to a string list and sorts it,
 * and FileSearch, which moves CurrentFile through that listing and writes the caption parts. The
 * fixture gives each test a temporary folder. Make creates one-byte files in it, and Listed
 * gathers FileGet's output into a QStringList. Step sets CurrentFile, runs FileSearch with a
 * direction code and returns the name reached, relative to the folder. In the rows below, code 1
 * steps back, 2 stays and 3 steps forward, each wrapping around the listing. The caption parts are
 * globals, so TearDown empties them for the next test.
 */
#include "FolderListing.h"

#include "SDIMAIN.h"
#include "StringList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

// A temporary folder of picture files and look-alikes, and the caption parts
// put back to empty after each test.
class FolderListing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The trailing slash lets folder_ + name form a path and lets mid(folder_.size()) cut the
        // folder off again.
        folder_ = dir_.path() + QLatin1Char('/');
    }
    void TearDown() override {
        CurrentFile.clear();
        ComSize.clear();
        ComPos.clear();
        ComSlide.clear();
        ComTime.clear();
    }

    QString Make(const QString& name) {
        QFile file(folder_ + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("x");
        return folder_ + name;
    }

    QStringList Listed(const QString& path) {
        TStringList list;
        FileGet(path, &list);
        QStringList out;
        for (int i = 0; i < list.Count(); ++i)
            out << list.Strings(i);
        return out;
    }

    // Runs FileSearch from `from` and gives the file name reached.
    QString Step(const QString& from, int how, bool* found = nullptr) {
        CurrentFile = from;
        const bool result = FileSearch(how);
        if (found)
            *found = result;
        // An emptied CurrentFile gives an empty name here.
        return CurrentFile.mid(folder_.size());
    }

    QTemporaryDir dir_;
    QString folder_;
};

TEST_F(FolderListing, ListsPlainPictureEntriesOfEveryKindAndNothingElse) {
    for (const char* name : {"a.jpg", "B.PNG", "c.Gif", "d.bMp", ".hidden.tif", "ro.jpg", "e.jpeg",
                             "f.tiff", "notes.txt", "noext", "png", "g.jpg.txt"})
        Make(QString::fromLatin1(name));
    QFile::setPermissions(folder_ + "ro.jpg", QFile::ReadOwner | QFile::ReadUser);
    ASSERT_TRUE(QDir(folder_).mkdir("sub.png"));
    ASSERT_TRUE(QDir(folder_).mkdir("plain"));
    ASSERT_TRUE(QFile::link(folder_ + "a.jpg", folder_ + "link.jpg"));
    ASSERT_TRUE(QFile::link(folder_ + "sub.png", folder_ + "linkdir.png"));

    // Only the folder part of the path counts: the file need not exist.
    const QStringList listed = Listed(folder_ + "made-up name");
    std::set<QString> names;
    for (const QString& path : listed) {
        EXPECT_TRUE(path.startsWith(folder_)) << path.toStdString();
        names.insert(path.mid(folder_.size()));
    }
    // Kept are jpg, png, gif, bmp and tif in any letter case, the hidden and read-only files, and
    // the folder sub.png; left out are jpeg, tiff, other extensions, names without one, and both
    // links.
    const std::set<QString> expected = {"a.jpg",       "B.PNG",  "c.Gif",  "d.bMp",
                                        ".hidden.tif", "ro.jpg", "sub.png"};
    EXPECT_EQ(names, expected);
    // The count also catches a name listed twice, which the set would fold into one.
    EXPECT_EQ(listed.size(), int(expected.size()));
    // Sorted with letter case ignored.
    EXPECT_LT(listed.indexOf(folder_ + "a.jpg"), listed.indexOf(folder_ + "B.PNG"));
    EXPECT_LT(listed.indexOf(folder_ + "B.PNG"), listed.indexOf(folder_ + "c.Gif"));
}

TEST_F(FolderListing, AppendsToAFilledListAndSortsTheWhole) {
    Make("b.jpg");
    Make("d.jpg");
    TStringList list;
    list.Add(folder_ + "c.jpg");
    list.Add(folder_ + "a.jpg");
    FileGet(folder_ + "x", &list);
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.Strings(i), folder_ + QChar(u'a' + i) + ".jpg");
}

TEST_F(FolderListing, MissingOrEmptyFolderAddsNothing) {
    EXPECT_TRUE(Listed(folder_).isEmpty());
    // A folder that does not exist gives an empty listing rather than a failure.
    EXPECT_TRUE(Listed(folder_ + "gone/a.jpg").isEmpty());
}

TEST_F(FolderListing, StepsWrapAroundAndShowThePosition) {
    Make("a.jpg");
    Make("b.png");
    Make("c.gif");
    // From a.jpg, a step back wraps to c.gif at 3 of 3; from c.gif, a step forward wraps to a.jpg
    // at 1 of 3.
    struct Row {
        const char* from;
        int how;
        const char* to;
        const char* slide;
    } rows[] = {
        {"a.jpg", 1, "c.gif", " [3/3]"}, {"b.png", 1, "a.jpg", " [1/3]"},
        {"c.gif", 1, "b.png", " [2/3]"}, {"a.jpg", 2, "a.jpg", " [1/3]"},
        {"b.png", 2, "b.png", " [2/3]"}, {"c.gif", 2, "c.gif", " [3/3]"},
        {"a.jpg", 3, "b.png", " [2/3]"}, {"b.png", 3, "c.gif", " [3/3]"},
        {"c.gif", 3, "a.jpg", " [1/3]"},
    };
    for (const Row& r : rows) {
        bool found = false;
        EXPECT_EQ(Step(folder_ + r.from, r.how, &found), r.to) << r.from << " " << r.how;
        EXPECT_EQ(ComSlide, r.slide) << r.from << " " << r.how;
        EXPECT_TRUE(found);
    }
}

TEST_F(FolderListing, TheOnlyPictureStaysInEveryDirection) {
    Make("only.jpg");
    Make("readme.txt");
    for (int how : {1, 2, 3}) {
        bool found = false;
        EXPECT_EQ(Step(folder_ + "only.jpg", how, &found), "only.jpg");
        EXPECT_EQ(ComSlide, " [1/1]");
        EXPECT_TRUE(found);
    }
}

TEST_F(FolderListing, AFileThatIsNoListedPictureGivesTheFirstPicture) {
    Make("b.jpg");
    Make("c.jpg");
    Make("notes.txt");
    Make("x.jpeg");
    ASSERT_TRUE(QFile::link(folder_ + "c.jpg", folder_ + "a.jpg"));
    // a.jpg is a link and so is not listed, like x.jpeg and notes.txt; each of these starts, and a
    // vanished file too, lands on b.jpg at 1 of 2, while FileSearch returns false and ComSize is
    // left as it was.
    for (const char* from : {"vanished.jpg", "notes.txt", "x.jpeg", "a.jpg"}) {
        for (int how : {1, 2, 3}) {
            ComSize = " (1x1)";
            bool found = true;
            EXPECT_EQ(Step(folder_ + from, how, &found), "b.jpg") << from << " " << how;
            EXPECT_EQ(ComSlide, " [1/2]");
            EXPECT_EQ(ComSize, " (1x1)");
            EXPECT_FALSE(found);
        }
    }
}

TEST_F(FolderListing, AnEmptiedFolderClearsTheFileAndCaptionPartsButNotTheTime) {
    const QString only = Make("only.png");
    ASSERT_TRUE(QFile::remove(only));
    Make("notes.txt");
    // only.png is removed, leaving just notes.txt, and the second start names a missing folder;
    // both leave no picture, so every caption part but ComTime is cleared.
    for (const QString& from : {only, folder_ + "gone/a.jpg"}) {
        ComSize = " (10x20)";
        ComPos = " [1,2]";
        ComSlide = " [1/1]";
        ComTime = " Time: 00:00.01";
        bool found = true;
        Step(from, 3, &found);
        EXPECT_FALSE(found);
        EXPECT_TRUE(CurrentFile.isEmpty());
        EXPECT_TRUE(ComSize.isEmpty());
        EXPECT_TRUE(ComPos.isEmpty());
        EXPECT_TRUE(ComSlide.isEmpty());
        EXPECT_EQ(ComTime, " Time: 00:00.01");
    }
}

TEST_F(FolderListing, TheFoundNameTakesTheLetterCaseOfTheFolder) {
    Make("photo.jpg");
    Make("zz.jpg");
    bool found = false;
    // The name given in capitals matches photo.jpg, and CurrentFile takes the spelling found in
    // the folder.
    EXPECT_EQ(Step(folder_ + "PHOTO.JPG", 2, &found), "photo.jpg");
    EXPECT_TRUE(found);
    EXPECT_EQ(ComSlide, " [1/2]");
}

TEST_F(FolderListing, NamesThatDifferOnlyInLetterCaseAreEachFoundAndSteppedPast) {
    Make("a.jpg");
    Make("DUP.jpg");
    Make("dup.jpg");
    Make("z.jpg");
    const QStringList listed = Listed(folder_ + "a.jpg");
    ASSERT_EQ(listed.size(), 4);
    for (const QString name : {"DUP.jpg", "dup.jpg"}) {
        SCOPED_TRACE(name.toStdString());
        bool found = false;
        EXPECT_EQ(Step(folder_ + name, 2, &found), name);
        EXPECT_TRUE(found);
        // The two names sort together with case ignored, so their order is not fixed; the position
        // is taken from the listing instead.
        EXPECT_EQ(ComSlide, " [" + QString::number(listed.indexOf(folder_ + name) + 1) + "/4]");
    }
    // Next from the first picture visits each of the four once, in the
    // listing's order, and comes back.
    QStringList visited;
    CurrentFile = listed[0];
    for (int i = 0; i < 4; ++i) {
        visited << CurrentFile;
        // Four forward steps from the first of four come back to it, so each name is reached once.
        FileSearch(3);
    }
    EXPECT_EQ(visited, listed);
    EXPECT_EQ(CurrentFile, listed[0]);
}

TEST_F(FolderListing, AFileNameThatIsNotUtf8IsLeftOutSoEveryListedFileOpens) {
    Make("a.jpg");
    Make("b.jpg");
    // Made and removed by its bytes: no text names it, not even for the
    // temporary folder's clean-up.
    struct BadName {
        QByteArray path;
        ~BadName() { std::remove(path.constData()); }
    } bad{QFile::encodeName(folder_) + "bad\xFF.jpg"};
    std::FILE* file = std::fopen(bad.path.constData(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(Listed(folder_ + "a.jpg"), QStringList({folder_ + "a.jpg", folder_ + "b.jpg"}));
    EXPECT_EQ(Step(folder_ + "a.jpg", 3), "b.jpg");
    // The bad name is not listed, so the position counts two pictures, not three.
    EXPECT_EQ(ComSlide, " [2/2]");
}

TEST_F(FolderListing, ABareNameListsTheCurrentFolder) {
    struct Restore {
        QString saved = QDir::currentPath();
        // The destructor puts the working folder back even when an assertion below returns early.
        ~Restore() { QDir::setCurrent(saved); }
    } restore;
    ASSERT_TRUE(QDir::setCurrent(folder_));
    Make("a.jpg");
    Make("b.jpg");
    CurrentFile = "b.jpg";
    EXPECT_TRUE(FileSearch(1));
    // A name without a folder is looked up in the working folder, and the result stays a bare
    // name.
    EXPECT_EQ(CurrentFile, "a.jpg");
    EXPECT_EQ(ComSlide, " [1/2]");
}

TEST_F(FolderListing, FolderNamesOutsideAnyLegacyCodePageAreKept) {
    const QString sub = QString::fromUtf8("写真 ü 😀");
    ASSERT_TRUE(QDir(folder_).mkdir(sub));
    // folder_ now ends in the subfolder, so Make and Step work inside it.
    folder_ += sub + QLatin1Char('/');
    Make("a.jpg");
    Make("b.jpg");
    EXPECT_EQ(Step(folder_ + "a.jpg", 3), "b.jpg");
    EXPECT_EQ(ComSlide, " [2/2]");
}

}  // namespace
