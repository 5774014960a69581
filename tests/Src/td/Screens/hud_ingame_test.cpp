// The in-game HUD: context menus (geometry, prices, requirement chains, the
// actions of their buttons), spell buttons and cooldowns, speed states and the
// keyboard shortcuts.
#include "ScreensTestSupport.h"

#include "Quorrel/Core/Input/KeyCodes.h"
#include "td/Sim/Replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

using namespace screentest;

namespace
{
const int kF = input::CodeOfVirtualKey('F');
}

namespace
{
const TDContextMenu::MenuButton* ButtonWithValue(const TDContextMenu& menu, int value)
{
    for (const auto& button : menu.buttons)
        if (button.index > 0 && button.value == value)
            return &button;
    return nullptr;
}

TDTower& BuildAt(TDMap& map, size_t spot, int towerId)
{
    TDTower* tower = map.build(*map.towerRecord(towerId), *map.spots[spot]);
    EXPECT_NE(tower, nullptr);
    return *tower;
}
} // namespace

TEST(HudContextMenu, ButtonsLieOnTheirArc)
{
    MapFixture f;
    TDMap& map = *f.map;
    // Build menu: 90..270 degrees (0 up, clockwise), radius 80, the ends included.
    map.openSpotMenu(*map.spots[0]);
    ASSERT_TRUE(map.contextMenu);
    const TDContextMenu& build = *map.contextMenu;
    EXPECT_EQ(build.kind, TDContextMenu::BuildMenu);
    ASSERT_EQ(build.buttons.size(), 2u); // towers 200 and 300
    EXPECT_NEAR(build.buttons[0].x, 500.0f + 80.0f, 1e-3);
    EXPECT_NEAR(build.buttons[0].y, 300.0f, 1e-3);
    EXPECT_NEAR(build.buttons[1].x, 500.0f - 80.0f, 1e-3);
    for (const auto& button : build.buttons)
        EXPECT_NEAR(std::hypot(button.x - 500.0f, button.y - 300.0f), 80.0f, 1e-3);
    EXPECT_TRUE(f.has("sound context_in"));
    EXPECT_TRUE(f.has("tutorial tower_select"));

    // Tower menu: a full circle, evenly spread, the sell button first.
    TDTower& tower = BuildAt(map, 1, 200);
    map.openTowerMenu(tower);
    const TDContextMenu& menu = *map.contextMenu;
    ASSERT_EQ(menu.buttons.size(), 5u); // sell and four levels
    EXPECT_NEAR(menu.buttons[0].x, 700.0f, 1e-3);
    EXPECT_NEAR(menu.buttons[0].y, 300.0f - 80.0f, 1e-3);
    const float step = 72.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(menu.buttons[1].x, 700.0f + 80.0f * std::sin(step), 1e-2);
    EXPECT_NEAR(menu.buttons[1].y, 300.0f - 80.0f * std::cos(step), 1e-2);
    // Hit radius: on a button picks it, between buttons nothing.
    EXPECT_EQ(menu.buttonAt(menu.buttons[2].x + 10.0f, menu.buttons[2].y), &menu.buttons[2]);
    EXPECT_EQ(menu.buttonAt(700.0f, 300.0f), nullptr);
}

