/*
 * Checks how GetModSiz turns the names held in the globals Hokan, Ave and Edge into a (mode, size)
 * pair for passes 1, 2 and 3. Each test sets the globals first and then decodes a pass. Unknown
 * names, passes outside 1..3 and a sharpening strength CoefE of zero all give {0, 1}.
 */
#include "EngineTestSupport.h"

namespace {

std::pair<int, int> Decode(int pass) {
    // Both outputs start at -1, so any output GetModSiz leaves unwritten makes the comparison
    // fail.
    int mode = -1, size = -1;
    GetModSiz(pass, &mode, &size);
    return {mode, size};
}

}  // namespace

using ModeNames = EngineTest;

TEST_F(ModeNames, EveryNameDecodesInItsOwnPass) {
    // A strength of zero would turn every pass 3 name into {0, 1}, so it is set to a nonzero value
    // first.
    CoefE = 1.0;
    struct Case {
        int pass;
        QString* global;
        const char16_t* name;
        std::pair<int, int> pair;
    };
    const Case cases[] = {
        {1, &Hokan, u"最近傍補間(1x1)", {0, 1}},
        {1, &Hokan, u"バイリニア補間(2x2)", {1, 2}},
        {1, &Hokan, u"バイキュービック補間(4x4)", {2, 4}},
        {1, &Hokan, u"バイキュービック補間(6x6)", {2, 6}},
        {1, &Hokan, u"ランツォシュ補間(4x4)", {3, 4}},
        {1, &Hokan, u"ランツォシュ補間(6x6)", {4, 6}},
        {1, &Hokan, u"スプライン補間(4x4)", {5, 4}},
        {1, &Hokan, u"スプライン補間(6x6)", {5, 6}},
        {2, &Ave, u"平均化フィルタなし", {0, 1}},
        {2, &Ave, u"移動平均フィルタ(3x3)", {1, 3}},
        {2, &Ave, u"移動平均フィルタ(5x5)", {2, 5}},
        {2, &Ave, u"ガウシアンフィルタ(3x3)", {3, 3}},
        {2, &Ave, u"ガウシアンフィルタ(5x5)", {4, 5}},
        {2, &Ave, u"メディアンフィルタ(3x3)", {5, 3}},
        {2, &Ave, u"メディアンフィルタ(5x5)", {6, 5}},
        {3, &Edge, u"エッジ強調なし", {0, 1}},
        {3, &Edge, u"縦横(3x3)", {1, 3}},
        {3, &Edge, u"縦横(5x5)", {2, 5}},
        {3, &Edge, u"斜め(3x3)", {3, 3}},
        {3, &Edge, u"斜め(5x5)", {4, 5}},
        {3, &Edge, u"全方向(3x3)", {5, 3}},
        {3, &Edge, u"全方向(5x5)", {6, 5}},
        {3, &Edge, u"全方向S(5x5)", {7, 5}},
    };
    for (const Case& c : cases) {
        *c.global = QString::fromUtf16(c.name);
        EXPECT_EQ(Decode(c.pass), c.pair) << c.global->toStdString();
        // A name is only looked up among the names of its own pass.
        for (int other : {1, 2, 3}) {
            if (other == c.pass)
                continue;
            // All three globals get the same name, so whichever global the other pass reads holds
            // a name it must not know.
            Hokan = Ave = Edge = *c.global;
            EXPECT_EQ(Decode(other), (std::pair{0, 1}))
                << c.global->toStdString() << " in pass " << other;
        }
        // Empties the globals, so the next case starts with no name left over from this one.
        Hokan = Ave = Edge = QString();
    }
}

TEST_F(ModeNames, UnknownNamesAndPassesFallBackToNoProcessing) {
    const QString bicubic = QString::fromUtf16(u"バイキュービック補間(4x4)");
    // Near misses must not match: an empty name, a trailing space, full-width parentheses and a
    // capital X.
    for (const QString& name :
         {QString(), bicubic + u' ', QString::fromUtf16(u"バイキュービック補間（4x4）"),
          QString::fromUtf16(u"バイキュービック補間(4X4)")}) {
        Hokan = name;
        EXPECT_EQ(Decode(1), (std::pair{0, 1})) << name.toStdString();
    }
    Hokan = bicubic;
    Ave = QString::fromUtf16(u"メディアンフィルタ(5x5)");
    Edge = QString::fromUtf16(u"斜め(3x3)");
    CoefE = 1.0;
    // Valid names are set in all three globals, yet passes 0 and 4 still give {0, 1}, while pass 2
    // decodes its median 5x5 name to {6, 5}.
    EXPECT_EQ(Decode(0), (std::pair{0, 1}));
    EXPECT_EQ(Decode(4), (std::pair{0, 1}));
    EXPECT_EQ(Decode(2), (std::pair{6, 5}));
}

TEST_F(ModeNames, SharpeningStrengthZeroSwitchesSharpeningOff) {
    Edge = QString::fromUtf16(u"全方向(3x3)");
    struct Case {
        double coef;
        std::pair<int, int> pair;
    };
    for (const Case& c :
         {Case{0.0, {0, 1}}, Case{-0.0, {0, 1}}, Case{0.1, {5, 3}}, Case{-3.0, {5, 3}}}) {
        CoefE = c.coef;
        EXPECT_EQ(Decode(3), c.pair) << c.coef;
    }
    Edge = QString::fromUtf16(u"エッジ強調なし");
    // With the no-sharpening name every strength gives {0, 1}.
    for (double coef : {0.0, 1.0, 30.0}) {
        CoefE = coef;
        EXPECT_EQ(Decode(3), (std::pair{0, 1})) << coef;
    }
}
