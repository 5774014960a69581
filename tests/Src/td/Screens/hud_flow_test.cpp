// The window stack, the open operations and the click dispatcher's table.
#include "ScreensTestSupport.h"

#include "td/Screens/ClickDispatcher.h"
#include "td/Screens/HUDLevelName.h"
#include "td/Screens/HUDLevelResultWindow.h"
#include "td/Screens/HUDMainMenu.h"
#include "td/Screens/HUDModalMessage.h"
#include "td/Screens/HUDUnlockMessage.h"

#include <gtest/gtest.h>

using namespace screentest;

namespace
{
// Counts its onClose calls through `closed`, which the test must point at a live int before the
// window can be closed by an update, since onClose dereferences it.
struct ClosingWindow : HUDWindow
{
    int* closed = nullptr;
    void onClose() override { ++*closed; }
};

// Puts a window answering `name` on the stack (as if it had been open for a frame).
NamedWindow& Show(TDMap& map, const std::u16string& name)
{
    // The window goes straight onto `stack`, not into `pending`, so top() and dispatchClick see it
    // at once without an update; the returned reference stays valid while the stack owns the
    // window.
    auto window = std::make_unique<NamedWindow>(name);
    NamedWindow& ref = *window;
    map.hud->stack.push_back(std::move(window));
    return ref;
}
} // namespace

// Opening a screen sets the state at once, but its window waits in `pending` until the next
// update; closeTop acts on the stack right away.
TEST(HudStack, OpenedWindowsWaitForTheNextUpdateAndCloseTopIsImmediate)
{
    MapFixture f;
    TDMap& map = *f.map;
    HUD& hud = *map.hud;
    Show(map, u"x");
    // Opening a screen and closing the top in the same click.
    hud.closeTop();
    // The closeTop above already removed the "x" window. The main menu then goes into pending, so
    // the stack is empty while screenState already reads MainMenu.
    hud.openMainMenu();
    EXPECT_TRUE(hud.stack.empty());
    EXPECT_EQ(hud.pending.size(), 1u);
    EXPECT_EQ(map.screenState, ScreenState::MainMenu);
    // This update moves the one pending window onto the stack and empties pending.
    hud.update(0.016f);
    ASSERT_EQ(hud.stack.size(), 1u);
    EXPECT_NE(dynamic_cast<HUDMainMenu*>(hud.top()), nullptr);
    EXPECT_TRUE(hud.pending.empty());
    // closeTop on an empty stack does nothing.
    hud.closeTop();
    // The first closeTop removed the main menu, so this one runs on an empty stack and must leave
    // it empty without failing.
    hud.closeTop();
    EXPECT_TRUE(hud.stack.empty());
}

TEST(HudStack, DeadWindowsGetOnCloseOnceAndGo)
{
    MapFixture f;
    HUD& hud = *f.map->hud;
    int closed = 0;
    auto window = std::make_unique<ClosingWindow>();
    window->closed = &closed;
    ClosingWindow* raw = window.get();
    hud.stack.push_back(std::move(window));
    Show(*f.map, u"top");
    // The dead window is under the top one, so update must sweep the whole stack, not only its
    // top. It calls onClose once and drops the window, leaving just the "top" window.
    raw->alive = false;
    hud.update(0.1f);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(hud.stack.size(), 1u);
    // closeTop destroys without onClose.
    auto second = std::make_unique<ClosingWindow>();
    second->closed = &closed;
    hud.stack.push_back(std::move(second));
    // closeTop destroys `second` without calling onClose, so the count stays at 1.
    hud.closeTop();
    EXPECT_EQ(closed, 1);
}

TEST(HudStack, OpenOperationsSetTheirStates)
{
    MapFixture f;
    TDMap& map = *f.map;
    HUD& hud = *map.hud;
    struct Row
    {
        std::function<void()> open;
        ScreenState state;
    };
    const Row rows[] = {
        {[&] { hud.openEpisodeSelect(); }, ScreenState::EpisodeSelect},
        {[&] { hud.openLevelSelect(); }, ScreenState::LevelSelect},
        {[&] { hud.openShop(true); }, ScreenState::Shop},
        {[&] { hud.openMainMenu(); }, ScreenState::MainMenu},
        {[&] { hud.openUnlockMessage({101}); }, ScreenState::UnlockMessage},
        {[&] { hud.openSplashScreens(); }, ScreenState::Splash},
        {[&] { hud.openMessage(u"t", u"x", ScreenState::LevelSelect); }, ScreenState::ModalMessage},
        {[&] { hud.openConfirm(u"t", u"x", ScreenState::Shop); }, ScreenState::ModalMessage},
        {[&] { hud.openProfiles(); }, ScreenState::ProfileList},
        {[&] { hud.openIngameMenu(); }, ScreenState::IngameMenu},
    };
    for (const Row& row : rows)
    {
        // Each row starts from Playing, so a row whose open left the state unchanged fails its
        // check.
        map.screenState = ScreenState::Playing;
        row.open();
        EXPECT_EQ(map.screenState, row.state);
    }
    // No update runs inside the loop, so each of the rows adds one window to pending.
    EXPECT_EQ(hud.pending.size(), std::size(rows));
    // Only the unlock-message row pauses, and no later row restores the speed, so 0 is still set
    // after the loop.
    EXPECT_EQ(map.gameSpeed, 0.0f); // the unlock message pauses
    // Name input leaves the state to its caller.
    map.screenState = ScreenState::ProfileCreateInput;
    hud.openNameInput();
    EXPECT_EQ(map.screenState, ScreenState::ProfileCreateInput);
    // An update with zero time still flushes pending. The name input was queued last, so it ends
    // on top with draw layer 1.
    hud.update(0.0f);
    EXPECT_EQ(hud.pending.size(), 0u);
    EXPECT_EQ(hud.top()->drawLayer, 1);
}

