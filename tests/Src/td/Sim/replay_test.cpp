// Replays: the file keeps every field and command exactly, damaged or foreign files
// are refused with a message naming the line, and a play whose commands came in
// between frames (paused, at 2x, through a gem offer) replays to the same world.
#include "tests/Src/td/Sim/PlayLevelFixture.h"
#include "CombatTestSupport.h"

#include "td/Sim/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace combattest;

namespace
{
namespace lc = level_cmd;

// Builds a replay that touches every command kind with awkward values: a seed above the signed
// 32-bit maximum, a data hash with a leading zero digit, a spot name containing a space, negative
// zero, one third, floats near both ends of their range, and negative gold.
Replay SampleReplay()
{
    Replay replay;
    replay.gameVersion = "1.2.3";
    replay.dataHash = 0x0123456789abcdefull;
    replay.levelFile = "td/levels_normal/level_02_03.xml";
    replay.episode = 1;
    replay.level = 2;
    replay.mode = 2;
    // 4000000000 fits an unsigned 32-bit value but not a signed one, so the reader must not parse
    // it as int.
    replay.seed = 4000000000u;
    replay.gems = 7;
    replay.upgrades = {{3, 2}, {9, 0}};
    replay.boughtSpots = {"#2", "spot name"};
    // These 19 entries are what the damaged-file cases call 'commands 19'. Ticks never decrease,
    // and repeated ticks such as the two answers at tick 9 are allowed.
    replay.commands = {
        {0, lc::Build{0, 200}},
        {0, lc::Upgrade{0, 1}},
        {5, lc::TierStep{1}},
        {5, lc::Sell{1}},
        {6, lc::BuySpot{2}},
        {7, lc::CastSpell{1, 0.1f, -312.3456789f}},
        {8, lc::CallWave{1e-30f, 3.4e38f}},
        {8, lc::CollectGem{12.5f, 7.0f}},
        {9, lc::AnswerGems{true}},
        {9, lc::AnswerGems{false}},
        {10, lc::SelectUnit{-0.0f, 1.0f / 3.0f}},
        {11, lc::SetSpeed{0.0f}},
        {11, lc::SetTargetMode{3, TargetMode::Closest}},
        {12, lc::GiveGold{-5}},
        {12, lc::GiveGems{3}},
        {12, lc::ReadySpells{}},
        {13, lc::SetDropOverride{1.0f}},
        {14, lc::SetLives{100.0f}},
        {14, lc::EndLevel{true}},
    };
    replay.endTick = 6000;
    replay.result = "won lives 25/25 stars 3 gold-spent 420 gold-left 279 kills 181 waves 3/3 time 100.0s";
    return replay;
}
} // namespace

// Round trip: write to text, read it back, and compare each field and each command.
TEST(ReplayFile, EveryFieldAndCommandSurvivesWritingAndReading)
{
    const Replay written = SampleReplay();
    const std::string text = WriteReplay(written);
    Replay read;
    std::string error;
    // On failure the message and the whole text are printed, so the offending line can be found.
    ASSERT_TRUE(ReadReplay(text, read, error)) << error << "\n" << text;
    EXPECT_EQ(read.gameVersion, written.gameVersion);
    EXPECT_EQ(read.dataHash, written.dataHash);
    EXPECT_EQ(read.levelFile, written.levelFile);
    EXPECT_EQ(read.episode, 1);
    EXPECT_EQ(read.level, 2);
    EXPECT_EQ(read.mode, 2);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.gems, 7);
    EXPECT_EQ(read.upgrades, written.upgrades);
    EXPECT_EQ(read.boughtSpots, written.boughtSpots);
    EXPECT_EQ(read.endTick, 6000);
    EXPECT_EQ(read.result, written.result);
    ASSERT_EQ(read.commands.size(), written.commands.size());
    for (size_t i = 0; i < read.commands.size(); ++i)
    {
        EXPECT_EQ(read.commands[i].tick, written.commands[i].tick) << i;
        // Floats come back to the bit, so a cast lands where it did.
        EXPECT_EQ(DescribeCommand(read.commands[i].command), DescribeCommand(written.commands[i].command)) << i;
        EXPECT_EQ(read.commands[i].command.index(), written.commands[i].command.index()) << i;
    }
    // Command 5 is the cast. -312.3456789f is not exactly representable, so exact equality shows
    // the stored float came back bit for bit and not through a shorter decimal.
    const auto& cast = std::get<lc::CastSpell>(read.commands[5].command);
    EXPECT_EQ(cast.y, -312.3456789f);
    // -0.0f compares equal to 0.0f, so only signbit shows that the sign of zero survived.
    EXPECT_TRUE(std::signbit(std::get<lc::SelectUnit>(read.commands[10].command).x));
    // Writing what was read gives the same text again, so the format has one spelling for each
    // value.
    EXPECT_EQ(WriteReplay(read), text);
    // Windows line ends read alike.
    std::string crlf;
    // Each '\n' becomes "\r\n". Only success is checked here; the field comparisons above are not
    // repeated.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(ReadReplay(crlf, read, error)) << error;
}

