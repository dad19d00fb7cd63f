/*
 * Passes the main window as owner and a fixed caption to MessageBoxW.
 */
#include "ConfirmBox.h"

#include "SDIMAIN.h"

int Confirm(const QString& text, unsigned type) {
    return MessageBoxW(SDIAppForm, text, QStringLiteral("確認"), type);
}
