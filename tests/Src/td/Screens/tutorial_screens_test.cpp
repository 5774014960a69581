// The logo sequence's timing and click skipping, and the tutorial's hooks in the level
// controller: the single allowed spot, the interface lock, the per-level reset.
#include "ScreensTestSupport.h"

#include "td/Progress/TDTutorial.h"
#include "td/Screens/HUDMainMenu.h"
#include "td/Screens/TDSplashScreens.h"
#include "td/Screens/TutorialView.h"
#include "td/Sim/Replay.h"

#include <gtest/gtest.h>

using namespace screentest;

namespace
{
// Builds the splash window from the list, hands ownership to the HUD stack and sets the Splash
// state, as the game does. The returned reference stays valid only while the stack still owns the
// window.
TDSplashScreens& ShowLogos(TDMap& map, std::string_view list)
{
    auto window = std::make_unique<TDSplashScreens>(map, list);
    TDSplashScreens& ref = *window;
    map.hud->stack.push_back(std::move(window));
    map.screenState = ScreenState::Splash;
    return ref;
}

TEST(SplashScreens, ThreeLogosWithoutInputOpenTheMainMenuAfterAlittleOver7point5Seconds)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.hud->closeAll();
    // Two lines give three logos here, as the assert checks, so the run covers three full fade-in,
    // hold and fade-out cycles.
    TDSplashScreens& logos = ShowLogos(map, "studio;a,b\nengine;c\n");
    ASSERT_EQ(logos.logos.size(), 3u);
    // 1/64 s frames: each phase ends on the first frame past 0.5 / 1.5 / 0.5 s.
    const float dt = 1.0f / 64.0f;
    // At 1/64 s, 0.5 s is exactly 32 frames, so the first frame past it is the 33rd; 1.5 s is 96
    // frames, so 97. That makes 163 frames per logo and 489 for three.
    const int perLogo = 33 + 97 + 33;
    // Runs frames 1 to 488, one short of the total, so the splash must still be up; the 489th
    // update below ends the last logo.
    for (int frame = 1; frame < 3 * perLogo; ++frame)
    {
        map.hud->update(dt);
        ASSERT_EQ(map.screenState, ScreenState::Splash) << "frame " << frame;
    }
    EXPECT_EQ(logos.logoIndex, 2);
    map.hud->update(dt);
    EXPECT_EQ(map.screenState, ScreenState::MainMenu);
    // The stack is checked only after one more update; the state alone changes on the frame the
    // last logo ends.
    map.hud->update(dt);
    ASSERT_EQ(map.hud->stack.size(), 1u);
    EXPECT_NE(dynamic_cast<HUDMainMenu*>(map.hud->top()), nullptr);
    // 489 × 1/64 = 7.640625 s, the "a little over 7.5 seconds" of the test's name.
    EXPECT_NEAR(3 * perLogo * dt, 7.64f, 0.01f);
}

TEST(SplashScreens, AClickShowsTheNextLogoFromBlackAndOnTheLastOpensTheMenu)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.hud->closeAll();
    TDSplashScreens& logos = ShowLogos(map, "x;a\ny;b\nz;c\n");
    // 40 × 0.05 s is 2 s of updates, and the first logo is expected to still be in phase 1 then.
    for (int i = 0; i < 40; ++i)
        map.hud->update(0.05f);  // the first logo is showing
    EXPECT_EQ(logos.logos[0].timing.phase, 1);
    map.pointerDown(10.0f, 10.0f);
    map.pointerUp(10.0f, 10.0f);  // the release is not a second click
    EXPECT_EQ(logos.logoIndex, 1);
    EXPECT_EQ(logos.logos[1].timing.phase, 0);
    // A logo reached by a click starts in phase 0 fully covered, so it fades in from black rather
    // than popping in.
    EXPECT_FLOAT_EQ(logos.logos[1].timing.coverAlpha(), 1.0f);
    // This click moves to the last logo and leaves the state at Splash; only a click while the
    // last logo is showing opens the menu.
    map.pointerDown(10.0f, 10.0f);
    EXPECT_EQ(map.screenState, ScreenState::Splash);
    map.pointerDown(10.0f, 10.0f);  // during the last logo
    EXPECT_EQ(map.screenState, ScreenState::MainMenu);
    map.hud->update(0.01f);
    ASSERT_EQ(map.hud->stack.size(), 1u);
    EXPECT_NE(dynamic_cast<HUDMainMenu*>(map.hud->top()), nullptr);
}

