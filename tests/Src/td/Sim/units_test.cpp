/*
 * Drives unit behaviour through TestLevel with level text and the kUnitRows records: walking
 * speed, slow modifiers, health by difficulty, damage and death, carriers, raisers, leaks, route
 * following and seeded repeatability. FirstUnit steps the level until the first unit has been
 * placed on its track, and most tests begin there. Each test then steps the level with fixed time
 * slices and checks unit fields, wave entries, level stats or recorded events.
 */
#include "SimTestSupport.h"

#include "td/Data/TDProto.h"
#include "td/Sim/HitModifiers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace simtest;

namespace
{
// Holds (factor 1) or stuns (factor 0.5) its host every frame.
class SlowModifier : public TDModifier
{
public:
    // The duration of -1 and the null owner leave the modifier in place for the whole test.
    explicit SlowModifier(float factor) : TDModifier("speed", factor, -1.0f, nullptr) {}
    // slow is taken off the unit's speed: a factor of 1 cancels all movement, and 0.5 removes half
    // of it.
    void apply(TDLevel&, TDUnit* host, float) override { host->slow = host->record->speed * value; }
};

// The first unit of the level, after it was placed on its track.
TDUnit& FirstUnit(TDLevel& level)
{
    // Waits both for the unit to exist and for it to be placed, because its position means nothing
    // before that.
    RunUntil(level, [&] { return !level.waveManager.units.empty() && level.waveManager.units[0]->placed; });
    // The reference points into the wave manager's list and is only good while the unit stays in
    // it.
    return *level.waveManager.units[0];
}

std::string OneUnit(int id)
{
    // A one-unit wave on the shared test road; the unit type is the only thing that varies.
    return RoadLevel("<wave><e id='" + std::to_string(id) + "' y='-65'/></wave>");
}
} // namespace

TEST(Units, WalkAtRecordSpeedTimesGameSpeed)
{
    TDProtoList records = MakeRecords(kUnitRows);
    // Unit 1 walks 20 pixels a second, so 100 slices of 0.01 s give 20 pixels at speed 1 and 40 at
    // speed 2.
    for (float speed : {1.0f, 2.0f})
    {
        TestLevel level(records);
        level.loadLevelText(OneUnit(1), "u");
        TDUnit& unit = FirstUnit(level);
        level.gameSpeed = speed;
        const float start = unit.x;
        for (int i = 0; i < 100; ++i)
            level.update(0.01f);
        EXPECT_NEAR(unit.x - start, 20.0f * speed, 0.01f) << speed;
        EXPECT_NEAR(unit.y, 100.0f, 1e-3f); // lane 0: on the curve
        EXPECT_FALSE(unit.facingLeft);
    }
}

TEST(Units, HoldStopsAndFreezesStunHalves)
{
    TDProtoList records = MakeRecords(kUnitRows);
    for (float factor : {1.0f, 0.5f})
    {
        TestLevel level(records);
        level.loadLevelText(OneUnit(1), "u");
        TDUnit& unit = FirstUnit(level);
        std::unique_ptr<TDModifier> slow = std::make_unique<SlowModifier>(factor);
        // addModifier takes the pointer by reference and moves it only when it accepts the
        // modifier.
        ASSERT_TRUE(unit.addModifier(slow));
        const float start = unit.x, anim = unit.animTime;
        for (int i = 0; i < 100; ++i)
            level.update(0.01f);
        // A hold (factor 1) leaves 20 x 0 = 0 pixels of the 20 it would walk, and a stun (factor
        // 0.5) leaves 10.
        EXPECT_NEAR(unit.x - start, 20.0f * (1 - factor), 0.01f) << factor;
        if (factor == 1.0f)
        {
            // Only a full hold stops the animation clock; a stun still animates.
            EXPECT_EQ(unit.animTime, anim);
        }
        EXPECT_EQ(unit.slow, 0.0f); // cleared at the end of every frame
    }
}

