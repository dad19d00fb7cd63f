#pragma once
// Modal showing of the program's own forms, and the cancel that a timer can
// post to the modal window that is open.
class QDialog;

// Shows form modally (QDialog::exec) and returns its result once it has been
// closed. Timers keep ticking in the form's loop. While a DialogScript is
// alive the form is operated by the script instead (DialogScript.h).
int ShowModal(QDialog* form);

// Asks the modal window that the user sees now (the last one opened: a file,
// print or message box dialog, or a form) to close as if cancelled. The
// request is posted: it is handled by that window's own loop once the caller
// has returned to it. Does nothing when no modal window is open.
void PostCancelToActivePopup();
