// Keeps every level played in the window as a replay: it looks at the level after
// each frame, notes the start (place, mode, seed, gems, upgrades, bought spots) and
// the commands as they are applied, and writes
// "replays/<date>-<episode>-<level>-<mode>.kvreplay" in the user folder when the
// play is won, lost or left (menu, restart, closing the window). The newest
// kKeptReplays files are kept.
#pragma once

#include "td/Sim/LevelOutcome.h"
#include "td/Sim/Replay.h"

#include <string>

class TDMap;

class ReplayRecorder
{
public:
    static constexpr size_t kKeptReplays = 50;

    // folder: where the replays go (created when needed); empty records nothing.
    explicit ReplayRecorder(std::string folder) : mFolder(std::move(folder)) {}

    // After every frame of the map; true when it wrote a play.
    bool observe(TDMap& map);
    // The window closes: a play still running is kept as left.
    void close();

    // The file the last play was written to (empty before the first, while a play
    // runs, and when the play was not kept).
    const std::string& lastFile() const { return mLastFile; }
    const std::string& folder() const { return mFolder; }

    // The start of the play the map holds (place, mode, seed, gems, bought spots,
    // upgrades, data), with its commands so far.
    static Replay startOf(const TDMap& map);
    // "20261214-070105-1-3-normal.kvreplay" for a play of level 1-3 started then.
    static std::string fileName(const Replay& replay, long long startTime);
    // The newest replay in the folder of the level (episode and level from 0) in that
    // mode; empty when there is none.
    static std::string newest(const std::string& folder, int episode, int level, int mode);
    // Removes the oldest replays of the folder (by name, which starts with the date)
    // beyond `keep`.
    static void prune(const std::string& folder, size_t keep);

private:
    void start(TDMap& map);
    bool finish();

    std::string mFolder;
    bool mActive = false;
    Replay mReplay;
    long long mStartTime = 0;
    LevelOutcome mLastOutcome;
    std::u16string mLevelPath;
    std::string mLastFile;
};
