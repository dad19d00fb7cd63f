// Putting the output picture on the desktop clipboard.
#include "OutputTask.h"
#include "Unit2.h"

#include "SDIMAIN.h"
#include "SourceType.h"

void TSDIAppForm::ClipoutExecute() {
    if (!BeginOutputTask(
            QStringLiteral("スライドショー実行中は画像のクリップボードへの出力ができません。"),
            QStringLiteral(" 出力中")))
        return;
    // Task 4 lays the dialog out for the clipboard; ModalOK comes back true only through its OK
    // button.
    DispForm2(4);
    if (ModalOK) {
        RunRestoringView(RenderCaller::ClipoutRedraw, [] {
            OutFile = ClipBoardName;
            Form2Deg = fltdeg;
            ImgDisp(-1, RenderCaller::ClipoutExecute);
            ImgOut(OutFile);
        });
        // After the output render the view is redrawn from the display settings, as
        // RunRestoringView does when a step raises.
        ImgDisp(0, RenderCaller::ClipoutRedraw);
    }
    OutputStatus(QString());
    OutputMessage(ModalOK ? QStringLiteral("画像ファイルのクリップボードへの出力が終りました。")
                          : QStringLiteral("画像ファイルはクリップボードへの出力しませんでした。"));
}