TEST(Units, AddModifierRefusesASecondFromTheSameSource)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.loadLevelText(OneUnit(1), "u");
    TDUnit& unit = FirstUnit(level);
    // The two ints are never read; only their addresses are used, as two distinct sources.
    int tower1, tower2;
    auto make = [](const void* owner, bool own) {
        auto modifier = std::make_unique<TDModifier>("health", 0.5f, 2.0f, owner);
        modifier->ownAbility = own;
        return modifier;
    };
    auto a = make(&tower1, false), b = make(&tower1, false), c = make(&tower2, false);
    EXPECT_TRUE(unit.addModifier(a));
    // b comes from the same source as a, so it is refused, and the caller keeps ownership.
    EXPECT_FALSE(unit.addModifier(b));
    EXPECT_NE(b, nullptr); // still the caller's
    EXPECT_TRUE(unit.addModifier(c));
}

TEST(Units, HealthFollowsDifficulty)
{
    TDProtoList records = MakeRecords(kUnitRows);
    // Difficulty modes 0 to 2 scale the base health of 100 by 0.9, 1 and 1.1; mode 3 keeps 100.
    for (auto [mode, hp] : {std::pair{0, 90.0f}, {1, 100.0f}, {2, 110.0f}, {3, 100.0f}})
    {
        TestLevel level(records);
        level.levelMode = mode;
        level.loadLevelText(OneUnit(1), "u");
        TDUnit& unit = FirstUnit(level);
        EXPECT_FLOAT_EQ(unit.hp, hp) << mode;
        EXPECT_FLOAT_EQ(unit.maxHealth(), hp);
    }
}

TEST(Units, DamageToZeroKillsAndPaysTheReward)
{
    TDProtoList records = MakeRecords(kUnitRows);
    RecordingEvents events;
    TestLevel level(records, &events);
    // bonusKill feeds the kill reward that is worked out in the comment below.
    level.bonusKill = 0.1f;
    level.loadLevelText(OneUnit(1), "u");
    TDUnit& unit = FirstUnit(level);
    unit.invisibleTimer = 2.0f;
    unit.opacityTarget = 0.4f;
    unit.takeDamage(40.0f);
    EXPECT_EQ(unit.invisibleTimer, 0.0f); // a hit reveals
    // A hit reveals the unit and shows its health bar for 2.5 s.
    EXPECT_EQ(unit.hpBarTimer, 2.5f);
    EXPECT_TRUE(events.has("sound enemy1hit"));
    unit.takeDamage(60.0f);
    EXPECT_EQ(unit.hp, 0.0f);
    // Death is carried out on the next update rather than inside takeDamage.
    level.update(0.01f);
    EXPECT_EQ(unit.state, TDUnit::Dying);
    EXPECT_TRUE(events.has("sound enemy1die"));
    // trunc(ceil(0.1 x 10) + 0 + 10)
    EXPECT_TRUE(events.has("popup 11"));
    EXPECT_EQ(level.stats.killGold, 11);
    // The level starts with 100 gold, so the reward of 11 gives 111.
    EXPECT_EQ(level.stats.gold, 111);
    unit.takeDamage(5.0f); // ignored while dying
    EXPECT_EQ(unit.hp, 0.0f);
}

