// The game's real composition on the null renderer: the game window with its level
// controller, view and profile plays level 1-1 of the shipped data by pointer
// events. The frame facts come from the shipped sprite sets, not from a stand-in.
#include "td/GameWindow.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "td/Data/LocalStrings.h"
#include "td/Data/ProfileData.h"
#include "td/Progress/TDTutorial.h"
#include "td/Screens/TDMap.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"
#include "td/View/LevelView.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Fixture for each test here: a new temporary user folder, profiles loaded from it, the working
// folder moved to the shipped data, and level 1-1 loaded in a window with no parent.
class GameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path data = std::filesystem::path(KV_SOURCE_DIR) / "data";
        // When the shipped level data is not there, the test is skipped instead of failed.
        if (!std::filesystem::exists(data / "td/levels_normal/level_01_01.xml"))
            GTEST_SKIP() << "no levels in " << data;
        // The user folder must be set before the profiles load, so that profile and save writes go
        // to the temporary folder.
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(user.Path().string())));
        file::Profiles::Instance().Load();
        // The data folder becomes the working folder so that relative level and sprite paths
        // resolve.
        std::filesystem::current_path(data);
        // With false the window opens the level itself; the test at the end that passes true
        // expects the episode list instead.
        window = std::make_unique<GameWindow>(nullptr, GameWindow::StartLevel{1, 1, 1, false});
        ASSERT_EQ(QR_OK, window->Load());
        // The first level's tutorial would lock the map, and the first bandit's card stop
        // it; these steps are the player's own.
        TDTutorial::Instance().cancelTutorial();
        // Every enemy record is marked as met, so no first-sight card pauses the tests. With no
        // profile, this step is skipped.
        if (ProfileData* profile = map().profile)
            for (const auto& record : map().records())
                profile->addMetEnemy(record->id);
        // Sets the level to normal speed, so each tick moves the world.
        map().apply(level_cmd::SetSpeed{1.0f});
    }
    void TearDown() override { window.reset(); }

    TDMap& map() { return *window->GetMap(); }
    // Runs n frames of 1/60 s each, and asserts that each tick succeeds.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(QR_OK, window->OnTick(*window, 1.0f / 60.0f));
    }
    // A click is a MouseDown followed by a MouseUp at the same point, both with button 1.
    void click(float x, float y)
    {
        widget::InputEvent event;
        event.button = 1;
        event.pos = {x, y};
        event.kind = widget::InputEvent::Kind::MouseDown;
        window->HandleInput(event);
        event.kind = widget::InputEvent::Kind::MouseUp;
        window->HandleInput(event);
    }
    // Returns the first unit that is both placed and walking, or nullptr while the wave has not
    // sent one yet.
    TDUnit* firstWalker()
    {
        for (const auto& unit : map().waveManager.units)
            if (unit->placed && unit->state == TDUnit::Walking)
                return unit.get();
        return nullptr;
    }

    testutil::TempFolder user;
    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, UnitsWalkAndDieWithTheirFramesAndAClickSelectsOne)
{
    // Waits at most 3600 frames, which is 60 seconds at 60 fps, for a walker to appear.
    for (int i = 0; i < 60 * 60 && !firstWalker(); ++i)
        frames(1);
    TDUnit* unit = firstWalker();
    ASSERT_NE(unit, nullptr);
    EXPECT_GT(unit->record->frames.walk, 1);
    EXPECT_GT(unit->record->frames.death, 1);
    EXPECT_GT(unit->spriteWidth, 0.0f);
    // The walk cycle runs.
    const float before = unit->animTime;
    frames(3);
    EXPECT_NE(unit->animTime, before);

    // A click on its drawn rectangle selects it.
    click(unit->drawX, unit->drawY - unit->spriteHeight / 4.0f);
    EXPECT_EQ(map().selectedUnit, unit);

    // Killed, it plays its death frames before it goes.
    const TDProto* record = unit->record;
    // The damage is far larger than any unit's health, so one tick puts the unit into Dying.
    unit->takeDamage(1.0e6f);
    frames(1);
    ASSERT_EQ(unit->state, TDUnit::Dying);
    // For example, 12 death frames at 24 fps give 0.5 s, which is 30 frames. The one frame above
    // plus the 28 below make 29, so the unit must still be in the list.
    const float deathSeconds = static_cast<float>(record->frames.death) / record->fps;
    frames(static_cast<int>(deathSeconds * 60.0f) - 2);
    bool stillThere = false;
    for (const auto& u : map().waveManager.units)
        stillThere |= u.get() == unit;
    EXPECT_TRUE(stillThere) << "the unit went before its " << deathSeconds << " s of death frames";
    EXPECT_EQ(map().selectedUnit, nullptr) << "a dying unit is no longer selected";
}

