// "kv --simulate LEVEL": plays a level headless at a fixed frame with a bot and
// prints one result line; with "--trace FILE" a CSV of lives, gold and units per
// wave, with "--record FILE" the play as a replay, with "--save-at SECONDS FILE" a
// save of the play at that world time. "kv --simulate --replay FILE" plays a replay
// again and prints its result line; "kv --simulate --resume FILE" goes on with a
// save. The balance runner (tools/balance.sh) calls it for every level, mode and
// strategy.
#pragma once

#include "td/Data/TDSpellEntry.h"
#include "td/Sim/LevelOutcome.h"
#include "td/Sim/LevelSave.h"
#include "td/Sim/TDLevel.h"
#include "td/Tools/GameTools.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDProtoList;
class UpgradeSet;
namespace tinyxml2
{
class XMLDocument;
}

namespace tdtools
{
struct SimSetup
{
    int mode = 1;                  // 0 easy, 1 normal, 2 hard, 3 hardcore
    int episode = 0;               // for the level's music and tutorial names only
    int level = 0;
    std::string strategy = "greedy"; // none, greedy, best, script
    uint32_t seed = 1;
    float speed = 1.0f;            // game speed: world ticks of 1/60 s per frame time
    float frame = 1.0f / 60.0f;    // seconds of one frame
    double searchSeconds = 1.5;    // CPU time "best" may spend
    int searchVariants = 64;       // at most this many variants for "best" (a fixed count makes it repeatable)
    uint32_t variant = 0;          // "greedy" plays this seeded variant (0: plain greedy)
    double maxWorldSeconds = 3600.0; // a level still running after an hour of play is stuck: lost
    std::string script;            // the build order for "script"
    std::vector<int> towers;       // tower ids the player may build; empty: every tower
    std::vector<TDSpellEntry> spells;
    // The play is saved when its clock reaches this tick, before the bot acts at it
    // (-1: never).
    int64_t saveTick = -1;
};

struct SimTraceRow
{
    int wave = 0;
    double time = 0.0;
    float lives = 0.0f;
    int gold = 0;
    int units = 0;
    int towers = 0;
};

struct SimResult
{
    bool loaded = false;
    LevelOutcome outcome;
    uint32_t variant = 0;    // the greedy variant "best" chose (0 plain greedy)
    int variantsTried = 0;
    std::vector<SimTraceRow> trace;
    // The play as a replay keeps it: the commands with their ticks and the last tick.
    std::vector<TDLevel::LoggedCommand> commands;
    int64_t endTick = 0;
    // TDLevel::worldHash() at the end.
    uint64_t worldHash = 0;
    // The save at setup.saveTick, when the play got there; its start fields are the
    // caller's to fill.
    std::optional<LevelSave> save;
};

// Plays one level from its text with the given records. "best" plays many seeded
// greedy variants and returns the best result (won, then stars, lives, least gold).
SimResult SimulateLevelText(const TDProtoList& records, std::string_view levelText, const std::string& name,
                            const SimSetup& setup, std::string& error);

// Goes on with a saved play from its tick with the setup's bot (none, greedy or
// script; the level, mode, place and seed are the save's). Not loaded, with the
// reason, when the save does not resume (ResumeLevel).
SimResult ResumeLevelText(const TDProtoList& records, std::string_view levelText, const LevelSave& save,
                          const UpgradeSet* upgrades, const SimSetup& setup, std::string& error);

// "won lives 25/25 stars 3 gold-spent 420 gold-left 279 kills 181 waves 3/3 time 93.2s".
std::string FormatSimResult(const SimResult& result);

int SimulateLevel(const ToolRequest& request);

// The records of the data folder with their sprites' frame counts, read from the
// layouts' layers without loading a picture: units walk, die and are hit exactly as
// in the game. `sheets` holds the parsed sheets while the records live.
TDProtoList LoadRecordsWithFrames(tinyxml2::XMLDocument& sheets);

// "easy", "normal", "hard", "hardcore".
const char* ModeName(int mode);
} // namespace tdtools
