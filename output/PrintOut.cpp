// Printing the output picture through the print dialog, fitted to the page.
#include "OutputTask.h"
#include "PrintFit.h"
#include "Unit2.h"

#include "Printer.h"
#include "SDIMAIN.h"

#include <algorithm>

PrintMethod CheckedPrintMethod() {
    if (Form2->RadioButton_M1->Checked())
        return PrintMethod::Original;
    if (Form2->RadioButton_M2->Checked())
        return PrintMethod::Stretch;
    if (Form2->RadioButton_M3->Checked())
        return PrintMethod::FitWhole;
    return PrintMethod::FillPage;
}

TRect PrintRect(PrintMethod method, int w, int h, int pageW, int pageH) {
    const double sx = double(pageW) / w;
    const double sy = double(pageH) / h;
    double scaleX = 1, scaleY = 1;
    switch (method) {
    case PrintMethod::Original: break;
    case PrintMethod::Stretch:
        scaleX = sx;
        scaleY = sy;
        break;
    case PrintMethod::FitWhole: scaleX = scaleY = std::min(sx, sy); break;
    case PrintMethod::FillPage: scaleX = scaleY = std::max(sx, sy); break;
    }
    return Rect(0, 0, int(w * scaleX), int(h * scaleY));
}

namespace {

// Renders the output picture and prints it as one job named after the
// current file. A job that fails is dropped before the error goes on.
void PrintOutputPicture() {
    TPrinter* printer = Printer();
    Form2Deg = fltdeg;
    ImgDisp(-1, RenderCaller::FilePrint1Execute);
    // The picture is drawn straight from Image1: nothing changes it while
    // the job runs, so a copy of a frame that may hold 300 MB buys nothing.
    const TBitmap* picture = SDIAppForm->Image1->Picture()->Bitmap();
    const TRect rect = PrintRect(CheckedPrintMethod(), picture->Width(), picture->Height(),
                                 printer->PageWidth(), printer->PageHeight());
    printer->SetTitle(CurrentFile);
    try {
        printer->BeginDoc();
        printer->Canvas()->StretchDraw(rect, picture);
        printer->EndDoc();
    } catch (...) {
        printer->Abort();
        throw;
    }
}

}  // namespace

void TSDIAppForm::FilePrint1Execute() {
    if (RefusedDuringSlideShow(QStringLiteral("スライドショー実行中は画像の印刷ができません。")))
        return;
    if (!DispOnece)
        return;
    OutputStatus(QStringLiteral(" 印刷中"));
    DispForm2(3);
    bool printed = false;
    if (ModalOK && PrintDialog1->Execute()) {
        RunRestoringView(RenderCaller::FilePrint1Redraw, PrintOutputPicture);
        ImgDisp(0, RenderCaller::FilePrint1Redraw);
        printed = true;
    }
    OutputStatus(QString());
    OutputMessage(printed ? QStringLiteral("画像ファイルの印刷が終りました。")
                          : QStringLiteral("画像ファイルは印刷しませんでした。"));
}