TEST(ReplayFile, DamagedForeignAndOtherVersionsAreRefusedByLine)
{
    const std::string good = WriteReplay(SampleReplay());
    // Replaces only the first occurrence of 'from', which must appear in the written text.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case passes if the reader refuses the text and its error contains the message as a
    // substring, so messages without a line prefix match whatever line is reported.
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "line 0: not a replay file"},
        {"<?xml version='1.0'?>\n<profiles/>\n", "line 1: not a replay file"},
        {replace("kvreplay 1", "kvreplay 2"), "line 1: replay format version 2 is not supported (this game reads version 1)"},
        {replace("kvreplay 1", "kvreplay x"), "line 1: the format version is not a number"},
        {good.substr(0, good.find("seed")), "line 6: the file ends inside the header"},
        {replace("seed 4000000000\n", ""), "the header has no 'seed' line"},
        {replace("mode 2", "mode 2\nmode 1"), "line 7: 'mode' given twice"},
        // 4 is the endless mode.
        {replace("mode 2", "mode 5"), "line 6: bad value for 'mode'"},
        {replace("data 0123456789abcdef", "data 0123"), "line 3: bad value for 'data'"},
        {replace("gems 7", "gems 7\ncolour red"), "line 9: unknown header line 'colour'"},
        // A carriage return kept inside a name would not read back the same.
        {replace("spot #2\n", "spot #2\r\r\n"), "a control character in the line"},
        {replace("commands 19", "commands 99999999999"), "bad command count (at most 1000000)"},
        {replace("commands 19", "commands 22"), "line 33: the commands end after command 19 of 22"},
        {good.substr(0, good.find("5 sell")), "line 16: the file ends after command 3 of 19"},
        {replace("5 sell 1", "4 sell 1"), "line 17: a command needs a tick, and ticks never go back"},
        {replace("5 sell 1", "5 sell"), "line 17: not a command: '5 sell'"},
        {replace("5 sell 1", "5 sell 1 2"), "line 17: not a command: '5 sell 1 2'"},
        {replace("5 sell 1", "5 teleport 1"), "line 17: not a command: '5 teleport 1'"},
        {replace("8 gem 12.5 7", "8 gem nan 7"), "not a command: '8 gem nan 7'"},
        {replace("9 answer 1", "9 answer 2"), "not a command: '9 answer 2'"},
        {replace("11 speed 0", "11 speed 9"), "not a command: '11 speed 9'"},
        {replace("11 target 3 4", "11 target 3 5"), "not a command: '11 target 3 5'"},
        {replace("end 6000", "end 10"), "expected 'end TICK' (not before the last command)"},
        {good.substr(0, good.find("result")), "expected the 'result' line"},
        {good + "more\n", "unexpected text after the result"},
    };
    for (const auto& c : cases)
    {
        Replay read;
        std::string error;
        EXPECT_FALSE(ReadReplay(c.text, read, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << error;
    }
}

namespace
{
// A level as the game plays it: frames of 1/60 s, commands given between frames
// (some while paused), a purchase that gold cannot pay answered with gems.
struct GamePlay
{
    // Declared before level because members initialise in declaration order and level is built
    // from these records.
    TDProtoList records = MakeCombatRecords(kPlayLevelUnits, kPlayLevelTowers, kCombatAmmo);
    CombatEvents events;
    TDLevel level{records};

    // Both paths set the same spells and then speed 2, so a recorded play and its replay start
    // from the same setup.
    explicit GamePlay(const Replay* replay = nullptr)
    {
        // Hooked up before the level loads, so events from the start are seen.
        events.watch(level);
        level.setSpells({TDSpellEntry{"", "", 3001, 1}});
        if (replay)
            ReplayPlayer::startLevel(level, *replay, PlayLevel());
        else
        {
            // Seed 23 and 10 gems are the values the recording reproduces: seed() is read back
            // from the level and gems is written as 10.
            level.setSeed(23);
            level.stats.gemsCount = 10;
            level.loadLevelText(PlayLevel(), "play");
        }
        // At speed 2 each 1/60 s frame advances more simulation, so command ticks need not match
        // frame numbers.
        level.gameSpeed = 2.0f;
    }
};

// Runs the level one frame at a time, applies the scheduled commands before each frame's update,
// and packs the level's own log into a replay.
Replay RecordGamePlay(GamePlay& play)
{
    // Keys are frame numbers. At frame 30 the game is paused, and the spot purchase and build at
    // frames 30 and 31 happen while paused. The build at frame 31 cannot be paid in gold, so it
    // raises the gem offer that frame 33 answers before unpausing.
    const std::map<int, std::vector<LevelCommand>> byFrame = {
        {0, {lc::Build{0, 200}, lc::Build{1, 210}}},
        {30, {lc::SetSpeed{0.0f}, lc::BuySpot{2}}},
        {31, {lc::Build{2, 210}}},  // 50 gold left: gems are offered
        {33, {lc::AnswerGems{true}, lc::SetSpeed{2.0f}}},  // legal only while the offer stands
        // The tutorial's gifts and rules, as commands among the player's.
        {100, {lc::GiveGold{50}, lc::GiveGems{3}, lc::SetDropOverride{1.0f}}},
        {200, {lc::CastSpell{0, 300.0f, 300.0f}}},
        {201, {lc::ReadySpells{}}},
        {202, {lc::CastSpell{0, 320.0f, 300.0f}}},
        {400, {lc::SetTargetMode{1, TargetMode::Strongest}}},
        {1200, {lc::Upgrade{0, 1}}},
    };
    TDLevel& level = play.level;
    // Stops on victory or defeat. The 200000-frame cap keeps a level that never ends from looping
    // forever.
    for (int frame = 0; frame < 200000 && level.screenState != ScreenState::VictoryResult &&
                        level.screenState != ScreenState::DefeatResult;
         ++frame)
    {
        if (auto due = byFrame.find(frame); due != byFrame.end())
        {
            for (const LevelCommand& command : due->second)
                EXPECT_TRUE(level.apply(command)) << DescribeCommand(command) << " at frame " << frame;
        }
        level.update(1.0f / 60.0f);
    }
    Replay replay;
    replay.levelFile = "play";
    replay.seed = level.seed();
    replay.gems = 10;
    // The level's log is used rather than byFrame, so the commands carry the ticks at which the
    // level took them.
    replay.commands = level.commandLog();
    replay.endTick = level.tickCount();
    replay.result = LevelOutcome::of(level).line();
    return replay;
}
} // namespace

TEST(ReplayPlay, AGamePlayReplaysToTheSameWorld)
{
    GamePlay played;
    const Replay replay = RecordGamePlay(played);
    // The recorded play must have won, so that the comparisons below compare a full level.
    ASSERT_EQ(played.level.screenState, ScreenState::VictoryResult) << replay.result;
    Replay read;
    std::string error;
    // The replay goes through text first, so playback uses exactly what a file would give.
    ASSERT_TRUE(ReadReplay(WriteReplay(replay), read, error)) << error;

    GamePlay again(&read);
    LevelOutcome outcome;
    ASSERT_TRUE(PlayReplay(again.level, read, outcome, error)) << error;
    EXPECT_EQ(outcome.line(), replay.result);
    EXPECT_EQ(again.level.tickCount(), played.level.tickCount());
    // Tick count, world hash and gem count together show the replay rebuilt the same world, not
    // only the same result line.
    EXPECT_EQ(again.level.worldHash(), played.level.worldHash());
    EXPECT_EQ(again.level.stats.gemsCount, played.level.stats.gemsCount);
}

TEST(ReplayPlay, ALeftPlayStopsAtItsEndTick)
{
    GamePlay played;
    Replay replay = RecordGamePlay(played);
    // Cuts the play short. Commands after tick 900 are removed, since none may come after the end
    // tick.
    replay.endTick = 900;
    std::erase_if(replay.commands, [](const auto& logged) { return logged.tick > 900; });
    GamePlay again(&replay);
    LevelOutcome outcome;
    std::string error;
    ASSERT_TRUE(PlayReplay(again.level, replay, outcome, error)) << error;
    EXPECT_EQ(again.level.tickCount(), 900);
    EXPECT_EQ(outcome.end, LevelOutcome::End::Left);
    // rfind with position 0 checks that the line starts with 'left lives '.
    EXPECT_EQ(outcome.line().rfind("left lives ", 0), 0u) << outcome.line();
}

// Each case swaps bad commands into a good replay; playback must fail and name the problem.
TEST(ReplayPlay, CommandsThatCannotHappenAreNamed)
{
    GamePlay played;
    const Replay recorded = RecordGamePlay(played);
    const struct
    {
        const char* what;
        std::vector<TDLevel::LoggedCommand> commands;
        std::string message;
    } cases[] = {
        {"a second tower on a taken spot",
         {{0, lc::Build{0, 200}}, {0, lc::Build{0, 200}}},
         "command 2 of 2 (tick 0: build 0 200) is not legal at its tick 0"},
        {"an answer nobody was asked", {{10, lc::AnswerGems{true}}}, "(tick 10: answer 1) is not legal"},
        {"a spot the level has not", {{3, lc::Sell{17}}}, "(tick 3: sell 17) is not legal"},
        {"a gem offer never answered",
         {{0, lc::Build{0, 200}}, {0, lc::Build{1, 210}}, {0, lc::BuySpot{2}}, {0, lc::Build{2, 210}}},
         "the gem question at tick 0 is never answered"},
        {"a level lost before the last command", {{200000, lc::Build{0, 200}}}, "the level ended at tick "},
    };
    for (const auto& c : cases)
    {
        // Copying the recorded replay keeps its seed, level and gems, so only the commands differ.
        Replay replay = recorded;
        replay.commands = c.commands;
        // The end tick is raised to at least the last command's tick, so playback reaches the
        // commands instead of stopping for an end that comes too early.
        replay.endTick = std::max(replay.endTick, c.commands.back().tick);
        GamePlay again(&replay);
        LevelOutcome outcome;
        std::string error;
        EXPECT_FALSE(PlayReplay(again.level, replay, outcome, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}
