// The processing settings read from the spin edits, with every value a user
// can type, and the hints that name them.
#include "MainWindowFixture.h"

#include "ModeNames.h"
#include "SpinEdit.h"

#include <algorithm>

namespace {

// The engine decodes the name: it is one of its own, character for character.
template <size_t N> bool IsModeName(const std::array<ModeEntry, N>& table, const QString& name) {
    // Compares whole strings exactly, so a name that differs in any single character is not found
    // in the table.
    return std::any_of(table.begin(), table.end(),
                       [&name](const ModeEntry& entry) { return entry.Name() == name; });
}

struct ModeSettingsTest : MainWindowTest {
    // Text as the user may leave it in a spin edit (any integer, or empty).
    static void Type(TSpinEdit* spin, const char* text) {
        // Sets the raw text rather than a number, so empty and out-of-range entries reach the set
        // functions exactly as typed.
        spin->SetText(QString::fromLatin1(text));
    }
};

}  // namespace

// The window size decides first. Windows 0 and 2 give nearest and bilinear under any family, as
// the rows for families 1, 3 and 7 show. Only windows 4 and 6 look at the family: 1, 2 and 3 give
// bicubic, spline and Lanczos. Any other family falls back to nearest 1x1 whatever the window,
// including the odd window 3.
TEST_F(ModeSettingsTest, InterpolationFollowsWindowThenFamily) {
    struct Case {
        int family;
        const char* window;
        const char16_t* hokan;
        const char16_t* familyHint;
        const char16_t* windowHint;
    };
    const Case cases[] = {
        {3, "0", u"最近傍補間(1x1)", u"補間モード=最近傍補間", u"窓枠サイズ=1x1"},
        {1, "0", u"最近傍補間(1x1)", u"補間モード=最近傍補間", u"窓枠サイズ=1x1"},
        {2, "2", u"バイリニア補間(2x2)", u"補間モード=バイリニア補間", u"窓枠サイズ=2x2"},
        {7, "2", u"バイリニア補間(2x2)", u"補間モード=バイリニア補間", u"窓枠サイズ=2x2"},
        {1, "4", u"バイキュービック補間(4x4)", u"補間モード=バイキュービック補間",
         u"窓枠サイズ=4x4"},
        {1, "6", u"バイキュービック補間(6x6)", u"補間モード=バイキュービック補間",
         u"窓枠サイズ=6x6"},
        {2, "4", u"スプライン補間(4x4)", u"補間モード=スプライン補間", u"窓枠サイズ=4x4"},
        {2, "6", u"スプライン補間(6x6)", u"補間モード=スプライン補間", u"窓枠サイズ=6x6"},
        {3, "4", u"ランツォシュ補間(4x4)", u"補間モード=ランツォシュ補間", u"窓枠サイズ=4x4"},
        {3, "6", u"ランツォシュ補間(6x6)", u"補間モード=ランツォシュ補間", u"窓枠サイズ=6x6"},
        {5, "4", u"最近傍補間(1x1)", u"補間モード=最近傍補間", u"窓枠サイズ=1x1"},
        {0, "6", u"最近傍補間(1x1)", u"補間モード=最近傍補間", u"窓枠サイズ=1x1"},
        {-1, "3", u"最近傍補間(1x1)", u"補間モード=最近傍補間", u"窓枠サイズ=1x1"},
        // An emptied window reads as its lowest value, 0.
        {2, "", u"最近傍補間(1x1)", u"補間モード=最近傍補間", u"窓枠サイズ=1x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " window '" << c.window << "'");
        // A marker value: if HokanSet left Hokan untouched, the name check would fail instead of
        // passing on the previous case's value.
        Hokan = "before";
        HokanMode = c.family;
        Type(form->SpinEdit_IS, c.window);
        HokanSet();
        EXPECT_EQ(Hokan, QString::fromUtf16(c.hokan));
        EXPECT_EQ(form->SpinEdit_IM->Hint(), QString::fromUtf16(c.familyHint));
        EXPECT_EQ(form->SpinEdit_IS->Hint(), QString::fromUtf16(c.windowHint));
        EXPECT_TRUE(IsModeName(HokanModes, Hokan));
    }
}

// Lanczos 6x6 is set first. Family 1 with an odd or negative window then changes only the family
// hint, while the name and the window hint keep 6x6.
TEST_F(ModeSettingsTest, AnOddWindowUnderAValidFamilyOnlyNamesTheFamily) {
    for (const char* window : {"3", "5", "7", "-2"}) {
        SCOPED_TRACE(window);
        HokanMode = 3;
        Type(form->SpinEdit_IS, "6");
        HokanSet();
        HokanMode = 1;
        Type(form->SpinEdit_IS, window);
        HokanSet();
        EXPECT_EQ(Hokan, "ランツォシュ補間(6x6)");
        EXPECT_EQ(form->SpinEdit_IS->Hint(), "窓枠サイズ=6x6");
        EXPECT_EQ(form->SpinEdit_IM->Hint(), "補間モード=バイキュービック補間");
    }
}

// The first read shows the typed value is taken as is. The emptied edit then reads as 1.
TEST_F(ModeSettingsTest, FamilyIsReadAsTypedAndEmptyReadsAsOne) {
    Type(form->SpinEdit_IM, "5");
    HokanModeSet();
    EXPECT_EQ(HokanMode, 5);
    Type(form->SpinEdit_IM, "");
    HokanModeSet();
    EXPECT_EQ(HokanMode, 1);
}

TEST_F(ModeSettingsTest, SharpeningAndSmoothingNamesAndHints) {
    struct Filter {
        TSpinEdit* spin;
        void (*set)();
        const QString* name;
        // Each Filter carries its spin edit, its set function, the global name it fills and a
        // lookup in its own engine table, so one loop checks both edge and smoothing.
        bool (*known)(const QString&);  // the engine has the name in its table
    };
    const Filter edge{form->SpinEdit_EM, EdgeSet, &Edge,
                      [](const QString& n) { return IsModeName(EdgeModes, n); }};
    const Filter ave{form->SpinEdit_AM, AveSet, &Ave,
                     [](const QString& n) { return IsModeName(AveModes, n); }};
    struct Case {
        const Filter* filter;
        const char* typed;
        const char16_t* name;
        const char16_t* hint;
    };
    // For edge, typed 0 gives the same name as 7 and −1 but a different hint text. For smoothing,
    // 0 and 9 give the same name and the same hint.
    const Case cases[] = {
        {&edge, "0", u"エッジ強調なし", u"鮮鋭モード=鮮鋭化なし"},
        {&edge, "1", u"全方向(3x3)", u"鮮鋭モード=全方向(3x3)"},
        {&edge, "2", u"全方向(5x5)", u"鮮鋭モード=全方向(5x5)"},
        {&edge, "3", u"全方向S(5x5)", u"鮮鋭モード=全方向S(5x5)"},
        {&edge, "7", u"エッジ強調なし", u"鮮鋭モード=エッジ強調なし"},
        {&edge, "-1", u"エッジ強調なし", u"鮮鋭モード=エッジ強調なし"},
        {&ave, "1", u"ガウシアンフィルタ(3x3)", u"平滑モード=ガウシアンフィルタ(3x3)"},
        {&ave, "2", u"移動平均フィルタ(3x3)", u"平滑モード=移動平均フィルタ(3x3)"},
        {&ave, "3", u"ガウシアンフィルタ(5x5)", u"平滑モード=ガウシアンフィルタ(5x5)"},
        {&ave, "4", u"移動平均フィルタ(5x5)", u"平滑モード=移動平均フィルタ(5x5)"},
        {&ave, "0", u"平均化フィルタなし", u"平滑モード=平滑化なし"},
        {&ave, "9", u"平均化フィルタなし", u"平滑モード=平滑化なし"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.filter->spin->objectName().toStdString() << " " << c.typed);
        Type(c.filter->spin, c.typed);
        c.filter->set();
        EXPECT_EQ(*c.filter->name, QString::fromUtf16(c.name));
        EXPECT_EQ(c.filter->spin->Hint(), QString::fromUtf16(c.hint));
        EXPECT_TRUE(c.filter->known(*c.filter->name));
    }
}

TEST_F(ModeSettingsTest, SmoothingCountOutsideZeroToFiveCountsAsNone) {
    struct Case {
        const char* typed;
        int aveNum;
    };
    // 5 and 3 pass through, while 7 and −1 become 0. The hint shows the count after that, not the
    // typed text.
    for (const Case& c : {Case{"7", 0}, Case{"-1", 0}, Case{"5", 5}, Case{"0", 0}, Case{"3", 3}}) {
        SCOPED_TRACE(c.typed);
        Type(form->SpinEdit_AC, c.typed);
        AveNumSet();
        EXPECT_EQ(AveNum, c.aveNum);
        EXPECT_EQ(form->SpinEdit_AC->Hint(), QStringLiteral("平滑回数=%1回").arg(c.aveNum));
    }
}

TEST_F(ModeSettingsTest, SlideIntervalHintShowsTheValueUnlimited) {
    // 99 seconds is shown as typed, with no upper limit applied to the hint.
    Type(form->SpinEdit_T, "99");
    SpanSet();
    EXPECT_EQ(form->SpinEdit_T->Hint(), "スライドショー間隔=99秒");
}