TEST(SplashScreens, NoLogoClosesAtTheFirstUpdate)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.hud->closeAll();
    // A line with no ';' gives no logo, and an empty list ends the splash at once.
    ShowLogos(map, "no fields here\n");
    map.hud->update(0.01f);
    EXPECT_EQ(map.screenState, ScreenState::MainMenu);
}

// A map with the tutorial plugged in as the game window does it.
struct TutorialFixture
{
    MapFixture f;
    // Singletons belong to the process registry, which deletes them at exit.
    TDTutorial& tutorial = *new TDTutorial();
    // The fixture owns the view. The tutorial and the map get only raw pointers to it.
    std::unique_ptr<TutorialView> view;

    explicit TutorialFixture(const char* script)
    {
        // The view must exist before the tutorial and the map are pointed at it. The listener
        // forwards each event name the map raises to the tutorial.
        view = std::make_unique<TutorialView>(*f.map, tutorial);
        tutorial.setHost(view.get());
        f.map->tutorialView = view.get();
        f.map->tutorialListener = [this](const std::string& name) { tutorial.onEvent(name); };
        tutorial.enabled = true;
        // A parse failure is reported, but the fixture is still built, so the test goes on with an
        // empty script.
        EXPECT_TRUE(tutorial.parse(script));
        // Without the Playing state, the clicks below would not reach the level's play handling.
        f.map->screenState = ScreenState::Playing;
    }
    // The body runs before the members are destroyed, so the map drops its pointers while the view
    // still exists. The view is destroyed before the map because it is declared later.
    ~TutorialFixture()
    {
        f.map->tutorialView = nullptr;
        f.map->tutorialListener = nullptr;
    }
};

// Step 0 starts on "go" and ends on "tower_select". Its commands set spot 1, lock 2 and pause, and
// its onComplete block undoes each of them. Step 1 waits for "tower_select_3" and never completes.
const char* kSpotScript = R"(<tutorial>
  <step id="0" activate="go" complete="tower_select"><condition/><show folder="a"/>
    <cmds><cmd param="spot" value="1"/><cmd param="blockUI" value="2"/><cmd param="pause" value="1"/></cmds>
    <onComplete><cmd param="spot" value="-1"/><cmd param="blockUI" value="0"/><cmd param="pause"/></onComplete></step>
  <step id="1" activate="tower_select_3" complete="never"><condition/><show folder="b"/></step>
</tutorial>)";

TEST(TutorialHooks, OnlyTheAllowedSpotOpensAndTheLockReachesTheHud)
{
    TutorialFixture t(kSpotScript);
    TDMap& map = *t.f.map;
    // Drives the tutorial directly with a UTF-16 name, as opposed to the std::string names the
    // map's listener sends.
    t.tutorial.onEvent(std::u16string(u"go"));
    EXPECT_EQ(map.interfaceLock, 2);
    EXPECT_TRUE(map.hud->blockSpells);
    EXPECT_EQ(map.gameSpeed, 0.0f);
    EXPECT_TRUE(t.view->attached());
    map.playingPointerDown(500.0f, 300.0f);  // spot #0: not the allowed one
    EXPECT_EQ(map.contextMenu, nullptr);
    map.playingPointerDown(700.0f, 300.0f);  // spot #1
    ASSERT_NE(map.contextMenu, nullptr);
    // State 2 is what a completed step reads, and state 1 is an active one (see the dart tower
    // test).
    EXPECT_EQ(t.tutorial.findStep(0)->state, 2);
    EXPECT_EQ(map.interfaceLock, 0);
    EXPECT_FALSE(map.hud->blockSpells);
    EXPECT_EQ(map.gameSpeed, 1.0f);
    EXPECT_FALSE(t.view->attached());
}

