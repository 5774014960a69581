// Gives a replay's commands back to a level at the ticks they were applied at, and
// plays a replay headless to its end. The speed commands are left out: the speed
// only changes how many ticks a frame runs, and who watches a replay sets it.
#pragma once

#include "td/Sim/LevelOutcome.h"
#include "td/Sim/Replay.h"

#include <functional>
#include <string>

class TDProtoList;

class ReplayPlayer : public TickListener
{
public:
    // The replay must outlive the player.
    explicit ReplayPlayer(const Replay& replay) : mReplay(replay) {}

    // Sets the level up as the play started (mode, place, seed, gems, bought spots)
    // and loads the level text. The upgrades stay the caller's (level.upgrades).
    static void startLevel(TDLevel& level, const Replay& replay, std::string_view levelText);

    // Applies every command due at the level's tick. False, with error(), when one
    // is not legal there; the later ones are then never applied.
    bool applyDue(TDLevel& level);
    void beforeTick(TDLevel& level) override { applyDue(level); }

    // Called before each command is applied: a window that shows a question closes
    // before its answer, as when the player clicks it.
    std::function<void(const LevelCommand&)> beforeApply;

    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }
    // Every command applied, and the tick the play ended at reached.
    bool finished(const TDLevel& level) const
    {
        return mNext == mReplay.commands.size() && level.tickCount() >= mReplay.endTick;
    }

private:
    const Replay& mReplay;
    size_t mNext = 0;
    std::string mError;
};

// Plays a replay on a level set up by ReplayPlayer::startLevel, tick by tick, up to
// its end tick or the level's end. False with the reason when a command is not
// legal at its tick or the level ended before the replay's last command.
bool PlayReplay(TDLevel& level, const Replay& replay, LevelOutcome& outcome, std::string& error);
