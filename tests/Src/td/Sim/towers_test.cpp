/*
 * Checks how towers in the combat simulation pick, turn to, shoot, hold and pay, using the Arena
 * helper to lay out spots and units on a road at y = 100. Each test builds a tower, places units
 * or lets them walk, steps the level, then reads tower fields, level stats and the recorded event
 * strings such as "sound tower100shot". A step of Arena::run turns a tower 3.6 degrees at a full
 * circle a second, so one step is 0.01 s, and the step counts below rest on that.
 */
#include "CombatTestSupport.h"

#include "td/Data/TDProto.h"
#include "td/Sim/HitModifiers.h"
#include "td/Sim/SpellModifiers.h"
#include "td/Sim/TDSpot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace combattest;

TEST(Towers, RangeUsesHalfTheDiameterAndTheSpotMultiplier)
{
    // A multiplier of 0 stands for "no param at all", so the first pass covers a spot without
    // radius_mult, and 1.0 must give the same 100 pixels as no param.
    for (float mult : {0.0f, 1.0f, 1.25f})
    {
        const std::string param =
            mult == 0.0f ? std::string() : "<param name='radius_mult' value='" + std::to_string(mult) + "'/>";
        Arena arena({1, 1}, Spot(500, 300, param));
        TDTower& tower = arena.build(100);
        const float reach = mult == 1.25f ? 125.0f : 100.0f;
        EXPECT_FLOAT_EQ(tower.range(), reach);
        // Unit 0 sits half a pixel inside the reach and unit 1 exactly on it, so the first query
        // shows the range test is strict.
        arena.place(0, 500, 300 - reach + 0.5f);
        arena.place(1, 500, 300 - reach); // exactly at the edge: outside
        std::vector<TDUnit*> inRange;
        tower.unitsInRange(0.0f, inRange);
        ASSERT_EQ(inRange.size(), 1u) << mult;
        EXPECT_EQ(inRange[0], &arena.unit(0));
        // The vector is reused, and a size of 2 rather than 3 shows that unitsInRange refills it
        // instead of appending; the extra 1 pixel of margin pulls in the edge unit.
        tower.unitsInRange(1.0f, inRange);
        EXPECT_EQ(inRange.size(), 2u);
    }
}

TEST(Towers, TargetChoiceKeepsTheTargetPrefersFlyersThenWeakestThenNearest)
{
    // Type 2 is the flyer; the three ground units differ only in hit points and in how far along x
    // they stand from the tower.
    Arena arena({1, 1, 1, 2});
    TDTower& tower = arena.build(150);
    TDUnit& farWeak = arena.place(0, 560, 300);
    TDUnit& nearWeak = arena.place(1, 540, 300);
    TDUnit& strong = arena.place(2, 510, 300);
    TDUnit& flyer = arena.place(3, 580, 300);
    // The two weak units tie on health, so distance must decide between them, while the strong one
    // is nearest.
    farWeak.hp = nearWeak.hp = 50;
    std::vector<TDUnit*> ground = {&farWeak, &nearWeak, &strong};
    // Weakest first, the nearer of equals.
    EXPECT_EQ(tower.chooseTarget(ground, nullptr, true), &nearWeak);
    // Without priority: simply the nearest.
    EXPECT_EQ(tower.chooseTarget(ground, nullptr, false), &strong);
    // The current target stays while it is a candidate.
    EXPECT_EQ(tower.chooseTarget(ground, &farWeak, true), &farWeak);
    // A flyer beats weaker ground units.
    std::vector<TDUnit*> all = {&farWeak, &nearWeak, &strong, &flyer};
    // The flyer is the farthest and the healthiest, so only the flyer preference can choose it.
    EXPECT_EQ(tower.chooseTarget(all, nullptr, true), &flyer);
    // The player's selection wins over everything but the current target.
    arena.level.selectedUnit = &strong;
    // The selection beats the flyer here; the check on keeping the current target was made above.
    EXPECT_EQ(tower.chooseTarget(all, nullptr, true), &strong);
    // Equal distance: the first in unit order.
    farWeak.hp = nearWeak.hp = 100;
    // farWeak moves onto nearWeak's spot and both go back to 100 hp, so health and distance tie
    // and only the order of the candidate list can decide.
    arena.place(0, 540, 300);
    arena.level.selectedUnit = nullptr;
    ground = {&farWeak, &nearWeak};
    EXPECT_EQ(tower.chooseTarget(ground, nullptr, true), &farWeak);
}

