/*
 * Tests ParseLaunchOptions, ResolveStartPaths and LaunchHelpText. The parser takes automation
 * options into their own fields and leaves the game's data options in mArguments. The ToolSyntax
 * table decides which tool a line names and which words go to it. Bad lines return false with a
 * message, and the tests check that message by substring. ResolveStartPaths is run after parsing
 * to turn typed paths into absolute ones.
 */
#include "Quorrel/Framework/LaunchOptions.h"

#include <gtest/gtest.h>

using framework::LaunchOptions;
using framework::ParseLaunchOptions;

TEST(LaunchOptions, AutomationOptionsAreTakenOutFirst)
{
    LaunchOptions options;
    std::string error;
    // No tool table is passed here, so every option in this line is a general one.
    ASSERT_TRUE(ParseLaunchOptions({u"--user-dir", u"/tmp/u", u"--data_path", u"data", u"--windowed", u"--frames", u"3",
                                    u"--mount", u"td/=td.pack", u"--fixed-dt", u"0.02", u"--seed", u"7"},
                                   options, error))
        << error;
    EXPECT_EQ(options.mUserDir, u"/tmp/u");
    // Of the whole line only the data option and its value stay in mArguments.
    EXPECT_EQ(options.mArguments, (std::vector<std::u16string>{u"--data_path", u"data"}));
    EXPECT_EQ(options.mWindowed, true);
    EXPECT_EQ(options.mFrames, 3u);
    EXPECT_EQ(options.mSeed, 7u);
    // mFixedDt is dereferenced, so a parsed --fixed-dt must leave it holding a value.
    EXPECT_FLOAT_EQ(*options.mFixedDt, 0.02f);
    ASSERT_EQ(options.mMounts.size(), 1u);
    // A mount value is split at '=' into the prefix and the pack file.
    EXPECT_EQ(options.mMounts[0].first, u"td/");
    EXPECT_EQ(options.mMounts[0].second, u"td.pack");
}

namespace
{
using Line = std::vector<std::u16string>;

// Tools shaped like the game's: an optional folder, a required level with
// options of its own (two of them also general options), a required level.
const std::vector<framework::ToolSyntax> kTools = {
    {u"--check-data", 0, 1, "[FOLDER]", {}, "check"},
    {u"--simulate", 1, 1, "LEVEL", {u"--mode", u"--seed", u"--script", u"--strategy"}, "simulate"},
    {u"--write-path-cache", 1, 1, "LEVEL", {}, "cache"},
};

// Copies each UTF-16 unit into a char, which reads correctly only for ASCII; it is used only in
// failure messages.
std::string Narrow(const Line& line)
{
    std::string text;
    for (const std::u16string& word : line)
        text += std::string(word.begin(), word.end()) + " ";
    return text;
}
} // namespace

// Each case gives a full line and the expected mArguments, tool, tool arguments and user folder.
TEST(LaunchOptions, LinesInAnyOrderGoToTheGameOrTheirTool)
{
    struct Case
    {
        Line line;
        Line data;          // mArguments
        std::u16string tool;
        Line toolArguments;
        std::u16string userDir;
    };
    // In the --simulate case, --strategy given before the tool and --seed after it both go to the
    // tool, and the level comes first among the tool arguments. --windowed and --user-dir stay
    // general options.
    const Case cases[] = {
        {{u"--user-dir", u"X", u"--data_path", u"D", u"--check-data"}, {u"--data_path", u"D"}, u"--check-data", {}, u"X"},
        {{u"--check-data", u"--user-dir", u"X"}, {}, u"--check-data", {}, u"X"},
        {{u"--check-data", u"F", u"--data_path", u"D"}, {u"--data_path", u"D"}, u"--check-data", {u"F"}, u""},
        // The tool's own options before it, and general options it takes over, stay the tool's.
        {{u"--strategy", u"best", u"--simulate", u"1-1", u"--seed", u"3", u"--windowed", u"--user-dir", u"U"},
         {},
         u"--simulate",
         {u"1-1", u"--strategy", u"best", u"--seed", u"3"},
         u"U"},
        {{u"--write-path-cache", u"td/l.xml", u"--frames", u"2"}, {}, u"--write-path-cache", {u"td/l.xml"}, u""},
        {{u"--windowed", u"--frames", u"3", u"--pack", u"P", u"--user-dir", u"U"}, {u"--pack", u"P"}, u"", {}, u"U"},
        // A value is taken as it stands, even when it looks like an option.
        {{u"--data_path", u"--odd-folder"}, {u"--data_path", u"--odd-folder"}, u"", {}, u""},
    };
    for (const Case& c : cases)
    {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(ParseLaunchOptions(c.line, options, error, kTools)) << Narrow(c.line) << ": " << error;
        EXPECT_EQ(options.mArguments, c.data) << Narrow(c.line);
        EXPECT_EQ(options.mTool, c.tool) << Narrow(c.line);
        EXPECT_EQ(options.mToolArguments, c.toolArguments) << Narrow(c.line);
        EXPECT_EQ(options.mUserDir, c.userDir) << Narrow(c.line);
    }

    // Without the tool, --seed is the game's.
    LaunchOptions options;
    std::string error;
    // With --check-data, which does not list --seed, the seed is parsed as the game's own option
    // and the tool gets no arguments.
    ASSERT_TRUE(ParseLaunchOptions({u"--seed", u"4", u"--check-data"}, options, error, kTools)) << error;
    EXPECT_EQ(options.mSeed, 4u);
    EXPECT_TRUE(options.mToolArguments.empty());
}

