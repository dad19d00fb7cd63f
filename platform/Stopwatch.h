#pragma once
// TStopwatch and TTimeSpan: measuring a duration on the steady clock.
#include "SysUtils.h"

#include <chrono>
#include <cstdint>

// A duration in ticks of 100 nanoseconds.
class TTimeSpan {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;

    TTimeSpan() = default;
    explicit TTimeSpan(int64_t ticks) : ticks_(ticks) {}
    int64_t Ticks() const { return ticks_; }
    // "hh:mm:ss", then "." and seven digits of fraction when the fraction is
    // not zero; from one day on led by the day count and "."; a minus sign in
    // front of a negative span.
    UnicodeString ToString() const;

private:
    int64_t ticks_ = 0;
};

class TStopwatch {
public:
    // A stopped stopwatch at zero.
    static TStopwatch Create() { return TStopwatch(); }

    // Start goes on from the time measured so far; Stop keeps it.
    void Start();
    void Stop();
    // The time measured so far, the running part included.
    TTimeSpan Elapsed() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration elapsed_{};
    Clock::time_point started_{};
    bool running_ = false;
};
