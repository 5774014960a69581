#include "Quorrel/Core/App/TimerLocal.h"

#include <cassert>
#include <chrono>

namespace app
{
namespace
{
std::int64_t SteadyCount()
{
    return static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

constexpr std::int64_t kSteadyFrequency =
    std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
static_assert(kSteadyFrequency > 0, "steady_clock must tick at least once a second");
} // namespace

TimerLocal::TimerLocal() : TimerLocal(&SteadyCount, kSteadyFrequency) {}

TimerLocal::TimerLocal(Counter counter, std::int64_t frequency)
    : mCounter(std::move(counter)), mFrequency(frequency > 0 ? frequency : 1)
{
    assert(frequency > 0 && "a counter frequency is counts per second");
    Start();
}

void TimerLocal::Start()
{
    mLast = mCounter();
    mDelta = 0.0f;
}

void TimerLocal::Tick()
{
    const std::int64_t now = mCounter();
    // Signed difference over double, so that neither a long pause nor a
    // counter far from zero loses precision before the final float.
    const std::int64_t elapsed = now - mLast;
    mDelta = static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(mFrequency));
    mLast = now;
}
} // namespace app
