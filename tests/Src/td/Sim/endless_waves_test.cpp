/*
 * Tests the endless wave generator and an endless run. MakeEndlessWave is fed rules parsed from
 * kRules, and the tests check four things: that the result depends only on episode, wave number
 * and seed, how the budget grows and is spent, which kinds each wave may draw, and how broken
 * rules are repaired. The last test plays a real endless level on the road map until it is lost.
 * It then replays the same seed and compares world hashes.
 */
#include "SimTestSupport.h"

#include "td/Sim/EndlessWaves.h"
#include "td/Sim/LevelOutcome.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace simtest;

namespace
{
// Wave n has a budget of 60 x 1.12^(n-1) and an award of 10 + 2(n-1), so wave 3 awards 14. Every
// 5th wave after the first gets the breather of 12 added to its timeout of 4, giving 16 on waves
// 6, 11 and so on. Kind 7 may appear from wave 3 and special kind 6 from wave 5. Boss kind 2
// appears on every 10th wave. The kind ids match kUnitRows so the run test can spawn them.
const char* kRules = "<endless budget='60' growth='1.12' boss_every='10' boss_share='0.5' specials_from='5'"
                     " breather_every='5' breather='12' timeout='4' length='30' award='10' award_step='2'"
                     " kinds_per_wave='3' spawns='0'>"
                     "<kind id='1' cost='10'/><kind id='11' cost='1'/><kind id='7' cost='10' from='3'/>"
                     "<kind id='6' cost='5' special='1'/><kind id='2' cost='100' boss='1'/></endless>";

// Parses kRules anew on each call, so every test gets its own rules.
EndlessRules Rules()
{
    tinyxml2::XMLDocument document;
    document.Parse(kRules);
    return EndlessRules::Load(*document.RootElement());
}

// Counts the entries of the given kind id in a wave. It is 0 when the kind is absent.
int Count(const EndlessWave& wave, int32_t id)
{
    int n = 0;
    for (const EndlessUnit& unit : wave.units)
        n += unit.id == id;
    return n;
}
} // namespace

// Equality on the same arguments alone would also pass for a constant generator. The inequality
// checks for seed 78 and episode 2 show that both inputs feed the draw.
TEST(EndlessWaves, AWaveIsAFunctionOfEpisodeNumberAndSeed)
{
    const EndlessRules rules = Rules();
    for (int n : {1, 5, 10, 23})
    {
        const EndlessWave wave = MakeEndlessWave(rules, 1, n, 77);
        EXPECT_EQ(MakeEndlessWave(rules, 1, n, 77).units, wave.units) << n;
        // Another seed or episode draws other kinds and order (the budget is the same).
        EXPECT_NE(MakeEndlessWave(rules, 1, n, 78).units, wave.units) << n;
        EXPECT_NE(MakeEndlessWave(rules, 2, n, 77).units, wave.units) << n;
    }
}

// The check is relative, 1e-5 of the budget: wave 1 expects 60 and wave 2 expects 67.2.
TEST(EndlessWaves, BudgetGrowsGeometricallyAndIsSpent)
{
    const EndlessRules rules = Rules();
    for (int n = 1; n <= 40; ++n)
    {
        const EndlessWave wave = MakeEndlessWave(rules, 0, n, 5);
        const float budget = 60.0f * static_cast<float>(std::pow(1.12, n - 1));
        EXPECT_NEAR(wave.budget, budget, budget * 1e-5f) << n;
        EXPECT_LE(wave.spent, wave.budget + 1e-3f) << n;
        // Filled until even the cheapest chosen kind no longer fits.
        EXPECT_GT(wave.spent, wave.budget - 10.0f) << n;
        EXPECT_EQ(wave.award, 10 + 2 * (n - 1)) << n;
        EXPECT_EQ(wave.timeout, n > 1 && (n - 1) % 5 == 0 ? 16 : 4) << n;
        EXPECT_EQ(wave.spawn, 0);
        // Bosses only every 10th wave, specials from wave 5, late kinds from their wave.
        EXPECT_EQ(Count(wave, 2) > 0, n % 10 == 0) << n;
        EXPECT_TRUE(n >= 5 || Count(wave, 6) == 0) << n;
        EXPECT_TRUE(n >= 3 || Count(wave, 7) == 0) << n;
    }
    // Across waves 5 to 20 with seed 5, at least one special has to be drawn. This shows the
    // special gate opens and does not simply exclude kind 6.
    int specials = 0;
    for (int n = 5; n <= 20; ++n)
        specials += Count(MakeEndlessWave(rules, 0, n, 5), 6);
    EXPECT_GT(specials, 0);
    // A boss wave spends its boss share on bosses: 60 x 1.12^29 x 0.5 / 100.
    EXPECT_EQ(Count(MakeEndlessWave(rules, 0, 30, 5), 2), static_cast<int>(60.0 * std::pow(1.12, 29) * 0.5 / 100.0));
}

