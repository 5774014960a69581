/*
 * Turns a level's end state and counters into a LevelOutcome and spells it as one text line: of()
 * reads the screen state, stats and wave manager, and line() formats them with snprintf.
 */
#include "td/Sim/LevelOutcome.h"

#include "td/Sim/TDLevel.h"

#include <cstdio>

LevelOutcome LevelOutcome::of(const TDLevel& level)
{
    LevelOutcome outcome;
    // Neither result screen means the play still runs, so the default Left stays.
    if (level.screenState == ScreenState::VictoryResult)
        outcome.end = End::Won;
    else if (level.screenState == ScreenState::DefeatResult)
        outcome.end = End::Lost;
    outcome.lives = level.lives;
    outcome.maxLives = level.maxLives;
    // A loss or an unfinished play reports 0 stars whatever the level's result holds.
    outcome.stars = outcome.end == End::Won ? level.result.stars : 0;
    outcome.goldSpent = level.stats.spentGold;
    outcome.goldLeft = level.stats.gold;
    outcome.kills = level.stats.killGold;
    outcome.wavesCalled = level.waveManager.nextWaveIndex;
    outcome.waves = static_cast<int>(level.waveManager.waves.size());
    outcome.endless = level.waveManager.isEndless();
    outcome.wavesSurvived = level.waveManager.wavesCompleted;
    // World seconds counted from whole ticks, so the figure does not depend on frame times or game
    // speed.
    outcome.worldTime = static_cast<double>(level.tickCount()) * static_cast<double>(TDLevel::kTick);
    return outcome;
}

std::string LevelOutcome::line() const
{
    // Indexed by End's value, so its order must follow the enum: Won, Lost, Left, Timeout.
    static const char* const kEnds[] = {"won", "lost", "left", "timeout"};
    char text[256];
    if (endless)
    {
        std::snprintf(text, sizeof text, "%s lives %g/%g gold-spent %d gold-left %d kills %d waves %d time %.1fs",
                      kEnds[static_cast<int>(end)], double(lives), double(maxLives), goldSpent, goldLeft, kills,
                      wavesSurvived, worldTime);
        return text;
    }
    std::snprintf(text, sizeof text,
                  "%s lives %g/%g stars %d gold-spent %d gold-left %d kills %d waves %d/%d time %.1fs",
                  kEnds[static_cast<int>(end)], double(lives), double(maxLives), stars, goldSpent, goldLeft, kills,
                  wavesCalled, waves, worldTime);
    return text;
}