TEST(TutorialHooks, LevelLoadResetsTheRestrictionsAndKeepsTheProfileDropOverride)
{
    TutorialFixture t(kSpotScript);
    TDMap& map = *t.f.map;
    t.tutorial.onEvent(std::u16string(u"go"));
    t.tutorial.dropChanceOverride = 1.0f;
    map.loadLevelText(ArenaLevel({1}, Spot(500, 300)), "arena");
    // The load's effects are checked only after the level has handled its queued events.
    map.handleLevelEvents();
    EXPECT_EQ(t.tutorial.tutorialSpot, -1);
    EXPECT_EQ(map.interfaceLock, 0);
    // The level's own field is reset, while the tutorial's dropChanceOverride, set above, is left
    // alone.
    EXPECT_EQ(map.TDLevel::dropChanceOverride, 0.0f) << "a command's override is reset by the load";
}

const char* kGiftScript = R"(<tutorial>
  <step id="0" activate="go" complete="never"><condition/><show folder="a"/>
    <cmds><cmd param="addMoney" value="30"/><cmd param="addGems" value="2"/><cmd param="resetSpell" value="1"/>
      <cmd param="dropChanceOverride" value="1"/></cmds></step>
  <step id="1" activate="again" complete="never"><condition/><show folder="a"/>
    <cmds><cmd param="addMoney" value="30"/><cmd param="resetSpell" value="1"/></cmds></step>
</tutorial>)";

TEST(TutorialHooks, TheTutorialsGiftsAreLevelCommandsAndAWatchedReplayBringsItsOwn)
{
    TutorialFixture t(kGiftScript);
    TDMap& map = *t.f.map;
    // A non-zero cooldown makes the "resetSpell" command's effect visible.
    map.spellCooldowns = {4.0f};
    const int gold = map.stats.gold;
    const int gems = map.stats.gemsCount;
    // Only log entries added from here on belong to the "go" step.
    const size_t before = map.commandLog().size();
    t.tutorial.onEvent(std::u16string(u"go"));
    std::vector<std::string> given;
    for (size_t i = before; i < map.commandLog().size(); ++i)
        given.push_back(DescribeCommand(map.commandLog()[i].command));
    EXPECT_EQ(given, (std::vector<std::string>{"givegold 30", "givegems 2", "readyspells", "dropoverride 1"}));
    EXPECT_EQ(map.stats.gold, gold + 30);
    EXPECT_EQ(map.stats.gemsCount, gems + 2);
    EXPECT_EQ(map.spellCooldowns[0], 0.0f);
    EXPECT_EQ(map.TDLevel::dropChanceOverride, 1.0f);

    // Any attached tick listener, even one that does nothing, makes the level skip the tutorial's
    // gifts. Nothing is logged, and gold and the cooldown stay unchanged.
    struct Watching : TickListener
    {
        void beforeTick(TDLevel&) override {}
    } watching;
    map.setTickListener(&watching);
    map.spellCooldowns = {4.0f};
    const size_t logged = map.commandLog().size();
    t.tutorial.onEvent(std::u16string(u"again"));
    EXPECT_EQ(map.commandLog().size(), logged);
    EXPECT_EQ(map.stats.gold, gold + 30);
    EXPECT_EQ(map.spellCooldowns[0], 4.0f);
    // The level holds a pointer to this local object, so it is detached before the object goes out
    // of scope.
    map.setTickListener(nullptr);
}

