// Cost of one simulation step: a level with 500 walking units spread over a
// 30-link route, stepped at 60 steps per second. Reports microseconds per step
// and heap allocations per step and per unit-step (global allocation functions
// are counted; a step must allocate nothing per unit).
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"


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
    const TDProtoList records = Records();
    TDLevel level(records);
    level.setSeed(1);
    level.loadLevelText(Level(), "bench");
    // Eleven seconds: every unit is out and walking.
    for (int i = 0; i < 660; ++i)
    {
        level.update(kStep);
        level.events().clear(); // nobody listens here
    }
    if (level.waveManager.units.size() != kUnits)
        std::abort();

    const long before = bench::Allocations();
    for (auto _ : state)
    {
        level.update(kStep);
        level.events().clear(); // nobody listens here
    }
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

// One full world step with 500 units, 60 towers of four kinds and about 300
// projectiles in flight, with the poison and stun effects they leave. Units have
// too much health to die, so the numbers stay put while the benchmark runs.
constexpr int kWorldTowers = 60;
constexpr int kWorldLinks = 12;

TDProtoList WorldRecords()
{
    tinyxml2::XMLDocument document;
    document.Parse(
        "<data><units>"
        "<unit id='1' health='1000000000' speed='2' cost='10' strength='1' fps='12'/>"
        "<unit id='2' health='1000000000' speed='2' cost='10' strength='1' fps='12' regen='1' cooldown='2'/>"
        "</units><towers>"
        "<unit type='1' id='100' cost='10' strength='5' cooldown='0.3' r='360' speed='18' aimed='1' rotating='1'"
        " fps='20' ammoid='2000'/>"
        "<unit type='1' id='110' cost='10' strength='5' cooldown='0.3' r='360' speed='25' rotating='1' fps='20'"
        " ammoid='2100' splash='1'/>"
        "<unit type='1' id='120' cost='10' strength='1' cooldown='0.5' r='300' speed='-1' rotating='1' fps='20'"
        " ammoid='2000' dot='1'/>"
        "<unit type='1' id='130' cost='10' strength='1' cooldown='0.3' r='300' speed='18' aimed='1' rotating='1'"
        " fps='20' ammoid='2000' stun='1'/>"
        "</towers><ammo><unit id='2000' r='40'/><unit id='2100' r='60'/></ammo></data>");
    return TDProtoList::BuildProtoList(*document.FirstChildElement("data"));
}

// A straight-ish road of 12 links, 250 pixels apart, with 60 spots beside it.
std::string WorldLevel()
{
    std::string text = "<map><budget>100000</budget><points>";
    for (int i = 0; i <= kWorldLinks; ++i)
    {
        text += "<p id='" + std::to_string(i) + "' x='" + std::to_string(i * 250) + "' y='300'>";
        if (i == 0)
            text += "<p name='spawn' value='1'/>";
        if (i == kWorldLinks)
            text += "<p name='goal' value='1'/>";
        text += "</p>";
    }
    text += "</points><links>";
    for (int i = 0; i < kWorldLinks; ++i)
        text += "<l sid='" + std::to_string(i) + "' eid='" + std::to_string(i + 1) + "' anchor_x='" +
                std::to_string(i * 250 + 125) + "' anchor_y='" + std::to_string(i % 2 ? 340 : 260) + "'/>";
    text += "</links><spots>";
    for (int i = 0; i < kWorldTowers; ++i)
        text += "<spot x='" + std::to_string(25 + i * 50) + "' y='" + std::to_string(i % 2 ? 230 : 370) + "'/>";
    text += "</spots><waves><wave spawn='-1'>";
    for (int i = 0; i < kUnits; ++i)
        text += "<e id='" + std::string(i % 5 == 0 ? "2" : "1") + "' y='" + std::to_string(-(i % 27) * 5) + "'/>";
    text += "</wave></waves></map>";
    return text;
}

size_t CountUnitModifiers(const TDLevel& level)
{
    size_t n = 0;
    for (const auto& unit : level.waveManager.units)
        n += unit->modifiers.size();
    return n;
}

void BM_WorldStep(benchmark::State& state)
{
    const TDProtoList records = WorldRecords();
    TDLevel level(records);
    level.setSeed(1);
    level.loadLevelText(WorldLevel(), "world");
    for (int i = 0; i < 10 && level.waveManager.units.size() != kUnits; ++i)
    {
        level.update(kStep);
        level.events().clear(); // nobody listens here
    }
    if (level.waveManager.units.size() != kUnits)
    {
        std::fprintf(stderr, "world: %zu units spawned\n", level.waveManager.units.size());
        std::abort();
    }
    // Spread the units along the whole road.
    for (size_t i = 0; i < level.waveManager.units.size(); ++i)
    {
        TDUnit& unit = *level.waveManager.units[i];
        unit.routeIndex = static_cast<int32_t>(i % (kWorldLinks - 1));
        unit.enterLink();
        unit.linkProgress = static_cast<float>((i * 37) % 100) / 100.0f;
    }
    const int kinds[] = {100, 110, 120, 130};
    for (int i = 0; i < kWorldTowers; ++i)
        if (!level.build(*level.towerRecord(kinds[i % 4]), *level.spots[static_cast<size_t>(i)]))
        {
            std::fprintf(stderr, "world: tower %d not built (gold %d)\n", i, int(level.stats.gold));
            std::abort();
        }
    // Ten seconds: the towers are firing and the projectiles have filled the air.
    for (int i = 0; i < 600; ++i)
    {
        level.update(kStep);
        level.events().clear(); // nobody listens here
    }

    const long before = bench::Allocations();
    size_t bullets = 0, mapModifiers = 0, unitModifiers = 0;
    for (auto _ : state)
    {
        level.update(kStep);
        level.events().clear();
        bullets += level.bullets.size();
        mapModifiers += level.mapModifiers.size();
        unitModifiers += CountUnitModifiers(level);
    }
    const long allocations = bench::Allocations() - before;
    if (level.waveManager.units.size() != kUnits || level.towers.size() != kWorldTowers)
    {
        std::fprintf(stderr, "world: %zu units, %zu towers at the end\n", level.waveManager.units.size(),
                     level.towers.size());
        std::abort();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["units"] = kUnits;
    state.counters["towers"] = kWorldTowers;
    state.counters["projectiles"] = static_cast<double>(bullets) / steps;
    state.counters["map_mods"] = static_cast<double>(mapModifiers) / steps;
    state.counters["unit_mods"] = static_cast<double>(unitModifiers) / steps;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
}
BENCHMARK(BM_WorldStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
