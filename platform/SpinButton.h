#pragma once
// TSpinButton: one control with an up and a down arrow, each with its own
// event. Pressing an arrow runs its event at once; held down, the event
// repeats, the first time after FirstRepeatMs and then every RepeatMs, each
// repetition a full run of the handler. Releasing the arrow stops it.
#include "Control.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QToolButton;

class TSpinButton : public TControl<QWidget> {
    Q_OBJECT

public:
    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

    explicit TSpinButton(QWidget* parent = nullptr);

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

    // The two arrows, for tests and layout.
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void Press(std::function<void()> TSpinButton::*event);
    void Release();
    void Repeat();

    QToolButton* up_;
    QToolButton* down_;
    QTimer repeat_;
    std::function<void()> TSpinButton::*held_ = nullptr;
};
