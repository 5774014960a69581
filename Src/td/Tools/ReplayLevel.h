// Replays in the headless runner: "--record FILE" keeps a bot's play, and
// "kv --simulate --replay FILE" plays a file again and prints its result line.
#pragma once

#include "td/Sim/Replay.h"
#include "td/Tools/SimulateLevel.h"

#include <string>

namespace tdtools
{
// The replay of a headless play (in the working data folder, for its data hash).
Replay RecordedPlay(const SimSetup& setup, const std::string& levelName, const SimResult& result);

// Plays the replay file on the data folder and prints
// "LEVEL MODE replay: RESULT", with " (data changed)" when the data are not the
// recorded ones. Exit code 0, or 1 (with the reason on standard error) when the file
// is unreadable, the level is missing or a command is not legal at its tick.
int ReplayLevel(const std::string& path, const std::u16string& dataFolder);
} // namespace tdtools
