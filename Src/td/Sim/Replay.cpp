/*
 * Turns a replay into line-based text and back: a header giving the level and its starting
 * conditions, followed by the commands issued at each tick. WriteReplay writes the magic and
 * version line, AppendReplayStart the header and commands, then the end tick and the result.
 * ReadReplay checks the same parts in the same order through ReadVersionLine, ReadReplayStart and
 * the end and result lines. DescribeCommand and ParseCommand are the two directions of one command
 * syntax, a name followed by space-separated numbers, and must change together. The remaining
 * functions read and write replay files and hash the game data a replay depends on.
 */
#include "td/Sim/Replay.h"

#include "td/Sim/Fnv1a.h"
#include "td/Sim/PlayText.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/AtomicFile.h"
#include "Quorrel/Core/File/ReadTextFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>

#ifndef KV_VERSION
#define KV_VERSION "unknown"
#endif

using play_text::LineReader;
using play_text::PlainLine;
using play_text::SplitKey;
using play_text::Words;

namespace
{
constexpr std::string_view kMagic = "kvreplay";

// Overloaded gathers the lambdas into one visitor, so std::visit calls the one matching the
// command's alternative.
template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Floats in their shortest form that reads back to the same bits.
void AppendFloat(std::string& out, float value)
{
    // 32 characters exceed the longest shortest form of a float.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.push_back(' ');
    out.append(text, end);
}

void AppendInt(std::string& out, int64_t value)
{
    out.push_back(' ');
    out += std::to_string(value);
}

bool ParseCommand(std::string_view name, Words& words, LevelCommand& out)
{
    namespace lc = level_cmd;
    // finish stores the command even when parsing failed, so callers must go by the result; it
    // also demands that no word is left, so "sell 3 4" fails.
    auto finish = [&](auto command, bool ok) {
        out = command;
        return ok && words.done();
    };
    if (name == "build")
    {
        lc::Build c;
        const bool ok = words.number(c.spot) && words.number(c.record);
        return finish(c, ok);
    }
    if (name == "upgrade")
    {
        lc::Upgrade c;
        const bool ok = words.number(c.spot) && words.number(c.level);
        return finish(c, ok);
    }
    if (name == "tier")
    {
        lc::TierStep c;
        const bool ok = words.number(c.spot);
        return finish(c, ok);
    }
    if (name == "sell")
    {
        lc::Sell c;
        const bool ok = words.number(c.spot);
        return finish(c, ok);
    }
    if (name == "buyspot")
    {
        lc::BuySpot c;
        const bool ok = words.number(c.spot);
        return finish(c, ok);
    }
    if (name == "cast")
    {
        lc::CastSpell c;
        const bool ok = words.number(c.spell) && words.number(c.x) && words.number(c.y);
        return finish(c, ok);
    }
    if (name == "call")
    {
        lc::CallWave c;
        const bool ok = words.number(c.x) && words.number(c.y);
        return finish(c, ok);
    }
    if (name == "gem")
    {
        lc::CollectGem c;
        const bool ok = words.number(c.x) && words.number(c.y);
        return finish(c, ok);
    }
    if (name == "answer")
    {
        // Starting at -1 makes a missing word fail; only 0 and 1 are accepted, read as false and
        // true.
        int32_t accept = -1;
        const bool ok = words.number(accept) && (accept == 0 || accept == 1);
        return finish(lc::AnswerGems{accept == 1}, ok);
    }
    if (name == "select")
    {
        lc::SelectUnit c;
        const bool ok = words.number(c.x) && words.number(c.y);
        return finish(c, ok);
    }
    if (name == "speed")
    {
        lc::SetSpeed c;
        // Speeds from 0 to 3 inclusive are accepted.
        const bool ok = words.number(c.speed) && c.speed >= 0.0f && c.speed <= 3.0f;
        return finish(c, ok);
    }
    if (name == "givegold")
    {
        lc::GiveGold c;
        const bool ok = words.number(c.amount);
        return finish(c, ok);
    }
    if (name == "givegems")
    {
        lc::GiveGems c;
        const bool ok = words.number(c.amount);
        return finish(c, ok);
    }
    if (name == "readyspells")
        return finish(lc::ReadySpells{}, true);
    if (name == "dropoverride")
    {
        lc::SetDropOverride c;
        const bool ok = words.number(c.chance);
        return finish(c, ok);
    }
    if (name == "lives")
    {
        lc::SetLives c;
        const bool ok = words.number(c.lives);
        return finish(c, ok);
    }
    if (name == "endlevel")
    {
        int32_t victory = -1;
        const bool ok = words.number(victory) && (victory == 0 || victory == 1);
        return finish(lc::EndLevel{victory == 1}, ok);
    }
    if (name == "target")
    {
        lc::SetTargetMode c;
        int32_t mode = -1;
        // The mode is read as an int and cast only when isTargetMode accepts it; otherwise First
        // is stored, so c.mode never holds an unchecked value.
        const bool ok = words.number(c.spot) && words.number(mode) && isTargetMode(mode);
        c.mode = ok ? static_cast<TargetMode>(mode) : TargetMode::First;
        return finish(c, ok);
    }
    // An unknown command name fails without touching out.
    return false;
}

bool ParseCount(std::string_view text, size_t limit, size_t& count)
{
    Words words(text);
    uint64_t value = 0;
    // Reading into an unsigned 64-bit value rejects a sign, and anything above limit fails.
    if (!words.number(value) || !words.done() || value > limit)
        return false;
    count = static_cast<size_t>(value);
    return true;
}
} // namespace

