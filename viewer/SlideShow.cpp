// Whether the slide show runs, as the guard of everything it refuses. Its
// start and stop buttons and its tick: SlideShowTimer.cpp.
#include "SlideShow.h"

#include "ConfirmBox.h"
#include "SDIMAIN.h"

bool RefusedDuringSlideShow(const QString& text) {
    if (!SDIAppForm->Timer1->Enabled())
        return false;
    Confirm(text);
    return true;
}