// A budget of nan, a negative growth, zero kinds per wave, and kinds that cost 0 or -1.
TEST(EndlessWaves, BadRulesAreMadeSafe)
{
    tinyxml2::XMLDocument document;
    document.Parse("<endless budget='nan' growth='-3' kinds_per_wave='0'><kind id='1' cost='0'/><kind id='3' cost='-1'/>"
                   "<kind id='2' cost='5' boss='1'/></endless>");
    const EndlessRules rules = EndlessRules::Load(*document.RootElement());
    // The kinds with cost 0 and -1 are dropped, leaving only the boss, and rules with only a boss
    // report unusable.
    EXPECT_TRUE(rules.cast.size() == 1 && rules.cast[0].boss);
    EXPECT_FALSE(rules.usable());
    EXPECT_EQ(rules.growth, 1.0f);
    EXPECT_EQ(rules.kindsPerWave, 1);
    // Far beyond any run the budget stays finite.
    EXPECT_TRUE(std::isfinite(EndlessBudget(Rules(), 100000)));
}

// The play lambda repeats the run on a fresh level and returns only its world hash for the replay
// check.
TEST(EndlessWaves, ARunGoesOnUntilTheLivesAreGone)
{
    TDProtoList records = MakeRecords(kUnitRows);
    auto play = [&records](uint32_t seed) {
        TestLevel level(records);
        level.setSeed(seed);
        level.levelMode = TDLevel::kEndlessMode;
        level.loadLevelText(RoadLevel("", kRules), "endless");
        EXPECT_TRUE(level.waveManager.isEndless());
        EXPECT_TRUE(level.waveManager.waves.empty());
        level.runTicks(60 * 60 * 60);
        return level.worldHash();
    };
    TestLevel level(records);
    level.setSeed(3);
    level.levelMode = TDLevel::kEndlessMode;
    level.loadLevelText(RoadLevel("", kRules), "endless");
    level.runTicks(60 * 60 * 60);
    // No towers: the waves leak until the lives are gone; the run is never won.
    ASSERT_EQ(level.screenState, ScreenState::DefeatResult);
    // Wave 30 with seed 5 is the boss case below: 60 x 1.12^29 is about 1605, half of that is
    // 802.5, and dividing by the boss cost of 100 gives 8.02, so 8 bosses.
    const auto& manager = level.waveManager;
    EXPECT_GE(manager.wavesCompleted, 1);
    EXPECT_EQ(manager.displayedWave(), manager.wavesCompleted + 1);
    const LevelOutcome outcome = LevelOutcome::of(level);
    EXPECT_EQ(outcome.wavesSurvived, manager.wavesCompleted);
    EXPECT_NE(outcome.line().find(" waves " + std::to_string(manager.wavesCompleted) + " time "), std::string::npos)
        << outcome.line();
    EXPECT_EQ(outcome.line().rfind("lost ", 0), 0u);
    // The same seed plays the same run.
    EXPECT_EQ(play(3), level.worldHash());
}
