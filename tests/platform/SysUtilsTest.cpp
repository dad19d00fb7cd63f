/*
 * Pins the conversion helpers the program uses. They turn decimal integers into text and back, and
 * write fixed-point numbers that do not follow the desktop's locale. They split a path into
 * folder, name and extension, and compare text with letter case ignored. The string list sorts and
 * looks up through that same comparison. Each table runs under SCOPED_TRACE so that a failing row
 * names itself.
 */
#include "SysUtils.h"
#include "StringList.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(SysUtils, StrToIntReadsDecimalIntegersAndRaisesForAnythingElse) {
    struct Case {
        const char* text;
        int value;
    };
    // A leading sign or leading space is taken, and both ends of the 32-bit range pass; the lowest
    // value is written as -2147483647 - 1 so that the expression stays an int.
    for (const Case c :
         {Case{"0", 0}, Case{"12", 12}, Case{"-5", -5}, Case{"+7", 7}, Case{" 42", 42},
          Case{"007", 7}, Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value);
    }
    // Trailing space, fractions, exponents, one past either end of the range and full-width digits
    // all must raise EConvertError, whose message quotes the text unchanged.
    for (const char* bad : {"abc", "", " ", "-", "12 ", "1.5", "1e3", "2147483648", "-2147483649",
                            "99999999999999999999", "１２"}) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromUtf8(bad);
        try {
            StrToInt(text);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
    EXPECT_EQ(IntToStr(-123), QStringLiteral("-123"));
}

TEST(SysUtils, FloatToStrFFixedRoundsOnceHalfAwayFromZeroAndWritesTheDecimals) {
    // A Japanese default locale here and a German one below show that the result does not follow
    // QLocale's default. It is reset to C at the end so that later tests start from it.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    struct Case {
        double value;
        int precision;
        int digits;
        const char* text;
    };
    // Rounding happens once, at precision, before the digits are written. So 123.456 at 3
    // significant digits is 123, written 123.0, and 1234.5678 at 4 is 1235, written 1235.00. The
    // value -0.001 rounds to zero and loses its sign. The double for 2.675 lies just below that
    // text, so it gives 2.67.
    const Case cases[] = {
        {0.0, 5, 2, "0.00"},       {15.0, 4, 2, "15.00"},
        {7.5, 5, 2, "7.50"},       {123.456, 5, 2, "123.46"},
        {359.996, 5, 2, "360.00"}, {359.994, 5, 2, "359.99"},
        {-7.25, 5, 2, "-7.25"},    {-0.001, 5, 2, "0.00"},
        {0.005, 5, 2, "0.01"},     {12.5, 5, 0, "13"},
        {99.5, 5, 0, "100"},       {10000.0, 5, 0, "10000"},
        {1.0, 2, 1, "1.0"},        {0.25, 2, 1, "0.3"},
        {1.05, 2, 1, "1.1"},  // 1.05 is 1.0500000000000000444
        {2.675, 5, 2, "2.67"},     {-1.5, 3, 1, "-1.5"},
        {123.456, 3, 1, "123.0"},  {1234.5678, 4, 2, "1235.00"},
        {0.6, 5, 0, "1"},          {0.4, 5, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FloatToStrF(c.value, ffFixed, c.precision, c.digits), QString::fromUtf8(c.text));
    }
    // The read-outs keep their full stop on a desktop that writes commas.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToStrF(15.0, ffFixed, 4, 2), QStringLiteral("15.00"));
    QLocale::setDefault(QLocale::c());
}

TEST(SysUtils, FileNamePartsSplitAtTheLastSlashAndTheExtensionAtTheLastDotOfTheName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    };
    // The folder keeps its trailing slash. The extension starts at the last dot after the last
    // slash, so a dot in the folder gives none, a trailing dot gives ".", and a name starting with
    // a dot is all extension.
    const Case cases[] = {
        {"/pics/a.jpg", "/pics/", "a.jpg", ".jpg"},
        {"/pics/a.b.JPG", "/pics/", "a.b.JPG", ".JPG"},
        {"/pics.bmp/a", "/pics.bmp/", "a", ""},
        {"/pics/a.", "/pics/", "a.", "."},
        {"/pics/.hidden", "/pics/", ".hidden", ".hidden"},
        {"photo.png", "", "photo.png", ".png"},
        {"/pics/", "/pics/", "", ""},
        {"/写真/夏 ①.tif", "/写真/", "夏 ①.tif", ".tif"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(ExtractFilePath(path), QString::fromUtf8(c.folder));
        EXPECT_EQ(ExtractFileName(path), QString::fromUtf8(c.name));
        EXPECT_EQ(ExtractFileExt(path), QString::fromUtf8(c.ext));
    }
}

