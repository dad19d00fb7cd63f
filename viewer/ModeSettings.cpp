// The processing settings taken from the spin edits of the third toolbar,
// each with the hint that tells the user in words what is in force. The
// values are used as read: while the user types, any integer can arrive.
#include "SDIMAIN.h"

void SpanSet() {
    SDIAppForm->SpinEdit_T->SetHint(
        QStringLiteral("スライドショー間隔=%1秒").arg(SDIAppForm->SpinEdit_T->Value()));
}

void HokanModeSet() {
    HokanMode = SDIAppForm->SpinEdit_IM->Value();
}

namespace {

struct Interpolation {
    const char16_t* family;  // shown in the family hint
    const char16_t* name4;   // mode name with a 4x4 window
    const char16_t* name6;   // mode name with a 6x6 window
};

constexpr Interpolation Nearest{u"最近傍補間", u"最近傍補間(1x1)", u"最近傍補間(1x1)"};
constexpr Interpolation Bilinear{u"バイリニア補間", u"バイリニア補間(2x2)", u"バイリニア補間(2x2)"};

// Families 1 to 3 of SpinEdit_IM.
const Interpolation* Family(int mode) {
    static constexpr Interpolation families[] = {
        {u"バイキュービック補間", u"バイキュービック補間(4x4)", u"バイキュービック補間(6x6)"},
        {u"スプライン補間", u"スプライン補間(4x4)", u"スプライン補間(6x6)"},
        {u"ランツォシュ補間", u"ランツォシュ補間(4x4)", u"ランツォシュ補間(6x6)"},
    };
    return mode >= 1 && mode <= 3 ? &families[mode - 1] : nullptr;
}

void ShowInterpolation(const QString& name, const char16_t* family, const QString& window) {
    Hokan = name;
    SDIAppForm->SpinEdit_IM->SetHint(QStringLiteral("補間モード=") + QString::fromUtf16(family));
    SDIAppForm->SpinEdit_IS->SetHint(QStringLiteral("窓枠サイズ=") + window);
}

}  // namespace

// The window 0 is always nearest neighbour and 2 always bilinear; the family
// matters for 4 and 6 only. Any other window under a valid family keeps the
// interpolation in force and only names the family.
void HokanSet() {
    const int window = SDIAppForm->SpinEdit_IS->Value();
    const Interpolation* family = Family(HokanMode);
    if (window == 0 || (window != 2 && family == nullptr)) {
        ShowInterpolation(QString::fromUtf16(Nearest.name4), Nearest.family, QStringLiteral("1x1"));
    } else if (window == 2) {
        ShowInterpolation(QString::fromUtf16(Bilinear.name4), Bilinear.family,
                          QStringLiteral("2x2"));
    } else if (window == 4) {
        ShowInterpolation(QString::fromUtf16(family->name4), family->family, QStringLiteral("4x4"));
    } else if (window == 6) {
        ShowInterpolation(QString::fromUtf16(family->name6), family->family, QStringLiteral("6x6"));
    } else {
        SDIAppForm->SpinEdit_IM->SetHint(QStringLiteral("補間モード=") +
                                         QString::fromUtf16(family->family));
    }
}

namespace {

// Sets mode to the name of value (1 for the first of names) and returns it;
// a value without a name sets noName and returns an empty text, for the
// caller to say in its hint.
template <size_t N>
QString SelectMode(int value, const char16_t* const (&names)[N], const char16_t* noName,
                   QString* mode) {
    if (value >= 1 && value <= int(N)) {
        *mode = QString::fromUtf16(names[value - 1]);
        return *mode;
    }
    *mode = QString::fromUtf16(noName);
    return QString();
}

}  // namespace

void EdgeSet() {
    static constexpr const char16_t* names[] = {u"全方向(3x3)", u"全方向(5x5)", u"全方向S(5x5)"};
    const int e = SDIAppForm->SpinEdit_EM->Value();
    QString hint = SelectMode(e, names, u"エッジ強調なし", &Edge);
    if (hint.isEmpty())
        hint = e == 0 ? QStringLiteral("鮮鋭化なし") : QStringLiteral("エッジ強調なし");
    SDIAppForm->SpinEdit_EM->SetHint(QStringLiteral("鮮鋭モード=") + hint);
}

void AveSet() {
    static constexpr const char16_t* names[] = {
        u"ガウシアンフィルタ(3x3)", u"移動平均フィルタ(3x3)", u"ガウシアンフィルタ(5x5)",
        u"移動平均フィルタ(5x5)"};
    QString hint = SelectMode(SDIAppForm->SpinEdit_AM->Value(), names, u"平均化フィルタなし", &Ave);
    if (hint.isEmpty())
        hint = QStringLiteral("平滑化なし");
    SDIAppForm->SpinEdit_AM->SetHint(QStringLiteral("平滑モード=") + hint);
}

void AveNumSet() {
    const int c = SDIAppForm->SpinEdit_AC->Value();
    AveNum = c >= 0 && c <= 5 ? c : 0;
    SDIAppForm->SpinEdit_AC->SetHint(QStringLiteral("平滑回数=%1回").arg(AveNum));
}
