#include "SysUtils.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

UnicodeString IntToStr(long long value) {
    return QString::number(value);
}

int StrToInt(const UnicodeString& text) {
    const auto invalid = [&text] {
        return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    };
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        throw invalid();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            throw invalid();
        value = value * 10 + (c - u'0');
        if (value > 1LL + std::numeric_limits<int>::max())
            throw invalid();
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        throw invalid();
    return int(value);
}

UnicodeString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    if (format != ffFixed)
        throw Exception(QStringLiteral("FloatToStrF offers the fixed format only"));
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, 17);
    digits = std::clamp(digits, 0, 18);

    // Seventeen significant digits hold a double exactly enough to round
    // from: "d.dddddddddddddddde+XX".
    char text[40];
    std::snprintf(text, sizeof text, "%.16e", std::fabs(value));
    std::string mantissa;
    mantissa += text[0];
    mantissa.append(text + 2, 16);
    int integerDigits = std::atoi(text + 19) + 1;  // digits before the point
    if (value == 0.0)
        integerDigits = 1;

    // Round once, half away from zero, at the stricter of the two limits.
    const int keep = std::min(precision, integerDigits + digits);
    std::string kept;
    if (keep >= 0) {
        kept = mantissa.substr(0, size_t(keep));
        if (mantissa[size_t(keep)] >= '5') {
            int k = keep - 1;
            while (k >= 0 && kept[size_t(k)] == '9')
                kept[size_t(k--)] = '0';
            if (k >= 0) {
                ++kept[size_t(k)];
            } else {
                kept.insert(kept.begin(), '1');
                ++integerDigits;
            }
        }
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;

    // Place the kept digits around the decimal point.
    const auto digitAt = [&](int position) {  // position 0 = first digit of the mantissa
        return position >= 0 && position < int(kept.size()) ? kept[size_t(position)] : '0';
    };
    QString result;
    if (value < 0 && !zero)
        result += u'-';
    if (integerDigits <= 0)
        result += u'0';
    for (int p = 0; p < integerDigits; ++p)
        result += QChar(digitAt(p));
    if (digits > 0) {
        // The program's read-outs are fixed texts such as "0.00": always a
        // full stop, whatever the desktop's number format.
        result += u'.';
        for (int d = 0; d < digits; ++d)
            result += QChar(digitAt(integerDigits + d));
    }
    return result;
}

UnicodeString ExtractFilePath(const UnicodeString& fileName) {
    return fileName.left(fileName.lastIndexOf(u'/') + 1);
}

UnicodeString ExtractFileName(const UnicodeString& fileName) {
    return fileName.mid(fileName.lastIndexOf(u'/') + 1);
}

UnicodeString ExtractFileExt(const UnicodeString& fileName) {
    const QString name = ExtractFileName(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

int CompareIC(const UnicodeString& a, const UnicodeString& b) {
    return CompareFoldedIC(a.toCaseFolded(), b.toCaseFolded());
}

int CompareFoldedIC(const UnicodeString& foldedA, const UnicodeString& foldedB) {
    // The collator orders in the user's locale; comparing case-folded texts
    // makes letter case the only difference ignored. A collator told to
    // ignore case would also equate widths and kana kinds (Ａ and A, あ and
    // ア), which are different names to the user.
    thread_local const QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    int order = collator.compare(foldedA, foldedB);
    if (order == 0)
        order = QString::compare(foldedA, foldedB);
    return (order > 0) - (order < 0);
}