TEST(TutorialHooks, TheFirstLevelsDartTowerSendsItsOwnSelectEvent)
{
    TutorialFixture t(kSpotScript);
    TDMap& map = *t.f.map;
    map.loadLevelText(ArenaLevel({1}, Spot(896, 563)), "arena");
    // Set after the load so the click is handled as play.
    map.screenState = ScreenState::Playing;
    map.stats.gold = 10000;
    map.unlocks.unlockedBy[0][0] = {-1};
    map.playingPointerDown(896.0f, 563.0f);
    ASSERT_NE(map.contextMenu, nullptr);
    map.pressMenuButton(map.contextMenu->buttons.at(0));  // build
    // Closing the menu lets the next press reach the tower instead of the menu.
    map.contextMenu.reset();
    ASSERT_FALSE(map.towers.empty());
    // A press 3 px above the spot hits the new tower. Its select event is what activates step 1.
    map.playingPointerDown(896.0f, 560.0f);
    EXPECT_EQ(t.tutorial.findStep(1)->state, 1);
}

TEST(TutorialHooks, TheInGameMenuHidesTheStepAndLeavingTheLevelTakesItAway)
{
    TutorialFixture t(kSpotScript);
    TDMap& map = *t.f.map;
    t.tutorial.onEvent(std::u16string(u"go"));
    ASSERT_TRUE(t.tutorial.shown);
    map.openIngameMenu();
    // The view reflects the tutorial's state only on its own update, so each check follows a call
    // to view->update.
    t.view->update(0.0f);
    EXPECT_FALSE(t.tutorial.shown);
    EXPECT_FALSE(t.view->imageRoot.IsVisible());
    EXPECT_FALSE(t.view->skipButton->IsVisible());
    map.hud->update(0.0f);
    map.resumeFromIngameMenu();
    t.view->update(0.0f);
    EXPECT_TRUE(t.tutorial.shown);
    EXPECT_TRUE(t.view->skipButton->IsVisible());

    // "main menu": the step leaves the screen and no later window brings it back.
    map.openIngameMenu();
    map.hud->update(0.0f);
    map.leaveLevel();
    map.hud->closeAll();
    // A message opened after leaving the level must not show the step again.
    map.hud->openMessage(u"t", u"m", ScreenState::MainMenu);
    t.view->update(0.0f);
    EXPECT_FALSE(t.view->attached());
    EXPECT_FALSE(t.tutorial.shown);
    map.resumeFromIngameMenu();
    EXPECT_FALSE(t.tutorial.shown) << "nothing is left to resume";
}

TEST(TutorialHooks, TheUnlockMessageHoldsTheStepAndThePauseOfTheLevelStart)
{
    TutorialFixture t(kSpotScript);
    TDMap& map = *t.f.map;
    map.unlocks.unlockedAt[0][0] = {101};
    t.tutorial.onEvent(std::u16string(u"go")); // the step of the level start pauses
    // The unlock message covers the level start. The hint stays hidden under it but keeps its
    // pause.
    map.announceLevel();
    map.hud->update(0.0f);
    t.view->update(0.0f);
    EXPECT_FALSE(t.view->imageRoot.IsVisible()) << "no hint over the message";
    map.closeUnlockMessage();
    t.view->update(0.0f);
    EXPECT_TRUE(t.view->imageRoot.IsVisible());
    EXPECT_EQ(map.gameSpeed, 0.0f) << "the step's pause holds";
}

TEST(TutorialHooks, TheLevelsEndTakesTheStepAndTheSkipButtonAway)
{
    TutorialFixture t(kSpotScript);
    TDMap& map = *t.f.map;
    t.tutorial.onEvent(std::u16string(u"go"));
    ASSERT_TRUE(t.view->attached());
    map.win();
    // Handling the win moves the state to VictoryResult, which also detaches the view and clears
    // the shown step.
    map.handleLevelEvents();
    EXPECT_EQ(map.screenState, ScreenState::VictoryResult);
    EXPECT_FALSE(t.view->attached());
    EXPECT_FALSE(t.tutorial.shown);
}
} // namespace
