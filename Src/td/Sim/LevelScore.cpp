/*
 * Scores a finished level from its stats and lives, rates stars by the share of lives left, and
 * copies the numbers into the profile's level result.
 */
#include "td/Sim/LevelScore.h"

#include "td/Sim/LevelStats.h"

#include <cmath>

int LevelScore::StarsFor(float lives, float maxLives)
{
    // The negated tests also catch NaN, so missing or invalid lives give 0 stars.
    if (!(maxLives > 0.0f) || !(lives > 0.0f))
        return 0;
    const float r = lives / maxLives;
    // For example, 20 of 20 lives give 3 stars, 12 of 20 (0.6) give 2, and 9 of 20 (0.45) give 1.
    if (r >= 1.0f)
        return 3;
    if (r >= 0.5f)
        return 2;
    return 1;
}

LevelScore LevelScore::Make(const LevelStats& stats, float lives, float maxLives, int levelMode, bool victory)
{
    LevelScore score;
    score.kills = stats.killGold;
    score.slain = stats.unitsSlain;
    score.combo = stats.comboBonusTotal;
    const double bonus = std::trunc(static_cast<double>(lives) * 100.0);
    // For example, 12.5 lives give 1250. The bonus is clamped to 2,000,000,000, and negative or
    // NaN lives give 0.
    score.healthBonus = bonus > 0.0 ? (bonus < 2.0e9 ? static_cast<int>(bonus) : 2000000000) : 0;
    score.stars = victory ? StarsFor(lives, maxLives) : 0;
    score.gems = 0;
    score.mode = levelMode;
    return score;
}

int LevelScore::total() const
{
    return LevelStats::SaturatingAdd(kills, healthBonus);
}

ProfileData::LevelResult LevelScore::toLevelResult() const
{
    ProfileData::LevelResult result;
    result.kills = kills;
    result.combo = combo;
    result.healthBonus = healthBonus;
    result.stars = stars;
    result.gems = gems;
    result.mode = mode;
    result.high = total();
    return result;
}

void LevelScore::store(ProfileData& profile, int episode, int level) const
{
    profile.saveLevelResult(episode, level, mode, toLevelResult());
}
