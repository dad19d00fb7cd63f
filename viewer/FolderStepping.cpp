// Handlers of the previous and next buttons and of the delete action.
#include "FolderStepping.h"

#include "ConfirmBox.h"
#include "FileSystem.h"
#include "FolderListing.h"
#include "PictureInput.h"
#include "SDIMAIN.h"
#include "SlideShow.h"
#include "SourceType.h"

namespace {

void Step(SearchDirection direction) {
    if (NoPictureFileCurrent())
        return;
    if (RefusedDuringSlideShow(
            QStringLiteral("スライドショー実行中は画像のスライドができません。")))
        return;
    // A current file that vanished meanwhile gives the folder's first
    // picture, which is as good a place to go on from.
    FileSearch(direction);
    ShowSteppedPicture();
}

}  // namespace

bool NoPictureFileCurrent() {
    return CurrentFile.isEmpty() || CurrentFile == ClipBoardName;
}

void ShowSteppedPicture() {
    if (CurrentFile.isEmpty()) {
        SDIAppForm->Image1->Picture()->Assign(nullptr);
        FormCapDisp();
        return;
    }
    LoadCurrentFile();
}

void TSDIAppForm::Button_BFClick() {
    Step(SearchPrevious);
}

void TSDIAppForm::Button_FWClick() {
    Step(SearchNext);
}

// The file goes at once, not into a wastebasket: the user has just
// confirmed it with its full path in front of them. The next picture is
// found before the file goes, so the view moves on to it.
void TSDIAppForm::FileDelete1Execute() {
    if (NoPictureFileCurrent())
        return;
    if (RefusedDuringSlideShow(
            QStringLiteral("スライドショー実行中はファイルの削除ができません。")))
        return;
    if (!FileExists(CurrentFile))
        return;
    if (Confirm(CurrentFile + QStringLiteral("を削除しますか？"), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    const QString doomed = CurrentFile;
    const QString doomedSlide = ComSlide;
    // No longer one of the listed pictures (renamed or gone meanwhile):
    // nothing is deleted.
    if (!FileSearch(SearchNext))
        return;
    if (!DeleteFile(doomed)) {
        // The file stays, and so does everything about it.
        CurrentFile = doomed;
        ComSlide = doomedSlide;
        Confirm(doomed + QStringLiteral("は削除できませんでした。"));
        return;
    }
    const bool stillListed = FileSearch(SearchCurrent);
    // A picture stepped to that has vanished in between is not loaded: the
    // folder's first picture now stands in CurrentFile, unseen.
    if (CurrentFile.isEmpty() || stillListed)
        ShowSteppedPicture();
}
