/*
 * Formats TTimeSpan values and accumulates TStopwatch time. The stopwatch adds each interval
 * between a start and a stop on the steady clock into elapsed_, and Elapsed() adds the running
 * part without stopping.
 */
#include "Stopwatch.h"

#include <cstdlib>

UnicodeString TTimeSpan::ToString() const {
    const int64_t ticks = ticks_ < 0 ? -ticks_ : ticks_;  // a span is never near INT64_MIN
    const int64_t totalSeconds = ticks / TicksPerSecond;
    const int64_t fraction = ticks % TicksPerSecond;
    // 90061.5 seconds (900615000000 ticks) gives days 1 and "1.01:01:01.5000000".
    const int64_t days = totalSeconds / 86400;
    QString text;
    if (ticks_ < 0)
        text += u'-';
    if (days != 0)
        text += QString::number(days) + u'.';
    text += QStringLiteral("%1:%2:%3")
                .arg((totalSeconds / 3600) % 24, 2, 10, QChar(u'0'))
                .arg((totalSeconds / 60) % 60, 2, 10, QChar(u'0'))
                .arg(totalSeconds % 60, 2, 10, QChar(u'0'));
    if (fraction != 0)
        text += u'.' + QStringLiteral("%1").arg(fraction, 7, 10, QChar(u'0'));
    return text;
}

void TStopwatch::Start() {
    if (!running_) {
        started_ = Clock::now();
        running_ = true;
    }
}

void TStopwatch::Stop() {
    if (running_) {
        elapsed_ += Clock::now() - started_;
        running_ = false;
    }
}

TTimeSpan TStopwatch::Elapsed() const {
    Clock::duration total = elapsed_;
    if (running_)
        total += Clock::now() - started_;
    // Nanoseconds divided by 100, truncated toward zero, give ticks.
    return TTimeSpan(std::chrono::duration_cast<std::chrono::nanoseconds>(total).count() / 100);
}
