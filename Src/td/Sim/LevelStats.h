// The counters of one level's economy: gold (spent, earned from kills and combos),
// gems, leaks and the combo chain of quick kills. The displayed gold trails the
// real gold so that the HUD counter rolls. Money saturates instead of wrapping.
#pragma once

#include <cstdint>

class LevelStats
{
public:
    int displayedGold = 0;
    int killGold = 0;
    // Enemies that died (killGold is what they paid).
    int unitsSlain = 0;
    int comboBonusTotal = 0;
    int spentGold = 0;
    int gemsCollected = 0;
    int leakDamage = 0;
    int leakCount = 0;
    int startGold = 0;
    int gold = 0;
    int gemsCount = 0;
    float comboWindow = 1.0f;
    int comboCount = 0;
    float comboTimer = 0.0f;
    float lastKillX = 0.0f;
    float lastKillY = 0.0f;

    // Everything back to 0 at level load except the gem count, which mirrors the
    // profile, and the combo window.
    void reset();

    void addGold(int n);
    // Pays n gold and counts it as spent; the caller has checked that it is there.
    void spendGold(int n);
    // A kill worth `amount` at (x, y). A kill after the combo window has passed ends
    // the previous chain first and does not count into a new one.
    void registerKill(int amount, float x, float y);
    // Per frame with the unscaled frame time: the combo clock and the displayed gold.
    void update(float dt);
    // The two halves of update: the combo clock runs in the world's ticks, the
    // displayed gold rolls once per frame.
    void advanceCombo(float dt);
    void rollDisplayedGold();

    void addGems(int n);
    // Takes n gems when there are that many.
    bool spendGems(int n);

    void addLeak(int damage);

    // Adds without wrapping past the int range in either direction.
    static int SaturatingAdd(int a, int64_t b);

private:
    void endCombo();
};
