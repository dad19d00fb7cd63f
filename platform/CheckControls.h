#pragma once
// Check box and radio button.
//
// TCheckBox: its click handler (OnClick, or the OnExecute of its action when
// one is set) runs whenever the state changes: a click of the user changes it
// both ways; SetChecked to the other state runs the handler before it
// returns; SetChecked to the same state runs nothing.
//
// TRadioButton: OnClick runs when the button becomes set, by a click of the
// user or by SetChecked(true); a click on the button already set, becoming
// unset, and SetChecked to the same state run nothing. Radio buttons with the
// same parent widget exclude each other (put each group in its own group box
// or panel).
#include "Control.h"

#include <QCheckBox>
#include <QRadioButton>

#include <functional>

class TAction;

class TCheckBox : public TControl<QCheckBox> {
    Q_OBJECT

public:
    explicit TCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // Links an action: it gives the caption, and its OnExecute is the click
    // handler in place of OnClick.
    TAction* Action() const { return action_; }
    void SetAction(TAction* action);

    std::function<void()> OnClick;

private:
    void RunClickHandler();

    TAction* action_ = nullptr;
    bool setting_ = false;
};

class TRadioButton : public TControl<QRadioButton> {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    std::function<void()> OnClick;

private:
    bool setting_ = false;
};
