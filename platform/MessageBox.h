#pragma once
// The one message-box function of the program. It takes the owner window,
// the text, the caption and the flags the program passes, shows a modal box
// (the owner's window is blocked, timers keep ticking in the box's own loop)
// and returns which button closed it.
//
// Tests do not block on it: while a DialogScript (DialogScript.h) is alive,
// MessageBoxW shows nothing, records what it would have shown and returns the
// next queued answer (or the box's default answer when none is queued).
#include <QString>

class QWidget;

// Buttons (low four bits).
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
// Icons.
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows text with caption in a modal box owned by owner (nullptr: the active
// window) and returns IDOK, IDCANCEL, IDYES or IDNO. A box closed without a
// button (Escape, the close button) answers IDCANCEL where it has a Cancel
// button, IDNO for Yes/No and IDOK for OK.
int MessageBoxW(QWidget* owner, const QString& text, const QString& caption, unsigned type);

// The answer a box of this type gives when it is closed without a button.
int DefaultAnswer(unsigned type);