TEST(Units, DeathAnimationThenFadeThenRemoval)
{
    // Half a second of dying at 10 fps.
    TDProtoList records = MakeRecords(kUnitRows, {}, SpriteFrames{8, 8, 5, 0, 0.0f, 0.0f});
    TestLevel level(records);
    level.loadLevelText(OneUnit(1), "u");
    TDUnit& unit = FirstUnit(level);
    unit.takeDamage(1000.0f);
    level.update(0.1f);
    ASSERT_EQ(unit.state, TDUnit::Dying);
    RunUntil(level, [&] { return unit.state == TDUnit::Fading; }, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(unit.animTime, 0.4f);
    // Fading from 1 at 1.5 per second.
    const float faded = RunUntil(level, [&] { return level.waveManager.units.empty(); }, 2.0f, 0.05f);
    // Opacity goes from 1 to 0 at 1.5 per second, about 0.67 s, rounded to the 0.05 s steps.
    EXPECT_NEAR(faded, 0.7f, 0.1f);
}

TEST(Units, CarrierReleasesThreeUnitsIntoItsWave)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.loadLevelText(OneUnit(2), "u");
    TDUnit& carrier = FirstUnit(level);
    for (int i = 0; i < 100; ++i)
        level.update(0.1f); // 200 of 1000 pixels
    const float progress = carrier.linkProgress;
    carrier.takeDamage(1000.0f);
    level.update(0.001f);
    TDWaveProto& wave = *level.waveManager.waves[0];
    // The three released units are added to the wave as new entries after the carrier's own.
    ASSERT_EQ(wave.entries.size(), 4u);
    ASSERT_EQ(level.waveManager.units.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        const TDUnit& carried = *level.waveManager.units[1 + i];
        EXPECT_EQ(carried.record->id, 11);
        EXPECT_EQ(carried.entry, wave.entries[1 + i].get());
        EXPECT_EQ(carried.entry->upgrade, carrier.upgradeTier + 1);
        // Released units move in the frame they appear (by 0.001 s here).
        EXPECT_NEAR(carried.linkProgress, progress - 0.1f + 0.1f * i, 1e-4f);
        EXPECT_EQ(carried.route, carrier.route);
    }
    // Only the carrier leaves the list; its three units remain.
    RunUntil(level, [&] { return level.waveManager.units.size() == 3; }, 1.0f);
    // The wave stays open while the released entries are alive.
    EXPECT_FALSE(wave.isFinished());
    for (const auto& unit : level.waveManager.units)
        unit->takeDamage(1000.0f);
    RunUntil(level, [&] { return level.screenState == ScreenState::VictoryResult; }, 2.0f);
    EXPECT_TRUE(wave.isFinished());
}

TEST(Units, RaisersRaiseOnceAndNeverTheRaised)
{
    // Unit 8 is a raiser with a radius of 100; the unit it raises comes back as record 39.
    TDProtoList records = MakeRecords(kUnitRows + std::string("<unit id='8' health='100' speed='5' fps='10' raiseDead='1' r='100'/>"));
    TestLevel level(records); // special animations of 0.8 seconds
    level.loadLevelText(RoadLevel("<wave><e id='8'/><e id='1'/></wave>"), "u");
    RunUntil(level, [&] { return level.waveManager.units.size() == 2 && level.waveManager.units[1]->placed; });
    TDUnit& raiser = *level.waveManager.units[0];
    level.waveManager.units[1]->takeDamage(1000.0f);
    RunUntil(level, [&] { return level.waveManager.units.size() == 2 && level.waveManager.units[1]->record->id == 39; },
             1.0f);
    ASSERT_EQ(level.waveManager.units.size(), 2u);
    TDUnit& raised = *level.waveManager.units[1];
    EXPECT_EQ(raised.record->id, 39);
    EXPECT_EQ(raised.state, TDUnit::Special);
    EXPECT_EQ(raiser.state, TDUnit::Special);
    // Raising adds an entry to the wave for the raised unit.
    EXPECT_EQ(level.waveManager.waves[0]->entries.size(), 3u);
    raised.takeDamage(1000.0f);
    RunUntil(level, [&] { return level.waveManager.units.size() == 1; }, 1.0f);
    // One more update after the raised unit is gone shows that it is not raised again.
    level.update(0.1f);
    EXPECT_EQ(level.waveManager.units.size(), 1u);
    EXPECT_EQ(level.waveManager.waves[0]->entries.size(), 3u);
}

