#include "CheckControls.h"

#include "Actions.h"
#include "ExceptionHandling.h"

TCheckBox::TCheckBox(QWidget* parent) : TControl<QCheckBox>(parent) {
    // A change of state by the user (click, space bar) runs the handler; a
    // change by SetChecked runs it there, outside Qt's signal dispatch.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!setting_)
            RunGuarded([this] { RunClickHandler(); });
    });
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == isChecked())
        return;
    setting_ = true;
    setChecked(checked);
    setting_ = false;
    RunClickHandler();
}

void TCheckBox::SetAction(TAction* action) {
    action_ = action;
    if (action != nullptr && !action->text().isEmpty())
        setText(action->text());
}

void TCheckBox::RunClickHandler() {
    if (action_ != nullptr)
        action_->Execute();
    else if (OnClick)
        OnClick();
}

TRadioButton::TRadioButton(QWidget* parent) : TControl<QRadioButton>(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !setting_)
            RaiseEvent(OnClick);
    });
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == isChecked())
        return;
    setting_ = true;
    // Qt keeps the set button of an exclusive group from being unset; the
    // program may unset it, leaving none of the group set.
    const bool exclusive = autoExclusive();
    if (!checked)
        setAutoExclusive(false);
    setChecked(checked);
    setAutoExclusive(exclusive);
    setting_ = false;
    if (checked && OnClick)
        OnClick();
}
