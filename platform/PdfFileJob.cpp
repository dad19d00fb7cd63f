#include "PdfFileJob.h"

#include "Exception.h"

#include <QPrinter>
#include <QSaveFile>

namespace {

// A QSaveFile that takes every write whole. The system may write part of a
// block when the disk fills up, and Qt's PDF writer gives up after such a
// short write without telling the file; writing the rest at once makes the
// system name its reason (no space left, file too large), and the file
// keeps the failure so that it is not committed.
class WholeWritesSaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        qint64 written = 0;
        while (written < length) {
            const qint64 part = QSaveFile::writeData(data + written, length - written);
            if (part <= 0)
                return -1;
            written += part;
        }
        return written;
    }
};

}  // namespace

PdfFileJob::PdfFileJob(const QPrinter& printer)
    : fileName_(printer.outputFileName()), file_(std::make_unique<WholeWritesSaveFile>(fileName_)) {
    // Unbuffered: each write reaches the system while its reason is known.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(file_->errorString());
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setPdfVersion(QPagedPaintDevice::PdfVersion(printer.pdfVersion()));
    writer_->setResolution(printer.resolution());
    writer_->setPageLayout(printer.pageLayout());
    writer_->setCreator(printer.creator());
    writer_->setTitle(printer.docName());
}

PdfFileJob::~PdfFileJob() = default;

void PdfFileJob::Finish() {
    // The reason is read before commit(), which forgets it.
    if (file_->error() != QFileDevice::NoError)
        Fail(file_->errorString());
    if (!file_->commit())
        Fail(file_->errorString());
}

void PdfFileJob::Fail(const QString& reason) const {
    throw Exception(QStringLiteral("Cannot print to \"%1\": %2").arg(fileName_, reason));
}
