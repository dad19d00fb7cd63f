// Text to number and back: StrToInt on any text, and FloatToStrF on any
// double with any precision and digits.
#include "SysUtils.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as UTF-8 text and as UTF-16 text.
    const QString texts[] = {
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)),
        QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2)),
    };
    for (const QString& text : texts) {
        try {
            const int value = StrToInt(text);
            // A number read back from its own text is the same number.
            if (StrToInt(IntToStr(value)) != value)
                std::abort();
        } catch (const EConvertError&) {
        }
    }
    if (size >= sizeof(double) + 2) {
        double value;
        std::memcpy(&value, data, sizeof value);
        const int precision = int(int8_t(data[8]));
        const int digits = int(int8_t(data[9]));
        const QString shown = FloatToStrF(value, ffFixed, precision, digits);
        if (shown.isEmpty())
            std::abort();
    }
    return 0;
}
