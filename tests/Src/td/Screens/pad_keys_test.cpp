// The d-pad's jumps between what can be clicked and the keys that stand for a
// click (W the next wave, Q and E the spells).
#include "ScreensTestSupport.h"

#include "Quorrel/Core/Input/KeyCodes.h"
#include "td/Screens/PointerTargets.h"

#include <gtest/gtest.h>

using namespace screentest;

TEST(PointerTargets, TheNearestAheadWinsAndTheLineComesFirst)
{
    // From (0, 0): A far right on the line, B nearer right but well off it, C just
    // off it, D behind, E where the pointer is.
    const PointerTarget a{300.0f, 0.0f}, b{60.0f, 100.0f}, c{120.0f, 30.0f}, d{-50.0f, 0.0f}, e{2.0f, 0.0f};
    struct Case
    {
        std::vector<PointerTarget> targets;
        int dx, dy;
        int expected;
    } cases[] = {
        {{a, c}, 1, 0, 1},    // nearer, a little off the line
        {{a, b}, 1, 0, 0},    // B is more aside than ahead: the one on the line
        {{b}, 1, 0, 0},       // but when nothing else lies ahead, B
        {{{30.0f, 100.0f}}, 1, 0, -1}, // far more below than right is not "right"
        {{d, e}, 1, 0, -1},   // behind, or where the pointer already is
        {{a, d}, -1, 0, 1},   // left
        {{a, b, c}, 0, 1, 1}, // down: only B lies below within 45 degrees
        {{a, c}, 0, -1, -1},  // nothing above
    };
    for (const Case& test : cases)
        EXPECT_EQ(NextPointerTarget(test.targets, 0.0f, 0.0f, test.dx, test.dy), test.expected)
            << "direction " << test.dx << "," << test.dy << " among " << test.targets.size();
}

TEST(PadKeys, ArrowsJumpBetweenSpotsAndTowers)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.screenState = ScreenState::Playing;
    std::vector<std::pair<float, float>> moves;
    map.movePointer = [&](float x, float y) {
        moves.emplace_back(x, y);
        map.pointerMove(x, y);
    };
    map.pointerMove(500.0f, 300.0f);
    map.keyPressed(input::key::Right);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.back(), std::make_pair(700.0f, 300.0f));
    map.keyPressed(input::key::Left);
    map.keyPressed(input::key::Left);
    EXPECT_EQ(moves.back(), std::make_pair(300.0f, 300.0f)) << "the closed spot is a target too";

    // A built spot is reached as its tower; an open menu adds its buttons.
    map.build(*map.towerRecord(200), *map.spots[0]);
    PointerTargets targets;
    map.pointerTargets(targets);
    EXPECT_NE(std::find_if(targets.begin(), targets.end(), [](const PointerTarget& t) { return t.x == 500.0f && t.y < 300.0f; }),
              targets.end());
    const size_t withoutMenu = targets.size();
    map.openTowerMenu(*map.towers.front());
    map.pointerTargets(targets);
    EXPECT_GT(targets.size(), withoutMenu);

    // A window over the level: only its buttons count.
    map.hud->stack.push_back(std::make_unique<NamedWindow>());
    map.pointerTargets(targets);
    EXPECT_TRUE(targets.empty());
}

TEST(PadKeys, WCallsTheNextWaveUnlessTheTutorialHoldsTheMarker)
{
    MapFixture f;
    TDMap& map = *f.map;
    map.loadLevelText(RoadLevel("<wave timeout='8' spawn='0'><e id='1'/></wave>"), "w");
    map.tick(0.2f);
    map.screenState = ScreenState::Playing;
    ASSERT_TRUE(map.waveHint.shown());
    const int keyW = input::CodeOfVirtualKey('W');
    map.interfaceLock = 1;
    map.keyPressed(keyW);
    EXPECT_TRUE(map.waveHint.shown());
    map.interfaceLock = 0;
    map.keyPressed(keyW);
    EXPECT_FALSE(map.waveHint.shown());
}

TEST(PadKeys, QAndEArmTheReadySpellsInTurn)
{
    MapFixture f;
    TDMap& map = *f.map;
    TDSpellEntry entry;
    entry.protoId = 3002;
    map.setSpells({entry, entry, entry});
    map.hud->rebuildSpellButtons();
    ASSERT_EQ(map.hud->spellButtons.size(), 3u);
    map.screenState = ScreenState::Playing;
    map.hud->spellButtons[1]->cooling = true;
    const int keyQ = input::CodeOfVirtualKey('Q');
    const int keyE = input::CodeOfVirtualKey('E');

    map.keyPressed(keyE);
    EXPECT_EQ(map.hud->armedSpell, 0);
    map.keyPressed(keyE);
    EXPECT_EQ(map.hud->armedSpell, 2) << "the cooling spell is passed over";
    map.keyPressed(keyE);
    EXPECT_EQ(map.hud->armedSpell, 0) << "round again";
    map.keyPressed(keyQ);
    EXPECT_EQ(map.hud->armedSpell, 2);
    map.hud->blockSpells = true;
    map.keyPressed(keyQ);
    EXPECT_EQ(map.hud->armedSpell, 2) << "the tutorial's lock holds the spells";
}
