// The game window keeps every play of a level as a replay in the user folder: a play
// left by a restart and one still running when the window closes are both written,
// with their commands, replay headless to the line they were written with, and
// watched in the window run to the recorded end whatever the pointer does. The
// folder keeps only the newest replays. The result window and the level list watch
// the latest play inside the running session.
#include "td/GameWindow.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Progress/TDTutorial.h"
#include "td/ReplayRecorder.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/HUDLevelResultWindow.h"
#include "td/Screens/HUDLevelSelect.h"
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

TEST(ReplayRecorder, TheNewestReplayOfALevelAndMode)
{
    testutil::TempFolder folder;
    for (const char* name : {"20261201-120000-1-1-normal.kvreplay", "20261203-120000-1-1-normal.kvreplay",
                             "20261203-120000-2-1-1-normal.kvreplay", "20261209-120000-1-11-normal.kvreplay",
                             "20261209-120000-11-1-normal.kvreplay", "20261209-120000-1-1-easy.kvreplay",
                             "20261210-120000-1-1-normal.kvreplay.tmp"})
        std::ofstream(folder.Path() / name) << "x";
    const std::string dir = folder.Path().string() + "/";
    struct Case
    {
        int episode, level, mode;
        const char* newest;
    };
    for (const Case& c : {Case{0, 0, 1, "20261203-120000-2-1-1-normal.kvreplay"},
                          Case{0, 0, 0, "20261209-120000-1-1-easy.kvreplay"}, Case{0, 0, 2, ""},
                          Case{0, 10, 1, "20261209-120000-1-11-normal.kvreplay"}, Case{1, 0, 1, ""}})
        EXPECT_EQ(ReplayRecorder::newest(dir, c.episode, c.level, c.mode), *c.newest ? dir + c.newest : "")
            << c.episode << "-" << c.level << " mode " << c.mode;
    EXPECT_EQ(ReplayRecorder::newest(dir + "missing/", 0, 0, 1), "");
    EXPECT_EQ(ReplayRecorder::newest("", 0, 0, 1), "");
}

namespace
{
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <class Window>
Window* Top(TDMap& map)
{
    return dynamic_cast<Window*>(map.hud->top());
}

void ClickCentre(TDMap& map, const TDFrameEntry::Rect& r)
{
    map.dispatchClick(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}
} // namespace

// Inside a running session: the result window watches the play that just ended, the
// level list's eye the level's latest play; Escape and a watched play's result
// window return to the level list; nothing is recorded or stored while watching.
TEST(ReplayWatch, TheResultWindowAndTheLevelListWatchTheLatestPlay)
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
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(QR_OK, window->OnTick(*window, 1.0f / 60.0f));
    };
    auto key = [&](int code) {
        widget::InputEvent event;
        event.kind = widget::InputEvent::Kind::KeyDown;
        event.key = code;
        return window->HandleInput(event);
    };
    map.apply(level_cmd::SetSpeed{1.0f});
    frames(2);
    ASSERT_TRUE(map.apply(level_cmd::Build{0, 101}));
    frames(120);
    map.win();
    frames(3);
    ASSERT_EQ(map.screenState, ScreenState::VictoryResult);
    const fs::path replays = user.Path() / "replays";
    ASSERT_EQ(Replays(replays).size(), 1u);
    const ProfileData::LevelResult won = map.profile->levelResult(0, 0, 1);
    EXPECT_EQ(won.stars, 3);

    // The result window's button watches the play that just ended.
    auto* result = Top<HUDLevelResultWindow>(map);
    ASSERT_NE(result, nullptr);
    TDButtonFrame* watchButton = result->findButton(screen_names::kWatch);
    ASSERT_NE(watchButton, nullptr);
    ASSERT_TRUE(watchButton->mVisible);
    ClickCentre(map, watchButton->mRect);
    ASSERT_TRUE(window->watching());
    EXPECT_TRUE(map.watchingReplay);
    EXPECT_EQ(map.screenState, ScreenState::Playing);
    Replay kept;
    std::string error;
    ASSERT_TRUE(LoadReplayFile(Replays(replays)[0].string(), kept, error)) << error;
    frames(200);
    EXPECT_EQ(map.tickCount(), kept.endTick);
    ASSERT_FALSE(map.commandLog().empty());
    EXPECT_EQ(DescribeCommand(map.commandLog().back().command), "build 0 101");
    // Escape leaves the watch for the level list.
    EXPECT_TRUE(key(input::key::Escape));
    EXPECT_FALSE(window->watching());
    EXPECT_FALSE(map.watchingReplay);
    frames(2);
    EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    EXPECT_EQ(map.profile->levelResult(0, 0, 1).high, won.high);
    EXPECT_EQ(Replays(replays).size(), 1u) << "watching records nothing";
    // The list marks its levels seen; from here on nothing changes the profile.
    const std::string profile = FileText(user.Path() / "profiles.xml");

    // The level list: an eye on the played level's plate only.
    auto* list = Top<HUDLevelSelect>(map);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->plates.size(), 3u);
    EXPECT_TRUE(list->plates[0].replay);
    EXPECT_TRUE(list->plates[1].available);
    EXPECT_FALSE(list->plates[1].replay);
    const LevelPlate& plate = list->plates[0];
    float eyeX = -1.0f, eyeY = -1.0f;
    for (float y = static_cast<float>(plate.y) - 30.0f; y < plate.y + plate.height && eyeX < 0.0f; y += 2.0f)
        for (float x = static_cast<float>(plate.x) - 30.0f; x < plate.x + plate.width && eyeX < 0.0f; x += 2.0f)
            if (list->eyeAt(x, y) == 0)
                eyeX = x, eyeY = y;
    ASSERT_GE(eyeX, 0.0f) << "no eye on the first plate";
    // A click beside the eye on the plate plays the level; the eye watches it.
    EXPECT_EQ(list->clickedName(plate.x + plate.width * 0.5f, plate.y + plate.height * 0.5f), u"");
    map.dispatchClick(eyeX + 1.0f, eyeY + 1.0f);
    ASSERT_TRUE(window->watching());
    EXPECT_EQ(map.currentLevel, 0);
    frames(30);

    // A watched play's result is not stored, offers no watching, and any of its
    // buttons returns to the level list.
    map.hud->openLevelResult(false);
    frames(1);
    result = Top<HUDLevelResultWindow>(map);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->findButton(screen_names::kWatch)->mVisible);
    EXPECT_EQ(map.profile->levelResult(0, 0, 1).high, won.high);
    ClickCentre(map, result->findButton(screen_names::kRestart)->mRect);
    EXPECT_FALSE(window->watching());
    frames(2);
    EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    EXPECT_FALSE(map.restartPending());
    EXPECT_EQ(FileText(user.Path() / "profiles.xml"), profile);
    window.reset();
    EXPECT_EQ(Replays(replays).size(), 1u);
    fs::current_path(previous);
}