std::string DescribeCommand(const LevelCommand& command)
{
    namespace lc = level_cmd;
    std::string out;
    // Each branch writes the name and then its numbers in the order ParseCommand reads them,
    // chaining the appends with the comma operator; int and float fields must keep the word types
    // the parser expects.
    std::visit(Overloaded{
                   [&](const lc::Build& c) { out = "build", AppendInt(out, c.spot), AppendInt(out, c.record); },
                   [&](const lc::Upgrade& c) { out = "upgrade", AppendInt(out, c.spot), AppendInt(out, c.level); },
                   [&](const lc::TierStep& c) { out = "tier", AppendInt(out, c.spot); },
                   [&](const lc::Sell& c) { out = "sell", AppendInt(out, c.spot); },
                   [&](const lc::BuySpot& c) { out = "buyspot", AppendInt(out, c.spot); },
                   [&](const lc::CastSpell& c) {
                       out = "cast", AppendInt(out, c.spell), AppendFloat(out, c.x), AppendFloat(out, c.y);
                   },
                   [&](const lc::CallWave& c) { out = "call", AppendFloat(out, c.x), AppendFloat(out, c.y); },
                   [&](const lc::CollectGem& c) { out = "gem", AppendFloat(out, c.x), AppendFloat(out, c.y); },
                   [&](const lc::AnswerGems& c) { out = "answer", AppendInt(out, c.accept ? 1 : 0); },
                   [&](const lc::SelectUnit& c) { out = "select", AppendFloat(out, c.x), AppendFloat(out, c.y); },
                   [&](const lc::SetSpeed& c) { out = "speed", AppendFloat(out, c.speed); },
                   [&](const lc::SetTargetMode& c) {
                       out = "target", AppendInt(out, c.spot), AppendInt(out, static_cast<int32_t>(c.mode));
                   },
                   [&](const lc::GiveGold& c) { out = "givegold", AppendInt(out, c.amount); },
                   [&](const lc::GiveGems& c) { out = "givegems", AppendInt(out, c.amount); },
                   [&](const lc::ReadySpells&) { out = "readyspells"; },
                   [&](const lc::SetDropOverride& c) { out = "dropoverride", AppendFloat(out, c.chance); },
                   [&](const lc::SetLives& c) { out = "lives", AppendFloat(out, c.lives); },
                   [&](const lc::EndLevel& c) { out = "endlevel", AppendInt(out, c.victory ? 1 : 0); },
               },
               command);
    return out;
}

