#include "CombatTestSupport.h"

#include "td/Sim/LevelCommand.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

using namespace combattest;

namespace
{
// Four units on the road (it runs from x = 0 to the goal at x = 1000), an air tower
// above them at (540, 150) with a reach of 100:
//   unit     x    distance to the tower   hp
//   A       460   94 (last on the road)    60
//   B       500   64                       30 (weakest)
//   C       560   54 (closest)             70
//   D       580   64 (first on the road)  100 (strongest)
struct TargetRow
{
    TargetMode mode;
    std::vector<float> hp;     // of A, B, C, D
    int current;               // index of the current target, -1 for none
    int expected;
    const char* why;
};

constexpr int A = 0, B = 1, C = 2, D = 3;
} // namespace

TEST(Targeting, EachModeChoosesByProgressHitPointsOrDistanceAndTiesKeepTheStandingOrder)
{
    const std::vector<TargetRow> rows = {
        {TargetMode::First, {60, 30, 70, 100}, -1, B, "the standing order: the weakest"},
        {TargetMode::Last, {60, 30, 70, 100}, -1, A, "farthest from the goal"},
        {TargetMode::Strongest, {60, 30, 70, 100}, -1, D, "most hit points"},
        {TargetMode::Weakest, {60, 30, 70, 100}, -1, B, "fewest hit points"},
        {TargetMode::Closest, {60, 30, 70, 100}, -1, C, "nearest the tower"},
        {TargetMode::Strongest, {60, 30, 100, 100}, -1, C, "tie on hit points: the nearer"},
        {TargetMode::Weakest, {30, 30, 70, 100}, -1, B, "tie on hit points: the nearer"},
        {TargetMode::Closest, {60, 30, 70, 100}, D, C, "a closer unit takes over from the target"},
        {TargetMode::Strongest, {60, 30, 70, 100}, C, D, "a stronger unit takes over from the target"},
        {TargetMode::Strongest, {60, 30, 100, 100}, D, D, "an equal keeps the current target"},
        {TargetMode::First, {60, 30, 70, 100}, D, D, "the standing order keeps its target"},
    };
    for (const TargetRow& row : rows)
    {
        Arena arena({1, 1, 1, 1}, Spot(540, 150));
        TDTower& tower = arena.build(150);
        const float xs[] = {460, 500, 560, 580};
        std::vector<TDUnit*> candidates;
        for (size_t i = 0; i < 4; ++i)
        {
            arena.onRoad(i, xs[i]).hp = row.hp[i];
            candidates.push_back(&arena.unit(i));
        }
        tower.unitsInRange(0.0f, candidates);
        ASSERT_EQ(candidates.size(), 4u);
        tower.targetMode = row.mode;
        TDUnit* current = row.current < 0 ? nullptr : &arena.unit(static_cast<size_t>(row.current));
        EXPECT_EQ(tower.chooseTarget(candidates, current, true), &arena.unit(static_cast<size_t>(row.expected)))
            << row.why;
    }
}

TEST(Targeting, FlyersSelectionAndTheWatchRingStillApply)
{
    Arena arena({1, 1, 2}, Spot(540, 150));
    TDTower& tower = arena.build(150);
    TDUnit& weak = arena.onRoad(0, 500);
    TDUnit& strong = arena.onRoad(1, 580);
    TDUnit& flyer = arena.onRoad(2, 560);
    weak.hp = 30;
    flyer.hp = 100;
    strong.hp = 100;
    std::vector<TDUnit*> candidates = {&weak, &strong, &flyer};
    // A tie between a flyer and a ground unit: the flyer, as in the standing order.
    tower.targetMode = TargetMode::Strongest;
    EXPECT_EQ(tower.chooseTarget(candidates, nullptr, true), &flyer);
    // The mode decides before the preference for flyers.
    flyer.hp = 50;
    EXPECT_EQ(tower.chooseTarget(candidates, nullptr, true), &strong);
    // The player's selection beats the mode.
    arena.level.selectedUnit = &weak;
    EXPECT_EQ(tower.chooseTarget(candidates, nullptr, true), &weak);
    arena.level.selectedUnit = nullptr;

    // In the watch ring the tower turns towards the unit its mode names (here not the
    // nearest), but does not shoot.
    Arena ring({1, 1}, Spot(540, 260));
    TDTower& ground = ring.build(100);
    ground.targetMode = TargetMode::Last;
    ring.onRoad(0, 520);
    ring.onRoad(1, 440);
    ring.run(100);
    EXPECT_EQ(ground.target, &ring.unit(1));
    EXPECT_TRUE(ring.level.bullets.empty());
}

TEST(Targeting, TheModeIsACommandKeptThroughUpgradesAndRefusedForSupportTowers)
{
    const std::string towers = std::string(kCombatTowers) +
                               "<unit type='1' id='190' cost='50' strength='-1' cooldown='2' r='200' fps='10'"
                               " goldIncome='7'/>";
    TDProtoList records = MakeCombatRecords(kCombatUnits, towers, kCombatAmmo);
    CombatEvents events;
    TestLevel level(records, &events);
    level.loadLevelText(ArenaLevel({1}, Spot(500, 300) + Spot(600, 300) + Spot(700, 300)), "modes");
    level.runTicks(1);
    level.stats.gold = 10000;
    namespace lc = level_cmd;
    ASSERT_TRUE(level.apply(lc::Build{0, 100}));
    ASSERT_TRUE(level.apply(lc::Build{1, 190}));
    TDTower& tower = *level.spots[0]->tower;
    EXPECT_EQ(tower.targetMode, TargetMode::First);

    EXPECT_TRUE(level.apply(lc::SetTargetMode{0, TargetMode::Strongest}));
    EXPECT_EQ(tower.targetMode, TargetMode::Strongest);
    EXPECT_FALSE(level.apply(lc::SetTargetMode{0, TargetMode::Strongest})) << "no change, nothing logged";
    ASSERT_TRUE(level.apply(lc::Upgrade{0, 1}));
    EXPECT_EQ(tower.towerLevel, 1);
    EXPECT_EQ(tower.targetMode, TargetMode::Strongest);

    EXPECT_FALSE(level.apply(lc::SetTargetMode{1, TargetMode::Last})) << "support tower";
    EXPECT_EQ(level.spots[1]->tower->targetMode, TargetMode::First);
    EXPECT_FALSE(level.apply(lc::SetTargetMode{2, TargetMode::Last})) << "empty spot";
    EXPECT_FALSE(level.apply(lc::SetTargetMode{7, TargetMode::Last})) << "no such spot";
    EXPECT_FALSE(level.apply(lc::SetTargetMode{0, static_cast<TargetMode>(5)})) << "no such mode";
    EXPECT_EQ(tower.targetMode, TargetMode::Strongest);
    const auto& logged = level.commandLog().back().command;
    ASSERT_TRUE(std::holds_alternative<lc::Upgrade>(logged));
}
