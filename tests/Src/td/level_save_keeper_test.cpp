// The game window keeps the level being played saved in the user folder: at a wave's
// start, when the player leaves by the in-game menu and when the window closes; the
// save resumes headless to the world it was taken from, a won level deletes it, and
// an unreadable save is moved aside when its level opens. The level list continues a
// save: silently caught up, paused, saved on as the same play; or starts it again.
#include "td/GameWindow.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "td/Data/TDSpellEntry.h"
#include "td/LevelSaveKeeper.h"
#include "td/Progress/TDTutorial.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/HUD.h"
#include "td/Screens/HUDContinueDialog.h"
#include "td/Screens/HUDLevelSelect.h"
#include "td/Screens/TDMap.h"
#include "td/Data/ProfileData.h"
#include "td/Tools/SimulateLevel.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <variant>

namespace fs = std::filesystem;

namespace
{
class KeptSaves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mData = fs::path(KV_SOURCE_DIR) / "data";
        if (!fs::exists(mData / "td/levels_normal/level_01_01.xml"))
            GTEST_SKIP() << "no levels in " << mData;
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mUser.Path().string())));
        file::Profiles::Instance().Load();
        mPrevious = fs::current_path();
        fs::current_path(mData);
        mSave = mUser.Path() / "saves" /
                (LevelSaveKeeper::profileFolder(file::Profiles::Instance().GetCurrentName()) + "1-1-normal.kvsave");
    }
    void TearDown() override
    {
        window.reset();
        if (!mPrevious.empty())
            fs::current_path(mPrevious);
    }
    TDMap& open()
    {
        window = std::make_unique<GameWindow>(nullptr, GameWindow::StartLevel{1, 1, 1, false});
        EXPECT_EQ(QR_OK, window->Load());
        TDTutorial::Instance().cancelTutorial();
        TDMap& map = *window->GetMap();
        // Every kind met: no first-sight card stops these plays.
        if (map.profile)
            for (const auto& record : map.records())
                map.profile->addMetEnemy(record->id);
        map.apply(level_cmd::SetSpeed{1.0f});
        return map;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(QR_OK, window->OnTick(*window, 1.0f / 60.0f));
    }
    // Resumes the file headless and returns the tick it stands at (-1 when it does not).
    int64_t resume(const LevelSave& save)
    {
        tinyxml2::XMLDocument sheets;
        const TDProtoList records = tdtools::LoadRecordsWithFrames(sheets);
        TDLevel level(records);
        level.setSpells(TDSpellEntry::LoadSpells());
        std::ifstream in(mData / save.play.levelFile);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!ResumeLevel(level, save, text, error))
        {
            ADD_FAILURE() << error;
            return -1;
        }
        return level.tickCount();
    }

    // Plays level 1-1 with a tower into its second wave and leaves it for the level
    // list, which writes the save; returns it.
    LevelSave playAndLeave(TDMap& map)
    {
        frames(2);
        EXPECT_TRUE(map.apply(level_cmd::Build{0, 101}));
        const int wave = map.waveManager.nextWaveIndex;
        for (int i = 0; i < 6000 && map.waveManager.nextWaveIndex == wave; ++i)
            frames(1);
        frames(40);
        map.hud->openIngameMenu();
        map.hud->closeTop();
        map.hud->openLevelSelect();
        frames(1);
        LevelSave save;
        EXPECT_TRUE(LevelSaveKeeper::load(mSave.string(), save)) << mSave;
        return save;
    }
    // Clicks the first plate of the open level list.
    void clickFirstPlate(TDMap& map)
    {
        auto* list = dynamic_cast<HUDLevelSelect*>(map.hud->top());
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->plates.empty());
        const LevelPlate& plate = list->plates[0];
        map.dispatchClick(plate.x + plate.width * 0.5f, plate.y + plate.height * 0.5f);
        // The question joins the windows with the frame.
        frames(1);
    }

    testutil::TempFolder mUser;
    fs::path mData, mPrevious, mSave;
    std::unique_ptr<GameWindow> window;
};
} // namespace