TEST(Towers, GroundTowersIgnoreFlyersAndHiddenUnits)
{
    // Unit 0 is a flyer and unit 1 is made invisible, so a ground tower has nothing it may see
    // even though both are well inside 100 pixels.
    Arena arena({2, 1});
    TDTower& tower = arena.build(100);
    arena.place(0, 520, 300);
    arena.place(1, 520, 320).invisibleTimer = 1.0f;
    std::vector<TDUnit*> inRange;
    tower.unitsInRange(0.0f, inRange);
    EXPECT_TRUE(inRange.empty());
}

TEST(Towers, AnApproachingUnitIsWatchedButNotShot)
{
    // The tower stands 150 pixels from the road: in the watch ring, out of range.
    Arena arena({1}, Spot(300, 250));
    TDTower& tower = arena.build(100);
    // At x = 300 the unit walks straight above the tower, which stands at y = 250, 150 pixels
    // below the road.
    arena.onRoad(0, 300);
    arena.run(200);
    EXPECT_EQ(tower.state, TDTower::Aiming);
    EXPECT_EQ(tower.target, &arena.unit(0));
    // Turned to face the unit straight above it.
    EXPECT_EQ(std::lround(tower.angle / 11.25f) % 32, 0);
    EXPECT_TRUE(arena.level.bullets.empty());
    EXPECT_FALSE(arena.events.has("sound tower100shot"));
}

TEST(Towers, TurningTakesTimeAtFullCircleASecond)
{
    Arena arena({1}, Spot(500, 50));
    TDTower& tower = arena.build(100);
    arena.onRoad(0, 500); // straight below: 180 degrees
    tower.angle = 0.0f;
    arena.run(1);
    // One step from 0 degrees toward 180 turns 3.6 degrees.
    EXPECT_NEAR(tower.angle, 3.6f, 0.01f);
    arena.run(45);
    // After 46 steps the tower has turned 46 x 3.6 = 165.6 degrees and is still short of its
    // target, so it keeps Aiming.
    EXPECT_NEAR(tower.angle, 165.6f, 0.01f);
    EXPECT_EQ(tower.state, TDTower::Aiming);
    arena.run(10);
    // Ten more steps would reach 201.6 degrees, so the turn must stop at the target angle, and
    // only then does the tower switch to Firing.
    EXPECT_NEAR(tower.angle, tower.targetAngle, 0.01f);
    EXPECT_NEAR(tower.targetAngle, 180.0f, 1.0f);
    EXPECT_EQ(tower.state, TDTower::Firing);
    EXPECT_TRUE(arena.level.bullets.empty()); // the shot leaves after 4 frames of animation
    arena.run(45);
    // Within the next 0.45 s the four animation frames play and exactly one shot leaves.
    EXPECT_EQ(arena.events.count("sound tower100shot"), 1);
}

TEST(Towers, BlockedTowersStopUntilTheBlockerIsHeld)
{
    // Unit type 5 blocks the tower; unit 0 at x = 520 is the blocker and unit 1 at 480 is a plain
    // target.
    Arena arena({5, 1}, Spot(500, 130));
    TDTower& tower = arena.build(120);
    arena.onRoad(0, 520);
    arena.onRoad(1, 480);
    arena.run(100);
    EXPECT_TRUE(tower.blocked);
    EXPECT_FALSE(arena.events.has("sound tower120shot"));
    // Held ground under the blocker (map modifiers act before the towers) switches
    // the tower on again.
    arena.level.mapModifiers.push_back(std::make_unique<MapImpassableArea>(30.0f, 520.0f, 100.0f, 20.0f, nullptr));
    arena.run(100);
    EXPECT_FALSE(tower.blocked);
    EXPECT_TRUE(arena.events.has("sound tower120shot"));
}

