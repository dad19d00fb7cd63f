#pragma once
// What every picture codec shares: clear errors for a picture file that
// does not decode, the limit on a picture's size, and writing a file so that
// the target is replaced only by a complete one. (Reading:
// PictureFileSource.h.)
#include "Exception.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <functional>

class QIODevice;
class QImageReader;

// The error for a picture file that does not decode.
[[noreturn]] void ThrowPictureReadError(const QString& fileName, const QString& formatName,
                                        const QString& reason);
// The error for a picture file that could not be written.
[[noreturn]] void ThrowPictureWriteError(const QString& fileName, const QString& formatName,
                                         const QString& reason);

// The most pixels a decoded picture may have: 256 megapixels (16384 x
// 16384), beyond the largest camera pictures. A header that declares more
// is refused before any memory is taken, since the system promises memory it
// may not have and would end the program once the decoder fills it.
// The fuzz build lowers it (GS_MAX_PICTURE_PIXELS): a few bytes of RLE or
// LZW may rightly declare the full size, and a sanitized decode of that
// would spend the fuzzer's memory on one allowed picture instead of on
// finding faults.
#ifndef GS_MAX_PICTURE_PIXELS
#define GS_MAX_PICTURE_PIXELS (qint64(1) << 28)
#endif
constexpr qint64 kMaxPicturePixels = GS_MAX_PICTURE_PIXELS;

// A picture of the size a file declares, or Exception when it is larger
// than kMaxPicturePixels or cannot be allocated.
QImage AllocatePicture(int width, int height, QImage::Format format, const QString& fileName,
                       const QString& formatName);

// Reads the picture of one of Qt's readers into a picture allocated as
// AllocatePicture does (raising as it does), not under Qt's own allocation
// limit: that limit is one setting for the whole process, 128 MB by default
// (a 5800 x 5800 picture at the four bytes a pixel Qt decodes to), and
// raising it would race with readers on other threads. Given a picture of
// the size and format it decodes to, Qt's reader fills that one. A reader
// that cannot tell both before decoding is left to Qt's limit. False when
// the reader fails; its errorString() then says why.
bool ReadQtPicture(QImageReader& reader, QImage* picture, const QString& fileName,
                   const QString& formatName);

// Writes `picture` (which must not be empty) through `write` into a
// temporary file beside `fileName` and renames it over `fileName` once
// complete (CompleteFileWriter). `write` raises Exception on failure (a
// failing device counts as well); the target is then left as it was, the
// temporary file removed, and the error names the system's reason where the
// file has one (no space left, file too large), else the encoder's.
void WritePictureFile(const QString& fileName, const QString& formatName, const QImage& picture,
                      const std::function<void(QIODevice& device)>& write);
