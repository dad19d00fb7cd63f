#include "Printer.h"

#include "DialogScript.h"
#include "Exception.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

void TPrinterCanvas::StretchDraw(const TRect& rect, const TBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->Empty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    painter_.drawImage(rect.ToQRect(), bitmap->Image());
}

void TPrinterCanvas::Draw(int x, int y, const TBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->Empty())
        return;
    painter_.drawImage(QPoint(x, y), bitmap->Image());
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

void TPrinter::BeginDoc() {
    if (printing_)
        throw Exception(QStringLiteral("Printing in progress"));
    printer_->setDocName(title_);
    if (!canvas_.Painter().begin(printer_.get()))
        throw Exception(QStringLiteral("The printer could not start the job"));
    printing_ = true;
}

void TPrinter::EndDoc() {
    if (!printing_)
        throw Exception(QStringLiteral("Printer is not currently printing"));
    printing_ = false;
    if (!canvas_.Painter().end() || printer_->printerState() == QPrinter::Error)
        throw Exception(QStringLiteral("The printer could not finish the job"));
}

void TPrinter::Abort() {
    if (!printing_)
        return;
    printer_->abort();
    canvas_.Painter().end();
    printing_ = false;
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
        if (answer.confirmed)
            printer->SetOutputFileName(answer.pdfPath);
        return answer.confirmed;
    }
    QPrintDialog dialog(&printer->QtPrinter(), owner_);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}
