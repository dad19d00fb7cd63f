#pragma once
// TButton (a push button) and TToolButton (a toolbar button with an icon).
// A click runs the linked action's OnExecute when an action is set, else
// OnClick; a click by the user runs guarded, Click() from code directly.
// Linking an action takes its caption (TButton) or icon (TToolButton) and
// follows its Enabled state; the button keeps its own hint.
#include "Control.h"

#include <QIcon>
#include <QPushButton>
#include <QToolButton>

#include <functional>

class TAction;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// What both kinds of button share.
template <class QtButton> class TButtonControl : public TControl<QtButton> {
public:
    explicit TButtonControl(QWidget* parent = nullptr);

    TAction* Action() const { return action_; }
    void SetAction(TAction* action);
    // Presses the button from code: runs what a click runs (nothing while
    // the button is disabled).
    void Click();

    std::function<void()> OnClick;

protected:
    virtual void Clicked();
    // Takes what the button shows of a newly linked action.
    virtual void TakeFromAction(TAction* action) = 0;

private:
    TAction* action_ = nullptr;
};

class TButton : public TButtonControl<QPushButton> {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // A result other than mrNone closes the dialog the button is on with
    // that result when clicked (after the click handler).
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Enter in the button's dialog presses it.
    bool Default() const { return isDefault(); }
    void SetDefault(bool value) { setDefault(value); }

protected:
    void Clicked() override;
    void TakeFromAction(TAction* action) override;

private:
    int modalResult_ = mrNone;
};

class TToolButton : public TButtonControl<QToolButton> {
    Q_OBJECT

public:
    explicit TToolButton(QWidget* parent = nullptr);

    QIcon Icon() const { return icon(); }
    void SetIcon(const QIcon& icon) { setIcon(icon); }

protected:
    void TakeFromAction(TAction* action) override;
};
