/*
 * Keeps a level's gold, gem, leak and combo counters, with every sum passed through SaturatingAdd.
 * registerKill and advanceCombo share the combo timer and count, and endCombo turns a finished
 * chain into bonus gold.
 */
#include "td/Sim/LevelStats.h"

#include <cmath>
#include <limits>

int LevelStats::SaturatingAdd(int a, int64_t b)
{
    // The sum is taken in 64 bits, so INT_MAX + 5 is seen as too large and gives INT_MAX.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void LevelStats::reset()
{
    const int gems = gemsCount;
    const float window = comboWindow;
    *this = LevelStats{};
    gemsCount = gems;
    comboWindow = window;
}

void LevelStats::addGold(int n)
{
    gold = SaturatingAdd(gold, n);
}

void LevelStats::spendGold(int n)
{
    spentGold = SaturatingAdd(spentGold, n);
    gold = SaturatingAdd(gold, -static_cast<int64_t>(n));
}

void LevelStats::registerKill(int amount, float x, float y)
{
    // After a gap, the previous chain is paid out and the count stays 0, so this kill is not
    // counted; the next quick kill makes it 1.
    if (comboTimer > comboWindow)
        endCombo();
    else
    {
        ++comboCount;
        lastKillX = x;
        lastKillY = y;
    }
    killGold = SaturatingAdd(killGold, amount);
    unitsSlain = SaturatingAdd(unitsSlain, 1);
    comboTimer = 0.0f;
    addGold(amount);
}

void LevelStats::endCombo()
{
    comboTimer = 0.0f;
    if (comboCount > 1)
    {
        // Rounds 1.3 per kill to the nearest whole number: 2 kills give 3 bonus gold, 3 kills give
        // 4, and a single kill gives none.
        const int bonus = static_cast<int>(std::trunc(static_cast<float>(comboCount) * 1.3f + 0.5f));
        comboBonusTotal = SaturatingAdd(comboBonusTotal, bonus);
        addGold(bonus);
    }
    comboCount = 0;
}

void LevelStats::update(float dt)
{
    rollDisplayedGold();
    advanceCombo(dt);
}

void LevelStats::rollDisplayedGold()
{
    const int64_t gap = static_cast<int64_t>(gold) - displayedGold;
    if (gap != 0)
    {
        // Moves 4 per call while at least 4 apart, then 1: a shown 0 heading for a gold of 10 goes
        // 4, 8, 9, 10.
        const int step = (gap >= 4 || gap <= -4) ? 4 : 1;
        displayedGold = SaturatingAdd(displayedGold, gap > 0 ? step : -step);
    }
}

void LevelStats::advanceCombo(float dt)
{
    comboTimer += dt;
    if (comboTimer > comboWindow)
        endCombo();
}

void LevelStats::addGems(int n)
{
    gemsCount = SaturatingAdd(gemsCount, n);
    gemsCollected = SaturatingAdd(gemsCollected, n);
}

bool LevelStats::spendGems(int n)
{
    // A negative amount, or more than is held, fails and leaves the count unchanged.
    if (n < 0 || n > gemsCount)
        return false;
    gemsCount -= n;
    return true;
}

void LevelStats::addLeak(int damage)
{
    leakCount = SaturatingAdd(leakCount, 1);
    leakDamage = SaturatingAdd(leakDamage, damage);
}
