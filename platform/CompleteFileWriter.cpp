#include "CompleteFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <vector>

// Collects a writer's writes into large blocks and hands each on to the
// (unbuffered) file whole, carrying a partial write on with the rest: the
// short count that the writer, or the file's own buffer, could only call an
// unknown error becomes the next write's failure with the system's reason.
class CompleteFileWriter::WholeWrites : public QIODevice {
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

CompleteFileWriter::CompleteFileWriter(const QString& fileName) : file_(fileName) {
    const QFileInfo target(fileName);
    if (target.isDir()) {
        openFailure_ = QStringLiteral("a folder has this name");
        return;
    }
    // QSaveFile refuses an existing file it may not replace with a text of
    // its own; the system says why (a read-only file system, no permission).
    if (target.exists() && access(QFile::encodeName(fileName).constData(), W_OK) != 0) {
        openFailure_ = qt_error_string(errno);
        return;
    }
    // Unbuffered: each block reaches the system while its reason is known.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        openFailure_ = file_.errorString();
        return;
    }
    device_ = std::make_unique<WholeWrites>(file_);
}

CompleteFileWriter::~CompleteFileWriter() = default;

QIODevice& CompleteFileWriter::Device() {
    return *device_;
}

QString CompleteFileWriter::Failure(const QString& writerReason) const {
    return file_.error() != QFileDevice::NoError ? file_.errorString() : writerReason;
}

QString CompleteFileWriter::Commit() {
    QString failure;
    if (!device_->Finish())
        failure = Failure(QStringLiteral("the file could not be written"));
    else if (file_.error() != QFileDevice::NoError)
        failure = file_.errorString();
    if (!failure.isEmpty()) {
        file_.cancelWriting();
        return failure;
    }
    return file_.commit() ? QString() : file_.errorString();
}
