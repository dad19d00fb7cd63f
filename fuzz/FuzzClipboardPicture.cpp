// A picture another program offers on the clipboard: the bytes of one
// image/* type, taken in as the clipboard input does. The first byte picks
// the type, so every reader the clipboard reaches is fuzzed.
#include "Bitmap.h"
#include "ClipboardPicture.h"
#include "Exception.h"

#include <QByteArray>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const types[] = {"image/png", "image/bmp", "image/jpeg", "image/gif",
                                        "image/x-portable-pixmap"};
    if (size == 0)
        return 0;
    QMimeData offered;
    offered.setData(QString::fromLatin1(types[data[0] % std::size(types)]),
                    QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    try {
        TBitmap shown;
        shown.SetImage(ClipboardPicture(&offered));
        shown.SetPixelFormat(pf24bit);
    } catch (const Exception&) {
        // Offered but unreadable: the program shows this error.
    }
    return 0;
}
