/*
 * Checks the text form of a tick count and the start and stop behaviour of the stopwatch. The
 * cases pin that a fraction is written only when it is nonzero, and then always to seven digits,
 * that days appear only from one whole day on, and that a negative span takes a leading minus.
 */
#include "Stopwatch.h"

#include <gtest/gtest.h>

TEST(TimeSpan, ToStringWritesHoursMinutesSecondsTheFractionWhenAnyAndDaysFromOneDayOn) {
    constexpr int64_t second = TTimeSpan::TicksPerSecond;
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // The expected texts imply ten million ticks a second: 12345678 ticks is 1 second and 2345678
    // ticks, written as 00:00:01.2345678.
    const Case cases[] = {
        {0, "00:00:00"},
        {12345678, "00:00:01.2345678"},
        {2 * second, "00:00:02"},
        {65 * second + second / 2, "00:01:05.5000000"},
        {1, "00:00:00.0000001"},
        {(3600 * 23 + 59 * 60 + 59) * second, "23:59:59"},
        {86400 * second + second, "1.00:00:01"},
        {12 * 86400 * second + 3 * 3600 * second + 7, "12.03:00:00.0000007"},
        {-second - second / 2, "-00:00:01.5000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TTimeSpan(c.ticks).ToString(), QString::fromLatin1(c.text));
    }
    // What the render time shows: eight characters from the fourth on.
    EXPECT_EQ(TTimeSpan(12345678).ToString().mid(3, 8), QStringLiteral("00:01.23"));
}

TEST(Stopwatch, MeasuresOnlyWhileRunningAndKeepsTheTimeWhenStopped) {
    TStopwatch watch = TStopwatch::Create();
    EXPECT_EQ(watch.Elapsed().Ticks(), 0);
    watch.Stop();  // stopping a stopped watch changes nothing
    EXPECT_EQ(watch.Elapsed().Ticks(), 0);
    watch.Start();
    // Elapsed is read twice while running, so the second read may be equal or later but never
    // smaller.
    const int64_t running = watch.Elapsed().Ticks();
    EXPECT_GE(watch.Elapsed().Ticks(), running);
    watch.Stop();
    const int64_t stopped = watch.Elapsed().Ticks();
    EXPECT_GE(stopped, running);
    EXPECT_EQ(watch.Elapsed().Ticks(), stopped);
    watch.Start();  // goes on from the time measured so far
    EXPECT_GE(watch.Elapsed().Ticks(), stopped);
}