TEST(HudContextMenu, PricesFollowTheRequirementChain)
{
    MapFixture f;
    TDMap& map = *f.map;
    TDTower& tower = BuildAt(map, 0, 200);
    map.openTowerMenu(tower);
    const TDContextMenu& menu = *map.contextMenu;
    EXPECT_EQ(menu.kind, TDContextMenu::TowerMenu);
    EXPECT_EQ(menu.buttons[0].index, 0);
    struct Row
    {
        int level;
        float price;
    };
    // From level 0: 1 = 50; 2 = 80 + 50; 3 = 120 + 80 + 50; 4 = 90 + 50.
    for (const Row row : {Row{1, 50.0f}, Row{2, 130.0f}, Row{3, 250.0f}, Row{4, 140.0f}})
    {
        const auto* button = ButtonWithValue(menu, row.level);
        ASSERT_NE(button, nullptr) << row.level;
        EXPECT_FLOAT_EQ(button->price, row.price) << row.level;
    }
    // Raise to level 2 through the menu: the price paid is the chain's.
    const int gold = map.stats.gold;
    const TDContextMenu::MenuButton level2 = *ButtonWithValue(menu, 2);
    map.pressMenuButton(level2);
    EXPECT_EQ(tower.towerLevel, 2);
    EXPECT_EQ(map.stats.gold, gold - 130);
    EXPECT_EQ(map.contextMenu->state, TDContextMenu::Closing);
    EXPECT_TRUE(f.has("sound context_out"));
    // From level 2 only what requires 2 or more is offered: level 3 at its own cost.
    map.contextMenu.reset();
    map.openTowerMenu(tower);
    ASSERT_EQ(map.contextMenu->buttons.size(), 2u);
    EXPECT_FLOAT_EQ(ButtonWithValue(*map.contextMenu, 3)->price, 120.0f);
}

TEST(HudContextMenu, BrokenChainsAndLocksAndTiers)
{
    MapFixture f;
    TDMap& map = *f.map;
    // A loop in the requirements ends the sum instead of hanging.
    TDProto base;
    TDProto a;
    a.levelid = 1;
    a.require = 2;
    a.cost = 10;
    TDProto b;
    b.levelid = 2;
    b.require = 1;
    b.cost = 20;
    base.children = {a, b};
    const float price = TDContextMenu::upgradePrice(map, base, base.children[0], 0);
    EXPECT_GT(price, 0.0f);
    EXPECT_LT(price, 100.0f);
    // A missing required level ends the sum too.
    TDProto orphan;
    orphan.require = 7;
    orphan.cost = 5;
    EXPECT_FLOAT_EQ(TDContextMenu::upgradePrice(map, base, orphan, 0), 5.0f);

    // Locked ids are not offered; hardcore offers everything.
    map.unlocks.unlockedBy[0][0] = {200, 201};
    map.openSpotMenu(*map.spots[0]);
    EXPECT_EQ(map.contextMenu->buttons.size(), 1u);
    map.levelMode = 3;
    map.openSpotMenu(*map.spots[0]);
    EXPECT_EQ(map.contextMenu->buttons.size(), 2u);

    // A tower with tier steps left opens the tier menu.
    TDTower& tiered = BuildAt(map, 1, 300);
    map.openTowerMenu(tiered);
    EXPECT_EQ(map.contextMenu->kind, TDContextMenu::TierMenu);
    ASSERT_EQ(map.contextMenu->buttons.size(), 2u);
    EXPECT_EQ(map.contextMenu->buttons[1].value, 1);
}

TEST(HudContextMenu, BuyMenuLabelAndClicksBuildAndSell)
{
    MapFixture f;
    TDMap& map = *f.map;
    TDSpot& closed = *map.spots[2];
    ASSERT_FALSE(closed.open);
    map.openSpotMenu(closed);
    const TDContextMenu& buy = *map.contextMenu;
    EXPECT_EQ(buy.kind, TDContextMenu::BuyMenu);
    ASSERT_EQ(buy.buttons.size(), 1u);
    EXPECT_EQ(buy.buttons[0].label, u"$40; #2");
    EXPECT_NEAR(buy.buttons[0].x, 380.0f, 1e-3); // at 90 degrees: right of the spot

    // Pointer input: click a spot, then the first build button.
    map.contextMenu.reset();
    map.screenState = ScreenState::Playing;
    map.playingPointerDown(500.0f, 300.0f);
    ASSERT_TRUE(map.contextMenu);
    const auto first = map.contextMenu->buttons[0];
    map.playingPointerDown(first.x, first.y);
    ASSERT_NE(map.spots[0]->tower, nullptr);
    EXPECT_TRUE(f.has("tutorial tower_built"));
    // The tower's own menu: sell (button 0) frees the spot.
    map.contextMenu.reset();
    map.playingPointerDown(500.0f, 300.0f);
    ASSERT_TRUE(map.contextMenu);
    EXPECT_EQ(map.contextMenu->kind, TDContextMenu::TowerMenu);
    const auto sell = map.contextMenu->buttons[0];
    const int gold = map.stats.gold;
    map.playingPointerDown(sell.x, sell.y);
    EXPECT_EQ(map.spots[0]->tower, nullptr);
    EXPECT_GT(map.stats.gold, gold);
    // A click beside an open menu closes it.
    map.contextMenu.reset();
    map.playingPointerDown(500.0f, 300.0f);
    map.playingPointerDown(900.0f, 700.0f);
    EXPECT_EQ(map.contextMenu->state, TDContextMenu::Closing);
    map.tick(0.1f);
    map.tick(0.15f);
    EXPECT_FALSE(map.contextMenu);
}

