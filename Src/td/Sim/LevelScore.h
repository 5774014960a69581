// The numbers a finished level hands to the result window and the profile: kill
// gold, combo bonuses, the life bonus and the stars.
#pragma once

#include "td/Data/ProfileData.h"

class LevelStats;

class LevelScore
{
public:
    int kills = 0;
    int combo = 0;
    int healthBonus = 0;
    int stars = 0;
    int gems = 0;
    int mode = 0;
    // Enemies that died in the level: shown by the result window, not stored.
    int slain = 0;

    // Built when the level ends; a defeat carries no stars.
    static LevelScore Make(const LevelStats& stats, float lives, float maxLives, int levelMode, bool victory);
    // 3 at full lives, 2 from half of them, 1 above none.
    static int StarsFor(float lives, float maxLives);

    // Kills plus the life bonus; the combo line is shown apart and not counted.
    int total() const;
    ProfileData::LevelResult toLevelResult() const;
    // Stores the result of a level (0-based episode and level) in the profile: the
    // best score and stars are kept, the other lines overwritten.
    void store(ProfileData& profile, int episode, int level) const;
};
