#include "Printer.h"

#include "DialogScript.h"
#include "Exception.h"
#include "PdfFileJob.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <cups/cups.h>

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

namespace {

// Qt hands a job to the print system (CUPS) on this thread as the job's
// painter ends, and does not look at the answer; libcups keeps the status of
// the thread's last request, which is that job's.
void ThrowIfThePrintSystemRefused(const QString& printerName) {
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return;
    throw Exception(QStringLiteral("The print system did not take the job for \"%1\": %2")
                        .arg(printerName, QString::fromUtf8(cupsLastErrorString())));
}

}  // namespace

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

void TPrinter::BeginDoc() {
    if (printing_)
        throw Exception(QStringLiteral("Printing in progress"));
    printer_->setDocName(title_);
    QPaintDevice* device = printer_.get();
    if (!printer_->outputFileName().isEmpty()) {
        fileJob_ = std::make_unique<PdfFileJob>(*printer_);
        device = &fileJob_->Device();
    }
    canvas_.SetGreyLevels(fileJob_ && printer_->colorMode() == QPrinter::GrayScale);
    if (!canvas_.Painter().begin(device)) {
        fileJob_.reset();
        throw Exception(QStringLiteral("The printer could not start the job"));
    }
    // Qt stores pictures in PDF output as JPEG unless told otherwise.
    canvas_.Painter().setRenderHint(QPainter::LosslessImageRendering);
    printing_ = true;
}

void TPrinter::EndDoc() {
    if (!printing_)
        throw Exception(QStringLiteral("Printer is not currently printing"));
    printing_ = false;
    const std::unique_ptr<PdfFileJob> fileJob = std::move(fileJob_);
    const bool ended = canvas_.Painter().end();
    if (fileJob != nullptr) {
        if (!ended)
            throw Exception(QStringLiteral("The printer could not finish the job"));
        fileJob->Finish();
        return;
    }
    if (!ended || printer_->printerState() == QPrinter::Error)
        throw Exception(QStringLiteral("The printer could not finish the job"));
    ThrowIfThePrintSystemRefused(printer_->printerName());
}

void TPrinter::Abort() {
    if (!printing_)
        return;
    printing_ = false;
    if (fileJob_ == nullptr)
        printer_->abort();
    canvas_.Painter().end();
    fileJob_.reset();  // its temporary file goes with it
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