TEST(HudDispatcher, TableOfStatesAndNames)
{
    struct Case
    {
        ScreenState state;
        std::u16string name;
        ScreenState after;
        const char* note;
    };
    const Case cases[] = {
        {ScreenState::VictoryResult, u"done", ScreenState::Shop, "result done -> shop"},
        {ScreenState::DefeatResult, u"close", ScreenState::Shop, "result close -> shop"},
        {ScreenState::VictoryResult, u"menu", ScreenState::LevelSelect, "result menu -> levels"},
        {ScreenState::IngameMenu, u"resume", ScreenState::Playing, "resume"},
        {ScreenState::IngameMenu, u"mmenu", ScreenState::MainMenu, "in-game menu -> main menu"},
        {ScreenState::EpisodeSelect, u"back", ScreenState::MainMenu, "episodes back"},
        {ScreenState::EpisodeSelect, u"shop", ScreenState::Shop, "episodes shop"},
        {ScreenState::LevelSelect, u"upgrade", ScreenState::Shop, "levels upgrade"},
        {ScreenState::LevelSelect, u"back", ScreenState::EpisodeSelect, "levels back (normal)"},
        {ScreenState::LevelSelect, u"locked_d", ScreenState::ModalMessage, "hardcore locked message"},
        {ScreenState::MainMenu, u"play", ScreenState::EpisodeSelect, "play"},
        {ScreenState::MainMenu, u"profile", ScreenState::ProfileList, "profiles"},
        {ScreenState::ProfileList, u"back", ScreenState::MainMenu, "profiles back"},
        {ScreenState::ProfileList, u"create", ScreenState::ProfileCreateInput, "create"},
        {ScreenState::ModalMessage, u"ok", ScreenState::LevelSelect, "message ok restores"},
        {ScreenState::MainMenu, u"nothing", ScreenState::MainMenu, "unknown name: no change"},
        {ScreenState::Splash, u"done", ScreenState::Splash, "no action on release in Splash"},
    };
    for (const Case& c : cases)
    {
        // A new fixture for each case keeps one click's state change from leaking into the next
        // case.
        MapFixture f;
        TDMap& map = *f.map;
        map.screenState = c.state;
        // This is only read by the "ok" row, which returns to this state, LevelSelect; other rows
        // ignore it.
        map.messageReturnState = ScreenState::LevelSelect;
        // The window answers `c.name` anywhere, so the click coordinates don't matter.
        Show(map, c.name);
        map.dispatchClick(10.0f, 10.0f);
        EXPECT_EQ(map.screenState, c.after) << c.note;
    }
}

TEST(HudDispatcher, ShopReturnTargetsAndHardcoreBack)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::LevelSelect;
    Show(map, u"upgrade");
    map.dispatchClick(0, 0);
    // "upgrade" on the level list opens the shop and records "levels" as where the shop's return
    // goes.
    EXPECT_EQ(map.shopReturnTarget, u"levels");
    // Flushes the queued shop window, then clears the stack so only the next named window answers
    // the click.
    map.hud->update(0.0f);
    map.hud->stack.clear();
    // "back_ac" follows the stored target back to LevelSelect and reports shop_state_changed to
    // the tutorial listener.
    Show(map, u"back_ac");
    map.dispatchClick(0, 0);
    EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    EXPECT_TRUE(f.has("tutorial shop_state_changed"));

    // "back" from the hardcore list returns to the normal list of the same episode.
    map.hud->stack.clear();
    // From the hardcore list (levelMode 3), "back" stays on LevelSelect but sets levelMode to 2,
    // the value profileMode holds here.
    map.levelMode = 3;
    map.profileMode = 2;
    map.screenState = ScreenState::LevelSelect;
    Show(map, u"back");
    map.dispatchClick(0, 0);
    EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    EXPECT_EQ(map.levelMode, 2);

    // "cancel" of the new-profile input from the main menu keeps the main menu.
    map.hud->stack.clear();
    map.hud->pending.clear();
    // An empty-named window stands for the screen under the input. After "cancel" only the input's
    // window is gone, leaving one.
    Show(map, u"");
    // "mmenu" as afterNameInput makes cancel return to MainMenu.
    map.afterNameInput = u"mmenu";
    map.screenState = ScreenState::ProfileCreateInput;
    Show(map, u"cancel");
    map.dispatchClick(0, 0);
    EXPECT_EQ(map.screenState, ScreenState::MainMenu);
    EXPECT_EQ(map.hud->stack.size(), 1u);
}