TEST_F(GameWindowTest, ABoughtSpotIsInTheProfileAndStaysBoughtAfterARestart)
{
    TDSpot* closed = nullptr;
    // The loop keeps the last closed spot that has a price, not the first one.
    for (const auto& spot : map().spots)
        if (!spot->open && spot->costGold > 0)
            closed = spot.get();
    ASSERT_NE(closed, nullptr) << "level 1-1 has a spot to buy";
    const std::string name = closed->frameName;
    // Gives enough gold for the purchase to go through.
    map().stats.gold = 1000;
    click(closed->x, closed->y);
    ASSERT_TRUE(map().contextMenu);
    // The test takes the first menu button as the buy action.
    const auto buy = map().contextMenu->buttons.at(0);
    click(buy.x, buy.y);
    EXPECT_TRUE(closed->open);
    EXPECT_TRUE(window->GetProfile()->isSpotOwned(name, 0, 0));

    map().restartLevel();
    frames(2);
    bool open = false;
    // After a restart the spot is found again by its frame name, because the old pointer is not
    // used past this point.
    for (const auto& spot : map().spots)
        if (spot->frameName == name)
            open = spot->open;
    EXPECT_TRUE(open);
}

TEST_F(GameWindowTest, TheLevelsEventsReachTheViewsEffects)
{
    // A tower built through the menus plays its build effect in the view.
    TDSpot* spot = nullptr;
    for (const auto& s : map().spots)
        if (s->open && !s->tower)
            spot = s.get();
    ASSERT_NE(spot, nullptr);
    map().stats.gold = 1000;
    click(spot->x, spot->y);
    ASSERT_TRUE(map().contextMenu);
    const auto build = map().contextMenu->buttons.at(0);
    click(build.x, build.y);
    ASSERT_NE(spot->tower, nullptr);
    // The early call pays its gold with a popup over the marker.
    for (int i = 0; i < 60 * 60 && !map().waveHint.shown(); ++i)
        frames(1);
    ASSERT_TRUE(map().waveHint.shown());
    // This is a reference to the list, so the size read after the click sees any new popup.
    const auto& popups = window->GetView()->effects().popups();
    const size_t before = popups.size();
    const auto& marker = map().waveHint.markers.at(0);
    click(static_cast<float>(marker.x), static_cast<float>(marker.y));
    EXPECT_GT(popups.size(), before);
}
} // namespace

