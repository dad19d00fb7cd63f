#include "PictureFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

PictureFileBytes::PictureFileBytes(const QString& fileName, const QString& formatName) {
    const QFileInfo info(fileName);
    QFile file(fileName);
    QString problem;
    if (!info.exists())
        problem = QStringLiteral("the file does not exist");
    else if (info.isDir())
        problem = QStringLiteral("it is a folder");
    else if (!info.isFile())
        problem = QStringLiteral("it is not a regular file");
    else if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() == 0)
        problem = QStringLiteral("the file is empty");
    if (problem.isEmpty()) {
        try {
            bytes_ = file.readAll();
        } catch (const std::bad_alloc&) {
            problem = QStringLiteral("the file is too large to read");
        }
        if (problem.isEmpty() && file.error() != QFileDevice::NoError)
            problem = file.errorString();
        else if (problem.isEmpty() && bytes_.isEmpty())
            problem = QStringLiteral("the file is empty");
    }
    if (!problem.isEmpty())
        ThrowPictureReadError(fileName, formatName, problem);
}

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
    if (picture.isNull())
        ThrowPictureReadError(
            fileName, formatName,
            QStringLiteral("a picture of %1 x %2 pixels cannot be held").arg(width).arg(height));
    return picture;
}

namespace {

// Collects an encoder's writes into large blocks and hands each on to the
// (unbuffered) file whole. A write that the system takes only in part (the
// disk fills up, the file reaches the size a process may write) is carried
// on with the rest, so that the next write fails and the file records the
// system's reason, instead of a short count that the encoder, or the file's
// own buffer, could only call an unknown error.
class WholeWrites : public QIODevice {
public:
    explicit WholeWrites(QFileDevice& file) : file_(file) {
        block_.reserve(kBlockSize);
        open(WriteOnly | Unbuffered);
    }
    bool isSequential() const override { return true; }

    // Writes what is still collected; false when the file refused it.
    bool Finish() {
        const bool written = WriteAll(block_.data(), qint64(block_.size()));
        block_.clear();
        return written;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (qint64(block_.size()) + length > kBlockSize && !Finish())
            return -1;
        if (length >= kBlockSize)
            return WriteAll(data, length) ? length : -1;
        block_.insert(block_.end(), data, data + length);
        return length;
    }

private:
    static constexpr qint64 kBlockSize = 256 * 1024;

    bool WriteAll(const char* data, qint64 length) {
        for (qint64 done = 0; done < length;) {
            const qint64 written = file_.write(data + done, length - done);
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    }

    QFileDevice& file_;
    std::vector<char> block_;
};

// Why a write failed: the system's reason when the file has one, else what
// the encoder said.
QString WriteFailure(const QFileDevice& file, const QString& encoderReason) {
    return file.error() != QFileDevice::NoError ? file.errorString() : encoderReason;
}

}  // namespace

void WritePictureFile(const QString& fileName, const QString& formatName, const QImage& picture,
                      const std::function<void(QIODevice& device)>& write) {
    if (picture.isNull())
        ThrowPictureWriteError(fileName, formatName, QStringLiteral("there is no picture to save"));
    const QFileInfo target(fileName);
    if (target.isDir())
        ThrowPictureWriteError(fileName, formatName, QStringLiteral("a folder has this name"));
    // QSaveFile refuses an existing file it may not replace with a text of
    // its own; the system says why (a read-only file system, no permission).
    if (target.exists() && access(QFile::encodeName(fileName).constData(), W_OK) != 0)
        ThrowPictureWriteError(fileName, formatName, qt_error_string(errno));
    // QSaveFile writes into a temporary file in the same folder and renames
    // it over the target on commit; a file it does not commit is removed.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        ThrowPictureWriteError(fileName, formatName, file.errorString());
    QString failure;
    try {
        WholeWrites device(file);
        write(device);
        if (!device.Finish())
            failure = WriteFailure(file, QStringLiteral("the file could not be written"));
    } catch (const Exception& e) {
        failure = WriteFailure(file, e.Message());
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("out of memory");
    }
    if (failure.isEmpty() && file.error() != QFileDevice::NoError)
        failure = file.errorString();
    if (!failure.isEmpty()) {
        file.cancelWriting();
        ThrowPictureWriteError(fileName, formatName, failure);
    }
    if (!file.commit())
        ThrowPictureWriteError(fileName, formatName, file.errorString());
}
