#pragma once
// The desktop's own texts in Japanese: the buttons and labels of Qt's file,
// print and message dialogs follow the program's language instead of
// showing in English.
class QTranslator;

// Installs Qt's Japanese translation into the application (from the
// qt6-translations-l10n package). Returns the installed translator, or
// nullptr when the translation is not installed on this machine (the
// dialogs then show Qt's English texts).
QTranslator* InstallJapaneseDesktopTexts();
