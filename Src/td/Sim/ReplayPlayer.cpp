#include "td/Sim/ReplayPlayer.h"

void ReplayPlayer::startLevel(TDLevel& level, const Replay& replay, std::string_view levelText)
{
    level.levelMode = replay.mode;
    level.currentEpisode = replay.episode;
    level.currentLevel = replay.level;
    level.setSeed(replay.seed);
    level.boughtSpots = replay.boughtSpots;
    // The level keeps the gem balance across its reset.
    level.stats.gemsCount = replay.gems;
    level.loadLevelText(levelText, replay.levelFile);
}

bool ReplayPlayer::applyDue(TDLevel& level)
{
    if (failed())
        return false;
    const auto& commands = mReplay.commands;
    while (mNext < commands.size() && commands[mNext].tick <= level.tickCount())
    {
        const TDLevel::LoggedCommand& logged = commands[mNext];
        ++mNext;
        if (std::holds_alternative<level_cmd::SetSpeed>(logged.command))
            continue;
        if (beforeApply && logged.tick == level.tickCount())
            beforeApply(logged.command);
        if (logged.tick == level.tickCount() && level.apply(logged.command))
            continue;
        mError = "command " + std::to_string(mNext) + " of " + std::to_string(commands.size()) + " (tick " +
                 std::to_string(logged.tick) + ": " + DescribeCommand(logged.command) +
                 ") is not legal at its tick " + std::to_string(level.tickCount());
        return false;
    }
    return true;
}

bool PlayReplay(TDLevel& level, const Replay& replay, LevelOutcome& outcome, std::string& error)
{
    ReplayPlayer player(replay);
    auto running = [&] {
        return level.screenState == ScreenState::Playing || level.screenState == ScreenState::ConvertGemsDialog;
    };
    while (running() && player.applyDue(level) && level.tickCount() < replay.endTick)
    {
        // The question over the world holds it until the recorded answer, which is
        // due at this very tick; a file that never answers would hold it for ever.
        if (level.screenState == ScreenState::ConvertGemsDialog)
        {
            error = "the gem question at tick " + std::to_string(level.tickCount()) + " is never answered";
            return false;
        }
        level.runTicks(1);
    }
    // Commands after the level ended (a unit selected over the result) still count.
    if (!player.applyDue(level))
    {
        error = player.error();
        return false;
    }
    if (!player.finished(level) && level.tickCount() < replay.endTick && !replay.commands.empty() &&
        replay.commands.back().tick > level.tickCount())
    {
        error = "the level ended at tick " + std::to_string(level.tickCount()) + ", before the replay's commands did";
        return false;
    }
    outcome = LevelOutcome::of(level);
    return true;
}
