/*
 * Saves a running level as its replay so far plus its tick, world hash and speed, turns that into
 * text and back, and rebuilds the level from it. WriteLevelSave and ReadLevelSave share one
 * layout: the version line, the replay's start, then 'at', 'hash' and 'speed' lines, read strictly
 * in that order. ResumeLevel replays the commands up to the saved tick and checks the hash.
 */
#include "td/Sim/LevelSave.h"

#include "Quorrel/Core/File/AtomicFile.h"
#include "td/Sim/PlayText.h"
#include "td/Sim/ReplayPlayer.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace
{
constexpr std::string_view kMagic = "kvsave";
} // namespace

LevelSave SaveOf(const Replay& start, const TDLevel& level)
{
    LevelSave save;
    save.play = start;
    // The commands come from the level's log, not from start, so every command given so far is
    // kept.
    save.play.commands = level.commandLog();
    save.play.endTick = level.tickCount();
    save.play.result.clear();
    save.tick = level.tickCount();
    save.worldHash = level.worldHash();
    save.speed = level.gameSpeed;
    return save;
}

std::string WriteLevelSave(const LevelSave& save)
{
    std::string out;
    out.reserve(256 + save.play.commands.size() * 24);
    out += std::string(kMagic) + ' ' + std::to_string(LevelSave::kFormatVersion) + '\n';
    AppendReplayStart(out, save.play);
    char hash[17];
    // Zero-padded to exactly the 16 hex digits that ReadLevelSave demands.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(save.worldHash));
    char speed[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // the speed survives the round trip.
    const auto speedEnd = std::to_chars(speed, speed + sizeof speed, save.speed).ptr;
    out += "at " + std::to_string(save.tick) + '\n';
    out += std::string("hash ") + hash + '\n';
    out += "speed " + std::string(speed, speedEnd) + '\n';
    return out;
}

bool ReadLevelSave(std::string_view text, LevelSave& out, std::string& error)
{
    using play_text::SplitKey;
    out = LevelSave{};
    play_text::LineReader lines(text);
    if (!play_text::ReadVersionLine(lines, kMagic, LevelSave::kFormatVersion, "save", error))
        return false;
    if (!ReadReplayStart(lines, out.play, error))
        return false;
    // Resuming applies commands only up to the save tick, so that tick may not come before the
    // last command.
    const int64_t lastTick = out.play.commands.empty() ? 0 : out.play.commands.back().tick;
    std::string_view line;
    if (!lines.next(line))
        return lines.fail(error, "the file ends before the 'at' line");
    {
        const auto [key, value] = SplitKey(line);
        play_text::Words words(value);
        if (key != "at" || !words.number(out.tick) || !words.done() || out.tick < lastTick ||
            out.tick > Replay::kMaxTick)
            return lines.fail(error, "expected 'at TICK' (not before the last command)");
    }
    if (!lines.next(line))
        return lines.fail(error, "the file ends before the 'hash' line");
    {
        const auto [key, value] = SplitKey(line);
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out.worldHash, 16);
        // The value must be exactly 16 characters, all of them consumed as hex digits by
        // from_chars.
        if (key != "hash" || value.size() != 16 || ec != std::errc() || ptr != value.data() + value.size())
            return lines.fail(error, "expected 'hash H' (16 hex digits)");
    }
    if (!lines.next(line))
        return lines.fail(error, "the file ends before the 'speed' line");
    {
        const auto [key, value] = SplitKey(line);
        play_text::Words words(value);
        if (key != "speed" || !words.number(out.speed) || !words.done() || out.speed < 0.0f || out.speed > 3.0f)
            return lines.fail(error, "expected 'speed X' (0 to 3)");
    }
    // Blank lines may trail the speed line; any other text fails the parse.
    while (lines.next(line))
        if (!line.empty())
            return lines.fail(error, "unexpected text after the speed");
    out.play.endTick = out.tick;
    return true;
}

bool SaveLevelFile(const std::string& path, const LevelSave& save, std::string& error)
{
    const file::AtomicWriteError written = file::WriteFileAtomically(path, WriteLevelSave(save));
    if (written.error == 0)
        return true;
    // step names the stage of the atomic write that failed, and error is the code handed to
    // strerror.
    error = std::string("cannot write ") + path + " (" + written.step + ": " + std::strerror(written.error) + ")";
    return false;
}

bool LoadLevelFile(const std::string& path, LevelSave& out, std::string& error)
{
    std::string text;
    if (!ReadPlayFile(path, text, error))
        return false;
    if (!ReadLevelSave(text, out, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ResumeLevel(TDLevel& level, const LevelSave& save, std::string_view levelText, std::string& error)
{
    ReplayPlayer::startLevel(level, save.play, levelText);
    if (!level.levelLoaded)
    {
        error = "the level " + save.play.levelFile + " does not load";
        return false;
    }
    ReplayPlayer player(save.play);
    // Before each tick, the commands due at the current tick are applied, then one tick runs. For
    // example, with a save tick of 3, the commands of ticks 0, 1 and 2 are applied and three ticks
    // run.
    while (level.tickCount() < save.tick)
    {
        if (!player.applyDue(level))
        {
            error = player.error();
            return false;
        }
        // Once the level stops playing, runTicks runs nothing, so without this check the loop
        // would never reach the save tick.
        if (level.screenState != ScreenState::Playing)
        {
            error = "the level stops at tick " + std::to_string(level.tickCount()) + ", before the save's tick " +
                    std::to_string(save.tick);
            return false;
        }
        level.runTicks(1);
    }
    // The saved hash was taken after the commands given at the save tick, so those are applied
    // before comparing.
    if (!player.applyDue(level))
    {
        error = player.error();
        return false;
    }
    if (level.worldHash() != save.worldHash)
    {
        error = "the world at tick " + std::to_string(save.tick) +
                " is not the saved one (the game or its data changed since)";
        return false;
    }
    return true;
}
