// The game window keeps every play of a level as a replay in the user folder: a play
// left by a restart and one still running when the window closes are both written,
// with their commands, replay headless to the line they were written with, and
// watched in the window run to the recorded end whatever the pointer does. The
// folder keeps only the newest replays.
#include "td/GameWindow.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Progress/TDTutorial.h"
#include "td/ReplayRecorder.h"
#include "td/Screens/TDMap.h"
#include "td/Sim/ReplayPlayer.h"
#include "td/Tools/SimulateLevel.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
std::vector<fs::path> Replays(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

TEST(ReplayRecorder, APlayLeftByRestartAndOneClosedWithTheWindowAreKept)
{
    const fs::path data = fs::path(KV_SOURCE_DIR) / "data";
    if (!fs::exists(data / "td/levels_normal/level_01_01.xml"))
        GTEST_SKIP() << "no levels in " << data;
    testutil::TempFolder user;
    ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(user.Path().string())));
    file::Profiles::Instance().Load();
    const fs::path previous = fs::current_path();
    fs::current_path(data);
    auto window = std::make_unique<GameWindow>(nullptr, GameWindow::StartLevel{1, 1, 1, false});
    ASSERT_EQ(QR_OK, window->Load());
    TDTutorial::Instance().cancelTutorial();
    TDMap& map = *window->GetMap();
    tinyxml2::XMLDocument sheets;
    const TDProtoList records = tdtools::LoadRecordsWithFrames(sheets);
    map.apply(level_cmd::SetSpeed{1.0f});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(QR_OK, window->OnTick(*window, 1.0f / 60.0f));
    };
    frames(2);
    ASSERT_TRUE(map.apply(level_cmd::Build{0, 101}));
    frames(300);
    map.restartLevel();
    frames(3);
    window.reset();

    const std::vector<fs::path> files = Replays(user.Path() / "replays");
    ASSERT_EQ(files.size(), 2u);
    Replay first;
    std::string error;
    ASSERT_TRUE(LoadReplayFile(files[0].string(), first, error)) << error;
    EXPECT_EQ(first.levelFile, "td/levels_normal/level_01_01.xml");
    EXPECT_EQ(first.endTick, 302);
    EXPECT_EQ(first.result.rfind("left lives 25/25 ", 0), 0u) << first.result;
    // The speed the tutorial's end set, then the tower.
    ASSERT_FALSE(first.commands.empty());
    EXPECT_EQ(DescribeCommand(first.commands.back().command), "build 0 101") << WriteReplay(first);
    EXPECT_EQ(first.commands.back().tick, 2);

    // The kept play replays headless to the line it was kept with.
    TDLevel level(records);
    level.setSpells(TDSpellEntry::LoadSpells());
    std::ifstream in(data / first.levelFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplayPlayer::startLevel(level, first, text);
    LevelOutcome outcome;
    ASSERT_TRUE(PlayReplay(level, first, outcome, error)) << error;
    EXPECT_EQ(outcome.line(), first.result);

    // Watched: the same commands at the same ticks, the player's clicks held back,
    // and the world stopped at the recorded end.
    window = std::make_unique<GameWindow>(nullptr);
    window->WatchReplay(first);
    ASSERT_EQ(QR_OK, window->Load());
    TDMap& watched = *window->GetMap();
    widget::InputEvent click;
    click.button = 1;
    click.kind = widget::InputEvent::Kind::MouseDown;
    EXPECT_TRUE(window->HandleInput(click));
    frames(400);
    EXPECT_EQ(watched.tickCount(), first.endTick);
    ASSERT_FALSE(watched.commandLog().empty());
    EXPECT_EQ(DescribeCommand(watched.commandLog().back().command), "build 0 101");
    EXPECT_EQ(watched.commandLog().back().tick, 2);
    EXPECT_EQ(LevelOutcome::of(watched).line(), first.result);
    window.reset();
    EXPECT_EQ(Replays(user.Path() / "replays").size(), 2u) << "watching records nothing";
    fs::current_path(previous);
}

TEST(ReplayRecorder, OnlyTheNewestReplaysAreKept)
{
    testutil::TempFolder folder;
    for (int i = 0; i < 53; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof name, "202612%02d-120000-1-1-normal.kvreplay", i % 28 + 1);
        std::ofstream(folder.Path() / (std::to_string(1000 + i) + name)) << "x";
    }
    std::ofstream(folder.Path() / "notes.txt") << "kept";
    ReplayRecorder::prune(folder.Path().string(), 50);
    const std::vector<fs::path> left = Replays(folder.Path());
    ASSERT_EQ(left.size(), 51u);
    EXPECT_EQ(left.front().filename().string().substr(0, 4), "1003");
    EXPECT_EQ(left.back().filename(), "notes.txt");

    Replay replay;
    replay.episode = 1;
    replay.level = 2;
    replay.mode = 3;
    const std::string name = ReplayRecorder::fileName(replay, 0);
    EXPECT_EQ(name.size(), std::string("19700101-000000-2-3-hardcore.kvreplay").size()) << name;
    EXPECT_EQ(name.substr(15), "-2-3-hardcore.kvreplay");
}
