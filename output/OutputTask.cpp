#include "OutputTask.h"

#include "MessageBox.h"
#include "Timer.h"

namespace {
const QString ConfirmCaption = QStringLiteral("確認");
}

void OutputMessage(const QString& text) {
    MessageBoxW(SDIAppForm, text, ConfirmCaption, MB_OK);
}

bool OutputQuestion(const QString& text) {
    return MessageBoxW(SDIAppForm, text, ConfirmCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool RefusedDuringSlideShow(const QString& text) {
    if (!SDIAppForm->Timer1->Enabled())
        return false;
    OutputMessage(text);
    return true;
}

void OutputStatus(const QString& text) {
    SDIAppForm->Label_S->SetCaption(text);
}

bool BeginOutputTask(const QString& refusal, const QString& status) {
    if (!DispOnece || RefusedDuringSlideShow(refusal))
        return false;
    OutputStatus(status);
    return true;
}