namespace
{
TEST_F(GameWindowTest, ChoosingAProfileBringsItsModeTutorialAndScreenMode)
{
    ProfileData& profile = *window->GetProfile();
    bool fullscreen = false;
    int switches = 0;
    // These test hooks stand in for the real screen mode: they count the toggles and flip a local
    // flag.
    window->isFullscreen = [&] { return fullscreen; };
    window->toggleScreenMode = [&] {
        ++switches;
        fullscreen = !fullscreen;
    };
    profile.createProfile(u"Hard");
    profile.setMode(2);
    profile.setTutorialAvailable(false);
    profile.setFullscreen(true);
    profile.createProfile(u"Fresh");
    EXPECT_TRUE(TDTutorial::Instance().enabled) << "a new profile starts with the tutorial";
    // The flag and the count are reset after setup, so the checks below measure only the profile
    // switches.
    profile.setFullscreen(false);
    fullscreen = false;
    switches = 0;

    profile.selectProfile(u"Hard");
    EXPECT_EQ(map().levelMode, 2);
    EXPECT_EQ(map().profileMode, 2);
    EXPECT_FALSE(TDTutorial::Instance().enabled);
    // Selecting Hard, which was saved as fullscreen, from windowed mode needs exactly one toggle.
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(fullscreen);

    profile.selectProfile(u"Fresh");
    EXPECT_EQ(map().levelMode, 0);
    EXPECT_TRUE(TDTutorial::Instance().enabled);
    // Going back to Fresh, which is not fullscreen, needs a second toggle.
    EXPECT_EQ(switches, 2);
}

TEST_F(GameWindowTest, HardcorePlayIgnoresUpgradesAndKeepsItsBoughtSpotsApart)
{
    ProfileData& profile = *window->GetProfile();
    profile.setUpgradeLevel(1, 2);
    // The test treats levelMode 3 as hardcore. Upgrades then read as -1, and owned spots are kept
    // apart from normal play.
    map().levelMode = 3;
    EXPECT_EQ(profile.upgradeLevel(1), -1) << "bought upgrades do not apply in hardcore";
    profile.addOwnedSpot("#5", 0, 0);
    EXPECT_TRUE(profile.isSpotOwned("#5", 0, 0));
    map().levelMode = 1;
    EXPECT_EQ(profile.upgradeLevel(1), 2);
    EXPECT_FALSE(profile.isSpotOwned("#5", 0, 0)) << "a spot bought in hardcore is not open in normal play";
}

TEST_F(GameWindowTest, ANewStartOpensTheListsOnTheStoredDifficultyWithTheProfilesTutorial)
{
    window->GetProfile()->setMode(2);
    window->GetProfile()->setTutorialAvailable(true);
    // The old window is destroyed before the new one is built, so only one window is alive at a
    // time.
    window.reset();
    window = std::make_unique<GameWindow>(nullptr, GameWindow::StartLevel{1, 1, 1, true});
    ASSERT_EQ(QR_OK, window->Load());
    EXPECT_EQ(map().levelMode, 2);
    EXPECT_EQ(map().screenState, ScreenState::EpisodeSelect);
    // The tutorial follows the profile before any level: the shop's step fires on a first
    // visit from the lists.
    EXPECT_TRUE(TDTutorial::Instance().enabled);
}
} // namespace

namespace
{
TEST_F(GameWindowTest, AChangedLanguageReachesTheTutorialsTextsAtOnce)
{
    const TutorialStep* build = TDTutorial::Instance().findStep(0);
    ASSERT_NE(build, nullptr);
    ASSERT_FALSE(build->texts.empty());
    // Uses the first place key in the step's text map, so the test does not depend on any
    // particular place name.
    const std::u16string place = build->texts.begin()->first;
    const std::u16string english = build->texts.at(place);
    map().languageChanged(u"de");
    EXPECT_NE(build->texts.at(place), english);
    // The step's text must match the string table for its key right after the switch, without any
    // tick in between.
    EXPECT_EQ(build->texts.at(place), LocalStrings::Instance().Get(build->textKeys.at(place)));
    map().languageChanged(u"en");
    EXPECT_EQ(build->texts.at(place), english);
}
} // namespace

namespace
{
TEST_F(GameWindowTest, TheLevelsOwnTowerStandsBeforeTheFirstTick)
{
    // The first level's dart tower (spot at 896, 563) is there while a tutorial step holds
    // the world at the start.
    const TDTower* own = nullptr;
    // Finds the tower on the spot at exactly (896, 563).
    for (const auto& tower : map().towers)
        if (tower->spot && tower->spot->x == 896.0f && tower->spot->y == 563.0f)
            own = tower.get();
    ASSERT_NE(own, nullptr);
    // Expects the tower to be fully appeared even though no tick has run yet.
    EXPECT_EQ(own->appear, 1.0f);
}
} // namespace
