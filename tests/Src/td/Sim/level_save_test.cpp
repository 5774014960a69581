// Saves in the middle of a level: the file keeps every field, damaged or foreign
// files are refused with a message naming the line, and a resumed level stands where
// the saved one stood and plays on to the same world.
#include "tests/Src/td/Sim/PlayLevelFixture.h"
#include "CombatTestSupport.h"

#include "td/Sim/LevelOutcome.h"
#include "td/Sim/LevelSave.h"

#include <gtest/gtest.h>

#include <map>

using namespace combattest;

namespace
{
namespace lc = level_cmd;

// The player's commands by the tick they are given at, before that tick runs.
const std::map<int64_t, std::vector<LevelCommand>> kOrders = {
    {0, {lc::Build{0, 200}, lc::Build{1, 210}, lc::SetDropOverride{1.0f}}},
    {120, {lc::SetSpeed{2.0f}, lc::GiveGold{30}}},
    {300, {lc::BuySpot{2}, lc::Build{2, 210}, lc::AnswerGems{true}}},
    {400, {lc::CastSpell{0, 300.0f, 300.0f}}},
    {401, {lc::ReadySpells{}, lc::CastSpell{0, 330.0f, 300.0f}}},
    {700, {lc::SetTargetMode{1, TargetMode::Strongest}}},
    {1400, {lc::Upgrade{0, 1}}},
};

// Applies kOrders from inside the tick loop. The listener runs before each tick, and only a tick
// with an exact entry in kOrders has commands to give; they are applied in their list order.
struct Orders : TickListener
{
    void beforeTick(TDLevel& level) override
    {
        if (auto due = kOrders.find(level.tickCount()); due != kOrders.end())
            for (const LevelCommand& command : due->second)
                level.apply(command);
    }
};

// One play of the test level. records is declared before level, so it is fully built before the
// level is constructed from it. The Orders listener is attached only while playTo runs.
struct Play
{
    TDProtoList records = MakeCombatRecords(kPlayLevelUnits, kPlayLevelTowers, kCombatAmmo);
    TDLevel level{records};
    Orders orders;

    // The spell list is set here rather than in start. A Play that is never started, as in the
    // resume tests, still carries the spell slot that the orders cast from.
    Play() { level.setSpells({TDSpellEntry{"", "", 3001, 1}}); }
    // Seed 23 and 10 gems must match PlayStart, because SaveOf records that header and a resumed
    // level is rebuilt from it.
    void start()
    {
        level.setSeed(23);
        level.stats.gemsCount = 10;
        level.loadLevelText(PlayLevel(), "play");
    }
    // Runs with the orders up to the tick (or the level's end).
    void playTo(int64_t tick)
    {
        level.setTickListener(&orders);
        // Stops at the requested tick, or as soon as the level leaves Playing, so a very large
        // tick plays the level to its end.
        while (level.tickCount() < tick && level.screenState == ScreenState::Playing)
            level.runTicks(1);
        // Detached again so the level keeps no pointer to this Play's listener once the run is
        // over.
        level.setTickListener(nullptr);
    }
};

// The replay header of a play begun by start: the same level name, seed and gem count.
Replay PlayStart()
{
    Replay start;
    start.gameVersion = "1.2.3";
    start.levelFile = "play";
    start.seed = 23;
    start.gems = 10;
    return start;
}

// A hand-built save with no level behind it. Its tick 40 matches the last command, and its speed 0
// matches that command's SetSpeed.
LevelSave SampleSave()
{
    LevelSave save;
    save.play = PlayStart();
    save.play.dataHash = 0x0123456789abcdefull;
    save.play.upgrades = {{3, 2}};
    save.play.boughtSpots = {"#2"};
    save.play.commands = {{0, lc::Build{0, 200}}, {12, lc::GiveGems{2}}, {40, lc::SetSpeed{0.0f}}};
    save.tick = 40;
    save.worldHash = 0xfedcba9876543210ull;
    save.speed = 0.0f;
    return save;
}
} // namespace

TEST(LevelSaveFile, EveryFieldSurvivesWritingAndReading)
{
    const LevelSave written = SampleSave();
    const std::string text = WriteLevelSave(written);
    // rfind from position 0 can only match at the start, so this checks that the file opens with
    // the format header.
    EXPECT_EQ(text.rfind("kvsave 1\n", 0), 0u) << text;
    LevelSave read;
    std::string error;
    ASSERT_TRUE(ReadLevelSave(text, read, error)) << error << "\n" << text;
    EXPECT_EQ(read.tick, 40);
    EXPECT_EQ(read.worldHash, written.worldHash);
    EXPECT_EQ(read.speed, 0.0f);
    EXPECT_EQ(read.play.dataHash, written.play.dataHash);
    EXPECT_EQ(read.play.upgrades, written.play.upgrades);
    EXPECT_EQ(read.play.boughtSpots, written.play.boughtSpots);
    ASSERT_EQ(read.play.commands.size(), 3u);
    EXPECT_EQ(DescribeCommand(read.play.commands[1].command), "givegems 2");
    // Writing the read save again gives the same text byte for byte, so a round trip neither loses
    // nor reorders anything.
    EXPECT_EQ(WriteLevelSave(read), text);
}

