// A play of a level kept as its start and its commands: the level is a function of
// the level file, the sheets, the mode, the seed, the player's upgrades and gems at
// the start and the commands with their ticks, so these few lines replay it exactly.
// The file format (a versioned text, docs/replays.md) is read and written here.
#pragma once

#include "td/Sim/TDLevel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Replay
{
    static constexpr int kFormatVersion = 1;
    // Limits of a readable file: far above any real play, low enough that a damaged
    // count cannot ask for absurd memory.
    static constexpr size_t kMaxCommands = 1000000;
    static constexpr size_t kMaxListEntries = 10000;
    static constexpr int64_t kMaxTick = int64_t{1} << 31;

    std::string gameVersion;
    // ReplayDataHash of the data the play ran on.
    uint64_t dataHash = 0;
    std::string levelFile;  // a data name: "td/levels_normal/level_01_03.xml"
    int32_t episode = 0;    // 0-based, as TDLevel holds them
    int32_t level = 0;
    int32_t mode = 1;       // 0 easy, 1 normal, 2 hard, 3 hardcore, 4 endless
    uint32_t seed = 0;
    int32_t gems = 0;       // the player's gem balance at the start
    // The bought upgrade steps at the start: definition id and step index (0 the first).
    std::vector<std::pair<int32_t, int32_t>> upgrades;
    // The spots bought in earlier plays, which start open (their frame names).
    std::vector<std::string> boughtSpots;
    // In the order they were applied; ticks never decrease.
    std::vector<TDLevel::LoggedCommand> commands;
    // The tick the play ended at (won, lost or left).
    int64_t endTick = 0;
    // LevelOutcome::line() of the play.
    std::string result;
};

// The file's text.
std::string WriteReplay(const Replay& replay);
// Parses a file's text; false with a message naming the line when it is not a replay
// this game reads (foreign, truncated, another version, absurd counts).
bool ReadReplay(std::string_view text, Replay& out, std::string& error);

// The lines a save shares with a replay, from "game" through the last command.
void AppendReplayStart(std::string& out, const Replay& replay);
namespace play_text
{
class LineReader;
}
// Reads those lines into the replay's start and commands; false with a message
// naming the line.
bool ReadReplayStart(play_text::LineReader& lines, Replay& out, std::string& error);
// The text of a replay or save file (a path of the file system); false with the
// reason when it cannot be read or is far too large.
bool ReadPlayFile(const std::string& path, std::string& text, std::string& error);

// Writes the file atomically; false with the reason.
bool SaveReplayFile(const std::string& path, const Replay& replay, std::string& error);
// Reads and parses a file (a path of the file system, not a data name).
bool LoadReplayFile(const std::string& path, Replay& out, std::string& error);

// A fingerprint of the data a play depends on: the balance sheets, the upgrade
// definitions, the level file and its path cache (data names under the working folder).
uint64_t ReplayDataHash(const std::string& levelFile);

// The version of the game that writes replays.
const char* ReplayGameVersion();

// "build 3 200", "cast 0 312.5 280", ...: a command as the file writes it.
std::string DescribeCommand(const LevelCommand& command);
