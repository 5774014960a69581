/*
 * Follows one play of the map from frame to frame and keeps its save file current. observe()
 * starts following when the map shows a running level. It records the tick, command count and wave
 * index each frame, and writes a save when the wave index changes or the level is left by the
 * menu. It deletes the save on a result. close() writes a play still running. Saves sit in a
 * per-profile folder named by an FNV-1a hash of the UTF-8 profile name, which setAside() and
 * follow() move when a profile is deleted or renamed.
 */
#include "td/LevelSaveKeeper.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "td/ReplayRecorder.h"
#include "td/Sim/Fnv1a.h"
#include "td/Screens/TDMap.h"
#include "td/Tools/SimulateLevel.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

void LevelSaveKeeper::observe(TDMap& map)
{
    // A watched replay brings its commands from its file: nothing of it is the player's.
    if (mFolder.empty() || map.tickListener())
        return;
    if (mActive)
    {
        // When the map no longer holds the followed play, mActive drops and control falls through
        // to the start check below, so a restarted level is followed again in the same frame.
        if (!samePlay(map))
            // A restart or another level: the old play's world is gone, its last save stays.
            mActive = false;
        else if (map.resultReady)
        {
            // Won or lost: nothing is left to continue.
            std::error_code failed;
            std::filesystem::remove(mPath, failed);
            mActive = false;
            return;
        }
        else if (!map.showsLevel())
        {
            // Left by the in-game menu: the world stays loaded behind the menus.
            write(map);
            mActive = false;
            return;
        }
        else
        {
            // Only a change of the next wave index writes, so each wave start gives one save
            // (mWave 2 becoming 3 writes once), not one per frame.
            if (map.waveManager.nextWaveIndex != mWave)
            {
                mWave = map.waveManager.nextWaveIndex;
                write(map);
            }
            // Kept every frame so that samePlay() can notice the tick count or command log going
            // backwards.
            mTick = map.tickCount();
            mCommands = map.commandLog().size();
            return;
        }
    }
    if (map.showsLevel() && !map.resultReady)
        start(map);
}

void LevelSaveKeeper::close(TDMap& map)
{
    if (mActive && samePlay(map) && !map.resultReady && !map.tickListener())
        write(map);
    mActive = false;
}

bool LevelSaveKeeper::samePlay(const TDMap& map) const
{
    // A restart drops the tick count below the recorded one (500 recorded, restart at 0 gives
    // false); another seed or level path also counts as another play.
    return map.levelLoaded && map.tickCount() >= mTick && map.commandLog().size() >= mCommands &&
           map.seed() == mStart.seed && map.levelPath == mLevelPath;
}

void LevelSaveKeeper::start(TDMap& map)
{
    mActive = true;
    mStart = ReplayRecorder::startOf(map);
    mLevelPath = map.levelPath;
    mTick = map.tickCount();
    mCommands = map.commandLog().size();
    mWave = map.waveManager.nextWaveIndex;
    // The path is fixed from the profile that is current when the play starts.
    mPath = pathOf(mStart.episode, mStart.level, mStart.mode);
    // A damaged save of this level goes aside now, before a new one replaces it.
    std::error_code failed;
    if (std::filesystem::exists(mPath, failed))
    {
        LevelSave unused;
        // Called only for its side effect: a save that cannot be read is renamed to .bad before
        // the new one is written.
        load(mPath, unused);
    }
}

void LevelSaveKeeper::write(const TDMap& map)
{
    std::error_code failed;
    // A failure here is not checked; SaveLevelFile then fails and its error is logged.
    std::filesystem::create_directories(std::filesystem::path(mPath).parent_path(), failed);
    std::string error;
    if (!SaveLevelFile(mPath, SaveOf(mStart, map), error))
        base::LogClassF("The level is not saved: %s\n", error);
}

std::string LevelSaveKeeper::pathOf(int episode, int level, int mode) const
{
    if (mFolder.empty())
        return {};
    return mFolder + profileFolder(file::Profiles::Instance().GetCurrentName()) + fileName(episode, level, mode);
}

void LevelSaveKeeper::setAside(const std::u16string& profileName) const
{
    if (mFolder.empty())
        return;
    std::string folder = mFolder + profileFolder(profileName);
    // Drops the trailing '/' from profileFolder(), so ".deleted" names a sibling folder, not a
    // file inside it.
    folder.pop_back();
    std::error_code failed;
    if (!std::filesystem::exists(folder, failed))
        return;
    const std::string aside = folder + ".deleted";
    // Clears an earlier aside folder so that the rename has a free target.
    std::filesystem::remove_all(aside, failed);
    std::filesystem::rename(folder, aside, failed);
    if (failed)
        base::LogClassF("The saves of the deleted profile stay in %s: %s\n", folder, failed.message());
    else
        base::LogClassF("The saves of the deleted profile are set aside as %s\n", aside);
}

void LevelSaveKeeper::follow(const std::u16string& from, const std::u16string& to) const
{
    if (mFolder.empty())
        return;
    const std::string old = mFolder + profileFolder(from);
    const std::string moved = mFolder + profileFolder(to);
    std::error_code failed;
    // An existing folder for the new name is left untouched and nothing moves.
    if (!std::filesystem::exists(old, failed) || std::filesystem::exists(moved, failed))
        return;
    std::filesystem::rename(old, moved, failed);
    if (failed)
        base::LogClassF("The saves of the renamed profile stay in %s: %s\n", old, failed.message());
}

std::string LevelSaveKeeper::profileFolder(const std::u16string& profileName)
{
    const uint64_t hash = Fnv1a(kFnv1aStart, base::ToUtf8(profileName));
    char name[32];
    // Zero-padded to 16 hex digits; "p-", the digits, "/" and the terminator need 20 of the 32
    // bytes.
    std::snprintf(name, sizeof name, "p-%016llx/", static_cast<unsigned long long>(hash));
    return name;
}

std::string LevelSaveKeeper::fileName(int episode, int level, int mode)
{
    // Episode and level arrive zero-based and are named one-based: episode 0, level 2 gives
    // "1-3-".
    return std::to_string(episode + 1) + "-" + std::to_string(level + 1) + "-" + tdtools::ModeName(mode) + ".kvsave";
}

bool LevelSaveKeeper::load(const std::string& path, LevelSave& out)
{
    std::error_code failed;
    if (!std::filesystem::exists(path, failed))
        return false;
    std::string error;
    if (LoadLevelFile(path, out, error))
        return true;
    // A failed rename is not reported apart from the log line below.
    std::filesystem::rename(path, path + ".bad", failed);
    base::LogClassF("The save cannot be read and is kept as %s.bad: %s\n", path, error);
    return false;
}