TEST(LaunchOptions, BadLinesAreRejectedWithAReason)
{
    // --check-data allows at most one folder and --data_path exactly one, so a second word is
    // rejected. A tool option met without its tool is reported by naming that tool rather than as
    // unknown.
    const std::pair<Line, std::string> cases[] = {
        {{u"--bogus"}, "unknown option '--bogus'"},
        {{u"--frames"}, "needs a value"},
        {{u"--frames", u"x"}, "bad value 'x'"},
        {{u"--frames", u"-1"}, "bad value"},
        {{u"--fixed-dt", u"0"}, "bad value"},
        {{u"--fixed-dt", u"nan"}, "bad value"},
        {{u"--mount", u"nopack"}, "PREFIX=PACKFILE"},
        {{u"--mount", u"=a.pack"}, "PREFIX=PACKFILE"},
        {{u"--mount", u"td/="}, "PREFIX=PACKFILE"},
        {{u"--level", u"0", u"1"}, "two numbers from 1"},
        {{u"--mode", u"insane"}, "easy, normal, hard or hardcore"},
        // A tool's option is never unknown: the message names its tool.
        {{u"--strategy", u"best"}, "'--strategy' belongs to '--simulate'"},
        {{u"--check-data", u"--strategy", u"best"}, "belongs to '--simulate', not to '--check-data'"},
        {{u"--simulate"}, "'--simulate' needs LEVEL"},
        {{u"--simulate", u"1-1", u"--strategy"}, "'--strategy' needs a value"},
        {{u"--check-data", u"--simulate", u"1-1"}, "cannot be combined"},
        {{u"--check-data", u"--check-data"}, "given twice"},
        {{u"--check-data", u"a", u"b"}, "unexpected argument 'b'"},
        {{u"--data_path", u"a", u"b"}, "--data_path takes exactly one folder"},
        {{u"--data_path", u"a", u"--data_path", u"b"}, "given twice"},
        {{u"--data_path", u"a", u"--pack", u"b"}, "cannot be combined"},
        {{u"--pack", u"p", u"--view-font", u"f.fnt"}, "cannot be combined"},
        {{u"--pack", u"p", u"--check-data"}, "cannot be combined"},
        {{u"stray"}, "unexpected argument 'stray'"},
    };
    for (const auto& [line, reason] : cases)
    {
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(ParseLaunchOptions(line, options, error, kTools)) << "accepted: " << Narrow(line);
        // Only a substring is required, so the messages may carry more text around the reason.
        EXPECT_NE(error.find(reason), std::string::npos) << Narrow(line) << ": " << error;
    }
}

TEST(LaunchOptions, PathsTheUserTypedAreTakenFromTheStartFolder)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions({u"--script", u"play.txt", u"--screenshot", u"../shot.png", u"--user-dir", u"u",
                                    u"--data_path", u"/abs/data", u"--mount", u"td/=packs/td.pack"},
                                   options, error))
        << error;
    // Relative paths are joined to the start folder and "../" is collapsed, so "../shot.png"
    // becomes "/home/p/shot.png". The absolute data path and the mount prefix stay as given, and
    // only the pack file is resolved.
    framework::ResolveStartPaths(options, "/home/p/run");
    EXPECT_EQ(options.mScript, u"/home/p/run/play.txt");
    EXPECT_EQ(options.mScreenshot, u"/home/p/shot.png");
    EXPECT_EQ(options.mUserDir, u"/home/p/run/u");
    EXPECT_EQ(options.mArguments, (Line{u"--data_path", u"/abs/data"}));
    EXPECT_EQ(options.mMounts[0].second, u"/home/p/run/packs/td.pack");
    EXPECT_EQ(options.mStartFolder, u"/home/p/run");

    // The same options object is reused, and the value of --pack is resolved like any other typed
    // path.
    ASSERT_TRUE(ParseLaunchOptions({u"--pack", u"out"}, options, error)) << error;
    framework::ResolveStartPaths(options, "/s");
    EXPECT_EQ(options.mArguments, (Line{u"--pack", u"/s/out"}));
}

