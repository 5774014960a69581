// The level's event queue: drained in the order of emission (also when a handler
// makes the level report more), names spelled without allocation, handles and unit
// ids that start over with every load so a replayed play reports the same.
#include "SimTestSupport.h"

#include "td/Sim/LevelEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace simtest
{
namespace
{
// Turns the event kinds these tests look at into text. Handles and unit ids are printed as
// numbers, and any other kind becomes "other".
std::string Describe(const LevelEvent& event)
{
    namespace ev = level_event;
    if (const auto* e = std::get_if<ev::Sound>(&event))
        return "sound " + e->tag.text();
    if (const auto* e = std::get_if<ev::Effect>(&event))
        return "effect " + std::string(e->name);
    if (const auto* e = std::get_if<ev::LoopStart>(&event))
        return "loop " + std::to_string(e->handle);
    if (const auto* e = std::get_if<ev::LoopStop>(&event))
        return "stop " + std::to_string(e->handle);
    if (const auto* e = std::get_if<ev::Tutorial>(&event))
        return "tutorial " + e->name.text();
    if (const auto* e = std::get_if<ev::UnitRemoved>(&event))
        return "removed " + std::to_string(e->unitId);
    return "other";
}

// The queue gets one each of sound, loop start, effect, removal, loop stop and tutorial. It is
// then drained with a handler that plays a new sound and drains again from inside.
TEST(LevelEvents, DrainingKeepsTheOrderOfEmission)
{
    LevelEvents events;
    events.playSound("first");
    const int32_t loop = events.startEffect("trail", 1, 2);
    events.playEffect("build", 3, 4);
    events.unitRemoved(9);
    events.stopEffect(loop);
    events.tutorialEvent(EventName("wave_vanish_", 2));

    std::vector<std::string> seen;
    events.drain([&](const LevelEvent& event) {
        seen.push_back(Describe(event));
        // A handler that makes the level report more, and drains inside: the new
        // events come after the pending ones, and nothing is handed on twice.
        if (seen.size() == 2)
        {
            events.playSound("answer");
            events.drain([&](const LevelEvent& inner) { seen.push_back("inner " + Describe(inner)); });
        }
    });
    // The outer handler sees "sound first" and then "loop 1". At that point it adds "answer"
    // behind the four pending events, and the inner drain takes all five. The outer drain then
    // gets nothing more. The handle is 1 because it is the first startEffect on a fresh queue.
    const std::vector<std::string> expected = {"sound first",       "loop 1",          "inner effect build",
                                               "inner removed 9",   "inner stop 1",    "inner tutorial wave_vanish_2",
                                               "inner sound answer"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(events.pending().empty());
    // Once the queue is empty, another drain must not call its handler at all.
    events.drain([&](const LevelEvent&) { ADD_FAILURE() << "drained twice"; });
}

// Each name is its parts joined as text: numbers are printed in decimal with their sign, and an
// empty first part leaves only the number.
TEST(LevelEvents, NamesAreSpelledFromTheirParts)
{
    const struct
    {
        EventName name;
        const char* text;
    } cases[] = {
        {EventName("simple"), "simple"},
        {EventName("enemy", 3, "die"), "enemy3die"},
        {EventName("spell", 3001), "spell3001"},
        {EventName("level_", 1, "_", 12, "_start"), "level_1_12_start"},
        {EventName("tower", -1, "shot"), "tower-1shot"},
        {EventName("", 0), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name.text(), c.text);
}

// Three walkers are spawned and killed, one loop handle is taken, and the removal reports are
// collected. The same load is then played a second time on the same level object.
TEST(LevelEvents, HandlesAndUnitIdsStartOverWithEveryLoad)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    struct Play
    {
        std::vector<int32_t> unitIds;
        int32_t handle = 0;
        std::vector<int32_t> removed;
    };
    // The lambda loads the road level again each time, so the second call starts from a fresh load
    // of the same object.
    auto play = [&] {
        level.loadLevelText(RoadLevel("<wave><e id='1'/><e id='1'/><e id='1'/></wave>"), "road");
        RunUntil(level, [&] { return level.waveManager.units.size() == 3; });
        Play p;
        for (const auto& unit : level.waveManager.units)
            p.unitIds.push_back(unit->id);
        p.handle = level.events().startEffect("trail", 0, 0);
        for (const auto& unit : level.waveManager.units)
            unit->takeDamage(1000.0f);
        RunUntil(level, [&] { return level.waveManager.units.empty(); });
        level.events().drain([&](const LevelEvent& event) {
            if (const auto* e = std::get_if<level_event::UnitRemoved>(&event))
                p.removed.push_back(e->unitId);
        });
        return p;
    };
    const Play first = play();
    EXPECT_EQ(first.unitIds, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(first.handle, 1);
    // Removals may arrive in another order than spawning, so the sorted list is compared with the
    // ids.
    std::vector<int32_t> removed = first.removed;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, first.unitIds) << "every removed unit is named by its id";

    // The second play expects ids 1, 2, 3 and handle 1 again, even though the first play already
    // used them. The counters must therefore reset on load, not just carry on.
    const Play again = play();
    EXPECT_EQ(again.unitIds, first.unitIds);
    EXPECT_EQ(again.handle, first.handle);
}
// The first wave spawns a walker (1) and a carrier (2). The second, with a timeout of 1, spawns
// kind 7. Wave groups are counted from 0.
TEST(LevelEvents, EveryUnitOnTheMapIsReportedWithItsKindAndWaveGroup)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.loadLevelText(RoadLevel("<wave><e id='1'/><e id='2'/></wave><wave timeout='1'><e id='7'/></wave>"), "road");
    std::vector<std::pair<int32_t, int32_t>> entered; // kind, wave group
    auto read = [&] {
        level.events().drain([&](const LevelEvent& event) {
            if (const auto* e = std::get_if<level_event::UnitEntered>(&event))
                entered.emplace_back(e->kind, e->wave);
        });
    };
    // Both units of the first wave are on the map, so their two entries are expected in spawn
    // order.
    RunUntil(level, [&] { return level.waveManager.units.size() == 2; });
    read();
    EXPECT_EQ(entered, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}}));
    // The carrier's scorplings come onto the map where it falls, in its group.
    for (const auto& unit : level.waveManager.units)
        if (unit->record->id == 2)
            unit->takeDamage(1000.0f);
    // The carrier's row has carrier='1'. Once it is killed, the map holds more than the two first
    // units only when its kind 11 offspring arrive.
    RunUntil(level, [&] { return level.waveManager.units.size() > 2; });
    read();
    ASSERT_GT(entered.size(), 2u);
    EXPECT_EQ(entered[2], (std::pair<int32_t, int32_t>{11, 0}));
    // The next group's unit carries the next index.
    for (const auto& unit : level.waveManager.units)
        unit->takeDamage(1000.0f);
    // The predicate reads the queue itself, so the entry of kind 7 is seen on the step it is
    // reported. The loop stops there.
    RunUntil(level, [&] {
        read();
        return !entered.empty() && entered.back().first == 7;
    });
    EXPECT_EQ(entered.back(), (std::pair<int32_t, int32_t>{7, 1}));
}
} // namespace
} // namespace simtest
