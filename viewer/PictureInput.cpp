#include "PictureInput.h"

#include "Clipboard.h"
#include "Colour.h"
#include "ConfirmBox.h"
#include "DecodeReuse.h"
#include "EngineGlobals.h"
#include "ExceptionHandling.h"
#include "FileDecoding.h"
#include "FileDialogs.h"
#include "FolderListing.h"
#include "Modal.h"
#include "PictureWork.h"
#include "SDIMAIN.h"
#include "SlideShow.h"
#include "SourceType.h"
#include "SysUtils.h"
#include "Timer.h"

#include <QScopeGuard>
#include <QTimer>

#include <exception>

bool OpenOnece;  // start value: InitMainGlobals

namespace {

// A file that arrived from outside (drop or command line) and is one of the
// pictures of its folder: warm-up, load, refresh.
void LoadArrivedFile() {
    if (!FileSearch(SearchCurrent))
        return;
    ChkOpenOnece(CurrentFile);
    LoadCurrentFile();
}

}  // namespace

void LoadCurrentFile() {
    ImgGetSub(2, CurrentFile);
    RefreshSettingsAfterLoad();
}

void CnvToBmp(int srcType, const QString& path) {
    if (srcType == SrcClipboard)
        Clipboard()->AssignTo(bmp0);
    else if (srcType >= SrcBmp && srcType <= SrcPng)
        DecodePictureFile(srcType, path, *bmp0);
    else
        return;
    bmp0->SetPixelFormat(pf24bit);
}

void ImgGetSub(int loadMode, const QString& path) {
    const int srcType = SourceTypeOfName(path);
    if (srcType == NoSourceType) {
        Confirm(QStringLiteral("入力画像がbmp,jpg,tif,gif,pngではありません。"));
        return;
    }
    const PictureWork loading;
    // The picture may have been decoded already: ahead, or by the warm-up.
    if (!TakeDecodedPicture(path))
        CnvToBmp(srcType, path);
    if (loadMode != 2)
        return;
    ComPos.clear();
    // Only a render that shifts colours needs the statistics, and it waits
    // for them; the picture is shown meanwhile.
    CalcAveInBackground();
    dX0 = 0;
    dY0 = 0;
    // Each box that was off runs its handler now, which renders the new
    // picture once a picture has been shown before.
    SDIAppForm->CheckBox_Fit->SetChecked(true);
    SDIAppForm->CheckBox_Adj->SetChecked(true);
    SDIAppForm->CheckBox_Full->SetChecked(true);
    ImgDisp(srcType, RenderCaller::ImgGetSub);
}

void RefreshSettingsAfterLoad() {
    EdgeSet();
    SpanSet();
    HokanModeSet();
    HokanSet();
    AveSet();
    AveNumSet();
    FormCapDisp();
}

void ChkOpenOnece(const QString& path) {
    if (OpenOnece)
        return;
    WarmUpDecode(path, [&] { ImgGetSub(1, path); });
    if (bmp0->Height() <= YsizeLimit)
        return;
    SDIAppForm->Timer2->SetEnabled(true);
    SDIAppForm->OpenDialog->Execute();
    OpenOnece = true;
}

void OpenCommandLineFile(const QStringList& arguments) {
    // A picture decoded ahead is not kept beyond this step, taken or not.
    const auto forget = qScopeGuard(ForgetDecodeAhead);
    if (arguments.size() != 1)
        return;
    CurrentFile = arguments.at(0);
    try {
        LoadArrivedFile();
    } catch (...) {
        // The window is still being prepared: the error is shown once the
        // event loop runs and the window is up, as any handler's error is.
        QTimer::singleShot(0, SDIAppForm, [error = std::current_exception()] {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                ShowCurrentException();
            }
        });
    }
}

void TSDIAppForm::FileOpen1Execute() {
    if (RefusedDuringSlideShow(
            QStringLiteral("スライドショー実行中は画像ファイルの入力ができません。")))
        return;
    OpenDialog->SetFileName(CurrentFile == ClipBoardName ? QString()
                                                         : ExtractFileName(CurrentFile));
    if (OpenDialog->Execute()) {
        CurrentFile = OpenDialog->FileName();
        if (FileSearch(SearchCurrent))
            LoadCurrentFile();
    }
    OpenOnece = true;
}

void TSDIAppForm::WMDropFiles(const QStringList& paths) {
    if (RefusedDuringSlideShow(
            QStringLiteral("スライドショー実行中は画像ファイルのドロップができません。")))
        return;
    if (paths.size() != 1)
        return;
    CurrentFile = paths.at(0);
    LoadArrivedFile();
}

void TSDIAppForm::ClipinExecute() {
    if (RefusedDuringSlideShow(
            QStringLiteral("スライドショー実行中はクリップボードからの入力ができません。")))
        return;
    if (!Clipboard()->HasFormat(CF_BITMAP))
        return;
    ComSlide.clear();
    CurrentFile = ClipBoardName;
    ChkOpenOnece(CurrentFile);
    LoadCurrentFile();
}

void TSDIAppForm::Timer2Timer() {
    Timer2->SetEnabled(false);
    PostCancelToActivePopup();
}
