#pragma once
// Text and number functions of the class library, on QString.
#include "Exception.h"

#include <QByteArray>
#include <QString>

using UnicodeString = QString;
// Narrow text. Qt converts QString to and from QByteArray as UTF-8, which
// holds every character, so the narrow round trip loses nothing.
using AnsiString = QByteArray;

UnicodeString IntToStr(long long value);

// Decimal integer, optional blanks in front and an optional sign; anything
// else (or a value outside int) raises EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(const UnicodeString& text);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// ffFixed only (other formats raise Exception): the value rounded, half away
// from zero, to `precision` significant digits or `digits` decimals,
// whichever keeps fewer, then written with exactly `digits` decimals and the
// user's decimal separator; a minus sign when the written value is negative.
UnicodeString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Path parts; '/' separates folders.
// The folder part with its closing '/', empty when there is none.
UnicodeString ExtractFilePath(const UnicodeString& fileName);
// The part after the last '/'.
UnicodeString ExtractFileName(const UnicodeString& fileName);
// The name part from its last '.' on, the dot included; empty without a dot.
UnicodeString ExtractFileExt(const UnicodeString& fileName);

// Compares in the user's locale with letter case ignored: < 0, 0 or > 0.
// Texts that differ in more than letter case never compare equal.
int CompareIC(const UnicodeString& a, const UnicodeString& b);
// CompareIC of two texts already folded with toCaseFolded(), for code that
// compares each text many times. Two texts compare equal exactly when their
// folded forms are equal.
int CompareFoldedIC(const UnicodeString& foldedA, const UnicodeString& foldedB);
