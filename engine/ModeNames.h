#pragma once
// The display names of the processing modes and their decoding into a mode
// number and a window size. The names travel through the program in the
// globals Hokan, Ave and Edge.
#include <QString>
#include <QStringView>

#include <array>

using ModeName = QString;

struct ModSiz {
    int mode;
    int size;
};

struct ModeEntry {
    const char16_t* name;
    ModSiz modSiz;
    QStringView Name() const { return QStringView(name); }
};

// Pass 1: interpolation names held by Hokan.
inline constexpr std::array<ModeEntry, 8> HokanModes{{
    {u"最近傍補間(1x1)", {0, 1}},
    {u"バイリニア補間(2x2)", {1, 2}},
    {u"バイキュービック補間(4x4)", {2, 4}},
    {u"バイキュービック補間(6x6)", {2, 6}},
    {u"ランツォシュ補間(4x4)", {3, 4}},
    {u"ランツォシュ補間(6x6)", {4, 6}},
    {u"スプライン補間(4x4)", {5, 4}},
    {u"スプライン補間(6x6)", {5, 6}},
}};

// Pass 2: smoothing names held by Ave.
inline constexpr std::array<ModeEntry, 7> AveModes{{
    {u"平均化フィルタなし", {0, 1}},
    {u"移動平均フィルタ(3x3)", {1, 3}},
    {u"移動平均フィルタ(5x5)", {2, 5}},
    {u"ガウシアンフィルタ(3x3)", {3, 3}},
    {u"ガウシアンフィルタ(5x5)", {4, 5}},
    {u"メディアンフィルタ(3x3)", {5, 3}},
    {u"メディアンフィルタ(5x5)", {6, 5}},
}};

// Pass 3: sharpening names held by Edge; the first means no sharpening.
inline constexpr std::array<ModeEntry, 8> EdgeModes{{
    {u"エッジ強調なし", {0, 1}},
    {u"縦横(3x3)", {1, 3}},
    {u"縦横(5x5)", {2, 5}},
    {u"斜め(3x3)", {3, 3}},
    {u"斜め(5x5)", {4, 5}},
    {u"全方向(3x3)", {5, 3}},
    {u"全方向(5x5)", {6, 5}},
    {u"全方向S(5x5)", {7, 5}},
}};

// Decodes the name that belongs to pass 1, 2 or 3 into its mode number and
// window size; anything unknown gives (0, 1). Both outputs are always written.
void GetModSiz(int pass, int* mode, int* size);
