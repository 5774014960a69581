// The level's economy counters: gold, kills, combos, gems, leaks. (Outline: the
// combo rules and displayed gold are filled in with the economy.)
#pragma once

#include <cstdint>

class LevelStats
{
public:
    // Everything except gemsCount and comboWindow.
    void reset();
    void update(float dt) { (void)dt; }

    void addGold(int32_t amount) { gold += amount; }
    void spendGold(int32_t amount)
    {
        spentGold += amount;
        gold -= amount;
    }
    // A kill's reward at the kill position (combo rules).
    void registerKill(int32_t amount, float x, float y);

    int32_t displayedGold = 0;
    int32_t killGold = 0;
    int32_t comboBonusTotal = 0;
    int32_t spentGold = 0;
    int32_t gemsCollected = 0;
    int32_t leakDamage = 0;
    int32_t leakCount = 0;
    int32_t startGold = 0;
    int32_t gold = 0;
    int32_t gemsCount = 0;
    float comboWindow = 1.0f;
    int32_t comboCount = 0;
    float comboTimer = 0.0f;
    float lastKillX = 0.0f;
    float lastKillY = 0.0f;
};
