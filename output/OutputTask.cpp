/*
 * Routes output-task messages through Confirm and the status label, and gates each task's start.
 */
#include "OutputTask.h"

#include "ConfirmBox.h"

void OutputMessage(const QString& text) {
    Confirm(text);
}

bool OutputQuestion(const QString& text) {
    return Confirm(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void OutputStatus(const QString& text) {
    SDIAppForm->Label_S->SetCaption(text);
}

bool BeginOutputTask(const QString& refusal, const QString& status) {
    // With no picture shown yet, the slide-show refusal is never asked.
    if (!DispOnece || RefusedDuringSlideShow(refusal))
        return false;
    OutputStatus(status);
    return true;
}
