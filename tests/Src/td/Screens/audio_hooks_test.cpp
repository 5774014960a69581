// The sound seams of the level controller: which tag each game event plays
// through `soundPlayer`, and which music each screen and episode starts through
// `musicPlayer` (the empty name stops it).
#include "ScreensTestSupport.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace screentest;

namespace
{
int Count(const std::vector<std::string>& log, const std::string& entry)
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// The fixture's spots and one more (#3) beside the arena's unit.
const std::string kSpots = Spot(500, 300) + Spot(700, 300) +
                           "<spot x='300' y='300'><param name='cost_gold' value='40'/>"
                           "<param name='cost_real' value='2'/></spot>" +
                           Spot(60, 100);
} // namespace

TEST(AudioHooks, EveryPlayerActionAndCombatEventPlaysItsTag)
{
    MapFixture f(kSpots);
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;

    // Build through the spot's menu: the menu opens and closes with its sounds.
    map.playingPointerDown(500.0f, 300.0f);
    ASSERT_TRUE(map.contextMenu);
    const auto build = map.contextMenu->buttons[0];
    map.playingPointerDown(build.x, build.y);
    ASSERT_NE(map.spots[0]->tower, nullptr);
    EXPECT_TRUE(f.has("sound context_in"));
    EXPECT_TRUE(f.has("sound buildTower"));

    // Raise it through its menu, then sell it.
    map.contextMenu.reset();
    map.playingPointerDown(500.0f, 300.0f);
    ASSERT_TRUE(map.contextMenu);
    const auto* raise = static_cast<const TDContextMenu::MenuButton*>(nullptr);
    for (const auto& button : map.contextMenu->buttons)
        if (button.index > 0 && button.value == 1)
            raise = &button;
    ASSERT_NE(raise, nullptr);
    map.playingPointerDown(raise->x, raise->y);
    EXPECT_TRUE(f.has("sound upgradeTower"));
    map.contextMenu.reset();
    map.playingPointerDown(500.0f, 300.0f);
    const auto sell = map.contextMenu->buttons[0];
    map.playingPointerDown(sell.x, sell.y);
    EXPECT_EQ(map.spots[0]->tower, nullptr);
    EXPECT_EQ(Count(f.log, "sound sellTower"), 1);

    // Buy the closed spot (gold and gems).
    map.stats.gemsCount = 10;
    map.contextMenu.reset();
    map.openSpotMenu(*map.spots[2]);
    const auto buy = map.contextMenu->buttons[0];
    map.pressMenuButton(buy);
    EXPECT_TRUE(map.spots[2]->open);
    EXPECT_TRUE(f.has("sound buySpot"));

    // A click beside an open menu closes it: context_out.
    map.contextMenu.reset();
    map.playingPointerDown(700.0f, 300.0f);
    map.playingPointerDown(900.0f, 700.0f);
    EXPECT_TRUE(f.has("sound context_out"));
    map.contextMenu.reset();

    // A spell: "spell" and its record id.
    TDSpellEntry entry;
    entry.protoId = 3002;
    map.setSpells({entry});
    map.hud->rebuildSpellButtons();
    map.hud->armedSpell = 0;
    map.playingClick(600.0f, 100.0f);
    EXPECT_TRUE(f.has("sound spell3002"));

    // Combat: a tower beside the unit shoots, the enemy is hit and dies. (The
    // ammunition's own hit sound goes with its "onHit" effect, which these
    // records leave out; the end-to-end test hears it on the shipped data.)
    TDTower* tower = map.build(*map.towerRecord(200), *map.spots[3]);
    ASSERT_NE(tower, nullptr);
    for (int i = 0; i < 600 && !f.has("sound enemy1die"); ++i)
        map.tick(0.05f);
    EXPECT_TRUE(f.has("sound tower200shot"));
    EXPECT_TRUE(f.has("sound enemy1hit"));
    EXPECT_TRUE(f.has("sound enemy1die"));
}

TEST(AudioHooks, LevelMusicByEpisodeAndTheEndOfALevelStopsIt)
{
    MapFixture f;
    TDMap& map = *f.map;
    std::vector<std::string> music;
    map.musicPlayer = [&](const std::string& path) { music.push_back(path); };

    struct Case
    {
        int episode;
        const char* piece;
    };
    for (const Case& c : {Case{0, "td/data/music/ingame.ogg"}, Case{1, "td/data/music/ingame2.ogg"},
                          Case{2, "td/data/music/ingame3.ogg"}, Case{5, "td/data/music/ingame.ogg"}})
    {
        music.clear();
        map.currentEpisode = c.episode;
        map.loadLevelText(ArenaLevel({1}, Spot(500, 300)), "arena");
        map.handleLevelEvents();
        ASSERT_FALSE(music.empty()) << c.episode;
        EXPECT_EQ(music.back(), c.piece) << c.episode;
    }

    // Won and lost: the result sound plays and the music stops at once (the empty name).
    for (bool victory : {true, false})
    {
        map.loadLevelText(ArenaLevel({1}, Spot(500, 300)), "arena");
        music.clear();
        f.log.clear();
        if (victory)
            map.win();
        else
            map.lose();
        map.handleLevelEvents();
        EXPECT_TRUE(f.has(victory ? "sound winSound" : "sound loseSound"));
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back(), "");
    }
}

TEST(AudioHooks, MenuScreensPlayTheMainMenuMusic)
{
    namespace fs = std::filesystem;
    testutil::TempFolder temp;
    const fs::path data = fs::path(KV_SOURCE_DIR) / "data";
    for (const char* part : {"td/main_menu", "td/level_select", "td/episode_select", "td/data/mm"})
    {
        fs::create_directories(temp.Path() / part);
        if (fs::exists(data / part / "layers.xml"))
            fs::copy(data / part / "layers.xml", temp.Path() / part / "layers.xml");
    }
    ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(temp.Path().string())));
    file::Profiles::Instance().Load();
    ProfileData profile(file::Profiles::Instance());

    MapFixture f;
    TDMap& map = *f.map;
    map.profile = &profile;
    std::vector<std::string> music;
    map.musicPlayer = [&](const std::string& path) { music.push_back(path); };
    const std::string menuMusic = "td/data/music/main_menu.ogg";

    map.hud->openSplashScreens();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), menuMusic);
    map.hud->closeAll();
    music.clear();
    map.hud->openMainMenu();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), menuMusic);
    map.hud->closeAll();
    music.clear();
    map.hud->openLevelSelect();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), menuMusic);
    map.hud->closeAll();
    music.clear();
    map.hud->openEpisodeSelect();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), menuMusic);
}