TEST(Towers, DebuffedTowersReloadHalfAgainAsLong)
{
    for (bool debuff : {false, true})
    {
        // With a debuff, unit 0 is type 6 and stands beside the tower at x = 420, while unit 1
        // walks under it at x = 500.
        Arena arena({debuff ? 6 : 1, 1}, Spot(500, 130));
        TDTower& tower = arena.build(120);
        arena.onRoad(0, 420);
        arena.onRoad(1, 500);
        RunUntil(arena.level, [&] { return arena.events.has("sound tower120shot"); }, 5.0f);
        EXPECT_EQ(tower.debuffed, debuff);
        EXPECT_FALSE(tower.blocked);
        // The debuff multiplies the 1 s reload by 1.5.
        EXPECT_FLOAT_EQ(tower.reloadTimer, debuff ? 1.5f : 1.0f);
        // The next shot comes after the reload and the 0.4 s shot animation.
        arena.events.clear();
        // 135 steps are 1.35 s, just short of 1.0 + 0.4; 185 steps are 1.85 s, just short of 1.5 +
        // 0.4. The ten steps that follow pass each threshold.
        arena.run(debuff ? 185 : 135);
        EXPECT_EQ(arena.events.count("sound tower120shot"), 0);
        arena.run(10);
        EXPECT_EQ(arena.events.count("sound tower120shot"), 1);
    }
}

TEST(Towers, SellingRefundsHalfOfTheLevelAndBasePrices)
{
    Arena arena({1});
    arena.level.stats.gold = 500;
    TDTower& tower = arena.build(100);
    // Building tower 100 takes its 100 gold price.
    EXPECT_EQ(arena.level.stats.gold, 400);
    EXPECT_TRUE(arena.level.upgradeToLevel(tower, 1, 120.0f));
    // The upgrade charges the 120 passed in: 400 - 120 = 280.
    EXPECT_EQ(arena.level.stats.gold, 280);
    EXPECT_EQ(tower.currentRecord().id, 101);
    EXPECT_TRUE(arena.events.has("popup5 towerUpgradeInfoRange"));
    EXPECT_TRUE(arena.events.has("popup5 towerUpgradeInfoDamage"));
    EXPECT_TRUE(arena.events.has("popup5 towerUpgradeInfoRof"));
    EXPECT_FALSE(arena.events.has("popup5 towerUpgradeInfoIncome"));
    // The tower has no level 5, so the call fails and charges nothing.
    EXPECT_FALSE(arena.level.upgradeToLevel(tower, 5, 1.0f)); // no such level
    arena.level.sell(tower);
    // The refund is half of base plus upgrade: (100 + 120) / 2 = 110.
    EXPECT_EQ(arena.level.stats.gold, 280 + 110);
    EXPECT_TRUE(arena.level.towers.empty());
    EXPECT_EQ(arena.level.spots[0]->tower, nullptr);
}

TEST(Towers, ShortGoldOffersGemsAndTheAnswerBuys)
{
    struct Case
    {
        int gems;
        bool ok;
        bool offered;
    } cases[] = {{5, true, true}, {5, false, true}, {3, true, false}};
    for (const Case& c : cases)
    {
        Arena arena({1});
        arena.level.stats.gold = 100;
        arena.level.stats.gemsCount = c.gems;
        // Tower 140 costs more than the 100 gold on hand, so build returns null at once, whatever
        // the answer to the dialog turns out to be.
        EXPECT_EQ(arena.level.build(*arena.level.towerRecord(140), *arena.level.spots[0]), nullptr);
        EXPECT_EQ(arena.level.screenState == ScreenState::ConvertGemsDialog, c.offered);
        if (!c.offered)
        {
            EXPECT_EQ(arena.level.stats.gold, 100);
            continue;
        }
        // The offer asks for 4 gems, which is why 3 gems open no dialog.
        EXPECT_TRUE(arena.events.has("convert 4"));
        // The dialog pauses the game, and either answer resumes it at speed 1.
        EXPECT_EQ(arena.level.gameSpeed, 0.0f);
        arena.level.answerGemConversion(c.ok);
        EXPECT_EQ(arena.level.screenState, ScreenState::Playing);
        EXPECT_EQ(arena.level.gameSpeed, 1.0f);
        EXPECT_EQ(arena.level.stats.gemsCount, c.ok ? 1 : 5);
        EXPECT_EQ(arena.level.stats.gold, c.ok ? 140 : 100);
        EXPECT_EQ(arena.level.towers.size(), c.ok ? 1u : 0u);
    }
}