// Each name must start exactly one help row: a row begins with a newline and two spaces and the
// name ends in a space or a newline, so a name inside a longer one is not counted.
TEST(LaunchOptions, HelpListsEveryOptionOnce)
{
    const std::string help = framework::LaunchHelpText(kTools);
    for (const char* name : {"--data_path", "--pack", "--user-dir", "--windowed", "--fullscreen", "--mount",
                             "--fixed-dt", "--seed", "--script", "--frames", "--screenshot", "--view-layout",
                             "--view-font", "--view-particles", "--level", "--mode", "--version", "--open-options",
                             "--episodes", "--help", "--check-data", "--simulate", "--write-path-cache", "--replay"})
    {
        size_t rows = 0;
        // Each search restarts one character after the last hit, so a repeated row is counted
        // twice and fails the check.
        for (size_t at = help.find(std::string("\n  ") + name + " "); at != std::string::npos;
             at = help.find(std::string("\n  ") + name + " ", at + 1))
            ++rows;
        for (size_t at = help.find(std::string("\n  ") + name + "\n"); at != std::string::npos;
             at = help.find(std::string("\n  ") + name + "\n", at + 1))
            ++rows;
        EXPECT_EQ(rows, 1u) << name << " in:\n" << help;
    }
}

TEST(LaunchOptions, ViewParticlesTakesAFileAndAnOptionalEmitter)
{
    LaunchOptions options;
    std::string error;
    // The word after the file is taken as the emitter, while --data_path and its value still go to
    // mArguments.
    ASSERT_TRUE(ParseLaunchOptions({u"--view-particles", u"td/fx/fx2", u"build", u"--data_path", u"data"}, options,
                                   error))
        << error;
    EXPECT_EQ(options.mViewParticles, u"td/fx/fx2");
    EXPECT_EQ(options.mViewEmitter, u"build");
    EXPECT_EQ(options.mArguments, (std::vector<std::u16string>{u"--data_path", u"data"}));

    // Here --frames is parsed as its own option, so no emitter is set.
    ASSERT_TRUE(ParseLaunchOptions({u"--view-particles", u"fx.ptc", u"--frames", u"2"}, options, error)) << error;
    EXPECT_EQ(options.mViewParticles, u"fx.ptc");
    EXPECT_TRUE(options.mViewEmitter.empty());
    EXPECT_EQ(options.mFrames, 2u);
    // Without a file the option fails.
    EXPECT_FALSE(ParseLaunchOptions({u"--view-particles"}, options, error));
}

TEST(LaunchOptions, AToolsPairOptionTakesTwoValues)
{
    // The last field lists --save-at as a pair option, so it takes two values, here 30 and
    // s.kvsave.
    const std::vector<framework::ToolSyntax> tools = {
        {u"--simulate", 0, 1, "LEVEL", {u"--mode", u"--save-at"}, "simulate", {u"--save-at"}}};
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions({u"--simulate", u"1-1", u"--save-at", u"30", u"s.kvsave", u"--mode", u"hard"},
                                   options, error, tools))
        << error;
    EXPECT_EQ(options.mToolArguments, (Line{u"1-1", u"--save-at", u"30", u"s.kvsave", u"--mode", u"hard"}));
    // A single value after --save-at is rejected.
    EXPECT_FALSE(ParseLaunchOptions({u"--simulate", u"1-1", u"--save-at", u"30"}, options, error, tools));
    EXPECT_NE(error.find("'--save-at' needs two values"), std::string::npos) << error;
}

TEST(LaunchOptions, AReplayIsWatchedAloneOrGivenToTheHeadlessRunner)
{
    const std::vector<framework::ToolSyntax> tools = {
        {u"--simulate", 0, 1, "LEVEL", {u"--mode", u"--replay", u"--record"}, "simulate"}};
    LaunchOptions options;
    std::string error;
    // Without a tool, --replay is a general option and no tool is set.
    ASSERT_TRUE(ParseLaunchOptions({u"--windowed", u"--replay", u"p.kvreplay"}, options, error, tools)) << error;
    EXPECT_TRUE(options.mTool.empty());
    framework::ResolveStartPaths(options, "/s");
    // The replay path is resolved against the start folder like the other typed paths.
    EXPECT_EQ(options.mReplay, u"/s/p.kvreplay");

    // With --simulate listing --replay, the option and its value go to the tool. mReplay is empty
    // even though this options object held a replay from the previous parse.
    ASSERT_TRUE(ParseLaunchOptions({u"--simulate", u"--replay", u"p.kvreplay"}, options, error, tools)) << error;
    EXPECT_TRUE(options.mReplay.empty());
    EXPECT_EQ(options.mTool, u"--simulate");
    EXPECT_EQ(options.mToolArguments, (Line{u"--replay", u"p.kvreplay"}));

    const struct
    {
        Line line;
        const char* error;
    } bad[] = {
        {{u"--replay"}, "needs a value"},
        {{u"--replay", u"p.kvreplay", u"--level", u"1", u"2"}, "cannot be combined"},
        {{u"--replay", u"p.kvreplay", u"--view-font", u"f.fnt"}, "cannot be combined"},
    };
    for (const auto& c : bad)
    {
        EXPECT_FALSE(ParseLaunchOptions(c.line, options, error, tools)) << Narrow(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << Narrow(c.line) << ": " << error;
    }
}
