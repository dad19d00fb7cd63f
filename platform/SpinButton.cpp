/*
 * Builds the spin control from two tool buttons stacked with no margin or gap, and drives
 * auto-repeat from one timer. Pressing an arrow stores which event member is held, starts the
 * timer at FirstRepeatMs and raises the event once. Each timeout checks that the arrow is still
 * down, switches the interval to RepeatMs and raises the event again. Releasing either arrow
 * clears the member and stops the timer.
 */
#include "SpinButton.h"

#include "ExceptionHandling.h"

#include <QToolButton>
#include <QVBoxLayout>

TSpinButton::TSpinButton(QWidget* parent) : TControl<QWidget>(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        // The arrows take no focus, so clicking them leaves the focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // The two arrows share the control's height, however small it is.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::released, this, [this] { Release(); });
    }
    connect(up_, &QToolButton::pressed, this, [this] { Press(&TSpinButton::OnUpClick); });
    connect(down_, &QToolButton::pressed, this, [this] { Press(&TSpinButton::OnDownClick); });
    repeat_.setSingleShot(false);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, [this] { Repeat(); });
}

// Holds a pointer to the member, so each repeat runs whatever handler is assigned at that moment.
void TSpinButton::Press(std::function<void()> TSpinButton::*event) {
    held_ = event;
    repeat_.start(FirstRepeatMs);
    RaiseEvent(this->*event);
}

void TSpinButton::Release() {
    held_ = nullptr;
    repeat_.stop();
}

void TSpinButton::Repeat() {
    // A handler may have opened a modal window, which took the mouse: an
    // arrow no longer held down stops repeating.
    QToolButton* button = held_ == &TSpinButton::OnUpClick ? up_ : down_;
    if (held_ == nullptr || !button->isDown() || !isEnabled()) {
        Release();
        return;
    }
    if (repeat_.interval() != RepeatMs)
        repeat_.setInterval(RepeatMs);
    RaiseEvent(this->*held_);
}

QSize TSpinButton::sizeHint() const {
    return QSize(20, 25);
}

QSize TSpinButton::minimumSizeHint() const {
    return QSize(8, 8);
}