TEST_F(KeptSaves, AWaveStartLeavingAndClosingSaveAndTheSavesResume)
{
    TDMap& map = open();
    frames(2);
    ASSERT_TRUE(map.apply(level_cmd::Build{0, 101}));
    const int wave = map.waveManager.nextWaveIndex;
    for (int i = 0; i < 6000 && map.waveManager.nextWaveIndex == wave; ++i)
        frames(1);
    ASSERT_NE(map.waveManager.nextWaveIndex, wave);
    const int64_t waveTick = map.tickCount();
    LevelSave save;
    ASSERT_TRUE(LevelSaveKeeper::load(mSave.string(), save)) << mSave;
    EXPECT_EQ(save.tick, waveTick);
    EXPECT_EQ(resume(save), waveTick);

    // Left by the in-game menu for the level list.
    frames(30);
    map.hud->openIngameMenu();
    map.hud->closeTop();
    map.hud->openLevelSelect();
    frames(1);
    ASSERT_TRUE(LevelSaveKeeper::load(mSave.string(), save));
    EXPECT_EQ(save.tick, waveTick + 30);
    EXPECT_EQ(resume(save), waveTick + 30);

    // The window closes in a level: its last tick is kept.
    TDMap& again = open();
    frames(100);
    const int64_t closedAt = again.tickCount();
    window.reset();
    ASSERT_TRUE(LevelSaveKeeper::load(mSave.string(), save));
    EXPECT_EQ(save.tick, closedAt);
    EXPECT_EQ(resume(save), closedAt);
}

TEST_F(KeptSaves, AWonLevelDeletesItsSaveAndAnUnreadableOneIsMovedAside)
{
    open();
    frames(2);
    window.reset();
    ASSERT_TRUE(fs::exists(mSave));

    TDMap& won = open();
    frames(2);
    won.win();
    frames(2);
    EXPECT_FALSE(fs::exists(mSave));

    fs::create_directories(mSave.parent_path());
    std::ofstream(mSave) << "kvsave 1\ngame 0.1.0\n";
    open();
    frames(1);
    EXPECT_FALSE(fs::exists(mSave));
    EXPECT_TRUE(fs::exists(mSave.string() + ".bad"));
}

TEST_F(KeptSaves, ContinuingCatchesUpSilentlyPausedAndKeepsSavingTheSamePlay)
{
    TDMap& map = open();
    const LevelSave save = playAndLeave(map);
    ASSERT_GT(save.tick, 0);
    const int32_t gemsAtSave = map.stats.gemsCount;
    const int32_t gold = map.budget;
    const float lives = map.lives;
    const size_t towers = map.towers.size();
    ASSERT_TRUE(map.saves.available(0, 0, 1));
    ASSERT_TRUE(map.saves.resume(0, 0, 1));
    EXPECT_EQ(map.worldHash(), save.worldHash);

    // Gems spent in the shop since: the catch-up must not write the play's balance back.
    map.hud->closeAll();
    map.hud->openLevelSelect();
    map.profile->setGems(777);
    ASSERT_TRUE(map.saves.resume(0, 0, 1));
    EXPECT_EQ(map.screenState, ScreenState::Playing);
    EXPECT_EQ(map.tickCount(), save.tick);
    EXPECT_EQ(map.towers.size(), towers);
    EXPECT_EQ(map.budget, gold);
    EXPECT_EQ(map.stats.displayedGold, map.stats.gold);
    EXPECT_EQ(map.lives, lives);
    EXPECT_EQ(map.gameSpeed, 0.0f);
    EXPECT_EQ(map.profile->gems(), 777);
    EXPECT_EQ(map.stats.gemsCount, 777);
    frames(10);
    EXPECT_EQ(map.tickCount(), save.tick) << "the continued level waits for play";
    EXPECT_EQ(map.profile->gems(), 777);

    // Played on, the next wave saves the whole play: it resumes from its first tick.
    map.togglePause();
    ASSERT_GT(map.gameSpeed, 0.0f);
    const int wave = map.waveManager.nextWaveIndex;
    for (int i = 0; i < 6000 && map.waveManager.nextWaveIndex == wave; ++i)
        frames(1);
    LevelSave later;
    ASSERT_TRUE(LevelSaveKeeper::load(mSave.string(), later));
    EXPECT_GT(later.tick, save.tick);
    EXPECT_EQ(later.play.seed, save.play.seed);
    EXPECT_EQ(later.play.gems, 777 - (gemsAtSave - save.play.gems)) << "the start balance moved with the shop's";
    EXPECT_EQ(resume(later), later.tick);
}