TEST(HudDispatcher, ContinueAfterVictoryEndsTheEpisodeInTheStoredMode)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.episodeSetup = TDEpisodeSetup::ParseEpisodeSetup("0;6;3;0;1\n");
    map.currentEpisode = 0;
    map.currentLevel = 2; // the last hardcore level
    map.levelMode = 3;
    map.profileMode = 0;
    // Value 2 is the one win() leaves (see LevelEndOpensTheResultWindow); continuing consumes it
    // and resets it to -1.
    map.afterShopAction = 2;
    map.screenState = ScreenState::Shop;
    Show(map, u"return_ac");
    map.dispatchClick(0, 0);
    // Level 2 is the last hardcore level, so continuing leaves for EpisodeSelect and levelMode
    // falls back to profileMode, 0.
    EXPECT_EQ(map.screenState, ScreenState::EpisodeSelect);
    EXPECT_EQ(map.levelMode, 0);
    EXPECT_EQ(map.afterShopAction, -1);

    // Inside the episode the next level starts.
    map.hud->closeAll();
    map.currentLevel = 0;
    map.levelMode = 1;
    // Inside the episode, continuing from level 0 moves to level 1 and tries to load it; that load
    // fails here, so levelLoaded stays false.
    map.hud->continueAfterVictory();
    EXPECT_EQ(map.currentLevel, 1);
    EXPECT_FALSE(map.levelLoaded) << "the level file is not in the test's data";
}

TEST(HudDispatcher, ALevelLoadAnnouncesItsUnlocksOrShowsTheBanner)
{
    struct Case
    {
        int mode;
        std::vector<int> unlockedAt;
        bool message;
        bool banner;
        const char* note;
    };
    const Case cases[] = {
        {1, {101, 102}, true, false, "new towers: the unlock message, no banner yet"},
        {1, {}, false, true, "nothing new: the banner"},
        {1, {-1, 101}, false, false, "a list starting with -1: neither"},
        {3, {}, true, false, "the first hardcore level names the hardcore changes"},
    };
    for (const Case& c : cases)
    {
        MapFixture f;
        TDMap& map = *f.map;
        map.currentEpisode = 0;
        map.currentLevel = 0;
        map.levelMode = c.mode;
        map.unlocks.unlockedAt[0][0] = c.unlockedAt;
        // Resetting the banner ensures one from the fixture's own level load can't pass the banner
        // check.
        map.levelBanner.reset();
        map.screenState = ScreenState::Playing;
        map.announceLevel();
        // The unlock message is queued like any window, so top() sees it only after this update.
        map.hud->update(0.0f);
        EXPECT_EQ(dynamic_cast<HUDUnlockMessage*>(map.hud->top()) != nullptr, c.message) << c.note;
        EXPECT_EQ(map.screenState == ScreenState::UnlockMessage, c.message) << c.note;
        EXPECT_EQ(map.levelBanner != nullptr, c.banner) << c.note;
        if (c.message)
        {
            EXPECT_EQ(map.gameSpeed, 0.0f) << c.note;
        }
    }
}

TEST(HudDispatcher, TheUnlockMessagesLastOkReturnsToTheLevelAtItsSpeedWithTheBanner)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    // A speed of 1 before the announce lets the test show that closing the message brings back the
    // speed the message had paused.
    map.setGameSpeed(1.0f);
    map.unlocks.unlockedAt[0][0] = {101};
    map.levelBanner.reset();
    map.announceLevel();
    map.hud->update(0.0f);
    ASSERT_EQ(map.screenState, ScreenState::UnlockMessage);
    map.closeUnlockMessage();
    EXPECT_EQ(map.screenState, ScreenState::Playing);
    EXPECT_EQ(map.gameSpeed, 1.0f);
    EXPECT_TRUE(map.hud->stack.empty());
    EXPECT_NE(map.levelBanner, nullptr);
    EXPECT_TRUE(f.has("tutorial unlock_window_close"));

    // A level the tutorial paused at its start stays paused behind the message.
    map.setGameSpeed(0.0f);
    map.announceLevel();
    map.hud->update(0.0f);
    map.closeUnlockMessage();
    EXPECT_EQ(map.gameSpeed, 0.0f);

    // A restart announces nothing.
    map.levelBanner.reset();
    // Restart, one tick and an update: a restarted level queues neither the banner nor any window.
    map.restartLevel();
    map.tick(0.01f);
    map.hud->update(0.0f);
    EXPECT_EQ(map.levelBanner, nullptr);
    EXPECT_EQ(map.hud->top(), nullptr);
}

