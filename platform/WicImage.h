#pragma once
// TWICImage: the picture class the program reads and writes TIFF files
// with. Only TIFF is offered (through libtiff): the first page of a file in
// strips or tiles, 8 or 16 bits, palette, grey, colour or CMYK, compressed
// with LZW, Deflate, JPEG, PackBits or not at all; written as 24-bit colour.
#include "Bitmap.h"

enum TWICImageFormat { wifBmp, wifPng, wifJpeg, wifGif, wifTiff, wifWMPhoto, wifOther };

class TWICImage : public TBitmap {
public:
    TWICImageFormat ImageFormat() const { return wifTiff; }
    // Any format other than wifTiff raises Exception.
    void SetImageFormat(TWICImageFormat format);

    void LoadFromFile(const QString& fileName) override;
    void SaveToFile(const QString& fileName) const override;
};
