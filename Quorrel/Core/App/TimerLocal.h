// High-resolution frame timer: each Tick measures the time since the previous
// one. The measured step is handed on as it is, however long it was.
#pragma once

#include <cstdint>
#include <functional>

namespace app
{
class TimerLocal
{
public:
    // Reads a monotonic counter; the frequency is counts per second.
    using Counter = std::function<std::int64_t()>;

    // Over the system's steady clock.
    TimerLocal();
    // Over any counter; lets tests step time by hand.
    TimerLocal(Counter counter, std::int64_t frequency);

    // Takes the current counter as the starting point. The constructor does
    // this too, so a Tick before Start measures from construction.
    void Start();
    // Delta = (now - last) / frequency in seconds; last = now.
    void Tick();
    float GetDelta() const { return mDelta; }
    std::int64_t GetFrequency() const { return mFrequency; }

private:
    Counter mCounter;
    std::int64_t mFrequency;
    std::int64_t mLast = 0;
    float mDelta = 0.0f;
};
} // namespace app
