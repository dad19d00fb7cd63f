#pragma once
// What every picture codec shares: reading a whole picture file with clear
// errors, and writing one so that the target is replaced only by a complete
// file.
#include "Exception.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <functional>

class QFile;
class QIODevice;

// The bytes of a picture file, mapped into memory for the decoder. Raises
// Exception when the path is missing, is a folder or other non-file, is
// empty or cannot be read.
class PictureFileBytes {
public:
    PictureFileBytes(const QString& fileName, const QString& formatName);
    ~PictureFileBytes();
    PictureFileBytes(const PictureFileBytes&) = delete;
    PictureFileBytes& operator=(const PictureFileBytes&) = delete;

    const unsigned char* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    QFile* file_;
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

// The error for a picture file that does not decode.
[[noreturn]] void ThrowPictureReadError(const QString& fileName, const QString& formatName,
                                        const QString& reason);
// The error for a picture file that could not be written.
[[noreturn]] void ThrowPictureWriteError(const QString& fileName, const QString& formatName,
                                         const QString& reason);

// A picture of the size a file declares, or Exception when it cannot be
// allocated.
QImage AllocatePicture(int width, int height, QImage::Format format, const QString& fileName,
                       const QString& formatName);

// Writes `picture` (which must not be empty) through `write` into a
// temporary file beside `fileName` and renames it over `fileName` once
// complete. `write` raises Exception on failure (a failing device counts as
// well); the target is then left as it was and the temporary file removed.
void WritePictureFile(const QString& fileName, const QString& formatName, const QImage& picture,
                      const std::function<void(QIODevice& device)>& write);
