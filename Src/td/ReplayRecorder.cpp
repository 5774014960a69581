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

namespace
{
// The level is on screen (played, paused, asked, or showing its result).
bool InLevel(const TDMap& map)
{
    return map.levelLoaded && map.drawsMap();
}
} // namespace

void ReplayRecorder::observe(TDMap& map)
{
    if (mFolder.empty())
        return;
    if (mActive)
    {
        // A restart or another level: the map holds a new play, the old one is left.
        const bool newPlay = map.tickCount() < mReplay.endTick || map.commandLog().size() < mReplay.commands.size() ||
                             map.seed() != mReplay.seed || map.levelPath != mLevelPath;
        if (newPlay || !InLevel(map))
            finish();
        else
        {
            const auto& log = map.commandLog();
            mReplay.commands.insert(mReplay.commands.end(), log.begin() + static_cast<long>(mReplay.commands.size()),
                                    log.end());
            mReplay.endTick = map.tickCount();
            mLastOutcome = LevelOutcome::of(map);
            if (map.resultReady)
                finish();
            return;
        }
    }
    if (InLevel(map) && !map.resultReady)
        start(map);
}

void ReplayRecorder::start(TDMap& map)
{
    mActive = true;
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
    replay.commands = map.commandLog();
    replay.endTick = map.tickCount();
    return replay;
}

void ReplayRecorder::close()
{
    if (mActive)
        finish();
}

void ReplayRecorder::finish()
{
    mActive = false;
    // Nothing happened: not worth a file.
    if (mReplay.endTick == 0 && mReplay.commands.empty())
        return;
    mReplay.result = mLastOutcome.line();
    std::error_code failed;
    std::filesystem::create_directories(mFolder, failed);
    std::string path = mFolder + fileName(mReplay, mStartTime);
    // Two plays started in the same second (a quick restart) keep both.
    for (int n = 2; std::filesystem::exists(path, failed) && n < 100; ++n)
        path = mFolder + fileName(mReplay, mStartTime).insert(15, "-" + std::to_string(n));
    std::string error;
    if (!SaveReplayFile(path, mReplay, error))
    {
        base::LogClassF("The replay is not kept: %s\n", error);
        return;
    }
    mLastFile = path;
    base::LogClassF("Replay %s: %s\n", path, mReplay.result);
    prune(mFolder, kKeptReplays);
}

std::string ReplayRecorder::fileName(const Replay& replay, long long startTime)
{
    const std::time_t when = static_cast<std::time_t>(startTime);
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    return std::string(date) + "-" + std::to_string(replay.episode + 1) + "-" + std::to_string(replay.level + 1) + "-" +
           tdtools::ModeName(replay.mode) + ".kvreplay";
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
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + keep < files.size(); ++i)
        std::filesystem::remove(files[i], failed);
}
