#pragma once
// The desktop clipboard, for pictures.
//
// HasFormat(CF_BITMAP) is true when the clipboard holds a picture in any form
// the desktop offers (PNG, BMP, a device-independent bitmap, ...). AssignTo
// takes it into a TBitmap (24 bits a pixel); Assign puts a TBitmap on the
// clipboard in place of its contents. A clipboard that cannot be read or
// holds no picture raises Exception, and so does a picture that is there but
// does not decode (naming its type and the reason, ClipboardPicture.h).
#include "Bitmap.h"

inline constexpr unsigned CF_TEXT = 1;
inline constexpr unsigned CF_BITMAP = 2;
inline constexpr unsigned CF_DIB = 8;

class TClipboard {
public:
    bool HasFormat(unsigned format) const;
    // Puts a copy of the picture on the clipboard.
    void Assign(const TBitmap* bitmap);
    // Takes the clipboard's picture into bitmap.
    void AssignTo(TBitmap* bitmap) const;
};

// The program's clipboard.
TClipboard* Clipboard();
