#pragma once
// TTimer: runs OnTimer every Interval() milliseconds while Enabled() (a new
// timer is enabled, with an interval of 1000 ms, as in the class library the
// program was designed against; forms switch theirs off as they need). Ticks
// are also dispatched while a modal dialog or message box is open, since
// those run Qt's nested event loops. OnTimer runs guarded: an exception from
// it is shown and the timer goes on.
#include <QObject>
#include <QTimer>

#include <functional>

class TTimer : public QObject {
    Q_OBJECT

public:
    explicit TTimer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    // Enabling starts a full interval from now; disabling stops the ticks.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A change while enabled starts a full new interval from now.
    void SetInterval(int milliseconds);

    std::function<void()> OnTimer;

private:
    void Update();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};
