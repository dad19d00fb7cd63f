/*
 * Builds a QPdfWriter on a CompleteFileWriter's device and copies the printer's settings onto it.
 * Open and commit failures become one Exception prefixed with failing_.
 */
#include "PdfFileJob.h"

#include "Exception.h"

#include <QPrinter>

PdfFileJob::PdfFileJob(const QPrinter& printer, const QString& fileName, const QString& title,
                       const QString& failing)
    : failing_(failing), file_(fileName) {
    // Fail throws here, so writer_ is only created once the file has opened.
    if (!file_.OpenFailure().isEmpty())
        Fail(file_.OpenFailure());
    writer_ = std::make_unique<QPdfWriter>(&file_.Device());
    writer_->setPdfVersion(printer.pdfVersion());
    writer_->setResolution(printer.resolution());
    writer_->setPageLayout(printer.pageLayout());
    writer_->setCreator(printer.creator());
    writer_->setTitle(title);
}

PdfFileJob::~PdfFileJob() = default;

void PdfFileJob::Finish() {
    const QString failure = file_.Commit();
    if (!failure.isEmpty())
        Fail(failure);
}

void PdfFileJob::Fail(const QString& reason) const {
    throw Exception(QStringLiteral("%1: %2").arg(failing_, reason));
}