TEST(LevelSaveFile, DamagedForeignAndOtherVersionsAreRefusedByLine)
{
    const std::string good = WriteLevelSave(SampleSave());
    // Swaps the first occurrence of a piece of the good file; each piece used below must occur in
    // it.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "line 0: not a save file"},
        {WriteReplay(SampleSave().play), "line 1: not a save file"},
        {replaced("kvsave 1", "kvsave 2"), "line 1: save format version 2 is not supported"},
        {replaced("at 40", "at 39"), "line 15: expected 'at TICK'"},
        {replaced("hash fedcba9876543210", "hash fedcba98765432"), "line 16: expected 'hash H'"},
        {replaced("\nspeed 0", "\nspeed 4"), "line 17: expected 'speed X'"},
        {replaced("commands 3", "commands 4"), "line 15: a command needs a tick"},
        {good + "more\n", "line 18: unexpected text"},
    };
    for (const auto& c : cases)
    {
        LevelSave read;
        std::string error;
        EXPECT_FALSE(ReadLevelSave(c.text, read, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << " / " << error;
    }
    // Cut after any line but the last, the file is refused: a save is never half read.
    for (size_t end = good.find('\n'); end + 1 < good.size(); end = good.find('\n', end + 1))
    {
        LevelSave read;
        std::string error;
        // Each prefix ends just after a newline, and the loop stops before the final newline, so
        // the whole file is never passed. Every refusal must start with "line ".
        EXPECT_FALSE(ReadLevelSave(std::string_view(good).substr(0, end + 1), read, error)) << end;
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(LevelResume, AResumedLevelStandsAndPlaysOnAsTheSavedOne)
{
    // The uninterrupted reference run. 1 << 20 is far past the level's end, so playTo stops on the
    // victory screen.
    Play whole;
    whole.start();
    whole.playTo(1 << 20);
    ASSERT_EQ(whole.level.screenState, ScreenState::VictoryResult);
    // Before the first tick, before a purchase gold may not pay, after a cast, late.
    for (const int64_t at : {int64_t{0}, int64_t{300}, int64_t{402}, int64_t{1500}})
    {
        Play first;
        first.start();
        first.playTo(at);
        LevelSave save;
        std::string error;
        // The save goes through its text form before use, so resuming also checks that writing and
        // reading keep everything resuming needs.
        ASSERT_TRUE(ReadLevelSave(WriteLevelSave(SaveOf(PlayStart(), first.level)), save, error)) << error;

        Play resumed;
        // The resumed Play is never started; ResumeLevel gets the level text and the save, and
        // must bring the level to the saved tick.
        ASSERT_TRUE(ResumeLevel(resumed.level, save, PlayLevel(), error)) << at << ": " << error;
        EXPECT_EQ(resumed.level.tickCount(), at);
        EXPECT_EQ(resumed.level.worldHash(), first.level.worldHash()) << at;
        resumed.playTo(1 << 20);
        // Whichever of the four ticks it is resumed at, the level must reach the same outcome and
        // the same final world as the uninterrupted run.
        EXPECT_EQ(LevelOutcome::of(resumed.level).line(), LevelOutcome::of(whole.level).line()) << at;
        EXPECT_EQ(resumed.level.worldHash(), whole.level.worldHash()) << at;
    }
}

TEST(LevelResume, ASaveTheWorldDoesNotMatchIsRefused)
{
    Play first;
    first.start();
    first.playTo(600);
    const LevelSave good = SaveOf(PlayStart(), first.level);
    LevelSave otherWorld = good;
    // Flipping the lowest bit is enough to make the stored hash differ from the world that the
    // commands rebuild.
    otherWorld.worldHash ^= 1;
    LevelSave illegal = good;
    illegal.play.commands.push_back({500, lc::Build{0, 200}});  // the spot has its tower
    LevelSave beyondTheEnd = good;
    // A tick the level never reaches, because it ends first.
    beyondTheEnd.tick = 1 << 20;
    const struct
    {
        // A reference into the saves above, which outlive the cases array.
        const LevelSave& save;
        std::string levelText;
        std::string message;
    } cases[] = {
        {otherWorld, PlayLevel(), "the world at tick 600 is not the saved one"},
        {illegal, PlayLevel(), "(tick 500: build 0 200) is not legal"},
        {beyondTheEnd, PlayLevel(), "before the save's tick"},
        {good, "<map", "the level play does not load"},
    };
    for (const auto& c : cases)
    {
        Play resumed;
        std::string error;
        EXPECT_FALSE(ResumeLevel(resumed.level, c.save, c.levelText, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << " / " << error;
    }
}