TEST_F(KeptSaves, APlateWithASaveAsksEscapeStaysStartAgainDropsTheSave)
{
    TDMap& map = open();
    playAndLeave(map);
    auto* list = dynamic_cast<HUDLevelSelect*>(map.hud->top());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->plates[0].saved);
    EXPECT_FALSE(list->plates[1].saved);

    clickFirstPlate(map);
    ASSERT_NE(dynamic_cast<HUDContinueDialog*>(map.hud->top()), nullptr);
    map.keyPressed(input::key::Escape);
    frames(2);
    EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    EXPECT_TRUE(fs::exists(mSave));

    clickFirstPlate(map);
    ASSERT_TRUE(map.pressTopButton(screen_names::kCancel));
    frames(2);
    // The level starts as a plate click starts it (its unlock message, if any, in front).
    EXPECT_TRUE(map.drawsMap());
    EXPECT_LT(map.tickCount(), 5);
    EXPECT_TRUE(std::none_of(map.commandLog().begin(), map.commandLog().end(), [](const auto& logged) {
        return std::holds_alternative<level_cmd::Build>(logged.command);
    }));
    EXPECT_FALSE(fs::exists(mSave));
}

TEST_F(KeptSaves, ASaveThatDoesNotContinueGoesAsideAndTheListStays)
{
    struct Case
    {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"unreadable", [](const fs::path& file) { std::ofstream(file) << "kvsave 1\ngame 0.1.0\n"; }},
        {"another world", [](const fs::path& file) {
             LevelSave save;
             ASSERT_TRUE(LevelSaveKeeper::load(file.string(), save));
             save.worldHash ^= 1;
             std::string error;
             ASSERT_TRUE(SaveLevelFile(file.string(), save, error)) << error;
         }},
        {"other data", [](const fs::path& file) {
             LevelSave save;
             ASSERT_TRUE(LevelSaveKeeper::load(file.string(), save));
             save.play.dataHash ^= 1;
             std::string error;
             ASSERT_TRUE(SaveLevelFile(file.string(), save, error)) << error;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TDMap& map = open();
        playAndLeave(map);
        c.spoil(mSave);
        fs::remove(mSave.string() + ".bad");
        clickFirstPlate(map);
        ASSERT_TRUE(map.pressTopButton(screen_names::kOk));
        frames(2);
        EXPECT_EQ(map.screenState, ScreenState::ModalMessage);
        EXPECT_EQ(map.messageReturnState, ScreenState::LevelSelect);
        EXPECT_FALSE(fs::exists(mSave));
        EXPECT_TRUE(fs::exists(mSave.string() + ".bad"));
        map.keyPressed(input::key::Escape);
        frames(2);
        EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    }
}

TEST_F(KeptSaves, ARenamedProfileKeepsItsSavesAndADeletedOnesGoAside)
{
    const fs::path saves = mUser.Path() / "saves";
    const LevelSaveKeeper keeper(saves.string() + "/");
    auto folderOf = [&](const char16_t* name) {
        std::string folder = LevelSaveKeeper::profileFolder(name);
        folder.pop_back();
        return saves / folder;
    };
    fs::create_directories(folderOf(u"Ann"));
    std::ofstream(folderOf(u"Ann") / "1-1-normal.kvsave") << "kvsave 1\n";

    keeper.follow(u"Ann", u"Анна");
    EXPECT_FALSE(fs::exists(folderOf(u"Ann")));
    EXPECT_TRUE(fs::exists(folderOf(u"Анна") / "1-1-normal.kvsave"));

    keeper.setAside(u"Анна");
    EXPECT_FALSE(fs::exists(folderOf(u"Анна"))) << "a new profile of that name starts without them";
    EXPECT_TRUE(fs::exists(folderOf(u"Анна").string() + ".deleted/1-1-normal.kvsave"));
    keeper.setAside(u"Nobody"); // nothing kept: nothing happens
}
