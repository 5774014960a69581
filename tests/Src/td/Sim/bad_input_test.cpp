// Sheets are outside input: records that name missing records, periods and speeds
// of zero, requirement chains that loop. The level logs and carries on.
#include "CombatTestSupport.h"

#include "td/Data/TDProto.h"
#include "td/Sim/TDSpot.h"

#include <gtest/gtest.h>

using namespace combattest;

TEST(BadInput, BrokenTowerRecordsNeitherCrashNorSpin)
{
    const std::string towers =
        // Ammunition that does not exist, fps 0, cooldown 0, projectile speed 0.
        "<unit type='1' id='300' cost='10' strength='10' cooldown='0' r='400' speed='0' rotating='1' fps='0'"
        " ammoid='9999' splash='1'/>"
        // A gold tower with no period.
        "<unit type='1' id='310' cost='10' strength='-1' cooldown='0' r='100' goldIncome='3'/>"
        // Levels whose requirements loop: 2 needs 3, 3 needs 2.
        "<unit type='1' id='320' cost='10' strength='10' cooldown='1' r='200' speed='100' rotating='1' fps='10'"
        " ammoid='2000'>"
        "<unit type='1' id='322' parent='320' level='2' levelid='2' require='3' cost='30'/>"
        "<unit type='1' id='323' parent='320' level='3' levelid='3' require='2' cost='40'/>"
        "<unit type='1' id='324' parent='320' level='4' levelid='4' require='0' cost='50'/>"
        "<unit type='1' id='325' parent='320' level='5' levelid='5' require='4' cost='60'/>"
        "</unit>";
    TDProtoList records = MakeCombatRecords(kCombatUnits, towers, kCombatAmmo);
    CombatEvents events;
    TestLevel level(records, &events);
    level.loadLevelText(ArenaLevel({1, 1}, Spot(50, 150) + Spot(600, 150) + Spot(700, 150)), "bad");
    level.stats.gold = 1000;
    TDTower* shooter = level.build(*level.towerRecord(300), *level.spots[0]);
    TDTower* gold = level.build(*level.towerRecord(310), *level.spots[1]);
    TDTower* chained = level.build(*level.towerRecord(320), *level.spots[2]);
    ASSERT_TRUE(shooter && gold && chained);
    // (Nothing was near at first: the shooter looks around and rests 3 seconds.)
    for (int i = 0; i < 450; ++i)
        level.update(0.01f);
    // The shots hit at once; the gold tower works once a second, not every frame.
    EXPECT_LT(level.waveManager.units[0]->hp, 100.0f);
    EXPECT_EQ(events.count("sound tower310shot"), 4);
    // Requirement prices: a chain that ends, and one that loops (priced until it loops).
    const TDProto& five = chained->record->children[3];
    EXPECT_FLOAT_EQ(level.levelPrice(*chained, five), 60.0f + 50.0f);
    const TDProto& two = chained->record->children[0];
    EXPECT_GT(level.levelPrice(*chained, two), 0.0f);
    // A spell list entry without a record is refused.
    level.setSpells({TDSpellEntry{"", "", 4242, 1}});
    EXPECT_FALSE(level.castSpell(0, 100, 100));
}

TEST(BadInput, NegativePricesNeverPayThePlayer)
{
    const std::string towers = "<unit type='1' id='400' cost='-500' strength='1' cooldown='1' r='100' speed='-1'"
                               " fps='10' ammoid='2000'/>";
    TDProtoList records = MakeCombatRecords(kCombatUnits, towers, kCombatAmmo);
    TestLevel level(records);
    level.loadLevelText(ArenaLevel({1}, Spot(500, 150)), "neg");
    level.stats.gold = 100;
    TDTower* tower = level.build(*level.towerRecord(400), *level.spots[0]);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(level.stats.gold, 100);
    level.sell(*tower);
    EXPECT_EQ(level.stats.gold, 100);
}
