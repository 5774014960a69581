/*
 * Records each level play on the map into a replay file. observe is called repeatedly with the
 * map: it starts a replay when a level is shown and has no result yet, then appends the new
 * entries of the command log on each later call. It closes the replay when the play ends,
 * restarts, or leaves the level. finish writes the file into the folder, names it by start time,
 * level and mode, and prunes old files; newest looks up the latest file for one level.
 */
#include "td/ReplayRecorder.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/ShopUpgrades.h"
#include "td/Screens/TDMap.h"
#include "td/Tools/SimulateLevel.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

bool ReplayRecorder::observe(TDMap& map)
{
    // An empty folder means recording is off.
    if (mFolder.empty())
        return false;
    // The return value is true only when this call wrote a file.
    bool kept = false;
    if (mActive)
    {
        // A restart or another level: the map holds a new play, the old one is left.
        const bool newPlay = map.tickCount() < mReplay.endTick || map.commandLog().size() < mReplay.commands.size() ||
                             map.seed() != mReplay.seed || map.levelPath != mLevelPath;
        if (newPlay || !map.showsLevel())
            kept = finish();
        else
        {
            const auto& log = map.commandLog();
            // Only the entries past those already copied are appended, so the replay's command
            // list stays a prefix-copy of the map's log.
            mReplay.commands.insert(mReplay.commands.end(), log.begin() + static_cast<long>(mReplay.commands.size()),
                                    log.end());
            mReplay.endTick = map.tickCount();
            mLastOutcome = LevelOutcome::of(map);
            // A play that has its result is written at once; because the function returns here,
            // the same call does not start another recording.
            return map.resultReady && finish();
        }
    }
    if (map.showsLevel() && !map.resultReady)
        start(map);
    return kept;
}

void ReplayRecorder::start(TDMap& map)
{
    mActive = true;
    mLastFile.clear();
    // The start time is kept in whole seconds; the file name is later built from it.
    mStartTime = static_cast<long long>(std::time(nullptr));
    mLevelPath = map.levelPath;
    mReplay = startOf(map);
    mLastOutcome = LevelOutcome::of(map);
}

Replay ReplayRecorder::startOf(const TDMap& map)
{
    Replay replay;
    replay.gameVersion = ReplayGameVersion();
    replay.levelFile = base::ToUtf8(map.levelPath);
    replay.dataHash = ReplayDataHash(replay.levelFile);
    replay.episode = map.currentEpisode;
    replay.level = map.currentLevel;
    replay.mode = map.levelMode;
    replay.seed = map.seed();
    replay.gems = map.startGems();
    replay.boughtSpots = map.boughtSpots;
    // The bought steps (a level of -1 is none); hardcore ignores them.
    if (map.upgrades && map.shopUpgrades && map.profile && map.levelMode != 3)
        for (const int id : map.shopUpgrades->list.ids())
            if (const int step = map.profile->upgradeLevel(id); step >= 0)
                replay.upgrades.emplace_back(id, step);
    // The log and tick are copied as they are at the start, so observe can continue from
    // commands.size().
    replay.commands = map.commandLog();
    replay.endTick = map.tickCount();
    return replay;
}

void ReplayRecorder::close()
{
    if (mActive)
        finish();
}

bool ReplayRecorder::finish()
{
    // The recorder is marked inactive first, so a failed save does not keep the old play open.
    mActive = false;
    // Nothing happened: not worth a file.
    if (mReplay.endTick == 0 && mReplay.commands.empty())
        return false;
    mReplay.result = mLastOutcome.line();
    std::error_code failed;
    // A failure to create the folder is swallowed here; it would show up later as a failed save,
    // which is logged.
    std::filesystem::create_directories(mFolder, failed);
    std::string path = mFolder + fileName(mReplay, mStartTime);
    // Two plays started in the same second (a quick restart) keep both.
    for (int n = 2; std::filesystem::exists(path, failed) && n < 100; ++n)
        path = mFolder + fileName(mReplay, mStartTime).insert(15, "-" + std::to_string(n));
    std::string error;
    if (!SaveReplayFile(path, mReplay, error))
    {
        base::LogClassF("The replay is not kept: %s\n", error);
        return false;
    }
    mLastFile = path;
    base::LogClassF("Replay %s: %s\n", path, mReplay.result);
    prune(mFolder, kKeptReplays);
    return true;
}

std::string ReplayRecorder::fileName(const Replay& replay, long long startTime)
{
    const std::time_t when = static_cast<std::time_t>(startTime);
    std::tm local{};
    // The time is written in local time, so the names sort by start time.
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    return std::string(date) + "-" + std::to_string(replay.episode + 1) + "-" + std::to_string(replay.level + 1) + "-" +
           tdtools::ModeName(replay.mode) + ".kvreplay";
}

std::string ReplayRecorder::newest(const std::string& folder, int episode, int level, int mode)
{
    if (folder.empty())
        return {};
    const std::string tail = "-" + std::to_string(episode + 1) + "-" + std::to_string(level + 1) + "-" +
                             tdtools::ModeName(mode) + ".kvreplay";
    std::error_code failed;
    std::string found;
    // The names start with the date, so the greatest is the newest.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    {
        const std::string name = entry.path().filename().string();
        // The length check makes sure there is a date before the tail; found starts empty, so the
        // first match always wins the first comparison.
        if (name.size() > tail.size() && name.ends_with(tail) && name > found)
            found = name;
    }
    // The folder is joined by plain concatenation, as in finish, so it is expected to end with a
    // separator.
    return found.empty() ? found : folder + found;
}

void ReplayRecorder::prune(const std::string& folder, size_t keep)
{
    std::error_code failed;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        if (entry.path().extension() == ".kvreplay")
            files.push_back(entry.path());
    if (files.size() <= keep)
        return;
    // Sorted by path, the date-first names put the oldest files at the front, and those are the
    // ones removed until only keep are left.
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + keep < files.size(); ++i)
        std::filesystem::remove(files[i], failed);
}
