/*
 * Checks that GetJpgDir reads the Exif orientation of a JPEG. Each test writes byte-exact files,
 * built with the jpegbytes helpers, into a temporary folder and reads them back through the
 * fixture. A table covers byte orders, entry types and counts, several APP1 segments, fill bytes,
 * thumbnails and non-Exif data, with 0 expected wherever no valid orientation is found. Further
 * tests cut files short, pass paths that cannot be opened, measure peak memory on a segment with
 * no end, and open a name whose characters no single code page holds.
 */
#include "JpgOrientation.h"

#include "JpegBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace jpegbytes;

class JpgOrientation : public ::testing::Test {
protected:
    // Opening WriteOnly truncates the file, so cases that reuse the default name never see each
    // other's bytes. A failed open is reported, but the read still runs.
    int Read(const Bytes& content, const QString& name = QStringLiteral("p.jpg")) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return GetJpgDir(path);
    }
    QTemporaryDir dir_;
};

struct Case {
    const char* what;
    Bytes bytes;
    int expected;
};

TEST_F(JpgOrientation, ReadsTheOrientationEntryOfIfd0) {
    const Bytes jfif = Segment(0xE0, Bytes("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const Bytes thumbnail = Soi() + Segment(0xDB, Bytes(5, '\0')) + Raw({0x11, 0x22}) + Eoi();
    // The expected values set out the rules. Only a SHORT entry with count 1 and a value from 1 to
    // 8 counts. A later valid entry or APP1 replaces an earlier one, while an APP1 without such an
    // entry leaves it. The IFD0 offset in the header is ignored.
    const Case cases[] = {
        {"little-endian 6", Jpeg(jfif + ExifApp1({O(6)})), 6},
        {"big-endian 6", Jpeg(ExifApp1({O(6)}, true)), 6},
        {"upright", Jpeg(ExifApp1({O(1)})), 1},
        {"value 0", Jpeg(ExifApp1({O(0)})), 0},
        {"value 9", Jpeg(ExifApp1({O(9)})), 0},
        {"type LONG", Jpeg(ExifApp1({Entry{274, 4, 1, 6}})), 0},
        {"count 2", Jpeg(ExifApp1({Entry{274, 3, 2, 6}})), 0},
        {"other tags around it",
         Jpeg(ExifApp1({Entry{271, 2, 4, 0x4143}, O(5), Entry{282, 5, 1, 26}}, true)), 5},
        {"two entries, the last wins", Jpeg(ExifApp1({O(6), O(3)})), 3},
        {"second APP1 without entry keeps 8",
         Jpeg(ExifApp1({O(8)}) + ExifApp1({Entry{271, 2, 4, 0}})), 8},
        {"second APP1 with 6 replaces 8", Jpeg(ExifApp1({O(8)}) + ExifApp1({O(6)}, true)), 6},
        {"thumbnail markers neither stop nor restart",
         Jpeg(ExifApp1({O(8)}, false, thumbnail) + ExifApp1({O(6)})), 6},
        {"fill bytes before the code",
         Soi() + Raw({0xFF, 0xFF}) + ExifApp1({O(7)}) + Scan() + Eoi(), 7},
        {"empty segment of length 2 first", Jpeg(Segment(0xFE, {}) + ExifApp1({O(4)})), 4},
        {"IFD0 offset not 8 is read at 8", Jpeg(ExifApp1({O(2)}, false, {}, {}, 26)), 2},
        {"unknown byte order keeps the last one",
         Jpeg(ExifApp1({O(8)}, true) + ExifApp1({O(6)}, true, {}, "MI")), 6},
        {"unknown byte order starts little-endian", Jpeg(ExifApp1({O(6)}, false, {}, "XX")), 6},
        {"XMP APP1 is no Exif",
         Jpeg(Segment(0xE1, Bytes("http://ns.adobe.com/xap/1.0/\0<x/>", 34))), 0},
        {"IFD0 without entries", Jpeg(ExifApp1({})), 0},
        {"APP1 after the SOS header is not seen", Soi() + Scan() + ExifApp1({O(6)}) + Eoi(), 0},
        {"APP1 after the end marker is not seen", Soi() + Eoi() + ExifApp1({O(6)}), 0},
        {"no SOI", ExifApp1({O(6)}) + Scan() + Eoi(), 0},
        {"length below 2 swallows the rest",
         Jpeg(Segment(0xE0, {}).left(2) + Raw({0, 1}) + ExifApp1({O(6)})), 0},
        {"marker-like bytes before the SOI are skipped",
         Raw({0xFF, 0xE2, 0, 4, 0xFF, 0xD9}) + Jpeg(ExifApp1({O(6)})), 6},
        {"PNG under a .jpg name", Raw({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}),
         0},
        {"empty file", {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes), c.expected) << c.what;
}

TEST_F(JpgOrientation, TruncatedFileGivesWhatWasCompleteByThen) {
    // The parts add up to 38 bytes: reading 37 bytes gives 0, and reading 38 gives 6.
    const Bytes full = Jpeg(ExifApp1({O(6)}));
    // SOI (2) + marker and length (4) + Exif header (6) + TIFF header (8)
    // + entry count (2) + one entry (12) + next-IFD offset (4): the entries
    // are evaluated at the last byte of that offset.
    const int lastOffsetByte = 2 + 4 + 6 + 8 + 2 + 12 + 4;
    EXPECT_EQ(Read(full.left(lastOffsetByte - 1)), 0);
    EXPECT_EQ(Read(full.left(lastOffsetByte)), 6);
    // An APP1 that claims to end before the next-IFD offset adds nothing.
    Bytes shortened = ExifApp1({O(6)});
    // Lowers the low byte of the big-endian length, so the segment claims to end one byte before
    // the end of its next-IFD offset.
    shortened[3] = char(shortened[3] - 1);
    EXPECT_EQ(Read(Soi() + shortened + Scan() + Eoi()), 0);
}

TEST_F(JpgOrientation, PathsThatCannotBeReadGiveZero) {
    EXPECT_EQ(GetJpgDir(QString()), 0);
    EXPECT_EQ(GetJpgDir(dir_.filePath("missing.jpg")), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.jpg"));
    EXPECT_EQ(GetJpgDir(dir_.filePath("folder.jpg")), 0);
}

// A /proc/self/status figure in kilobytes ("VmRSS", "VmHWM").
long StatusKilobytes(const char* name) {
    // Returns the first number after "name:" in the kernel's status file, or −1 if the file cannot
    // be opened or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(name) + ':'))
            return line.mid(int(qstrlen(name)) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// An Exif APP1 whose length is below 2 never ends: the rest of the file is
// read through as part of it, but no more of it is kept than IFD0 can span.
TEST_F(JpgOrientation, ASegmentThatNeverEndsIsReadWithLittleMemory) {
    const QString path = dir_.filePath("endless.jpg");
    Bytes app1 = ExifApp1({O(6)});
    // Both length bytes are set to zero, a length below 2, so the segment runs on into the zero
    // bytes that follow.
    app1[2] = 0;  // length 0
    app1[3] = 0;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Soi() + app1);
        ASSERT_TRUE(file.resize(qint64(128) << 20));  // sparse: zero bytes to 128 MB
    }
    // Resets the peak the kernel keeps of this process's resident memory.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 resets the peak. Where the file is absent or refuses the write, the test is
    // skipped rather than measured against a stale peak.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        GTEST_SKIP() << "the peak of resident memory cannot be reset here";
    clear.close();
    const long before = StatusKilobytes("VmRSS");
    EXPECT_EQ(GetJpgDir(path), 6);  // its entries were read all the same
    // The peak after the read, less the resident size before it, must stay under 16 MB, far below
    // the 128 MB the segment spans.
    EXPECT_LT(StatusKilobytes("VmHWM") - before, 16 * 1024);
}

TEST_F(JpgOrientation, OpensNamesOutsideAnyLegacyCodePage) {
    // The name mixes CJK, Latin-1 and an emoji, so reading 8 back shows the file was opened under
    // its full Unicode name.
    EXPECT_EQ(Read(Jpeg(ExifApp1({O(8)})), QString::fromUtf8("写真 ü 😀.jpg")), 8);
}

}  // namespace
