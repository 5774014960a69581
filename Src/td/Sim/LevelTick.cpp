// The world's clock: whole ticks of kTick world seconds, however the frames fall.
#include "td/Sim/TDLevel.h"

#include "td/Sim/TDUnit.h"

#include <cstring>

int TDLevel::update(float dt)
{
    // Result and menu windows freeze the world.
    if (!levelLoaded || screenState != ScreenState::Playing)
    {
        mTickDebt = 0.0;
        return 0;
    }
    const float s = gameSpeed * dt;
    int ticks = 0;
    if (stepWholeFrames)
    {
        tick(s);
        ticks = 1;
    }
    else
    {
        mTickDebt += static_cast<double>(s);
        // A hair of slack: 1/60 s frames at 1x run exactly one tick each.
        constexpr double kSlack = 1.0e-6;
        while (mTickDebt + kSlack >= static_cast<double>(kTick) && screenState == ScreenState::Playing)
        {
            if (ticks == maxTicksPerFrame)
            {
                mTickDebt = 0.0;
                break;
            }
            mTickDebt -= static_cast<double>(kTick);
            tick(kTick);
            ++ticks;
        }
        if (mTickDebt < 0.0 || screenState != ScreenState::Playing)
            mTickDebt = 0.0;
    }
    // The HUD's gold counter rolls towards the real gold.
    stats.rollDisplayedGold();
    return ticks;
}

void TDLevel::runTicks(int n)
{
    for (int i = 0; i < n && levelLoaded && screenState == ScreenState::Playing; ++i)
        tick(kTick);
}

void TDLevel::tick(float s)
{
    if (mTickListener)
    {
        mTickListener->beforeTick(*this);
        // A command may have ended the level or opened a question over it.
        if (screenState != ScreenState::Playing)
            return;
    }
    ++mTickCount;
    simTime += s;
    if (selectedUnit && selectedUnit->state == TDUnit::Dying)
        selectedUnit = nullptr;
    // 8. The combo clock runs on world time: a chain of kills means the same at
    // every speed.
    updateSpells(s);
    updateGems(1.5f * s);
    stats.advanceCombo(s);
    // 9.
    updateMapModifiers(s);
    // 10.
    updateTowers(s);
    // 11.
    updateUnits(s);
    // 12.
    updateBullets(s);
    // 13.
    deleteInactiveMapModifiers();
    // 14.
    updateWaves(s);
    // 15.
    clearUnitSlows();
}

namespace
{
// FNV-1a over the bytes of plain values.
struct WorldHasher
{
    uint64_t value = 1469598103934665603ull;

    template <class T>
    void add(const T& item)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &item, sizeof(T));
        for (unsigned char byte : bytes)
        {
            value ^= byte;
            value *= 1099511628211ull;
        }
    }
};
} // namespace

uint64_t TDLevel::worldHash() const
{
    WorldHasher h;
    h.add(mTickCount);
    h.add(stats.gold);
    h.add(stats.spentGold);
    h.add(stats.killGold);
    h.add(stats.comboBonusTotal);
    h.add(stats.gemsCount);
    h.add(stats.leakCount);
    h.add(lives);
    h.add(waveManager.nextWaveIndex);
    h.add(waveManager.wavesCompleted);
    h.add(waveManager.groupTime);
    h.add(dropChanceOverride);
    for (const float cooldown : spellCooldowns)
        h.add(cooldown);
    std::mt19937 generator = mRandom.state();
    h.add(generator());
    for (const auto& tower : towers)
    {
        h.add(tower->record ? tower->record->id : -1);
        h.add(tower->towerLevel);
        h.add(tower->state);
        h.add(tower->reloadTimer);
        h.add(tower->angle);
        h.add(static_cast<int32_t>(tower->targetMode));
    }
    for (const auto& unit : waveManager.units)
    {
        if (!unit)
            continue;
        h.add(unit->record ? unit->record->id : -1);
        h.add(unit->hp);
        h.add(unit->x);
        h.add(unit->y);
        h.add(unit->state);
    }
    for (const auto& bullet : bullets)
    {
        h.add(bullet->x);
        h.add(bullet->y);
    }
    for (const auto& gem : gems)
    {
        h.add(gem->x);
        h.add(gem->y);
        h.add(gem->state);
    }
    return h.value;
}
