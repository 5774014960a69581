/*
 * Feeds TimerLocal a hand-driven counter and a chosen frequency, then checks that Tick stores the
 * counts since the previous Tick or Start divided by the frequency. Large or negative steps are
 * not clamped. The default timer uses a real steady counter.
 */
#include "Quorrel/Core/App/TimerLocal.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
struct ManualClock
{
    std::int64_t mNow = 0;
    app::TimerLocal::Counter Counter()
    {
        // The lambda reads mNow through this, so later changes to the clock reach the timer; the
        // clock must outlive the timer.
        return [this] { return mNow; };
    }
};
} // namespace

TEST(TimerLocal, DeltaIsTheWholeElapsedTimeWithoutClamping)
{
    struct Case
    {
        const char* name;
        std::int64_t start;
        std::int64_t step;
        float expected;
    };
    constexpr std::int64_t kFrequency = 1'000'000'000;
    // At 2^62 a float cannot represent a step of 16,000,000 counts, so the far-from-zero case
    // passes only if counts are subtracted before conversion to float.
    const Case cases[] = {
        {"a normal frame", 0, 16'000'000, 0.016f},
        {"a ten second stall", 0, 10 * kFrequency, 10.0f},
        {"an hour away", 5, 3600 * kFrequency, 3600.0f},
        {"one count", 0, 1, 1e-9f},
        {"counter far from zero", std::int64_t{1} << 62, 16'000'000, 0.016f},
        {"counter stepping back is signed", 50 * kFrequency, -2 * kFrequency, -2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ManualClock clock{c.start};
        app::TimerLocal timer(clock.Counter(), kFrequency);
        timer.Start();
        clock.mNow += c.step;
        timer.Tick();
        EXPECT_FLOAT_EQ(timer.GetDelta(), c.expected);
    }
}

TEST(TimerLocal, EachTickMeasuresFromThePreviousOne)
{
    ManualClock clock;
    app::TimerLocal timer(clock.Counter(), 1000);
    clock.mNow = 500; // before Start: not counted
    timer.Start();
    clock.mNow = 750;
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 0.25f);
    clock.mNow = 12'750;
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 12.0f);
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.GetDelta(), 0.0f);
}

TEST(TimerLocal, SteadyClockRunsForward)
{
    app::TimerLocal timer;
    EXPECT_GE(timer.GetFrequency(), 1'000'000) << "high resolution";
    timer.Start();
    timer.Tick();
    EXPECT_GE(timer.GetDelta(), 0.0f);
}