TEST(HudDispatcher, OnlyAnOpenLevelPlateStartsItsLevel)
{
    // A level list whose plates answer the index under the point.
    struct Plates : HUDWindow
    {
        int index = -1;
        // Returns the preset index whatever the point, so each click picks the plate the test
        // chooses.
        int hitIndex(float, float) const override { return index; }
    };
    MapFixture f;
    TDMap& map = *f.map;
    map.episodeSetup = TDEpisodeSetup::ParseEpisodeSetup("0;6;3;0;1\n");
    map.currentEpisode = 0;
    map.currentLevel = 5;
    map.levelMode = 1;
    map.screenState = ScreenState::LevelSelect;
    auto plates = std::make_unique<Plates>();
    Plates& list = *plates;
    map.hud->stack.push_back(std::move(plates));
    // Plate 2 is closed, so the click leaves the state, currentLevel 5 and the list on top
    // unchanged.
    list.index = 2; // no stars yet: only the first level is open
    map.dispatchClick(0, 0);
    EXPECT_EQ(map.screenState, ScreenState::LevelSelect);
    EXPECT_EQ(map.currentLevel, 5);
    EXPECT_EQ(map.hud->top(), &list);
    // Plate 0 is open, so the click sets currentLevel to 0 and closes the list.
    list.index = 0;
    map.dispatchClick(0, 0);
    EXPECT_EQ(map.currentLevel, 0);
    EXPECT_EQ(map.hud->top(), nullptr) << "the list closed for the level";
}

TEST(HudDispatcher, LevelEndOpensTheResultWindow)
{
    MapFixture f;
    TDMap& map = *f.map;
    // Winning then handling events sets VictoryResult and afterShopAction 2 at once. The result
    // window stays pending until the update below.
    map.win();
    map.handleLevelEvents();
    EXPECT_EQ(map.screenState, ScreenState::VictoryResult);
    EXPECT_EQ(map.afterShopAction, 2);
    map.hud->update(0.0f);
    auto* result = dynamic_cast<HUDLevelResultWindow*>(map.hud->top());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->victory);
}

TEST(HudWindow, HitIndexCountsHiddenButtonsClickedNameSkipsThemBoundsInclusive)
{
    HUDWindow window;
    for (int i = 0; i < 2; ++i)
    {
        auto button = std::make_unique<TDButtonFrame>();
        button->mName = i == 0 ? u"hidden" : u"shown";
        // The rect spans 10 to 30 on each axis, so (30, 30) lies on the far corner and hits, while
        // 30.5 misses.
        button->mRect = {10.0f, 10.0f, 20.0f, 20.0f};
        button->mVisible = i == 1;
        window.buttons.push_back(std::move(button));
    }
    // hitIndex counts the hidden button too, so index 0 hits, while clickedName skips it and
    // answers "shown".
    EXPECT_EQ(window.hitIndex(30.0f, 30.0f), 0); // right-bottom edge hits
    EXPECT_EQ(window.clickedName(30.0f, 30.0f), u"shown");
    EXPECT_EQ(window.hitIndex(30.5f, 30.0f), -1);
    EXPECT_EQ(window.clickedName(31.0f, 12.0f), u"");
    // The hover test is strict: no shrinking on the edge.
    window.mouseMove(30.0f, 30.0f);
    EXPECT_FALSE(window.buttons[1]->mHover);
    // setText with an existing key replaces its text rather than adding a second entry.
    window.setText(u"caption", u"a");
    window.setText(u"caption", u"b");
    ASSERT_EQ(window.texts.size(), 1u);
    EXPECT_EQ(window.texts[0].second, u"b");
}

TEST(HudWindow, MissingLayoutIsLoggedAndTheWindowStillWorks)
{
    HUDWindow window;
    // Both loaders report a missing layout with false; the window is still usable and answers an
    // empty name.
    EXPECT_FALSE(window.loadLayout(u"td/data/no_such_layout"));
    EXPECT_FALSE(window.loadLabelledLayout(u"td/data/no_such_layout"));
    EXPECT_EQ(window.clickedName(1, 1), u"");
    // stem drops the folders, split by either slash kind, and the extension.
    EXPECT_EQ(HUDWindow::stem(u"button/b1_play.png"), u"b1_play");
    EXPECT_EQ(HUDWindow::stem(u"a\\b\\c"), u"c");
}