void AppendReplayStart(std::string& out, const Replay& replay)
{
    char hash[17];
    // The hash is written as 16 zero-padded hex digits, the exact width ReadReplayStart demands;
    // the buffer leaves room for the terminating zero.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(replay.dataHash));
    out += "game " + replay.gameVersion + '\n';
    out += std::string("data ") + hash + '\n';
    out += "level " + replay.levelFile + '\n';
    out += "place " + std::to_string(replay.episode) + ' ' + std::to_string(replay.level) + '\n';
    out += "mode " + std::to_string(replay.mode) + '\n';
    out += "seed " + std::to_string(replay.seed) + '\n';
    out += "gems " + std::to_string(replay.gems) + '\n';
    // Upgrades and bought spots take one line each in list order; the reader collects repeated
    // keys back into the lists.
    for (const auto& [id, level] : replay.upgrades)
        out += "upgrade " + std::to_string(id) + ' ' + std::to_string(level) + '\n';
    for (const std::string& spot : replay.boughtSpots)
        out += "spot " + spot + '\n';
    // The count comes before the commands, each written as "TICK NAME ARGS".
    out += "commands " + std::to_string(replay.commands.size()) + '\n';
    for (const TDLevel::LoggedCommand& logged : replay.commands)
        out += std::to_string(logged.tick) + ' ' + DescribeCommand(logged.command) + '\n';
}

std::string WriteReplay(const Replay& replay)
{
    std::string out;
    // The reserve guesses about 24 bytes per command line; the string still grows past it when
    // needed.
    out.reserve(256 + replay.commands.size() * 24);
    out += std::string(kMagic) + ' ' + std::to_string(Replay::kFormatVersion) + '\n';
    AppendReplayStart(out, replay);
    out += "end " + std::to_string(replay.endTick) + '\n';
    out += "result " + replay.result + '\n';
    return out;
}