TEST(Units, AHeldRaiserRaisesNothingAStunnedOneDoes)
{
    TDProtoList records = MakeRecords(kUnitRows + std::string("<unit id='8' health='100' speed='5' fps='10' raiseDead='1' r='100'/>"));
    for (float factor : {1.0f, 0.5f}) // held, stunned
    {
        TestLevel level(records);
        level.loadLevelText(RoadLevel("<wave><e id='8'/><e id='1'/></wave>"), "u");
        RunUntil(level, [&] { return level.waveManager.units.size() == 2 && level.waveManager.units[1]->placed; });
        TDUnit& raiser = *level.waveManager.units[0];
        // A hold or a stun of a tower.
        int tower = 0;
        std::unique_ptr<TDModifier> slow;
        if (factor == 1.0f)
            slow = std::make_unique<HoldModifier>(0.5f, 3.0f, &tower);
        else
            slow = std::make_unique<StunModifier>(0.5f, 3.0f, &tower);
        // Both modifiers share one source; factor 1 selects a hold and 0.5 a stun.
        ASSERT_TRUE(raiser.addModifier(slow));
        level.update(0.01f);
        level.waveManager.units[1]->takeDamage(1000.0f);
        RunUntil(level, [&] { return level.waveManager.units.size() != 2 || level.waveManager.units[1]->record->id == 39; },
                 1.0f);
        const bool raised = level.waveManager.units.size() == 2 && level.waveManager.units[1]->record->id == 39;
        EXPECT_EQ(raised, factor != 1.0f) << factor;
        // A held raiser adds no entry; a stunned one adds the raised unit's entry.
        EXPECT_EQ(level.waveManager.waves[0]->entries.size(), factor == 1.0f ? 2u : 3u) << factor;
    }
}

TEST(Units, ASingleLeakLosesAHardcoreLevel)
{
    TDProtoList records = MakeRecords(kUnitRows);
    // Mode 3 is hardcore; mode 1 is a normal game for comparison.
    for (int mode : {3, 1})
    {
        RecordingEvents events;
        TestLevel level(records, &events);
        level.levelMode = mode;
        level.loadLevelText(OneUnit(1), "u");
        RunUntil(level, [&] { return level.stats.leakCount == 1; }, 60.0f, 0.05f);
        EXPECT_TRUE(events.has("effect damage_h"));
        EXPECT_EQ(level.stats.leakDamage, 1);
        if (mode == 3)
        {
            EXPECT_EQ(level.lives, 0.0f);
            EXPECT_TRUE(events.has("defeat"));
            EXPECT_EQ(level.screenState, ScreenState::DefeatResult);
        }
        else
        {
            // A normal game loses one of its 25 lives.
            EXPECT_EQ(level.lives, 24.0f);
            EXPECT_FALSE(events.has("defeat"));
        }
    }
}

TEST(Units, StraightFlyersHeadForTheGoal)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.loadLevelText("<map><points><p id='0' x='0' y='0'><p name='spawn' value='1'/></p>"
                        "<p id='1' x='300' y='400'><p name='goal' value='1'/></p><p id='2' x='0' y='400'/></points>"
                        "<links><l sid='0' eid='2'/><l sid='2' eid='1'/></links>"
                        "<waves><wave><e id='6'/></wave></waves></map>",
                        "u");
    TDUnit& flyer = FirstUnit(level);
    EXPECT_TRUE(flyer.straight);
    // The straight flyer's route holds only spawn and goal, skipping the waypoint at point 2.
    EXPECT_EQ(flyer.route, (std::vector<int32_t>{0, 1}));
    level.update(0.5f);
    // At 40 pixels a second, 0.5 s moves 20 pixels along the direction (0.6, 0.8), that is (12,
    // 16).
    EXPECT_NEAR(flyer.x, 12.0f, 1e-3f); // 20 pixels along (3, 4)
    EXPECT_NEAR(flyer.y, 16.0f, 1e-3f);
    // 500 pixels at 40 per second, stopping 50 short.
    const float t = RunUntil(level, [&] { return level.stats.leakCount == 1; }, 20.0f, 0.05f);
    // The goal is 500 pixels away and the flyer stops 50 short: 450 / 40 = 11.25 s, less the 0.5 s
    // already stepped.
    EXPECT_NEAR(t, 11.25f - 0.5f, 0.1f);
    // The flyer's leak costs 3 of the 25 lives.
    EXPECT_EQ(level.lives, 22.0f);
}

