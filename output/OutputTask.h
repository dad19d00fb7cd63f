#pragma once
// What the output tasks of the main window (save, series, clipboard, print)
// share: their message boxes, the status label, and
// the closing steps that also run when a write, the clipboard or the printer
// fails.
#include "SDIMAIN.h"
#include "SlideShow.h"

#include <QString>

// A message of an output task: owner the main window, caption "確認", OK only.
void OutputMessage(const QString& text);
// A question of an output task, Yes and No with the question icon; true on Yes.
bool OutputQuestion(const QString& text);
// The main window's status label.
void OutputStatus(const QString& text);
// The start of the save and clipboard tasks: nothing happens before a picture
// has been shown, and the slide show refuses them with refusal; otherwise
// the status label shows status and the task goes on (true).
bool BeginOutputTask(const QString& refusal, const QString& status);

// Runs the steps of a task from its output render on. Should they raise, the
// view is redrawn from the display settings (render caller redraw) and the
// status label emptied before the error goes on to the default error box.
template <class Steps> void RunRestoringView(RenderCaller redraw, Steps&& steps) {
    try {
        steps();
    } catch (...) {
        ImgDisp(0, redraw);
        OutputStatus(QString());
        throw;
    }
}
