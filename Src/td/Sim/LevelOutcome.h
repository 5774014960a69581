// How a play of a level stands when it ends or is left: the one line the headless
// runner prints, the game keeps in a replay and a replay's re-check prints again.
#pragma once

#include <string>

class TDLevel;

struct LevelOutcome
{
    enum class End
    {
        Won,
        Lost,
        Left,     // the player left the level (or the replay stopped) while it ran
        Timeout,  // the headless runner gave up on a level that does not end
    };
    End end = End::Left;
    float lives = 0.0f;
    float maxLives = 0.0f;
    int stars = 0;
    int goldSpent = 0;
    int goldLeft = 0;
    int kills = 0;
    int wavesCalled = 0;
    int waves = 0;
    // An endless run: its line gives the waves survived and no count of waves.
    bool endless = false;
    int wavesSurvived = 0;
    double worldTime = 0.0;

    // Won or lost by the level's state; Left while it still runs.
    static LevelOutcome of(const TDLevel& level);

    // "won lives 25/25 stars 3 gold-spent 420 gold-left 279 kills 181 waves 6/6 time 93.2s";
    // an endless run ends "... kills 4210 waves 23 time 1420.5s".
    std::string line() const;
};
