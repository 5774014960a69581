/*
 * Tests how TDLevel reads a level text and then steps it. File names are built from mode, episode
 * and level, and lives follow the mode. Start gold truncates the bonus. Spots open for free or
 * when bought. Lookups return the first match, and artwork paths are shortened. Broken files load
 * only what survives, and the level never fails to run. OrderLevel wraps each world step so that
 * it writes its name into the RecordingEvents log before running. After a clear, the log reads as
 * the order of one update.
 */
#include "SimTestSupport.h"

#include "td/Sim/TDLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace simtest;

// Episode and level are counted from 0 and printed from 1 with two digits, so (0, 2, 11) gives
// level_03_12. Of the first arguments shown, only 3 selects the hardcore folder.
TEST(LevelFile, NamesFollowEpisodeLevelAndMode)
{
    EXPECT_EQ(TDLevel::levelFileName(3, 0, 2), "td/levels_hardcore/level_01_03.xml");
    EXPECT_EQ(TDLevel::levelFileName(1, 0, 2), "td/levels_normal/level_01_03.xml");
    EXPECT_EQ(TDLevel::levelFileName(0, 2, 11), "td/levels_normal/level_03_12.xml");
    EXPECT_EQ(TDLevel::pathCacheFileName(3, 1, 0), "td/levels_hardcore/level_02_01.cache");
    EXPECT_EQ(TDLevel::pathCacheFileName(2, 1, 0), "td/levels_normal/level_02_01.cache");
}

// bonusLives is set to 5, yet the expected lives stay 30 in modes 0 to 2 and 1 in mode 3. maxLives
// starts equal to lives.
TEST(LevelFile, LivesDependOnMode)
{
    TDProtoList records = MakeRecords(kUnitRows);
    for (int mode : {0, 1, 2, 3})
    {
        TestLevel level(records);
        level.levelMode = mode;
        level.bonusLives = 5.0f;
        level.loadLevelText(RoadLevel(""), "road");
        EXPECT_EQ(level.lives, mode == 3 ? 1.0f : 30.0f) << mode;
        EXPECT_EQ(level.maxLives, level.lives);
    }
}

// Start gold is the budget of 100 times 1 plus the bonus, truncated. For example, 0.155 gives
// 115.5, which becomes 115, and 0.199 gives 119.9, which becomes 119. startGold records the same
// value.
TEST(LevelFile, StartGoldTruncatesTheBudgetBonus)
{
    TDProtoList records = MakeRecords(kUnitRows);
    for (auto [bonus, gold] : {std::pair{0.15f, 115}, {0.155f, 115}, {0.0f, 100}, {0.199f, 119}})
    {
        TestLevel level(records);
        level.bonusBudget = bonus;
        level.loadLevelText(RoadLevel(""), "road");
        EXPECT_EQ(level.stats.gold, gold) << bonus;
        EXPECT_EQ(level.stats.startGold, gold);
    }
}

// Spot 0 has no price and is open. Spot 1 costs 50 gold and stays closed with the g image. Spot 2
// costs 2.9 in real money, shown as 2 gems, and opens because its frame name "#2" is in
// boughtSpots. Spot 3 has multipliers and a pre-built tower with id 1001.
TEST(LevelFile, SpotsOpenWhenFreeOrBought)
{
    TDProtoList records = MakeRecords(kUnitRows, "<unit id='1001' type='1' cost='70'/>");
    TestLevel level(records);
    level.boughtSpots = {"#2"};
    level.loadLevelText(RoadLevel("", "<spots>"
                                      "<spot x='10' y='20'/>"
                                      "<spot x='30' y='40'><p name='cost_gold' value='50'/><p name='type' value='1'/></spot>"
                                      "<spot x='50' y='60'><p name='cost_real' value='2.9'/><p name='type' value='2'/></spot>"
                                      "<spot x='70' y='80'><p name='radius_mult' value='1.2'/><p name='income_mult' value='1'/>"
                                      "<p name='damage_mult' value='2'/><p name='tower_id' value='1001'/></spot>"
                                      "</spots>"),
                        "spots");
    ASSERT_EQ(level.spots.size(), 4u);
    EXPECT_TRUE(level.spots[0]->open);
    EXPECT_EQ(level.spots[0]->imageName, "spots/s");
    EXPECT_FALSE(level.spots[1]->open);
    EXPECT_EQ(level.spots[1]->costGold, 50);
    EXPECT_EQ(level.spots[1]->imageName, "spots/g");
    EXPECT_TRUE(level.spots[2]->open); // bought earlier: the open image
    EXPECT_EQ(level.spots[2]->costGems, 2);
    EXPECT_EQ(level.spots[2]->imageName, "spots/s");
    EXPECT_EQ(level.spots[2]->frameName, "#2");
    // The icons come in the order radius, damage, income, not in the order the parameters are
    // written.
    EXPECT_EQ(level.spots[3]->markerIcons,
              (std::vector<std::string>{"ui/radius_boost", "ui/power_boost", TDSpot::kIncomeIcon}));
    int left, top;
    level.spots[3]->frameRect(45, 31, left, top);
    EXPECT_EQ(left, 47); // trunc(70 - 22.5)
    EXPECT_EQ(top, 64);  // trunc(80 - 15.5)
    float iconX, iconY;
    // The three icons are 33 wide, 99 in all. The strip is centred on x 70, and icon 2 sits at 70
    // - 49.5 + 66 + 16.5, which is 103.
    level.spots[3]->markerIconCenter(2, 70, 80, iconX, iconY);
    EXPECT_EQ(iconX, 103.0f); // 70 - 99 / 2 + 2 x 33 + 16.5
    EXPECT_EQ(iconY, 105.0f);
    // The pre-built tower is free: its cost was added before it was paid.
    ASSERT_NE(level.spots[3]->tower, nullptr);
    EXPECT_EQ(level.towers.size(), 1u);
    EXPECT_EQ(level.stats.gold, 100);
}

