/*
 * Keeps the font colour of TEdit and TLabel in the widget's palette: the Text role for the edit
 * and the WindowText role for the label, both set through SetTextColor. TEdit raises OnChange
 * through RaiseEvent on each textChanged, and leaves the keys that IsWindowShortcut picks to the
 * window.
 */
#include "TextControls.h"

#include "Actions.h"
#include "ExceptionHandling.h"

#include <QKeyEvent>

#include <QPalette>

namespace {

// A widget's palette can't be changed in place, so a copy gets the new colour in one role and is
// set back.
template <class Widget> void SetTextColor(Widget* widget, QPalette::ColorRole role, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, ToQColor(color));
    widget->setPalette(palette);
}

}  // namespace

TEdit::TEdit(QWidget* parent) : TControl<QLineEdit>(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { RaiseEvent(OnChange); });
}

// Answering a ShortcutOverride with false, without accepting it, lets the window's shortcut take
// the key instead of the edit.
bool TEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsWindowShortcut(this, static_cast<QKeyEvent*>(event)))
        return false;
    return TControl<QLineEdit>::event(event);
}

TColor TEdit::FontColor() const {
    return FromQColor(palette().color(QPalette::Text));
}

void TEdit::SetFontColor(TColor color) {
    SetTextColor(this, QPalette::Text, color);
}

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent) {}

TColor TLabel::FontColor() const {
    return FromQColor(palette().color(QPalette::WindowText));
}

void TLabel::SetFontColor(TColor color) {
    SetTextColor(this, QPalette::WindowText, color);
}
