/*
 * Checks combat in small arenas: what a shot does when it hits, splashes or loses its target; how
 * modifiers such as poison, healing, regeneration and burning areas act on units; and spells, gems
 * and the end of a level. Arena builds a level with units and tower spots. The tests place units
 * and build towers, then either call a TDBullet's onHit directly or run the level. They then read
 * unit health, the level's bullets, its map modifiers and the CombatEvents it reports.
 */
#include "CombatTestSupport.h"

#include "td/Data/TDProto.h"
#include "td/Sim/HitModifiers.h"
#include "td/Sim/TDCrystallSpecial.h"
#include "td/Sim/TDSpell.h"
#include "td/Sim/UnitAbilityModifiers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace combattest;

namespace
{
// Counts the map modifiers whose dynamic type is T or derives from it, using dynamic_cast on each
// one.
template <class T>
int CountMapModifiers(const TDLevel& level)
{
    int n = 0;
    for (const auto& modifier : level.mapModifiers)
        n += dynamic_cast<const T*>(modifier.get()) != nullptr;
    return n;
}
} // namespace

TEST(Projectiles, SplashFallsOffToNothingAtTheEdge)
{
    Arena arena({1, 1, 1, 1});
    TDTower& tower = arena.build(110);
    TDUnit& target = arena.place(0, 500, 100);
    // Tower 110's splash takes 40 at the shot point and falls off linearly: a unit 30 away is left
    // with 80, and one 60 away with 100.
    const float distances[] = {0.0f, 30.0f, 60.0f};
    const float expected[] = {60.0f, 80.0f, 100.0f};
    TDBullet shot(arena.level, tower, target);
    shot.x = 500.0f;
    shot.y = 100.0f;
    for (int i = 0; i < 3; ++i)
    {
        TDUnit& unit = arena.place(i + 1, 500.0f + distances[i], 100.0f);
        // false marks a splash hit rather than a direct one.
        shot.onHit(unit, false);
        EXPECT_FLOAT_EQ(unit.hp, expected[i]) << distances[i];
    }
    // Splash hits leave no splash marks of their own.
    EXPECT_EQ(CountMapModifiers<AreaDamageModifier>(arena.level), 0);
}

