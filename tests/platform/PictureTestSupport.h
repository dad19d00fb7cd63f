#pragma once
// Shared by the picture codec tests: the five file classes by format.
#include "Bitmap.h"
#include "GifImage.h"
#include "JpegImage.h"
#include "PngImage.h"
#include "WicImage.h"

#include <QByteArray>
#include <QString>

#include <memory>

enum class Format { Bmp, Jpeg, Png, Tiff, Gif };

inline std::unique_ptr<TBitmap> PictureOf(Format format) {
    switch (format) {
    case Format::Jpeg: return std::make_unique<TJPEGImage>();
    case Format::Png: return std::make_unique<TPngImage>();
    case Format::Tiff: return std::make_unique<TWICImage>();
    case Format::Gif: return std::make_unique<TGIFImage>();
    default: return std::make_unique<TBitmap>();
    }
}

inline QString ExtensionOf(Format format) {
    switch (format) {
    case Format::Jpeg: return QStringLiteral(".jpg");
    case Format::Png: return QStringLiteral(".png");
    case Format::Tiff: return QStringLiteral(".tif");
    case Format::Gif: return QStringLiteral(".gif");
    default: return QStringLiteral(".bmp");
    }
}

// The 64 entries of the first quantisation table of a JPEG file.
inline QByteArray FirstQuantisationTable(const QByteArray& jpeg) {
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    return at < 0 ? QByteArray() : jpeg.mid(at + 5, 64);
}