TEST(LevelFile, TheIncomeMarkerShowsOnEverySpotThatPaysIncome)
{
    // A treasury earns income only where its spot has "income_mult" above 0.
    const struct
    {
        const char* param;
        bool marker;
    } cases[] = {
        {"", false},
        {"<p name='income_mult' value='0'/>", false},
        {"<p name='income_mult' value='-1'/>", false},
        {"<p name='income_mult' value='0.5'/>", true},
        {"<p name='income_mult' value='1'/>", true},
        {"<p name='income_mult' value='2'/>", true},
    };
    TDProtoList records = MakeRecords(kUnitRows);
    for (const auto& c : cases)
    {
        TestLevel level(records);
        level.loadLevelText(RoadLevel("", std::string("<spots><spot x='10' y='20'>") + c.param + "</spot></spots>"),
                            "income");
        ASSERT_EQ(level.spots.size(), 1u);
        EXPECT_EQ(level.spots[0]->markerIcons,
                  c.marker ? std::vector<std::string>{TDSpot::kIncomeIcon} : std::vector<std::string>{})
            << c.param;
    }
}

// The points include two goals (5 before 6) and two spawns (4 before 6). The id 5 is used twice,
// first at x 2 and then at x 9. The two links join 6 and 5 in opposite directions.
TEST(LevelFile, LookupsTakeTheFirstMatch)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.loadLevelText("<map><points>"
                        "<a id='4' x='1' y='1'><p name='spawn' value='1'/></a>"
                        "<b id='5' x='2' y='2'><p name='goal' value='1'/></b>"
                        "<c id='6' x='3' y='3'><p name='goal' value='1'/><p name='spawn' value='1'/></c>"
                        "<d id='5' x='9' y='9'/>"
                        "</points><links><l sid='6' eid='5'/><l sid='5' eid='6' anchor_x='7'/></links></map>",
                        "lookups");
    EXPECT_EQ(level.goal()->id, 5);
    EXPECT_EQ(level.firstSpawn()->id, 4);
    EXPECT_EQ(level.pointById(5)->x, 2.0f);
    // linkBetween(5, 6) returns the first link, which was written from 6 to 5. Lookup therefore
    // ignores direction and takes the first match.
    EXPECT_EQ(level.linkBetween(5, 6), level.links[0].get());
    EXPECT_EQ(level.linkBetween(4, 6), nullptr);
}

// The result is td/data/ followed by the last folder and the file name. A "." segment counts as no
// folder. A path with no folder gives just "td/data/".
TEST(LevelFile, ArtworkRule)
{
    EXPECT_EQ(TDLevel::artworkFile("C:/work/game/td/data/levels/l1/back.psd"), "td/data/l1/back.psd");
    EXPECT_EQ(TDLevel::artworkFile("td/data/levels/back.psd"), "td/data/levels/back.psd");
    EXPECT_EQ(TDLevel::artworkFile("td/data/./l1/back.psd"), "td/data/l1/back.psd");
    EXPECT_EQ(TDLevel::artworkFile("td/data/a/b/c/back.psd"), "td/data/c/back.psd");
    EXPECT_EQ(TDLevel::artworkFile("short"), "td/data/");

    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.loadLevelText("<map><li>td/data/levels/level1/back.psd</li></map>", "art");
    EXPECT_EQ(level.levelArtFile, "td/data/level1/back.psd");
    EXPECT_EQ(level.levelArtFolder, "td/data/level1");
}