TEST(Towers, TeleportSendsTheUnitBackAndItCanBeCapturedAgain)
{
    // The portal tower (130) captures unit type 10 as it walks past the spot at x = 250.
    Arena arena({10}, Spot(250, 130));
    TDTower& tower = arena.build(130);
    TDUnit& unit = arena.unit(0);
    RunUntil(arena.level, [&] { return unit.state == TDUnit::Captured; }, 5.0f);
    ASSERT_EQ(unit.state, TDUnit::Captured);
    EXPECT_EQ(tower.state, TDTower::Beaming);
    EXPECT_EQ(arena.events.count("beam"), 1);
    const float heldAt = unit.x;
    // 290 steps are 2.9 s, still inside the 3-second hold, so the unit has not moved.
    arena.run(290);
    EXPECT_NEAR(unit.x, heldAt, 0.01f); // held for its 3 seconds
    EXPECT_FALSE(arena.events.has("sound teleportEnemy"));
    RunUntil(arena.level, [&] { return arena.events.has("sound teleportEnemy"); }, 1.0f);
    EXPECT_TRUE(arena.events.has("effect blow_bub"));
    // The teleport sends the unit back to the start of its route and frees the tower.
    EXPECT_EQ(unit.routeIndex, 0);
    EXPECT_EQ(unit.state, TDUnit::Walking);
    EXPECT_NE(tower.state, TDTower::Beaming);
    RunUntil(arena.level, [&] { return arena.events.count("beam") == 2; }, 3.0f);
    EXPECT_EQ(unit.state, TDUnit::Captured);
    // The unit is captured again at a smaller x, back on the road it has already walked.
    EXPECT_LT(unit.x, heldAt);
}

TEST(Towers, APortalCapturesNoImmuneUnitButStillShootsAndReloads)
{
    // Unit 4 feels only heavy shells: the portal's beam (ammunition 2000) cannot hold
    // it. Two portals aim at it; neither may keep it as a captive or wait in Beaming.
    Arena arena({4}, Spot(250, 130) + Spot(250, 70));
    TDTower& first = arena.build(130, 0);
    TDTower& second = arena.build(130, 1);
    TDUnit& unit = arena.onRoad(0, 250);
    // Two shot sounds mean each portal fired once.
    RunUntil(arena.level, [&] { return arena.events.count("sound tower130shot") == 2; }, 2.0f);
    ASSERT_EQ(arena.events.count("sound tower130shot"), 2);
    EXPECT_EQ(unit.state, TDUnit::Walking);
    EXPECT_TRUE(unit.modifiers.empty());
    EXPECT_TRUE(arena.events.has("popup2 immune"));
    EXPECT_FALSE(arena.events.has("beam"));
    for (const TDTower* tower : {&first, &second})
    {
        EXPECT_NE(tower->state, TDTower::Beaming);
        EXPECT_EQ(tower->captive, nullptr);
        EXPECT_GT(tower->reloadTimer, 0.0f);
    }
    // After the reload (1 s) both shoot again.
    arena.run(150);
    EXPECT_EQ(arena.events.count("sound tower130shot"), 4);
    EXPECT_EQ(unit.state, TDUnit::Walking);
}

TEST(Towers, GoldTowersPayTheirIncomeTimesTheSpotMultiplier)
{
    // Record 190 is a gold tower costing 50, paying 7 every 2 seconds.
    const std::string towers = std::string(kCombatTowers) +
                               "<unit type='1' id='190' cost='50' strength='-1' cooldown='2' r='200' fps='10'"
                               " goldIncome='7'/>";
    TDProtoList records = MakeCombatRecords(kCombatUnits, towers, kCombatAmmo);
    CombatEvents events;
    TestLevel level(records, &events);
    level.loadLevelText(ArenaLevel({1}, Spot(500, 300, "<param name='income_mult' value='1.5'/>") + Spot(600, 300)),
                        "gold");
    level.stats.gold = 100;
    level.build(*level.towerRecord(190), *level.spots[0]);
    level.build(*level.towerRecord(190), *level.spots[1]);
    // 205 steps of 0.01 s are 2.05 s, long enough for one 2-second cooldown but not for two.
    for (int i = 0; i < 205; ++i)
        level.update(0.01f);
    // One payment of trunc(7 x 1.5) = 10; the spot without "income_mult" pays 0.
    EXPECT_EQ(level.stats.gold, 0 + 10);
    EXPECT_TRUE(events.has("popup 10"));
}