TEST(HudContextMenu, TheModeButtonAndKeyTCycleTheTargetModeWithTheMenuOpen)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    TDTower& tower = BuildAt(map, 0, 200);
    const int keyT = input::CodeOfVirtualKey('T');
    // No menu: T does nothing.
    map.keyPressed(keyT);
    EXPECT_EQ(tower.targetMode, TargetMode::First);

    map.playingPointerDown(500.0f, 300.0f);
    ASSERT_TRUE(map.contextMenu);
    const TDContextMenu& menu = *map.contextMenu;
    ASSERT_TRUE(menu.modeButton);
    for (const auto& button : menu.buttons)
        EXPECT_FALSE(menu.modeButtonAt(button.x, button.y)) << "the mode button overlaps button " << button.index;
    // A click on it steps to the next mode and leaves the menu open.
    map.playingPointerDown(menu.modeX, menu.modeY);
    EXPECT_EQ(tower.targetMode, TargetMode::Last);
    ASSERT_TRUE(map.contextMenu);
    EXPECT_NE(map.contextMenu->state, TDContextMenu::Closing);
    EXPECT_TRUE(f.has("sound simple"));
    ASSERT_TRUE(std::holds_alternative<level_cmd::SetTargetMode>(map.commandLog().back().command));
    // T goes round the rest and back to the first.
    const TargetMode expected[] = {TargetMode::Strongest, TargetMode::Weakest, TargetMode::Closest, TargetMode::First};
    for (TargetMode mode : expected)
    {
        map.keyPressed(keyT);
        EXPECT_EQ(tower.targetMode, mode);
    }
    // A closing menu takes no more steps.
    map.keyPressed(input::key::Escape);
    map.keyPressed(keyT);
    EXPECT_EQ(tower.targetMode, TargetMode::First);
}

TEST(HudSpells, ArmCastCoolAndSparkle)
{
    MapFixture f;
    TDMap& map = *f.map;
    TDSpellEntry entry;
    entry.protoId = 3002; // hold, cooldown 5
    map.setSpells({entry});
    map.hud->rebuildSpellButtons();
    ASSERT_EQ(map.hud->spellButtons.size(), 1u);
    HUDSpellButton& button = *map.hud->spellButtons[0];
    map.screenState = ScreenState::Playing;

    // Click the button: armed. A click on the HUD does not cast.
    map.playingClick(button.x, button.y);
    EXPECT_EQ(map.hud->armedSpell, 0);
    map.playingClick(button.x, button.y);
    EXPECT_EQ(map.hud->armedSpell, -1) << "a second click disarms";
    map.playingClick(button.x, button.y);
    // A click on the map casts and starts the cooldown.
    map.playingClick(600.0f, 100.0f);
    EXPECT_EQ(map.hud->armedSpell, -1);
    map.tick(0.0f);
    EXPECT_TRUE(button.cooling);
    EXPECT_FLOAT_EQ(button.cooldown, 5.0f);
    // A cooling button is not armed.
    map.playingClick(button.x, button.y);
    EXPECT_EQ(map.hud->armedSpell, -1);
    // The cooldown runs on the scaled time: 2.5 s at 2x.
    map.setGameSpeed(2.0f);
    for (int i = 0; i < 24; ++i)
        map.tick(0.1f);
    EXPECT_TRUE(button.cooling) << button.cooldown;
    EXPECT_EQ(map.hud->sparkles, 0);
    // The HUD reads the level's cooldown at the start of a frame: ready within the
    // next frames (float residue of the sums aside).
    for (int i = 0; i < 3; ++i)
        map.tick(0.1f);
    EXPECT_FALSE(button.cooling) << button.cooldown;
    EXPECT_EQ(map.hud->sparkles, 1);
    map.tick(0.1f);
    EXPECT_EQ(map.hud->sparkles, 1) << "the sparkle plays once";
}

