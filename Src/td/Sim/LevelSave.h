// A level saved in the middle: the replay of the play so far (its start and the
// commands up to now) and the tick it was taken at. Resuming replays those commands
// tick by tick up to that tick, so the level goes on exactly as it stood, whatever
// the world's insides look like; the world's hash at the save tick, kept beside,
// tells when that is no longer so (other data, another game). The file format (a
// versioned text, docs/saves.md) is read and written here.
#pragma once

#include "td/Sim/Replay.h"

#include <cstdint>
#include <string>
#include <string_view>

struct LevelSave
{
    static constexpr int kFormatVersion = 1;

    // The start and the commands so far; its end tick and result are not kept.
    Replay play;
    // The level's tick when it was saved: every command kept has a tick up to it.
    int64_t tick = 0;
    // TDLevel::worldHash() at that tick, after the commands given at it.
    uint64_t worldHash = 0;
    // The game speed then (0 paused); the catch-up leaves it to the caller.
    float speed = 1.0f;
};

// A save of the level as it stands; `start` holds the play's start (its commands,
// end tick and result are not used).
LevelSave SaveOf(const Replay& start, const TDLevel& level);

// The file's text.
std::string WriteLevelSave(const LevelSave& save);
// Parses a file's text; false with a message naming the line when it is not a save
// this game reads (foreign, truncated, another version, absurd counts).
bool ReadLevelSave(std::string_view text, LevelSave& out, std::string& error);

// Writes the file atomically; false with the reason.
bool SaveLevelFile(const std::string& path, const LevelSave& save, std::string& error);
// Reads and parses a file (a path of the file system, not a data name).
bool LoadLevelFile(const std::string& path, LevelSave& out, std::string& error);

// Sets the level up as the saved play started (ReplayPlayer::startLevel), runs its
// commands at their ticks up to the save's tick and compares the world with the
// saved hash. The level must have its records, spells and upgrades set and no tick
// listener; its events of the catch-up are left in its queue. Afterwards it stands
// at the save's tick, ready to go on at the speed the caller gives it. False with
// the reason when the level does not load, a command is not legal at its tick, the
// level ends before the save's tick or the world is not the saved one.
bool ResumeLevel(TDLevel& level, const LevelSave& save, std::string_view levelText, std::string& error);
