#include "td/Sim/LevelStats.h"

void LevelStats::reset()
{
    const int32_t gems = gemsCount;
    const float window = comboWindow;
    *this = LevelStats();
    gemsCount = gems;
    comboWindow = window;
}

void LevelStats::registerKill(int32_t amount, float x, float y)
{
    lastKillX = x;
    lastKillY = y;
    killGold += amount;
    comboTimer = 0.0f;
    gold += amount;
}