// The target ring is the spell's area: its record's "r" is a diameter.
TEST(HudSpells, TheArmedSpellsRingIsItsArea)
{
    MapFixture f;
    TDMap& map = *f.map;
    TDSpellEntry hold;
    hold.protoId = 3002; // r = 100
    TDSpellEntry missing;
    missing.protoId = 99999;
    map.setSpells({hold, missing});
    map.hud->rebuildSpellButtons();
    map.screenState = ScreenState::Playing;
    EXPECT_FLOAT_EQ(map.spellAreaDiameter(0), 100.0f);
    for (int index : {-1, 1, 2})
        EXPECT_EQ(map.spellAreaDiameter(index), 0.0f) << index;

    EXPECT_EQ(map.armedSpellArea(), 0.0f);
    map.hud->armedSpell = 0;
    map.tick(0.0f);
    EXPECT_FLOAT_EQ(map.armedSpellArea(), 100.0f);
    map.playingClick(600.0f, 100.0f);
    map.tick(0.0f);
    EXPECT_EQ(map.armedSpellArea(), 0.0f) << "cast: no ring";
}

TEST(HudSpells, ArmedSpellOverAGemCastsInstead)
{
    MapFixture f;
    TDMap& map = *f.map;
    TDSpellEntry entry;
    entry.protoId = 3002;
    map.setSpells({entry});
    map.hud->rebuildSpellButtons();
    map.screenState = ScreenState::Playing;
    map.gems.push_back(std::make_unique<TDCrystallSpecial>(600.0f, 400.0f));
    map.gems.back()->state = TDCrystallSpecial::Lying;
    map.hud->armedSpell = 0;
    map.playingClick(600.0f, 400.0f);
    EXPECT_EQ(map.gems.back()->state, TDCrystallSpecial::Lying);
    EXPECT_GT(map.spellCooldowns[0], 0.0f);
}

TEST(HudSpeed, ButtonsAndShortcutsIncludingTripleSpeed)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    ASSERT_EQ(map.gameSpeed, 1.0f);
    // F cycles 1 -> 2 -> 3 -> 1.
    const float expected[] = {2.0f, 3.0f, 1.0f, 2.0f};
    for (float speed : expected)
    {
        map.keyPressed(kF);
        EXPECT_EQ(map.gameSpeed, speed);
    }
    // Space pauses and resumes at the speed before.
    map.keyPressed(input::key::Space);
    EXPECT_EQ(map.gameSpeed, 0.0f);
    map.keyPressed(kF);
    EXPECT_EQ(map.gameSpeed, 1.0f) << "F on a paused game resumes at 1x";
    EXPECT_NE(kF, 0);
    map.keyPressed(kF);
    map.keyPressed(input::key::Space);
    map.keyPressed(input::key::Space);
    EXPECT_EQ(map.gameSpeed, 2.0f);

    // 3x runs three ticks of 1/60 s of the world in a 1/60 s frame.
    map.setGameSpeed(3.0f);
    map.stepWholeFrames = false;
    const int64_t before = map.tickCount();
    map.tick(1.0f / 60.0f);
    EXPECT_EQ(map.tickCount() - before, 3);
    map.stepWholeFrames = true;

    // Paused: the world stands still, the menu still opens.
    map.setGameSpeed(0.0f);
    const float x = map.waveManager.units[0]->x;
    map.tick(0.5f);
    EXPECT_EQ(map.waveManager.units[0]->x, x);
    map.playingPointerDown(500.0f, 300.0f);
    EXPECT_TRUE(map.contextMenu);
    map.tick(0.3f);
    EXPECT_EQ(map.contextMenu->state, TDContextMenu::Open);

    // Shortcuts do nothing outside Playing.
    map.screenState = ScreenState::MainMenu;
    map.keyPressed(kF);
    map.keyPressed(input::key::Space);
    EXPECT_EQ(map.gameSpeed, 0.0f);
}

