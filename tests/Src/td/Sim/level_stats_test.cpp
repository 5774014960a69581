/*
 * Checks the level's money and kill counters and the score built from them. LevelStats is driven
 * by registerKill, addGold, spendGold and spendGems, while update advances time: it closes combo
 * windows and moves the displayed gold toward the real gold. LevelScore::Make reads those counters
 * together with the lives left, their maximum and whether the level was won.
 */
#include "td/Sim/LevelScore.h"
#include "td/Sim/LevelStats.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LevelStats, QuickKillsPayAComboBonusOnceTheWindowCloses)
{
    LevelStats stats;
    stats.update(3.0f); // an idle chain ends without a bonus
    stats.registerKill(10, 1, 2);
    stats.update(0.4f);
    stats.registerKill(10, 3, 4);
    stats.update(0.4f);
    stats.registerKill(10, 5, 6);
    EXPECT_EQ(stats.gold, 30);
    // The three kills came 0.4 s apart. 0.9 s after the last one the window is still open; by 1.1
    // s it has closed.
    stats.update(0.9f);
    EXPECT_EQ(stats.comboBonusTotal, 0);
    stats.update(0.2f);
    EXPECT_EQ(stats.comboBonusTotal, 4); // trunc(3 x 1.3 + 0.5)
    // The bonus goes into gold, 30 + 4 = 34, but not into killGold.
    EXPECT_EQ(stats.gold, 34);
    EXPECT_EQ(stats.killGold, 30);
    EXPECT_EQ(stats.comboCount, 0);

    stats.registerKill(7, 0, 0);
    stats.update(1.5f);
    EXPECT_EQ(stats.comboBonusTotal, 4); // a single kill gives nothing
}

TEST(LevelStats, CountsTheEnemiesSlainApartFromTheGoldTheyPay)
{
    LevelStats stats;
    stats.registerKill(6, 0, 0);
    stats.registerKill(0, 0, 0); // a kill that pays nothing is still an enemy slain
    stats.registerKill(9, 0, 0);
    EXPECT_EQ(stats.unitsSlain, 3);
    EXPECT_EQ(stats.killGold, 15);
    const LevelScore score = LevelScore::Make(stats, 10.0f, 20.0f, 1, true);
    EXPECT_EQ(score.slain, 3);
    EXPECT_EQ(score.kills, 15);
    stats.reset();
    EXPECT_EQ(stats.unitsSlain, 0);
}

TEST(LevelStats, DisplayedGoldRollsByFourThenOne)
{
    LevelStats stats;
    stats.addGold(6);
    stats.update(0.0f);
    // Going from 0 toward 6, the display moves 4 in one update, then 1 per update once it is
    // within 4.
    EXPECT_EQ(stats.displayedGold, 4);
    stats.update(0.0f);
    EXPECT_EQ(stats.displayedGold, 5);
    stats.update(0.0f);
    EXPECT_EQ(stats.displayedGold, 6);
    stats.spendGold(5);
    stats.update(0.0f);
    // Gold is now 1, and the display falls by 4, from 6 to 2.
    EXPECT_EQ(stats.displayedGold, 2);
    EXPECT_EQ(stats.spentGold, 5);
}

TEST(LevelStats, MoneySaturatesAndGemsAreNeverOverdrawn)
{
    LevelStats stats;
    stats.gold = std::numeric_limits<int>::max() - 1;
    stats.addGold(100);
    EXPECT_EQ(stats.gold, std::numeric_limits<int>::max());
    stats.gemsCount = 3;
    // An overdraw or a negative amount is refused and leaves the count as it was, as the exact
    // spend of 3 that follows shows.
    EXPECT_FALSE(stats.spendGems(4));
    EXPECT_FALSE(stats.spendGems(-1));
    EXPECT_TRUE(stats.spendGems(3));
    EXPECT_EQ(stats.gemsCount, 0);
    stats.gemsCount = 5;
    stats.reset();
    // reset clears the gold but keeps the gems.
    EXPECT_EQ(stats.gemsCount, 5);
    EXPECT_EQ(stats.gold, 0);
}

TEST(LevelScore, StarsFollowTheShareOfLivesLeft)
{
    // 12 of 25 lives (48%) gives 1 star and 13 (52%) gives 2. The bonus is 100 per life left even
    // on a defeat, while a defeat earns no stars.
    struct Case
    {
        float lives, maxLives;
        bool victory;
        int stars, healthBonus;
    } cases[] = {
        {25, 25, true, 3, 2500}, {12, 25, true, 1, 1200}, {13, 25, true, 2, 1300},
        {1, 1, true, 3, 100},    {0, 25, false, 0, 0},    {20, 25, false, 0, 2000},
    };
    for (const Case& c : cases)
    {
        LevelStats stats;
        stats.killGold = 40;
        stats.comboBonusTotal = 3;
        const LevelScore score = LevelScore::Make(stats, c.lives, c.maxLives, 1, c.victory);
        EXPECT_EQ(score.stars, c.stars) << c.lives;
        EXPECT_EQ(score.healthBonus, c.healthBonus) << c.lives;
        // The total is kill gold plus the health bonus; the combo bonus is reported but not added.
        EXPECT_EQ(score.total(), 40 + c.healthBonus);
        EXPECT_EQ(score.combo, 3);
    }
}
