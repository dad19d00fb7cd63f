#include "Timer.h"

#include "ExceptionHandling.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
    // A tick never comes before its interval has passed.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { RaiseEvent(OnTimer); });
    Update();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Update();
}

void TTimer::Update() {
    // An interval of 0 never ticks, as a timer of the class library does not.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
