/*
 * Turns a headless play into a replay and plays a replay file back. RecordedPlay copies the setup,
 * the commands, the end tick and the formatted result, stamped with the game version and a hash of
 * the level's data. ReplayLevel loads the file, enters the data folder and rebuilds the level with
 * the replay's upgrades. It then plays the commands and compares the outcome line with the
 * recorded result.
 */
#include "td/Tools/ReplayLevel.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/ReplayPlayer.h"
#include "td/Tools/ReplayUpgrades.h"

#include <tinyxml2.h>

#include <cstdio>

namespace tdtools
{
Replay RecordedPlay(const SimSetup& setup, const std::string& levelName, const SimResult& result)
{
    Replay replay;
    replay.gameVersion = ReplayGameVersion();
    replay.dataHash = ReplayDataHash(levelName);
    replay.levelFile = levelName;
    replay.episode = setup.episode;
    replay.level = setup.level;
    replay.mode = setup.mode;
    replay.seed = setup.seed;
    replay.commands = result.commands;
    replay.endTick = result.endTick;
    replay.result = FormatSimResult(result);
    return replay;
}

int ReplayLevel(const std::string& path, const std::u16string& dataFolder)
{
    Replay replay;
    std::string error;
    // Read before entering the data folder, so that the path is the caller's.
    if (!LoadReplayFile(path, replay, error))
    {
        std::fprintf(stderr, "kv: %s\n", error.c_str());
        return 1;
    }
    if (!EnterDataFolder(dataFolder))
        return 1;
    const std::string text = file::ReadTextFile(base::ToWide(replay.levelFile));
    if (text.empty())
    {
        std::fprintf(stderr, "kv: cannot read the level %s the replay names\n", replay.levelFile.c_str());
        return 1;
    }
    // The hash is taken after entering the data folder, where RecordedPlay also hashed it; a
    // mismatch only turns off the final result check.
    const bool dataChanged = ReplayDataHash(replay.levelFile) != replay.dataHash;

    tinyxml2::XMLDocument sheets;
    const TDProtoList records = LoadRecordsWithFrames(sheets);
    // Declared before level, so it is destroyed after it; level.upgrades is taken from its set().
    ReplayUpgrades upgrades;
    if (!upgrades.load(replay, error))
    {
        std::fprintf(stderr, "kv: %s\n", error.c_str());
        return 1;
    }
    TDLevel level(records);
    level.upgrades = upgrades.set();
    level.setSpells(TDSpellEntry::LoadSpells());
    ReplayPlayer::startLevel(level, replay, text);
    if (!level.levelLoaded)
    {
        std::fprintf(stderr, "kv: the level %s does not load\n", replay.levelFile.c_str());
        return 1;
    }
    LevelOutcome outcome;
    if (!PlayReplay(level, replay, outcome, error))
    {
        std::fprintf(stderr, "kv: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const std::string line = outcome.line();
    // The same outcome line is both printed here and compared with the recorded result below.
    std::printf("%s %s replay: %s%s\n", replay.levelFile.c_str(), ModeName(replay.mode), line.c_str(),
                dataChanged ? " (data changed)" : "");
    // On the recorded data the play must end as it did.
    if (!dataChanged && line != replay.result)
    {
        std::fprintf(stderr, "kv: %s ended otherwise than recorded: %s\n", path.c_str(), replay.result.c_str());
        return 1;
    }
    return 0;
}
} // namespace tdtools
