/*
 * Tests how the wave manager times waves and their entries, ties linked waves to main waves,
 * closes groups, and pays wipe awards, gem drops and early-call bonuses. Levels come from
 * RoadLevel or ShortRoad text and are stepped with fixed slices; KillAll removes every living unit
 * so that the tests can move on to the next phase.
 */
#include "SimTestSupport.h"


#include <gtest/gtest.h>

using namespace simtest;

namespace
{
// A road of 60 pixels: a unit of speed 20 leaks after about 3 seconds.
std::string ShortRoad(const std::string& waves)
{
    // The budget of 100 is the starting gold that the award sums below build on.
    return "<map><budget>100</budget><points>"
           "<p id='0' x='0' y='100'><param name='spawn' value='1'/></p>"
           "<p id='1' x='60' y='100'><param name='goal' value='1'/></p>"
           "</points><links><l sid='0' eid='1' anchor_x='30' anchor_y='100'/></links><waves>" +
           waves + "</waves></map>";
}

void KillAll(TDLevel& level)
{
    // The damage is far above any unit's health, so one hit kills.
    for (const auto& unit : level.waveManager.units)
        unit->takeDamage(100000.0f);
}
} // namespace

TEST(Waves, EntryTimeFollowsTimeoutXAndScale)
{
    TDProtoList records = MakeRecords(kUnitRows);
    // Entries appear at timeout + x / 45 x scale: 5 + 2 x 1 = 7, and 5 + 2 x 0.5 = 6. A scale of 0
    // gives the same 7 as scale 1.
    for (auto [scale, expected] : {std::pair{"1", 7.0f}, {"0.5", 6.0f}, {"0", 7.0f}})
    {
        TestLevel level(records);
        level.loadLevelText(RoadLevel(std::string("<wave timeout='5' scale='") + scale + "'><e id='1' x='90'/></wave>"), "w");
        const TDWaveProto& wave = *level.waveManager.waves[0];
        RunUntil(level, [&] { return !level.waveManager.units.empty(); }, 20.0f, 0.25f);
        EXPECT_EQ(wave.elapsed, expected) << scale;
    }
    // The waves' own timeout adds its floor to every wave.
    TestLevel level(records);
    // Swaps the 19-character "<waves timeout='0'>" tag for one with 2.9; the floor of 2 plus the
    // wave's own 1 makes 3.
    level.loadLevelText(RoadLevel("<wave timeout='1'><e id='1'/></wave>").replace(
                            RoadLevel("").find("<waves timeout='0'>"), 19, "<waves timeout='2.9'>"),
                        "w");
    EXPECT_EQ(level.waveManager.waves[0]->timeout, 3);
}

TEST(Waves, LinkedWavesStartWithTheirMainWave)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    // 0: linked to 2 (placed before its main wave), 1: main, 2: main, 3: linked to 1.
    level.loadLevelText(RoadLevel("<wave linked='2'><e id='1'/></wave>"
                                  "<wave><e id='1'/></wave>"
                                  "<wave><e id='1'/></wave>"
                                  "<wave linked='1' timeout='2'><e id='1'/></wave>"
                                  "<wave><!-- empty, dropped --></wave>"),
                        "w");
    auto& manager = level.waveManager;
    // The empty fifth wave is dropped, leaving 4 waves, of which 2 are main.
    ASSERT_EQ(manager.waves.size(), 4u);
    EXPECT_EQ(manager.mainWaveCount(), 2);
    level.update(0.1f);
    ASSERT_EQ(manager.activeWaves.size(), 2u);
    EXPECT_EQ(manager.activeWaves[0], manager.waves[1].get());
    EXPECT_EQ(manager.activeWaves[1], manager.waves[3].get());
    // Only main waves advance nextWaveIndex; wave 0 waits for its main wave, wave 2.
    EXPECT_EQ(manager.nextWaveIndex, 1);
    EXPECT_EQ(manager.waves[0]->state, 0);
    // Its own timeline: the linked wave's unit comes two seconds later.
    RunUntil(level, [&] { return manager.units.size() == 2; }, 10.0f, 0.25f);
    // 2.0 is exact because the 0.25 s steps add up without rounding.
    EXPECT_EQ(manager.waves[3]->elapsed, 2.0f);

    KillAll(level);
    RunUntil(level, [&] { return manager.activeWaves.size() == 2 && manager.nextWaveIndex == 2; }, 5.0f, 0.25f);
    EXPECT_EQ(manager.activeWaves[0], manager.waves[2].get());
    EXPECT_EQ(manager.activeWaves[1], manager.waves[0].get());
    EXPECT_EQ(manager.wavesCompleted, 1);
    EXPECT_EQ(manager.displayedWave(), 2);
}

TEST(Waves, GroupLastsUntilEveryEntryIsOver)
{
    TDProtoList records = MakeRecords(kUnitRows);
    RecordingEvents events;
    TestLevel level(records, &events);
    // The second entry at x = 225 comes 5 s after the first.
    level.loadLevelText(RoadLevel("<wave><e id='1'/><e id='1' x='225'/></wave>"), "w");
    auto& manager = level.waveManager;
    RunUntil(level, [&] { return manager.units.size() == 1; });
    KillAll(level);
    RunUntil(level, [&] { return manager.units.empty(); });
    level.update(1.0f);
    // The group stays active between its entries, with no living unit on the road.
    EXPECT_EQ(manager.activeWaves.size(), 1u);
    RunUntil(level, [&] { return manager.units.size() == 1; });
    EXPECT_FALSE(events.has("tutorial wave_vanish_1"));
    KillAll(level);
    RunUntil(level, [&] { return events.has("victory"); }, 5.0f);
    EXPECT_TRUE(events.has("tutorial wave_vanish_1"));
    EXPECT_EQ(level.screenState, ScreenState::VictoryResult);
    // Victory stops the game by setting its speed to 0.
    EXPECT_EQ(level.gameSpeed, 0.0f);
}