bool ReadReplayStart(LineReader& lines, Replay& out, std::string& error)
{
    std::string_view line;
    // The header, up to the command count; every field is required once.
    bool seen[8] = {};
    // Field values index seen; the seven fields fit in its eight slots.
    enum Field { Game, Data, Level, Place, Mode, Seed, Gems };
    size_t commandCount = 0;
    for (;;)
    {
        if (!lines.next(line))
            return lines.fail(error, "the file ends inside the header");
        if (!PlainLine(line))
            return lines.fail(error, "a control character in the line");
        const auto split = SplitKey(line);
        // Plain names: clang 14 cannot capture structured bindings in a lambda.
        const auto key = split.first;
        const auto value = split.second;
        Words words(value);
        // once rejects a second line for a single-valued field; upgrade and spot lines do not call
        // it because they repeat.
        auto once = [&](Field field) {
            if (seen[field])
                return lines.fail(error, "'" + std::string(key) + "' given twice");
            seen[field] = true;
            return true;
        };
        auto bad = [&] { return lines.fail(error, "bad value for '" + std::string(key) + "'"); };
        // The commands line ends the header wherever it comes, and the lines before it may come in
        // any order.
        if (key == "commands")
        {
            if (!ParseCount(value, Replay::kMaxCommands, commandCount))
                return lines.fail(error, "bad command count (at most " + std::to_string(Replay::kMaxCommands) + ")");
            break;
        }
        if (key == "game")
        {
            if (!once(Game))
                return false;
            out.gameVersion = std::string(value);
        }
        else if (key == "data")
        {
            if (!once(Data))
                return false;
            // The size check rejects short forms such as "ff" that from_chars would accept in base
            // 16.
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out.dataHash, 16);
            if (value.size() != 16 || ec != std::errc() || ptr != value.data() + value.size())
                return bad();
        }
        else if (key == "level")
        {
            if (!once(Level))
                return false;
            if (value.empty())
                return bad();
            out.levelFile = std::string(value);
        }
        else if (key == "place")
        {
            if (!once(Place))
                return false;
            if (!words.number(out.episode) || !words.number(out.level) || !words.done() || out.episode < 0 ||
                out.level < 0)
                return bad();
        }
        else if (key == "mode")
        {
            if (!once(Mode))
                return false;
            // Modes run from 0 to kEndlessMode inclusive.
            if (!words.number(out.mode) || !words.done() || out.mode < 0 || out.mode > TDLevel::kEndlessMode)
                return bad();
        }
        else if (key == "seed")
        {
            if (!once(Seed))
                return false;
            if (!words.number(out.seed) || !words.done())
                return bad();
        }
        else if (key == "gems")
        {
            if (!once(Gems))
                return false;
            if (!words.number(out.gems) || !words.done() || out.gems < 0)
                return bad();
        }
        else if (key == "upgrade")
        {
            std::pair<int32_t, int32_t> entry;
            if (out.upgrades.size() >= Replay::kMaxListEntries)
                return lines.fail(error, "too many upgrades");
            if (!words.number(entry.first) || !words.number(entry.second) || !words.done() || entry.second < 0)
                return bad();
            out.upgrades.push_back(entry);
        }
        else if (key == "spot")
        {
            if (out.boughtSpots.size() >= Replay::kMaxListEntries)
                return lines.fail(error, "too many bought spots");
            if (value.empty())
                return bad();
            out.boughtSpots.emplace_back(value);
        }
        else
            return lines.fail(error, "unknown header line '" + std::string(key) + "'");
    }
    // kNames follows the order of Field, so kNames[field] names the missing line.
    static const char* const kNames[] = {"game", "data", "level", "place", "mode", "seed", "gems"};
    for (int field = Game; field <= Gems; ++field)
        if (!seen[field])
            return lines.fail(error, std::string("the header has no '") + kNames[field] + "' line");

    // Capping the reservation by the bytes left keeps a large declared count in a short file from
    // reserving room for commands that cannot be there.
    out.commands.reserve(std::min(commandCount, lines.left() / 4));
    // lastTick starts at 0, so a negative first tick fails; each tick must be at least the
    // previous one and at most kMaxTick.
    int64_t lastTick = 0;
    for (size_t i = 0; i < commandCount; ++i)
    {
        if (!lines.next(line))
            return lines.fail(error, "the file ends after command " + std::to_string(i) + " of " +
                                         std::to_string(commandCount));
        // An early "end" line gets its own message instead of "not a command".
        if (SplitKey(line).first == "end")
            return lines.fail(error, "the commands end after command " + std::to_string(i) + " of " +
                                         std::to_string(commandCount));
        Words words(line);
        TDLevel::LoggedCommand logged;
        std::string_view name;
        if (!words.number(logged.tick) || logged.tick < lastTick || logged.tick > Replay::kMaxTick)
            return lines.fail(error, "a command needs a tick, and ticks never go back");
        // The name is the word after the tick; ParseCommand consumes the rest of the line.
        if (!words.next(name) || !ParseCommand(name, words, logged.command))
            return lines.fail(error, "not a command: '" + std::string(line) + "'");
        lastTick = logged.tick;
        out.commands.push_back(logged);
    }
    return true;
}