TEST(HudShortcuts, EscapeClosesTheMenuThenStopsTheLevelBehindTheInGameMenu)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    map.setGameSpeed(2.0f);
    // Esc closes an open menu first, then opens the in-game menu.
    map.playingPointerDown(500.0f, 300.0f);
    map.keyPressed(input::key::Escape);
    EXPECT_EQ(map.contextMenu->state, TDContextMenu::Closing);
    map.contextMenu.reset();
    map.keyPressed(input::key::Escape);
    EXPECT_EQ(map.screenState, ScreenState::IngameMenu);
    EXPECT_EQ(map.gameSpeed, 0.0f) << "the world and its effects stop";
    map.hud->update(0.0f);
    // Space and F do not reach the level behind the menu.
    map.keyPressed(input::key::Space);
    map.keyPressed(kF);
    EXPECT_EQ(map.gameSpeed, 0.0f);
    map.keyPressed(input::key::Escape);
    EXPECT_EQ(map.screenState, ScreenState::Playing);
    EXPECT_TRUE(map.hud->stack.empty());
    EXPECT_EQ(map.gameSpeed, 2.0f) << "the level runs on at its speed";
}

TEST(HudShortcuts, SpaceAndFObeyTheTutorialsLocks)
{
    struct Case
    {
        int lock;
        float before;       // speed before the pause
        float afterSpace;   // Space on the paused level
        float afterF;       // then F
    };
    const Case cases[] = {
        {0, 2.0f, 2.0f, 3.0f}, // free: Space resumes at the old speed, F cycles
        {1, 2.0f, 1.0f, 1.0f}, // the play button only: normal speed, no F
        {2, 1.0f, 0.0f, 0.0f}, // play and speed locked: the pause holds
        {3, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        MapFixture f;
        TDMap& map = *f.map;
        map.screenState = ScreenState::Playing;
        map.setGameSpeed(c.before);
        map.keyPressed(input::key::Space);
        ASSERT_EQ(map.gameSpeed, 0.0f) << "pausing is always free";
        map.interfaceLock = c.lock;
        map.keyPressed(input::key::Space);
        EXPECT_EQ(map.gameSpeed, c.afterSpace) << "lock " << c.lock;
        map.keyPressed(kF);
        EXPECT_EQ(map.gameSpeed, c.afterF) << "lock " << c.lock;
        EXPECT_EQ(f.has("tutorial game_play"), c.afterSpace > 0.0f) << "lock " << c.lock;
    }
}

TEST(HudShortcuts, LosingTheFocusStopsOnlyALevelBeingPlayed)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    map.focusLost();
    EXPECT_EQ(map.screenState, ScreenState::IngameMenu);
    EXPECT_EQ(map.gameSpeed, 0.0f);
    map.hud->update(0.0f);
    // Losing it again over the menu, or in any other screen, changes nothing.
    map.focusLost();
    map.hud->update(0.0f);
    EXPECT_EQ(map.hud->stack.size(), 1u);
    map.hud->closeAll();
    map.screenState = ScreenState::MainMenu;
    map.focusLost();
    EXPECT_EQ(map.screenState, ScreenState::MainMenu);
    EXPECT_TRUE(map.hud->pending.empty());
}

