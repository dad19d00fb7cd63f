/*
 * Implements the button templates: a user click goes through RunGuarded to Clicked, which runs the
 * linked action's Execute or else OnClick. SetAction drops the old action's connections, takes its
 * caption or icon through TakeFromAction, and follows its enabled state on every changed signal.
 * TButton adds closing its dialog with the modal result.
 */
#include "Buttons.h"

#include "Actions.h"
#include "ExceptionHandling.h"

#include <QDialog>

template <class QtButton>
TButtonControl<QtButton>::TButtonControl(QWidget* parent) : TControl<QtButton>(parent) {
    QObject::connect(this, &QtButton::clicked, this, [this] { RunGuarded([this] { Clicked(); }); });
}

template <class QtButton> void TButtonControl<QtButton>::SetAction(TAction* action) {
    // Cuts every connection from the old action to this button, so its changes stop reaching the
    // button.
    if (action_ != nullptr)
        QObject::disconnect(action_, nullptr, this, nullptr);
    action_ = action;
    if (action == nullptr)
        return;
    TakeFromAction(action);
    this->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, this, [this, action] {
        this->setEnabled(action->isEnabled());
        TakeFromAction(action);
    });
}

template <class QtButton> void TButtonControl<QtButton>::Click() {
    if (this->isEnabled())
        Clicked();
}

template <class QtButton> void TButtonControl<QtButton>::Clicked() {
    if (action_ != nullptr)
        action_->Execute();
    else if (OnClick)
        OnClick();
}

// Member definitions live only here, so only these two button types can be used.
template class TButtonControl<QPushButton>;
template class TButtonControl<QToolButton>;

TButton::TButton(QWidget* parent) : TButtonControl<QPushButton>(parent) {
    // A focused button in a dialog does not become the Enter button; only SetDefault makes one.
    setAutoDefault(false);
}

void TButton::Clicked() {
    TButtonControl<QPushButton>::Clicked();
    // Outside a dialog, the modal result does nothing.
    if (modalResult_ != mrNone)
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(modalResult_);
}

void TButton::TakeFromAction(TAction* action) {
    if (!action->text().isEmpty())
        setText(action->text());
}

TToolButton::TToolButton(QWidget* parent) : TButtonControl<QToolButton>(parent) {
    setAutoRaise(true);
}

void TToolButton::TakeFromAction(TAction* action) {
    if (!action->icon().isNull())
        setIcon(action->icon());
}
