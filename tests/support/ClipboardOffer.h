#pragma once
// Pictures offered on the clipboard the way another program offers them: as
// the bytes of image/* types. The offscreen platform's clipboard lives in
// the test program, so what is offered here is what the program reads.
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QString>

#include "Noise.h"
#include "QtReaderLimit.h"

#include <png.h>

#include <utility>
#include <vector>

// The picture as the bytes of a file of `format` ("png", "bmp", "jpeg"),
// written by Qt's writer.
inline QByteArray EncodedAs(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A BGR888 picture as an 8-bit RGB PNG file's bytes, written by libpng
// without compression or row filters: noise does not compress, and a large
// picture is then written in a third of the time Qt's writer takes.
inline QByteArray UncompressedPng(const QImage& picture) {
    QByteArray bytes;
    bytes.reserve(picture.sizeInBytes() + (qsizetype(1) << 20));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(writer))
                ->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_compression_level(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(png, picture.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Puts the types with their bytes on the clipboard, in this order, in place
// of what it held.
inline void OfferOnClipboard(const std::vector<std::pair<QString, QByteArray>>& types) {
    auto* data = new QMimeData;
    for (const auto& [type, bytes] : types)
        data->setData(type, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}