TEST(Units, WalkersFollowEveryLinkOfTheRouteEvenAgainstItsDirection)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    // 0 -> 2 is stored as 2 -> 0; the unit still starts at point 0.
    level.loadLevelText("<map><points><p id='0' x='0' y='0'><p name='spawn' value='1'/></p>"
                        "<p id='2' x='100' y='0'/><p id='1' x='100' y='100'><p name='goal' value='1'/></p></points>"
                        "<links><l sid='2' eid='0' anchor_x='50'/><l sid='2' eid='1' anchor_x='100' anchor_y='50'/></links>"
                        "<waves><wave><e id='1' y='-65'/></wave></waves></map>",
                        "u");
    TDUnit& unit = FirstUnit(level);
    // The sample list ends a few pixels short of its end point; reversed, it
    // starts that far from point 0.
    EXPECT_NEAR(unit.x, 0.0f, 6.0f);
    EXPECT_NEAR(unit.y, 0.0f, 0.5f);
    RunUntil(level, [&] { return unit.routeIndex == 1; }, 10.0f);
    RunUntil(level, [&] { return unit.y > 50.0f; }, 10.0f);
    // The second link runs from point 2 at x = 100 down to the goal.
    EXPECT_NEAR(unit.x, 100.0f, 0.5f);
    const float t = RunUntil(level, [&] { return level.stats.leakCount == 1; }, 10.0f);
    EXPECT_NEAR(t, 2.5f, 0.3f);
}

TEST(Units, DyingUnitsDriftOnButNeverLeak)
{
    // Two seconds of dying, then fading.
    TDProtoList records = MakeRecords(kUnitRows, {}, SpriteFrames{8, 8, 20, 0, 0.0f, 0.0f});
    TestLevel level(records);
    level.loadLevelText(OneUnit(1), "u");
    TDUnit& unit = FirstUnit(level);
    // Kills the unit close to the end of its link, where it would leak if dying units could reach
    // the goal.
    RunUntil(level, [&] { return unit.linkProgress > 0.97f; }, 60.0f, 0.05f);
    unit.takeDamage(1000.0f);
    level.update(0.05f);
    const float x = unit.x;
    level.update(0.05f);
    // The unit still moves while the death animation plays.
    EXPECT_GT(unit.x, x); // still moving while the death animation plays
    RunUntil(level, [&] { return level.waveManager.units.empty(); }, 5.0f, 0.05f);
    EXPECT_TRUE(level.waveManager.units.empty());
    EXPECT_EQ(level.stats.leakCount, 0);
    EXPECT_EQ(level.lives, 25.0f);
    // The entry counts as Killed, not ReachedGoal.
    EXPECT_EQ(level.waveManager.waves[0]->entries[0]->state, TDWaveEntry::Killed);
}

TEST(Units, SameSeedSameRun)
{
    TDProtoList records = MakeRecords(kUnitRows);
    auto run = [&] {
        TestLevel level(records);
        level.setSeed(42);
        // Three units of different types and offsets, so the seeded random draws have varied work
        // to do.
        level.loadLevelText(RoadLevel("<wave><e id='7' y='-20'/><e id='2' x='20'/><e id='1' x='40' y='-100'/></wave>"), "u");
        std::vector<float> trace;
        for (int i = 0; i < 600; ++i)
        {
            level.update(1.0f / 60.0f);
            // Every 90 frames the first unit takes 60 damage, so deaths and removals are part of
            // the trace.
            if (i % 90 == 89 && !level.waveManager.units.empty())
                level.waveManager.units[0]->takeDamage(60.0f);
            for (const auto& unit : level.waveManager.units)
                trace.insert(trace.end(), {unit->x, unit->y, unit->animTime, unit->hp});
        }
        return trace;
    };
    // Both runs build their level from the same records and seed 42, so every recorded value must
    // match.
    EXPECT_EQ(run(), run());
}
