#pragma once
// The main window's own notices and questions: a message box owned by the
// main window and captioned "確認".
#include "MessageBox.h"

#include <QString>

// Shows text with the buttons and icon of type (MB_...) and gives the answer
// (IDOK, IDYES, IDNO ...).
int Confirm(const QString& text, unsigned type = MB_OK);