TEST(SysUtils, CompareICIgnoresLetterCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Only letter case folds. Full-width against ASCII letters, hiragana against katakana, and a
    // letter with or without umlaut stay unequal, while full-width upper and lower case match.
    const Case cases[] = {
        {".jpg", ".JPG", 0},   {"Photo.Png", "photo.png", 0},
        {"Ä.bmp", "ä.BMP", 0}, {"a", "B", -1},
        {"b", "A", 1},         {"a.jpg", "a.jpeg", 1},
        {"Ａ", "A", 2},        {"ａ", "Ａ", 0},
        {"あ", "ア", 2},       {"ä", "a", 2},
        {"", "a", -1},
    };
    // 2: any order, but not equal.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int order = CompareIC(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        if (c.sign == 2)
            EXPECT_NE(order, 0);
        else
            EXPECT_EQ(order, c.sign);
        // Swapping the arguments must flip the sign, so even a case-2 pair must have one definite
        // order.
        EXPECT_EQ(CompareIC(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -order);
    }
}

TEST(StringList, SortsAndFindsWithLetterCaseIgnored) {
    TStringList list;
    for (const char* name : {"/p/c.JPG", "/p/B.png", "/p/a2.gif", "/p/A.bmp", "/p/b.png"})
        list.Add(QString::fromUtf8(name));
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/P/C.jpg")),
              0);  // the whole text compares, folder included
    EXPECT_EQ(list.IndexOf(QStringLiteral("/p/C.jpg")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/p/b.PNG")), 1);  // the first of two equal entries
    EXPECT_EQ(list.IndexOf(QStringLiteral("/p/d.jpg")), -1);
    list.Sort();
    QStringList sorted;
    for (int i = 0; i < list.Count(); ++i)
        sorted << list.Strings(i);
    // B.png and b.png compare equal, so their order after Sort is not fixed. Only the lower-cased
    // middle entry is checked, and the last entry is c.JPG.
    EXPECT_EQ(sorted.mid(0, 2),
              (QStringList{QStringLiteral("/p/A.bmp"), QStringLiteral("/p/a2.gif")}));
    EXPECT_EQ(sorted.last(), QStringLiteral("/p/c.JPG"));
    EXPECT_EQ(sorted[2].toLower(), QStringLiteral("/p/b.png"));
    // An index outside 0 to Count-1 raises Exception in either direction.
    EXPECT_THROW(list.Strings(5), Exception);
    EXPECT_THROW(list.Strings(-1), Exception);
}

// The list folds each entry once; its look-up and order must still be
// CompareIC's, also where folding is more than ASCII letter case.
TEST(StringList, LooksUpAndSortsExactlyAsCompareIC) {
    // Names where folding goes beyond ASCII: sharp s against SS, titlecase digraphs, dotted and
    // dotless i, final sigma, and Deseret letters outside the Basic Multilingual Plane.
    const char* names[] = {"Ａ", "A",  "a",  "ａ", "あ", "ア",    "ｱ",     "ä", "Ä",
                           "ß",  "SS", "ss", "ẞ",  "ǅ",  "ǆ",     "Ǆ",     "İ", "i",
                           "I",  "ı",  "Σ",  "σ",  "ς",  "a.JPG", "a.jpg", "𐐀", "𐐨"};
    TStringList list;
    for (const char* name : names)
        list.Add(QString::fromUtf8(name));
    for (const char* name : names) {
        const QString text = QString::fromUtf8(name);
        // The expected index comes from a linear scan with CompareIC itself, so IndexOf must agree
        // with it for every name, whatever the list folds.
        int first = -1;
        for (int i = 0; i < list.Count() && first < 0; ++i)
            if (CompareIC(list.Strings(i), text) == 0)
                first = i;
        EXPECT_EQ(list.IndexOf(text), first) << name;
    }
    list.Sort();
    for (int i = 0; i + 1 < list.Count(); ++i)
        EXPECT_LE(CompareIC(list.Strings(i), list.Strings(i + 1)), 0)
            << list.Strings(i).toStdString() << " / " << list.Strings(i + 1).toStdString();
}
