/*
 * Holds the error raising, size-checked allocation and complete-file writing that the picture
 * codecs share. AllocatePicture checks the pixel count before any memory is taken.
 * WritePictureFile runs an encoder callback on a CompleteFileWriter and commits only when the
 * callback raised nothing.
 */
#include "PictureFile.h"

#include "CompleteFileWriter.h"

#include <QImageReader>

#include <new>

void ThrowPictureReadError(const QString& fileName, const QString& formatName,
                           const QString& reason) {
    throw Exception(
        QStringLiteral("Cannot read the %1 picture \"%2\": %3").arg(formatName, fileName, reason));
}

void ThrowPictureWriteError(const QString& fileName, const QString& formatName,
                            const QString& reason) {
    throw Exception(
        QStringLiteral("Cannot save the %1 picture \"%2\": %3").arg(formatName, fileName, reason));
}

QImage AllocatePicture(int width, int height, QImage::Format format, const QString& fileName,
                       const QString& formatName) {
    // The product is taken in 64 bits so that 65500 x 65500 (about 4.3 billion) cannot overflow
    // int before the comparison. The message gives the limit as kMaxPicturePixels >> 20, which is
    // 256 for 1 << 28. Zero or negative sizes pass this check and are refused below.
    if (width > 0 && height > 0 && qint64(width) * height > kMaxPicturePixels)
        ThrowPictureReadError(
            fileName, formatName,
            QStringLiteral("a picture of %1 x %2 pixels is larger than the %3 megapixels "
                           "the viewer holds")
                .arg(width)
                .arg(height)
                .arg(kMaxPicturePixels >> 20));
    QImage picture;
    if (width > 0 && height > 0)
        picture = QImage(width, height, format);
    // The picture is null either for a non-positive size or because QImage could not allocate its
    // buffer.
    if (picture.isNull())
        ThrowPictureReadError(
            fileName, formatName,
            QStringLiteral("a picture of %1 x %2 pixels cannot be held").arg(width).arg(height));
    return picture;
}

bool ReadQtPicture(QImageReader& reader, QImage* picture, const QString& fileName,
                   const QString& formatName) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    // Without both a valid size and a valid format, the picture is left as passed, and Qt's reader
    // allocates under its own limit.
    if (size.isValid() && format != QImage::Format_Invalid)
        *picture = AllocatePicture(size.width(), size.height(), format, fileName, formatName);
    return reader.read(picture);
}

void WritePictureFile(const QString& fileName, const QString& formatName, const QImage& picture,
                      const std::function<void(QIODevice& device)>& write) {
    if (picture.isNull())
        ThrowPictureWriteError(fileName, formatName, QStringLiteral("there is no picture to save"));
    CompleteFileWriter file(fileName);
    if (!file.OpenFailure().isEmpty())
        ThrowPictureWriteError(fileName, formatName, file.OpenFailure());
    QString failure;
    try {
        write(file.Device());
    } catch (const Exception& e) {
        // The encoder's message goes to file.Failure, whose result is reported in its place.
        failure = file.Failure(e.Message());
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("out of memory");
    }
    // Commit runs only when write raised nothing; a non-empty result from it is reported like a
    // failed write.
    if (failure.isEmpty())
        failure = file.Commit();
    if (!failure.isEmpty())
        ThrowPictureWriteError(fileName, formatName, failure);
}
