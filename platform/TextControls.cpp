#include "TextControls.h"

#include "ExceptionHandling.h"

#include <QPalette>

namespace {

template <class Widget>
void SetTextColor(Widget* widget, QPalette::ColorRole role, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, ToQColor(color));
    widget->setPalette(palette);
}

}  // namespace

TEdit::TEdit(QWidget* parent) : TControl<QLineEdit>(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { RaiseEvent(OnChange); });
}

TColor TEdit::FontColor() const { return FromQColor(palette().color(QPalette::Text)); }

void TEdit::SetFontColor(TColor color) { SetTextColor(this, QPalette::Text, color); }

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent) {}

TColor TLabel::FontColor() const { return FromQColor(palette().color(QPalette::WindowText)); }

void TLabel::SetFontColor(TColor color) { SetTextColor(this, QPalette::WindowText, color); }