bool ReadReplay(std::string_view text, Replay& out, std::string& error)
{
    // Resetting out first makes lists such as upgrades start empty, so nothing from an earlier
    // replay survives.
    out = Replay{};
    LineReader lines(text);
    std::string_view line;
    if (!play_text::ReadVersionLine(lines, kMagic, Replay::kFormatVersion, "replay", error))
        return false;
    int64_t lastTick = 0;
    if (!ReadReplayStart(lines, out, error))
        return false;
    // The end tick may not precede the last command's tick, or 0 when there are no commands.
    if (!out.commands.empty())
        lastTick = out.commands.back().tick;
    if (!lines.next(line))
        return lines.fail(error, "the file ends before the 'end' line");
    {
        const auto [key, value] = SplitKey(line);
        Words words(value);
        if (key != "end" || !words.number(out.endTick) || !words.done() || out.endTick < lastTick ||
            out.endTick > Replay::kMaxTick)
            return lines.fail(error, "expected 'end TICK' (not before the last command)");
    }
    // The result is the rest of the line after its key and may be empty; PlainLine keeps control
    // characters out of it.
    if (!lines.next(line) || SplitKey(line).first != "result" || !PlainLine(line))
        return lines.fail(error, "expected the 'result' line");
    out.result = std::string(SplitKey(line).second);
    // Only empty lines may follow the result line.
    while (lines.next(line))
        if (!line.empty())
            return lines.fail(error, "unexpected text after the result");
    return true;
}

bool SaveReplayFile(const std::string& path, const Replay& replay, std::string& error)
{
    const file::AtomicWriteError written = file::WriteFileAtomically(path, WriteReplay(replay));
    // An error of 0 means the write succeeded; otherwise the failing step and the system's message
    // name the cause.
    if (written.error == 0)
        return true;
    error = std::string("cannot write ") + path + " (" + written.step + ": " + std::strerror(written.error) + ")";
    return false;
}

bool ReadPlayFile(const std::string& path, std::string& text, std::string& error)
{
    // Replays and saves are a few kilobytes; a file far larger is not one.
    constexpr std::uintmax_t kMaxBytes = 64u << 20;
    std::error_code failed;
    // The error_code form of file_size does not throw; both it and the open must succeed before
    // the size is trusted.
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    std::ifstream in(path, std::ios::binary);
    if (failed || !in)
    {
        error = "cannot read " + path;
        return false;
    }
    // The size is checked before any byte is read; 64 << 20 is 64 MiB.
    if (size > kMaxBytes)
    {
        error = path + ": too large";
        return false;
    }
    // Binary mode keeps carriage returns, which LineReader strips at line ends.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool LoadReplayFile(const std::string& path, Replay& out, std::string& error)
{
    std::string text;
    if (!ReadPlayFile(path, text, error))
        return false;
    if (!ReadReplay(text, out, error))
    {
        // The path is prefixed so the message names the file as well as the line.
        error = path + ": " + error;
        return false;
    }
    return true;
}

uint64_t ReplayDataHash(const std::string& levelFile)
{
    static const char16_t* const kFiles[] = {u"td/units_sheet.csv", u"td/towers_sheet.csv", u"td/ammo_sheet.csv",
                                             u"td/spells_sheet.csv", u"td/upgrades.xml"};
    // Each data file is followed by a zero byte, so text moved from the end of one file to the
    // start of the next still changes the hash.
    uint64_t hash = kFnv1aStart;
    for (const char16_t* name : kFiles)
    {
        hash = Fnv1a(hash, file::ReadTextFile(name));
        hash = Fnv1a(hash, std::string_view("\0", 1));
    }
    hash = Fnv1a(hash, file::ReadTextFile(base::ToWide(levelFile)));
    // The lanes the units walk come from the cache beside the level when it is there.
    std::string cache = levelFile;
    // For example, "levels/a.xml" gives "levels/a.cache"; a name not ending in .xml is used
    // unchanged, so the level file is hashed a second time.
    if (cache.size() > 4 && cache.compare(cache.size() - 4, 4, ".xml") == 0)
        cache.replace(cache.size() - 4, 4, ".cache");
    return Fnv1a(hash, file::ReadTextFile(base::ToWide(cache)));
}

const char* ReplayGameVersion()
{
    // KV_VERSION comes from the build definitions, or is "unknown" when it is not defined.
    return KV_VERSION;
}