TEST(Projectiles, ADirectSplashHitHurtsTheNeighboursOnceWithoutCascading)
{
    Arena arena({1, 1, 1});
    TDTower& tower = arena.build(110);
    TDUnit& target = arena.place(0, 500, 100);
    TDUnit& near = arena.place(1, 520, 100);  // within r / 2 = 30
    TDUnit& far = arena.place(2, 540, 100);   // beyond it
    TDBullet shot(arena.level, tower, target);
    shot.x = 500.0f;
    shot.y = 100.0f;
    // A direct hit takes the full 40. The neighbour 20 away takes 40 × (60 − 20) / 60, about 26.7,
    // and the unit 40 away lies beyond half the radius and is spared.
    shot.onHit(target, true);
    EXPECT_FLOAT_EQ(target.hp, 60.0f);
    EXPECT_NEAR(near.hp, 100.0f - 40.0f * (60.0f - 20.0f) / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(far.hp, 100.0f);
    // Only the direct hit leaves an area mark.
    EXPECT_EQ(CountMapModifiers<AreaDamageModifier>(arena.level), 1);
}

TEST(Projectiles, StraightShotsHitWhateverStandsAtTheAimPoint)
{
    Arena arena({1, 1}, Spot(500, 250));
    arena.build(110);
    arena.onRoad(0, 500);
    arena.onRoad(1, 700); // out of range: never targeted, never hit
    RunUntil(arena.level, [&] { return !arena.level.bullets.empty(); }, 5.0f);
    ASSERT_EQ(arena.level.bullets.size(), 1u);
    // The target steps aside; another unit takes its place.
    arena.onRoad(0, 560);
    arena.onRoad(1, 505);
    RunUntil(arena.level, [&] { return arena.level.bullets.empty(); }, 2.0f);
    EXPECT_FLOAT_EQ(arena.unit(0).hp, 100.0f);
    // Unit 1 has lost more than 30.
    EXPECT_LT(arena.unit(1).hp, 70.0f);
    EXPECT_TRUE(arena.events.has("effect boom"));
    EXPECT_TRUE(arena.events.has("sound ammo2100hit"));
}

TEST(Projectiles, AHomingShotThatLosesItsTargetBursts)
{
    Arena arena({1, 1, 1});
    TDTower& tower = arena.build(100);
    TDUnit& target = arena.place(0, 500, 200);
    TDUnit& close = arena.place(1, 515, 260);
    TDUnit& away = arena.place(2, 525, 260);
    TDBullet shot(arena.level, tower, target);
    shot.x = 500.0f;
    shot.y = 260.0f;
    // forget drops the target, and the next update bursts the shot at its own point, (500, 260).
    shot.forget(target);
    shot.update(0.01f);
    EXPECT_FALSE(shot.alive);
    EXPECT_FLOAT_EQ(close.hp, 90.0f); // within r / 2 = 20: the record's strength
    EXPECT_FLOAT_EQ(away.hp, 100.0f);
    // The old target is 60 away and untouched, and away, 25 off, lies beyond the half radius.
    EXPECT_FLOAT_EQ(target.hp, 100.0f);
    EXPECT_EQ(CountMapModifiers<BlastModifier>(arena.level), 1);
}

TEST(Projectiles, AHomingShotWhoseTargetDiesInFlightBurstsWhereItIs)
{
    Arena arena({1, 1}, Spot(500, 180));
    arena.build(100);
    TDUnit& target = arena.onRoad(0, 500);
    TDUnit& bystander = arena.onRoad(1, 512);
    // Waits until the shot is within 15 of its target, before it has hit.
    RunUntil(arena.level, [&] {
        return !arena.level.bullets.empty() &&
               std::hypot(arena.level.bullets[0]->x - target.x, arena.level.bullets[0]->y - target.y) < 15.0f;
    }, 5.0f);
    ASSERT_EQ(arena.level.bullets.size(), 1u);
    ASSERT_EQ(arena.level.bullets[0]->target, &target);
    // Something else kills the target a step before the shot would arrive; the
    // bystander stands within r / 2 of the shot.
    target.takeDamage(1000.0f);
    arena.run(1);
    EXPECT_EQ(target.state, TDUnit::Dying);
    EXPECT_TRUE(arena.level.bullets.empty());
    EXPECT_FLOAT_EQ(bystander.hp, 90.0f); // the record's strength, no falloff
}

TEST(Projectiles, TurningTowersShootFromTheMuzzleAndTurnTheLaunchEffect)
{
    const std::string towers = std::string(kCombatTowers) +
                               "<unit type='1' id='210' cost='100' strength='10' cooldown='1' r='600' speed='300'"
                               " aimed='1' rotating='1' fps='10' ammoid='2200'/>"
                               "<unit type='1' id='220' cost='100' strength='10' cooldown='1' r='600' speed='300'"
                               " aimed='1' fps='10' ammoid='2200'/>";
    const std::string ammo = std::string(kCombatAmmo) + "<unit id='2200' r='40' onFire='smoke'/>";
    // Every turret frame's muzzle lies at (12, -30) from the tower.
    SpriteFrames frames = kTestFrames;
    frames.muzzleCount = SpriteFrames::kMaxMuzzles;
    frames.muzzles.fill({12.0f, -30.0f});
    // Tower 210 has rotating='1' and tower 220 does not; otherwise their records are alike.
    for (bool rotating : {true, false})
    {
        Arena arena({1}, Spot(500, 300), MakeCombatRecords(kCombatUnits, towers, ammo, frames));
        TDUnit& target = arena.onRoad(0, 430);
        arena.build(rotating ? 210 : 220);
        RunUntil(arena.level, [&] { return !arena.level.bullets.empty(); }, 5.0f);
        ASSERT_EQ(arena.level.bullets.size(), 1u) << rotating;
        // A turning tower's shot leaves from the muzzle; another tower's from its centre.
        const float startX = rotating ? 512.0f : 500.0f, startY = rotating ? 270.0f : 300.0f;
        const CombatEvents::Effect* smoke = arena.events.findEffect("smoke");
        ASSERT_NE(smoke, nullptr) << rotating;
        EXPECT_FLOAT_EQ(smoke->x, startX) << rotating;
        EXPECT_FLOAT_EQ(smoke->y, startY) << rotating;
        const TDBullet& shot = *arena.level.bullets[0];
        EXPECT_LE(std::hypot(shot.x - startX, shot.y - startY), 3.01f) << rotating; // one step of flight
        // The muzzle's smoke goes the way of the shot (0 degrees along +x, 90 down).
        EXPECT_EQ(smoke->turned, rotating);
        if (rotating)
        {
            // The angle from the muzzle to where the target is drawn, in degrees.
            EXPECT_NEAR(smoke->degrees, std::atan2(target.drawY - startY, target.drawX - startX) * 180.0f / 3.14159265f,
                        0.01f);
        }
    }
}

TEST(Projectiles, HomingShotsHitTheirTarget)
{
    Arena arena({1}, Spot(500, 180));
    arena.build(100);
    arena.onRoad(0, 500);
    RunUntil(arena.level, [&] { return arena.unit(0).hp < 100.0f; }, 5.0f);
    // One shot of tower 100 takes 10.
    EXPECT_FLOAT_EQ(arena.unit(0).hp, 90.0f);
    EXPECT_TRUE(arena.level.bullets.empty());
}

TEST(Projectiles, ImmunitiesShowImmuneAndTakeNothing)
{
    struct Case
    {
        size_t unit;  // index into the arena's units
        int tower;
        bool immune;
    } cases[] = {
        {0, 120, true},   // ice against poison
        {1, 100, true},   // fire only against ordinary ammunition
        {1, 160, false},  // fire only against fire ammunition 2001
        {2, 170, true},   // poison-immune against hold
        {3, 120, false},  // an ordinary unit
    };
    for (const Case& c : cases)
    {
        // Units of kinds 3, 4, 12 and 1 stand at indices 0 to 3, matching the case comments.
        Arena arena({3, 4, 12, 1});
        TDTower& tower = arena.build(c.tower);
        TDUnit& unit = arena.unit(c.unit);
        TDBullet shot(arena.level, tower, unit);
        shot.onHit(unit, true);
        EXPECT_EQ(arena.events.has("popup2 immune"), c.immune) << c.tower;
        // A unit is untouched, at full health with no modifiers, exactly when it is immune or the
        // tower deals no damage.
        EXPECT_EQ(unit.hp == 100.0f && unit.modifiers.empty(), c.immune || tower.currentRecord().strength == 0.0f)
            << c.tower;
    }
}

TEST(Projectiles, PoisonOfOneTowerDoesNotStackButTwoTowersDo)
{
    Arena arena({1}, Spot(500, 300) + Spot(600, 300));
    TDTower& a = arena.build(120, 0);
    TDTower& b = arena.build(120, 1);
    TDUnit& unit = arena.unit(0);
    const size_t before = unit.modifiers.size();
    // Two poison hits from tower A leave one modifier, and B's hit adds a second, so poison stacks
    // per tower.
    TDBullet(arena.level, a, unit).onHit(unit, true);
    TDBullet(arena.level, a, unit).onHit(unit, true);
    EXPECT_EQ(unit.modifiers.size(), before + 1);
    TDBullet(arena.level, b, unit).onHit(unit, true);
    EXPECT_EQ(unit.modifiers.size(), before + 2);
    // Once the first poison ended, tower A poisons again.
    arena.run(250);
    TDBullet(arena.level, a, unit).onHit(unit, true);
    // After 250 steps both earlier poisons are gone, so A's new hit leaves a single one.
    EXPECT_EQ(unit.modifiers.size(), before + 1);
}

TEST(Projectiles, TheSpotsDamageMultiplierAddsToEveryHit)
{
    Arena arena({1}, Spot(500, 300, "<param name='damage_mult' value='2'/>"));
    TDTower& tower = arena.build(100);
    TDUnit& unit = arena.unit(0);
    TDBullet(arena.level, tower, unit).onHit(unit, true);
    // The same tower takes 10 per hit in HomingShotsHitTheirTarget; the spot's damage_mult of 2
    // adds 2 to that.
    EXPECT_FLOAT_EQ(unit.hp, 100.0f - 12.0f);
}

TEST(Modifiers, AStunnedHealerDoesNotHealAndHealingStopsAtTheMaximum)
{
    Arena arena({8, 1, 1});
    TDUnit& healer = arena.place(0, 500, 100);
    TDUnit& wounded = arena.place(1, 550, 100);
    TDUnit& whole = arena.place(2, 560, 100);
    wounded.hp = 95.0f;
    HealerModifier heal("", 0.0f, -1.0f, &healer);
    // A slow of 0.5 counts as stunned here: the healer heals no one and stays Walking.
    healer.slow = 0.5f;
    heal.apply(arena.level, &healer, 0.01f);
    EXPECT_FLOAT_EQ(wounded.hp, 95.0f);
    EXPECT_EQ(healer.state, TDUnit::Walking);
    healer.slow = 0.0f;
    heal.apply(arena.level, &healer, 0.01f);
    // With the slow gone, the wounded unit goes from 95 to its maximum of 100 and no higher, and
    // the healer turns to Special.
    EXPECT_FLOAT_EQ(wounded.hp, 100.0f);
    EXPECT_FLOAT_EQ(whole.hp, 100.0f);
    EXPECT_EQ(healer.state, TDUnit::Special);

    // Regeneration stops at the maximum too.
    TDUnit& self = arena.unit(1);
    self.hp = 96.0f;
    // This is the same unit as wounded, set 4 below its maximum; one regeneration step stops at
    // 100.
    RegenModifier regen("", 0.0f, -1.0f, &self);
    regen.apply(arena.level, &self, 0.01f);
    EXPECT_FLOAT_EQ(self.hp, 100.0f);
}

TEST(Modifiers, StunnedUnitsNeitherHealNorRegenerateNorSummon)
{
    // A walker with an ability and a stun tower beside the road; a wounded unit stands
    // down the road, out of the tower's sight but within the healer's reach.
    const std::string units = std::string(kCombatUnits) +
                              "<unit id='0' health='50' speed='0' cost='1' strength='1' fps='10'/>"
                              "<unit id='13' health='100' speed='10' cost='10' strength='1' fps='10' healer='1'"
                              " r='400' cooldown='1'/>"
                              "<unit id='14' health='100' speed='10' cost='10' strength='1' fps='10' regen='1'"
                              " cooldown='1'/>"
                              "<unit id='15' health='100' speed='10' cost='10' strength='1' fps='10' summon='1'"
                              " cooldown='0.5' ammoid='2010'/>";
    const std::string towers = std::string(kCombatTowers) +
                               "<unit type='1' id='200' cost='100' strength='0' cooldown='1' r='400' speed='-1'"
                               " fps='10' ammoid='2000' stun='1'/>";
    const std::string ammo = std::string(kCombatAmmo) + "<unit id='2010' cooldown='3' speed='1'/>";
    for (int ability : {13, 14, 15})
    {
        // Unit 0 carries the ability under test (heal, regenerate or summon), and unit 1 is the
        // wounded one. Tower 200 stuns and deals no damage.
        Arena arena({ability, 1}, Spot(100, 250), MakeCombatRecords(units, towers, ammo));
        TDUnit& host = arena.onRoad(0, 100);
        TDUnit& wounded = arena.onRoad(1, 400);
        host.hp = 50.0f;
        wounded.hp = 20.0f;
        arena.build(200);
        RunUntil(arena.level, [&] { return arena.events.has("sound tower200shot"); }, 3.0f);
        ASSERT_TRUE(arena.events.has("sound tower200shot")) << ability;
        // The stun hit lands after the units moved; from the next step on it counts.
        arena.run(1);
        const float hostHp = host.hp, woundedHp = wounded.hp;
        const size_t unitCount = arena.level.waveManager.units.size();
        // The stun lasts 3 seconds; the abilities' periods pass more than once in it.
        arena.run(280);
        EXPECT_LT(host.x, 150.0f) << ability; // walked at half speed, still in the tower's reach
        EXPECT_EQ(host.hp, hostHp) << ability;
        EXPECT_EQ(wounded.hp, woundedHp) << ability;
        // There is no healing, no regeneration and no summoned unit during the stun.
        EXPECT_EQ(arena.level.waveManager.units.size(), unitCount) << ability;
    }
}

TEST(Modifiers, ABurningAreaTicksTenTimesInsideHalfItsRadius)
{
    Arena arena({1, 1});
    TDUnit& inside = arena.onRoad(0, 532);
    TDUnit& outside = arena.onRoad(1, 468);
    const float insideX = inside.drawX;
    // The burning area is centred 32 left of the inside unit.
    arena.level.mapModifiers.push_back(
        std::make_unique<FireSplashModifier>(1.0f, 10.0f, 1.0f, insideX - 32.0f, 100.0f, 64.0f, nullptr));
    // The other unit is moved 64.5 left of the inside unit, 32.5 from the area's centre, just
    // beyond where the inside unit stands.
    arena.onRoad(1, insideX - 64.5f);
    arena.run(1200, 1.0f / 60.0f);
    // Ten ticks of 1 each take it from 100 to 90.
    EXPECT_FLOAT_EQ(inside.hp, 90.0f);
    EXPECT_FLOAT_EQ(outside.hp, 100.0f);
    // After 20 s at 60 steps a second, the area has run out and been removed.
    EXPECT_TRUE(arena.level.mapModifiers.empty());
}

TEST(Spells, TheAreaHitsEachUnitOnceAlsoLateWalkers)
{
    Arena arena({1, 10});
    arena.level.setSpells({TDSpellEntry{"", "", 3001, 1}});
    TDUnit& standing = arena.onRoad(0, 500);
    TDUnit& walker = arena.onRoad(1, 420);
    // The first cast succeeds; a second in the same step fails while the spell cools down.
    ASSERT_TRUE(arena.level.castSpell(0, 500, 100));
    EXPECT_FALSE(arena.level.castSpell(0, 500, 100)); // cooling down
    EXPECT_TRUE(arena.events.has("sound spell3001"));
    EXPECT_TRUE(arena.events.has("tutorial spell_casted"));
    // The instant splash has hit the standing unit.
    EXPECT_FLOAT_EQ(standing.hp, 90.0f);
    arena.run(500);
    // Over 500 steps the area hits the standing unit once more, bringing it to 80, and hits the
    // walker that arrives late once, bringing it to 90. No shot is left.
    EXPECT_FLOAT_EQ(standing.hp, 80.0f);
    EXPECT_FLOAT_EQ(walker.hp, 90.0f);
    EXPECT_TRUE(arena.level.bullets.empty());
    // Cooled down after the record's cooldown.
    arena.run(1500);
    EXPECT_TRUE(arena.level.castSpell(0, 300, 100));
    // Only slot 0 holds a spell, so slot 3 cannot be cast.
    EXPECT_FALSE(arena.level.castSpell(3, 300, 100));
}

TEST(Spells, AHoldAreaStopsUnitsInsideForItsDuration)
{
    Arena arena({10});
    arena.level.setSpells({TDSpellEntry{"", "", 3002, 1}});
    TDUnit& walker = arena.onRoad(0, 480);
    ASSERT_TRUE(arena.level.castSpell(0, 500, 100));
    arena.run(100);
    // For 100 steps the walker stays within 0.5 of where it stood; by 250 steps it has walked on.
    EXPECT_NEAR(walker.x, 480.0f, 0.5f);
    arena.run(150);
    EXPECT_GT(walker.x, 485.0f);
}

TEST(Gems, LyingGemsAreCollectedAutomaticallyOrByAClick)
{
    Arena arena({1});
    arena.level.stats.gemsCount = 0;
    arena.level.dropGem(300, 300);
    arena.level.dropGem(600, 300);
    // The gem clock runs at 1.5 x the game: it lies after 1/1.5 s and is collected
    // once it has lain for 5 s of game time.
    arena.run(60);
    EXPECT_FALSE(arena.level.gems[0]->isLying());
    EXPECT_FALSE(arena.level.collectGemAt(300, 300));
    arena.run(10);
    EXPECT_TRUE(arena.level.gems[0]->isLying());
    EXPECT_FALSE(arena.level.collectGemAt(300 + 35, 300)); // sqrt(1200) is about 34.6
    EXPECT_TRUE(arena.level.collectGemAt(300 + 34, 300));
    EXPECT_EQ(arena.level.stats.gemsCount, 1);
    EXPECT_TRUE(arena.events.has("tutorial gem_collected"));
    arena.run(490); // 4.93 s of lying
    EXPECT_EQ(arena.level.stats.gemsCount, 1);
    arena.run(15); // 5.08 s
    EXPECT_EQ(arena.level.stats.gemsCount, 2);
    // The second gem was collected on its own and the first by the click, and both count.
    EXPECT_EQ(arena.level.stats.gemsCollected, 2);
    // Both fly to the counter and are gone.
    arena.run(200);
    EXPECT_TRUE(arena.level.gems.empty());
}

TEST(LevelEnd, VictoryCollectsLyingGemsAndScoresTheLives)
{
    for (int mode : {1, 3})
    {
        TDProtoList records = MakeCombatRecords(kCombatUnits, kCombatTowers, kCombatAmmo);
        CombatEvents events;
        TestLevel level(records, &events);
        level.levelMode = mode;
        level.loadLevelText(ArenaLevel({1}, Spot(500, 300)), "end");
        level.update(0.01f);
        level.dropGem(100, 100);
        // Mode 1 scores the lives: 12 left gives 1 star and a bonus of 1200. Mode 3, with the
        // lives left as loaded, expects 3 stars and a bonus of 100.
        if (mode == 1)
            level.lives = 12.0f;
        // win collects the lying gem, stops the game speed and makes the result ready.
        level.win();
        EXPECT_EQ(level.screenState, ScreenState::VictoryResult);
        EXPECT_EQ(level.gameSpeed, 0.0f);
        EXPECT_TRUE(level.gems.empty());
        EXPECT_EQ(level.stats.gemsCollected, 1);
        EXPECT_TRUE(events.has("sound winSound"));
        ASSERT_TRUE(level.resultReady);
        EXPECT_EQ(level.result.stars, mode == 3 ? 3 : 1);
        EXPECT_EQ(level.result.healthBonus, mode == 3 ? 100 : 1200);
        level.lose(); // a level ends once
        EXPECT_EQ(level.screenState, ScreenState::VictoryResult);
    }
}