TEST(HudShortcuts, DeveloperKeysOnlyBehindTheOption)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    const int gold = map.stats.gold;
    map.charTyped(u'c');
    EXPECT_EQ(map.stats.gold, gold);
    map.developerKeys = true;
    map.charTyped(u'c');
    EXPECT_EQ(map.stats.gold, gold + 100);
    map.charTyped(u'h');
    EXPECT_EQ(map.lives, 100.0f);
    map.keyPressed(kF);
    EXPECT_EQ(map.gameSpeed, 2.0f) << "F keeps cycling with the developer keys on";
    map.charTyped(u'w');
    EXPECT_EQ(map.screenState, ScreenState::VictoryResult);
    // Each key that changes the world is a command, so a replay of the play holds it.
    std::vector<std::string> logged;
    for (const auto& entry : map.commandLog())
        logged.push_back(DescribeCommand(entry.command));
    EXPECT_EQ(logged, (std::vector<std::string>{"givegold 100", "lives 100", "speed 2", "endlevel 1"}));
}

TEST(HudButtons, PlayPauseSpeedButtons)
{
    MapFixture f;
    TDMap& map = *f.map;
    HUD& hud = *map.hud;
    const char16_t* names[] = {u"pause_btn", u"play_btn", u"speed_btn", u"options_btn",
                               u"pause_btn_ac", u"play_btn_ac", u"speed_btn_ac"};
    // The buttons and their "_ac" twins share one place; the first visible answers.
    const float x = 800.0f;
    for (const char16_t* name : names)
    {
        auto button = std::make_unique<TDButtonFrame>();
        button->mName = name;
        button->mRect = {x, 0.0f, 40.0f, 40.0f};
        button->mVisible = true;
        hud.buttons.push_back(std::move(button));
    }
    map.screenState = ScreenState::Playing;
    hud.refreshSpeedButtons();
    EXPECT_FALSE(hud.findButton(u"play_btn")->mVisible);
    EXPECT_TRUE(hud.findButton(u"play_btn_ac")->mVisible);
    // The visible pause button answers first.
    map.dispatchClick(810.0f, 10.0f);
    EXPECT_EQ(map.gameSpeed, 0.0f);
    EXPECT_TRUE(hud.findButton(u"pause_btn_ac")->mVisible);
    map.interfaceLock = 2;
    map.playingClick(810.0f, 10.0f); // now "play_btn": refused under the tutorial lock
    EXPECT_EQ(map.gameSpeed, 0.0f);
}

TEST(HudFrame, ARestartRunsAtTheStartOfTheNextFrame)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    ASSERT_FALSE(map.waveManager.units.empty());
    map.hud->openIngameMenu();
    map.restartLevel();
    EXPECT_FALSE(map.waveManager.units.empty()) << "nothing happens before the frame";
    map.tick(0.1f);
    // The file of level 1-1 is not in this test's folder: the level reloads empty.
    EXPECT_FALSE(map.restartPending());
    EXPECT_EQ(map.hud->top(), nullptr);
    EXPECT_TRUE(map.waveManager.units.empty());
    EXPECT_EQ(map.tickCount(), 0);
    EXPECT_TRUE(f.has("tutorial level_1_1_start"));
}

// The tutorial's interface lock leaves the wave marker to the player only while it
// is 0 or 3; the level itself knows nothing of the tutorial.
TEST(HudFrame, TheTutorialsLockKeepsTheWaveMarker)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.loadLevelText(RoadLevel("<wave timeout='8' spawn='0'><e id='1'/></wave>"), "w");
    map.tick(0.2f);
    ASSERT_TRUE(map.waveHint.shown());
    const float x = static_cast<float>(map.waveHint.markers[0].x) + 10.0f;
    const float y = static_cast<float>(map.waveHint.markers[0].y) + 10.0f;
    ASSERT_EQ(map.waveMarkerAt(x, y), 0);
    for (int lock : {1, 2})
    {
        map.interfaceLock = lock;
        map.playingPointerDown(x, y);
        EXPECT_TRUE(map.waveHint.shown()) << "lock " << lock;
    }
    map.interfaceLock = 3;
    map.playingPointerDown(x, y);
    EXPECT_FALSE(map.waveHint.shown());
    EXPECT_TRUE(f.has("tutorial wave_forced"));
}
