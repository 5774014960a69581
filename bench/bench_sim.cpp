// Cost of one simulation step: a level with 500 walking units spread over a
// 30-link route, stepped at 60 steps per second. Reports microseconds per step
// and heap allocations per step and per unit-step (global allocation functions
// are counted; a step must allocate nothing per unit).
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"

#include "Quorrel/Core/Base/Random.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int kUnits = 500;
constexpr int kLinks = 30;
constexpr float kStep = 1.0f / 60.0f;

TDProtoList Records()
{
    tinyxml2::XMLDocument document;
    document.Parse("<data><units><unit id='1' health='100' speed='20' cost='10' strength='1' fps='12'/></units>"
                   "<towers/><ammo/></data>");
    return TDProtoList::BuildProtoList(*document.FirstChildElement("data"));
}

// A winding road of 30 curved links, 250 pixels apart; 500 entries over ten
// seconds on 27 lanes.
std::string Level()
{
    std::string text = "<map><budget>100</budget><points>";
    for (int i = 0; i <= kLinks; ++i)
    {
        text += "<p id='" + std::to_string(i) + "' x='" + std::to_string(i * 250) + "' y='" + std::to_string((i % 2) * 200) +
                "'>";
        if (i == 0)
            text += "<p name='spawn' value='1'/>";
        if (i == kLinks)
            text += "<p name='goal' value='1'/>";
        text += "</p>";
    }
    text += "</points><links>";
    for (int i = 0; i < kLinks; ++i)
        text += "<l sid='" + std::to_string(i) + "' eid='" + std::to_string(i + 1) + "' anchor_x='" +
                std::to_string(i * 250 + 125) + "' anchor_y='" + std::to_string(i % 2 ? 260 : -60) + "'/>";
    text += "</links><waves><wave spawn='-1'>";
    for (int i = 0; i < kUnits; ++i)
        text += "<e id='1' x='" + std::to_string(i * 450 / kUnits) + "' y='" + std::to_string(-(i % 27) * 5) + "'/>";
    text += "</wave></waves></map>";
    return text;
}

void BM_SimStep(benchmark::State& state)
{
    SeedRandom(1);
    const TDProtoList records = Records();
    TDLevel level(records);
    level.loadLevelText(Level(), "bench");
    // Eleven seconds: every unit is out and walking.
    for (int i = 0; i < 660; ++i)
        level.update(kStep);
    if (level.waveManager.units.size() != kUnits)
        std::abort();

    const long before = bench::Allocations();
    for (auto _ : state)
        level.update(kStep);
    const long allocations = bench::Allocations() - before;

    // Nobody may have reached the goal during the run.
    if (level.waveManager.units.size() != kUnits || level.stats.leakCount != 0)
        std::abort();
    const double steps = static_cast<double>(state.iterations());
    state.counters["units"] = kUnits;
    state.counters["links"] = static_cast<double>(level.links.size());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["allocs_per_unit_step"] = static_cast<double>(allocations) / (steps * kUnits);
}
// 6000 steps: 100 simulated seconds, 2000 of the route's 7500 pixels.
BENCHMARK(BM_SimStep)->Iterations(6000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
