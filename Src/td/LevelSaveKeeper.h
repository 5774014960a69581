// Keeps the level played in the window saved, so that it can be continued after the
// window closed: it looks at the map after each frame, as the replay recorder does,
// and writes "saves/p-<profile>/<episode>-<level>-<mode>.kvsave" in the user folder
// when a wave starts, when the player leaves the level by the in-game menu and when
// the window closes in a level. A won or lost level deletes its save. A watched
// replay (a tick listener drives the map) is never saved.
#pragma once

#include "td/Sim/LevelSave.h"

#include <string>

class TDMap;

class LevelSaveKeeper
{
public:
    // folder: the user folder's "saves/" (created when needed); empty keeps nothing.
    explicit LevelSaveKeeper(std::string folder) : mFolder(std::move(folder)) {}

    // After every frame of the map.
    void observe(TDMap& map);
    // The window closes: a play still running is saved.
    void close(TDMap& map);

    // The file the current profile's save of that level and mode has (empty when
    // nothing is kept).
    std::string pathOf(int episode, int level, int mode) const;

    // The file of the last save written or deleted (empty before the first).
    const std::string& path() const { return mPath; }

    // "p-1f0c2a9be3d47a15/": the folder of a profile's saves, named by a hash of its
    // name (names may hold any character).
    static std::string profileFolder(const std::u16string& profileName);
    // The profile was deleted: its saves go aside ("p-<hash>.deleted"), so that a new
    // profile of the same name does not find them. One log line when there were any.
    void setAside(const std::u16string& profileName) const;
    // The profile was renamed: its saves move to the folder of the new name.
    void follow(const std::u16string& from, const std::u16string& to) const;
    // "1-3-normal.kvsave" for level 1-3 in normal mode.
    static std::string fileName(int episode, int level, int mode);
    // Reads a save; one that cannot be read is renamed to "<file>.bad", with one log
    // line, so that it is not offered again. False when there is none or it was bad.
    static bool load(const std::string& path, LevelSave& out);

private:
    void start(TDMap& map);
    void write(const TDMap& map);
    // The map still holds the play this keeper follows.
    bool samePlay(const TDMap& map) const;

    std::string mFolder;
    bool mActive = false;
    Replay mStart;
    std::u16string mLevelPath;
    std::string mPath;
    int64_t mTick = 0;
    size_t mCommands = 0;
    int mWave = 0;
};
