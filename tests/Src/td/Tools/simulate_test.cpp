// The headless level runner: the scripted build order of the simulation's own
// end-to-end play test gives the same result through the tool, a bot that builds
// nothing loses, the greedy bot wins, and bad scripts are refused by line.
#include "tests/Src/td/Sim/PlayLevelFixture.h"
#include "td/Tools/GameTools.h"
#include "td/Tools/LevelBot.h"
#include "td/Tools/SimulateLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The units, towers and spell of the simulation's play test, as sheets (the level is PlayLevelFixture.h).

const char* kUnitsSheet = "name;id;health;speed;cost;strength;fps;dropChance;air\n"
                          "a;1;60;40;5;1;10;100;0\n"
                          "b;2;80;50;8;2;10;0;1\n"
                          "c;3;300;25;20;3;10;0;0\n";
const char* kTowersSheet = "name;parent;type;id;cost;strength;cooldown;r;speed;aimed;rotating;fps;ammoid;level;splash;air\n"
                           "t;-1;1;200;100;25;0.6;300;400;1;1;20;2000;0;0;0\n"
                           "t2;200;1;201;120;40;0.5;320;400;1;1;20;2000;1;0;0\n"
                           "s;-1;1;210;100;45;1.2;360;350;0;1;20;2100;0;1;0\n"
                           "a;-1;1;250;80;30;0.7;300;400;1;1;20;2000;0;0;1\n";
const char* kAmmoSheet = "name;id;r;onHit;strength;speed;splash;stun;cooldown;hold\n"
                         "x;2000;40;;0;0;0;0;0;0\n"
                         "y;2100;60;boom;0;0;0;0;0;0\n"
                         "m;3001;100;;10;5;1;1;20;0\n"
                         "h;3002;100;;0;2;0;0;5;1\n";
const char* kSpellsSheet = "#;protoId;image;image cooling;buttonId\n1;3001;a;b;1\n";

// The play test's build order: two towers, an upgrade, a spell, a sale with a new
// tower, a bought spot with a tower on it, and one early call.
const char* kBuildOrder = "0 build 0 200\n"
                          "0 build 1 210\n"
                          "35 upgrade 0 1\n"
                          "7 cast 0 300 300\n"
                          "9 sell 1   # and a tower that also hits flyers\n"
                          "9 build 1 250\n"
                          "22 buyspot 2\n"
                          "22 build 2 210\n"
                          "early 2 500 300\n";

class SimulateFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = fs::current_path();
        mFolder = fs::temp_directory_path() / ("kv_simulate_" + std::to_string(::getpid()));
        fs::create_directories(mFolder / "td/levels_normal");
        std::ofstream(mFolder / "td/units_sheet.csv") << kUnitsSheet;
        std::ofstream(mFolder / "td/towers_sheet.csv") << kTowersSheet;
        std::ofstream(mFolder / "td/ammo_sheet.csv") << kAmmoSheet;
        std::ofstream(mFolder / "td/spells_sheet.csv") << kSpellsSheet;
        std::ofstream(mFolder / "td/levels_normal/level_01_01.xml") << PlayLevel();
        std::ofstream(mFolder / "order.txt") << kBuildOrder;
    }
    void TearDown() override
    {
        fs::current_path(mPrevious);
        fs::remove_all(mFolder);
    }
    // Runs the tool and returns its exit code and standard output.
    std::pair<int, std::string> Run(std::vector<std::u16string> arguments)
    {
        std::vector<std::u16string> line = {u"--simulate", u"td/levels_normal/level_01_01.xml"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        ::testing::internal::CaptureStdout();
        const int code = *tdtools::RunGameTool(line, mFolder.u16string());
        return {code, ::testing::internal::GetCapturedStdout()};
    }

    fs::path mFolder, mPrevious;
};
} // namespace

TEST_F(SimulateFolder, TheScriptedBuildOrderEndsLikeThePlayTest)
{
    // The play test (tests/Src/td/Sim/level_play_test.cpp) ends won with 25 lives,
    // three stars, 279 gold left and 181 points of kills for this order and seed 11.
    const auto [code, out] = Run({u"--script", (mFolder / "order.txt").u16string(), u"--seed", u"11", u"--trace",
                                  (mFolder / "trace.csv").u16string()});
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("normal script: won lives 25/25 stars 3 "), std::string::npos) << out;
    EXPECT_NE(out.find(" gold-left 279 kills 181 waves 3/3 "), std::string::npos) << out;
    std::ifstream trace(mFolder / "trace.csv");
    std::string header, row;
    std::getline(trace, header);
    EXPECT_EQ(header, "wave,time,lives,gold,units,towers");
    int rows = 0;
    while (std::getline(trace, row))
        rows += 1;
    EXPECT_EQ(rows, 5); // the start, three waves called, the end
}

TEST_F(SimulateFolder, NoTowersLoseAndTheGreedyBotWins)
{
    const auto none = Run({u"--strategy", u"none"});
    EXPECT_EQ(none.first, 0);
    EXPECT_NE(none.second.find("none: lost lives 0/25 stars 0"), std::string::npos) << none.second;
    const auto greedy = Run({u"--strategy", u"greedy"});
    EXPECT_NE(greedy.second.find("greedy: won "), std::string::npos) << greedy.second;
    const auto best = Run({u"--strategy", u"best", u"--mode", u"hard", u"--budget", u"1"});
    EXPECT_NE(best.second.find("hard best: won "), std::string::npos) << best.second;
    // The same seed plays the same level.
    EXPECT_EQ(Run({u"--strategy", u"greedy", u"--seed", u"5"}).second,
              Run({u"--strategy", u"greedy", u"--seed", u"5"}).second);
}

TEST_F(SimulateFolder, BadRequestsAreRefusedWithoutPlaying)
{
    std::ofstream(mFolder / "bad.txt") << "0 build 0 200\n5 jump 1\n";
    std::ofstream(mFolder / "td/levels_normal/level_01_02.xml") << "<map><points>";
    EXPECT_EQ(Run({u"--script", (mFolder / "bad.txt").u16string()}).first, 2);
    EXPECT_EQ(Run({u"--strategy", u"clever"}).first, 2);
    EXPECT_EQ(Run({u"--mode", u"insane"}).first, 2);
    EXPECT_EQ(Run({u"--speed", u"nan"}).first, 2);
    const std::vector<std::u16string> missing = {u"--simulate", u"9-9"};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(*tdtools::RunGameTool(missing, mFolder.u16string()), 1);
    const std::vector<std::u16string> broken = {u"--simulate", u"1-2"};
    EXPECT_EQ(*tdtools::RunGameTool(broken, mFolder.u16string()), 1);
    ::testing::internal::GetCapturedStderr();

    std::vector<tdtools::LevelBot::Action> actions;
    std::string error;
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 build 0\n", "line 1: wrong number of arguments"},
        {"\n# order\nx build 0 1\n", "line 3: expected a time and an action"},
        {"1 cast 0 1e400 0\n", "line 1: expected a number"},
        {"1 sell -1\n", "line 1: negative index"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(tdtools::LevelBot::ParseScript(c.text, actions, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    ASSERT_TRUE(tdtools::LevelBot::ParseScript(kBuildOrder, actions, error));
    EXPECT_EQ(actions.size(), 9u);
}