TEST(Waves, WipeAwardIsCancelledByALeak)
{
    TDProtoList records = MakeRecords(kUnitRows);
    for (bool leak : {false, true})
    {
        TestLevel level(records);
        // The second entry at x = 45 comes 1 s later; the 60-pixel road lets the first leak after
        // about 3 s if it is left alone.
        level.loadLevelText(ShortRoad("<wave wipeAward='30'><e id='1'/><e id='1' x='45'/></wave>"), "w");
        auto& manager = level.waveManager;
        RunUntil(level, [&] { return manager.units.size() == 1; });
        if (!leak)
            KillAll(level);
        RunUntil(level, [&] { return manager.units.size() == 1 && manager.units[0]->entry != manager.waves[0]->entries[0].get(); });
        KillAll(level);
        RunUntil(level, [&] { return level.screenState != ScreenState::Playing; }, 10.0f);
        // Start gold 100, kill rewards of 10.
        EXPECT_EQ(level.stats.gold, leak ? 110 : 150) << leak;
        EXPECT_EQ(level.lives, leak ? 24.0f : 25.0f);
        EXPECT_EQ(manager.waves[0]->entries[0]->state, leak ? TDWaveEntry::ReachedGoal : TDWaveEntry::Killed);
    }
}

TEST(Waves, DropOverrideMakesEveryKillDropAGem)
{
    TDProtoList records = MakeRecords(kUnitRows);
    for (float drop : {1.0f, 0.0f})
    {
        RecordingEvents events;
        TestLevel level(records, &events);
        level.loadLevelText(RoadLevel("<wave><e id='7'/><e id='7'/><e id='7'/></wave>"), "w");
        // The tutorial's command, after the load that clears it.
        level.apply(level_cmd::SetDropOverride{drop});
        RunUntil(level, [&] { return level.waveManager.units.size() == 3; });
        KillAll(level);
        RunUntil(level, [&] { return level.screenState != ScreenState::Playing; }, 10.0f);
        // Gems still lying at the victory are collected with it.
        EXPECT_TRUE(level.gems.empty());
        EXPECT_EQ(level.stats.gemsCollected, drop == 1.0f ? 3 : 0);
        EXPECT_EQ(events.count("tutorial gem_dropped"), drop == 1.0f ? 3 : 0);
    }
}

TEST(Waves, EarlyCallPaysTwoGoldPerSecondSkipped)
{
    TDProtoList records = MakeRecords(kUnitRows);
    RecordingEvents events;
    TestLevel level(records, &events);
    // spawn='0' puts the hint marker at spawn point 0, which is at (0, 100).
    level.loadLevelText(RoadLevel("<wave timeout='8' spawn='0'><e id='1'/></wave>"), "w");
    level.update(0.2f);
    ASSERT_TRUE(level.waveHint.shown());
    EXPECT_EQ(level.waveHint.hintTime, 8.0f);
    EXPECT_EQ(level.waveHint.markers[0].x, 0);
    EXPECT_EQ(level.waveHint.markers[0].y, 100);
    level.update(0.2f);
    // At groupTime 0.4 of an 8 s timeout the call skips 7.6 s; 2 gold per second is 15.2, paid as
    // 15.
    ASSERT_TRUE(level.callWaveEarly(5, 6)); // groupTime 0.4: 7.6 seconds early
    EXPECT_EQ(level.stats.gold, 115);
    EXPECT_TRUE(events.has("popup 15"));
    EXPECT_TRUE(events.has("tutorial wave_forced"));
    EXPECT_TRUE(events.has("sound simple"));
    EXPECT_FALSE(level.waveHint.shown());
    level.update(0.01f);
    EXPECT_EQ(level.waveManager.units.size(), 1u);
}

TEST(Waves, HintMarkersCountDownAndLeave)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    // The entry at x = -45 is due 1 s before the timeout of 3, so the hint counts down 2 seconds
    // and its marker extends left.
    level.loadLevelText(RoadLevel("<wave timeout='3' spawn='1'><e id='1' x='-45'/><e id='1' x='90'/></wave>"), "w");
    level.update(0.5f);
    ASSERT_TRUE(level.waveHint.shown());
    EXPECT_EQ(level.waveHint.hintTime, 2.0f);
    EXPECT_TRUE(level.waveHint.markers[0].extendLeft);
    RunUntil(level, [&] { return !level.waveHint.shown(); }, 5.0f, 0.25f);
    // The hint goes away when groupTime reaches the earliest entry's time of 2.
    EXPECT_EQ(level.waveManager.groupTime, 2.0f);
}

TEST(Waves, NoWavesIsAWinInTheFirstUpdate)
{
    TDProtoList records = MakeRecords(kUnitRows);
    // Neither an empty list nor a list of empty waves gives the manager anything to run.
    for (const char* waves : {"", "<wave/><wave timeout='4'></wave>"})
    {
        RecordingEvents events;
        TestLevel level(records, &events);
        level.loadLevelText(RoadLevel(waves), "w");
        level.update(0.01f);
        EXPECT_TRUE(events.has("victory")) << waves;
        EXPECT_TRUE(events.has("sound winSound"));
    }
}
