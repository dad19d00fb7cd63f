#include "Printer.h"

#include "DialogScript.h"
#include "Exception.h"
#include "PrintJob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

void TPrinterCanvas::StretchDraw(const TRect& rect, const TBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->Empty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    painter_.drawImage(rect.ToQRect(), Printed(bitmap->Image()));
}

void TPrinterCanvas::Draw(int x, int y, const TBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->Empty())
        return;
    painter_.drawImage(QPoint(x, y), Printed(bitmap->Image()));
}

QImage TPrinterCanvas::Printed(const QImage& picture) const {
    if (!greyLevels_)
        return picture;
    // Qt's PDF writer has no grey-level output: each pixel gets the grey
    // that Qt's printer gives it there.
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    QImage grey(bgr.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < bgr.height(); ++y) {
        const uchar* in = bgr.constScanLine(y);
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < bgr.width(); ++x, in += 3)
            out[x] = uchar(qGray(in[2], in[1], in[0]));
    }
    return grey;
}

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinter::~TPrinter() {
    if (printing_)
        Abort();
}

int TPrinter::PageWidth() const {
    return printer_->width();
}

int TPrinter::PageHeight() const {
    return printer_->height();
}

void TPrinter::SetTitle(const QString& title) {
    title_ = title;
    // Qt's print dialog offers to print to a PDF file named after the
    // printer's document name, in the home or the current folder: a full
    // path there names a file in a folder that does not exist. The job
    // itself takes the whole title.
    printer_->setDocName(QFileInfo(title).fileName());
}

void TPrinter::BeginDoc() {
    if (printing_)
        throw Exception(QStringLiteral("Printing in progress"));
    job_ = std::make_unique<PrintJob>(*printer_, title_);
    canvas_.SetGreyLevels(printer_->colorMode() == QPrinter::GrayScale);
    QPainter& painter = canvas_.Painter();
    if (!painter.begin(&job_->Device())) {
        job_.reset();
        throw Exception(QStringLiteral("The printer could not start the job"));
    }
    // Qt stores pictures in PDF output as JPEG unless told otherwise.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // A picture larger than the printable area would run on into the
    // margin, up to the paper's edge.
    painter.setClipRect(QRect(0, 0, PageWidth(), PageHeight()));
    printing_ = true;
}

void TPrinter::EndDoc() {
    if (!printing_)
        throw Exception(QStringLiteral("Printer is not currently printing"));
    printing_ = false;
    const std::unique_ptr<PrintJob> job = std::move(job_);
    if (!canvas_.Painter().end())
        throw Exception(QStringLiteral("The printer could not finish the job"));
    job->Finish();
}

void TPrinter::Abort() {
    if (!printing_)
        return;
    printing_ = false;
    canvas_.Painter().end();
    job_.reset();  // with all it wrote
}

void TPrinter::SetOutputFileName(const QString& pdfPath) {
    if (!pdfPath.isEmpty())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath);
}

namespace {
TPrinter* thePrinter = nullptr;
}

TPrinter* Printer() {
    if (thePrinter == nullptr) {
        thePrinter = new TPrinter;
        // Freed while the application still stands, as Qt's printer needs.
        qAddPostRoutine([] {
            delete thePrinter;
            thePrinter = nullptr;
        });
    }
    return thePrinter;
}

bool TPrintDialog::Execute() {
    TPrinter* printer = Printer();
    if (DialogScript* script = DialogScript::Active()) {
        ShownWindow shown;
        shown.kind = ShownWindow::Kind::PrintDialog;
        shown.owner = owner_;
        const DialogScript::PrintAnswer answer = script->TakePrintDialog(shown);
        if (answer.confirmed && !answer.queue.isEmpty()) {
            printer->SetOutputFileName(QString());
            printer->QtPrinter().setPrinterName(answer.queue);
        } else if (answer.confirmed) {
            printer->SetOutputFileName(answer.pdfPath);
        }
        return answer.confirmed;
    }
    QPrintDialog dialog(&printer->QtPrinter(), owner_);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}
