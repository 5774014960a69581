// The game window keeps the level being played saved in the user folder: at a wave's
// start, when the player leaves by the in-game menu and when the window closes; the
// save resumes headless to the world it was taken from, a won level deletes it, and
// an unreadable save is moved aside when its level opens.
#include "td/GameWindow.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "td/Data/TDSpellEntry.h"
#include "td/LevelSaveKeeper.h"
#include "td/Progress/TDTutorial.h"
#include "td/Screens/HUD.h"
#include "td/Screens/TDMap.h"
#include "td/Tools/SimulateLevel.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>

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
