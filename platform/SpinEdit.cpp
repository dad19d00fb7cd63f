#include "SpinEdit.h"

#include "Actions.h"
#include "ExceptionHandling.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// The text as a whole number: optional blanks around an optional sign and
// decimal digits, within the range of int.
std::optional<int> ParseInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : TControl<QAbstractSpinBox>(parent) {
    setKeyboardTracking(true);
    setAccelerated(false);
    WriteText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!writing_)
            RaiseEvent(OnChange);
    });
}

int TSpinEdit::Value() const {
    return ParseInteger(Text()).value_or(min_);
}

void TSpinEdit::SetValue(int value) {
    SetText(QString::number(Clamp(value)));
}

QString TSpinEdit::Text() const {
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text) {
    if (WriteText(text) && OnChange)
        OnChange();
}

bool TSpinEdit::WriteText(const QString& text) {
    if (lineEdit()->text() == text)
        return false;
    writing_ = true;
    lineEdit()->setText(text);
    writing_ = false;
    return true;
}

int TSpinEdit::Clamp(int value) const {
    return std::clamp(value, min_, std::max(min_, max_));
}

void TSpinEdit::stepBy(int steps) {
    const long long next = (long long)Value() + (long long)steps * increment_;
    const int held = int(std::clamp<long long>(next, min_, std::max(min_, max_)));
    RunGuarded([&] { SetValue(held); });
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // Both arrows always act: at an end a step changes nothing, and from a
    // typed value outside the range either arrow brings it back inside.
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    static const QRegularExpression partial(QStringLiteral("^\\s*[-+]?\\d*\\s*$"));
    if (ParseInteger(input))
        return QValidator::Acceptable;
    return partial.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

bool TSpinEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsWindowShortcut(this, static_cast<QKeyEvent*>(event)))
        return false;
    return TControl<QAbstractSpinBox>::event(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    TControl<QAbstractSpinBox>::focusOutEvent(event);
    // Only the focus moving to another control counts as leaving the edit;
    // a message box or a menu opening over the window does not.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const std::optional<int> typed = ParseInteger(Text());
    if (typed && Clamp(*typed) != *typed)
        RunGuarded([&] { SetValue(*typed); });
}

QSize TSpinEdit::sizeHint() const {
    const QSize base = TControl<QAbstractSpinBox>::sizeHint();
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("-00000"));
    return QSize(std::max(base.width(), digits + 24), base.height());
}