// Outside input: nothing here may crash, hang or leave a half-built network.
TEST(LevelFile, BadInputIsSkipped)
{
    TDProtoList records = MakeRecords(kUnitRows);
    struct Case
    {
        const char* text;
        size_t points, links, waves;
    } cases[] = {
        {"<map><points><p id='1'", 0, 0, 0},
        {"", 0, 0, 0},
        {"<notamap/>", 0, 0, 0},
        {"<map><points><p id='1' x='nan' y='0'/><p id='2' x='1e30' y='0'/><p id='3' x='inf'/><p id='4'/></points></map>", 1, 0, 0},
        {"<map><points><p id='1'/><p id='2' x='5'/></points><links><l sid='1' eid='9'/><l sid='1' eid='1'/>"
         "<l sid='1' eid='2' anchor_x='nan'/><l sid='2' eid='1'/></links></map>",
         2, 1, 0},
        {"<map><points><p id='1'><x name='spawn' value='1'/></p></points><waves timeout='-5'>"
         "<wave timeout='-3' scale='nan'><e id='999'/><e id='1' x='nan'/></wave>"
         "<wave linked='-7' spawn='-40'><e id='1' x='-1e30' y='1e30'/></wave></waves></map>",
         1, 0, 1},
    };
    for (const Case& c : cases)
    {
        RecordingEvents events;
        TestLevel level(records, &events);
        level.loadLevelText(c.text, "bad");
        EXPECT_EQ(level.points.size(), c.points) << c.text;
        EXPECT_EQ(level.links.size(), c.links) << c.text;
        EXPECT_EQ(level.waveManager.waves.size(), c.waves) << c.text;
        // The level still runs (and a broken wave list ends) without trouble.
        for (int i = 0; i < 200; ++i)
            level.update(0.05f);
        // A file that did not load is not played, so it cannot be won.
        const bool parsed = std::string(c.text).rfind("<map>", 0) == 0 && c.points + c.links + c.waves > 0;
        EXPECT_EQ(level.levelLoaded, parsed) << c.text;
        EXPECT_TRUE(parsed || !events.has("victory"));
    }
}

// A level that records the world steps in the order they run.
class OrderLevel : public TestLevel
{
public:
    // The same recorder is handed to TestLevel, which makes it watch this level, and is kept for
    // mark.
    OrderLevel(const TDProtoList& records, RecordingEvents& events) : TestLevel(records, &events), mEvents(events) {}

protected:
    // Each override notes its step and then runs the base step. Since note drains the level's
    // queue first, anything the level reported earlier lands before the step name.
    void updateSpells(float s) override { mark("spells"), TestLevel::updateSpells(s); }
    void updateGems(float s) override { mark("gems"), TestLevel::updateGems(s); }
    void updateMapModifiers(float s) override { mark("mapModifiers"), TestLevel::updateMapModifiers(s); }
    void updateTowers(float s) override { mark("towers"), TestLevel::updateTowers(s); }
    void updateUnits(float s) override { mark("units"), TestLevel::updateUnits(s); }
    void updateBullets(float s) override { mark("bullets"), TestLevel::updateBullets(s); }
    void deleteInactiveMapModifiers() override { mark("deleteModifiers"), TestLevel::deleteInactiveMapModifiers(); }
    void updateWaves(float s) override { mark("waves"), TestLevel::updateWaves(s); }
    void clearUnitSlows() override { mark("slows"), TestLevel::clearUnitSlows(); }

private:
    void mark(const char* step) { mEvents.note(step); }
    RecordingEvents& mEvents;
};

// The clear drops what loading reported. Because TestLevel steps whole frames, update(0.5) runs
// the world step once. The nine names must then appear exactly once, in this order.
TEST(LevelUpdate, StepsRunInOrder)
{
    TDProtoList records = MakeRecords(kUnitRows);
    RecordingEvents events;
    OrderLevel level(records, events);
    level.loadLevelText(RoadLevel("<wave><e id='1'/></wave>"), "road");
    events.clear();
    level.update(0.5f);
    const std::vector<std::string> expected = {"spells", "gems", "mapModifiers", "towers", "units",
                                               "bullets", "deleteModifiers", "waves", "slows"};
    // Tutorial events from the wave start come after "waves"; compare the steps only.
    std::vector<std::string> steps;
    // Only tutorial lines are filtered out, so a step that ran twice or out of order still fails
    // the comparison.
    for (const auto& line : events.lines())
        if (line.rfind("tutorial", 0) != 0)
            steps.push_back(line);
    EXPECT_EQ(steps, expected);
}

// Three frames let the walker spawn, and then its x is kept for the check.
TEST(LevelUpdate, PauseAndResultWindowsFreezeTheWorld)
{
    TDProtoList records = MakeRecords(kUnitRows);
    RecordingEvents events;
    OrderLevel level(records, events);
    level.loadLevelText(RoadLevel("<wave><e id='1'/></wave>"), "road");
    for (int i = 0; i < 3; ++i)
        level.update(0.1f);
    ASSERT_EQ(level.waveManager.units.size(), 1u);
    const float x = level.waveManager.units[0]->x;
    level.gameSpeed = 0.0f;
    events.clear();
    level.stepWholeFrames = false;
    // At speed 0, update returns 0 and the walker has not moved.
    EXPECT_EQ(level.update(0.25f), 0);
    EXPECT_EQ(level.waveManager.units[0]->x, x);

    // A result window stops the world before its steps.
    level.gameSpeed = 1.0f;
    // With a victory window and speed 1, update again returns 0. The missing "units" note shows
    // the steps were never entered.
    level.screenState = ScreenState::VictoryResult;
    events.clear();
    EXPECT_EQ(level.update(0.25f), 0);
    EXPECT_FALSE(events.has("units"));
}
