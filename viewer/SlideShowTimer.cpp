// The slide show's timer: the start and stop buttons that switch it, and its
// tick, which steps to the folder's next picture. Whether the show runs, and
// what it refuses meanwhile, is SlideShow.h's.
#include "Exception.h"
#include "FolderListing.h"
#include "FolderStepping.h"
#include "PictureWork.h"
#include "SDIMAIN.h"
#include "SysUtils.h"

#include <algorithm>
#include <climits>

namespace {

// The mark of the only picture of its folder: no show then.
const QString AloneInFolder = QStringLiteral(" [1/1]");

// Start and stop are always in opposite states.
void SetShowRunning(bool running) {
    SDIAppForm->Timer1->SetEnabled(running);
    SDIAppForm->Button_SP->SetEnabled(!running);
    SDIAppForm->Button_SE->SetEnabled(running);
}

// The interval box's text as milliseconds. The text is not held to the
// box's range (a typed 90 waits 90 seconds), only to what the timer can
// hold, so that no count of seconds overflows. A count below one second
// raises as a text that is no number does: a timer of 0 ms never fires, so
// no later tick would read a corrected text and the show would be stuck.
int IntervalFromText(const QString& text) {
    const int seconds = StrToInt(text);
    if (seconds < 1)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid interval: the slide show waits at least 1 second")
                .arg(text));
    return int(std::min<long long>(seconds * 1000LL, INT_MAX));
}

}  // namespace

// No picture is shown at once: the first step comes with the first tick,
// after the interval the timer holds now (the form's 5 seconds for the first
// show of a run, else the interval the last tick read).
void TSDIAppForm::Button_SPClick() {
    // The folder may have gained pictures since this one was found alone.
    if (ComSlide == AloneInFolder)
        FileSearch(SearchCurrent);
    if (NoPictureFileCurrent() || ComSlide == AloneInFolder)
        return;
    SetShowRunning(true);
}

void TSDIAppForm::Button_SEClick() {
    SetShowRunning(false);
}

// A text that is no number, or less than a second, raises here: the tick
// ends with the error shown and the show goes on at the interval it had,
// reading the text again at the next tick. So does a
// picture that does not decode, which CurrentFile and the caption's place
// already name.
void TSDIAppForm::Timer1Timer() {
    if (PictureWork::Running())
        return;
    const PictureWork loading;
    Timer1->SetInterval(IntervalFromText(SpinEdit_T->Text()));
    if (NoPictureFileCurrent() || ComSlide == AloneInFolder) {
        SetShowRunning(false);
        return;
    }
    FileSearch(SearchNext);
    ShowSteppedPicture();
}
