// The first-sight card on the level controller: when it opens, what it stops, what
// holds it back, and what the profile keeps.
#include "ScreensTestSupport.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/HUDEnemyCard.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace screentest;

class EnemyCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(temp.Path().string())));
        testutil::TempFolder::Write("profiles.xml", "<Profiles currentProfile='A'><Profile name='A'/></Profiles>");
        file::Profiles::Instance().Load();
        profile = std::make_unique<ProfileData>(file::Profiles::Instance());
    }
    // The arena level with the profile: its first wave places units 1 and 2 at once.
    TDMap& Start()
    {
        map = std::make_unique<TDMap>(MakeCombatRecords(kCombatUnits, kMenuTowers, kCombatAmmo));
        map->profile = profile.get();
        map->stepWholeFrames = true;
        map->loadLevelText(ArenaLevel({1, 2}, Spot(500, 300)), "arena");
        return *map;
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            map->tick(0.01f);
    }
    const HUDEnemyCard* Card() const { return dynamic_cast<const HUDEnemyCard*>(map->hud->top()); }

    testutil::TempFolder temp;
    std::unique_ptr<ProfileData> profile;
    std::unique_ptr<TDMap> map;
};
} // namespace

TEST_F(EnemyCardTest, TheFirstNewKindStopsTheLevelAndTheSecondOfTheSameWaveWaits)
{
    TDMap& level = Start();
    Ticks(3);
    ASSERT_EQ(level.screenState, ScreenState::EnemyCard);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->record.id, 1);
    EXPECT_EQ(profile->metEnemies(), (std::vector<int>{1}));
    // The world waits behind the card.
    const float time = level.simTime;
    Ticks(10);
    EXPECT_EQ(level.simTime, time);
    // A click anywhere is its OK.
    level.dispatchClick(5.0f, 5.0f);
    EXPECT_EQ(level.screenState, ScreenState::Playing);
    // Unit 2 entered in the same wave: no second card until the next wave starts.
    Ticks(50);
    EXPECT_EQ(level.screenState, ScreenState::Playing);
    EXPECT_EQ(profile->metEnemies(), (std::vector<int>{1}));
}

TEST_F(EnemyCardTest, TheTutorialsLockAReplayAndAKnownKindShowNoCard)
{
    profile->addMetEnemy(2);
    TDMap& level = Start();
    level.interfaceLock = 2;
    Ticks(3);
    EXPECT_EQ(level.screenState, ScreenState::Playing) << "the tutorial's lock goes first";
    level.interfaceLock = 0;
    Ticks(2);
    ASSERT_EQ(level.screenState, ScreenState::EnemyCard) << "the held card opens once the lock is gone";
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->record.id, 1);
    level.closeEnemyCard();
    // Restarted while a replay is watched: nothing is met, nothing shows.
    level.watchingReplay = true;
    level.restartLevel();
    Ticks(5);
    EXPECT_EQ(level.screenState, ScreenState::Playing);
    EXPECT_EQ(profile->metEnemies(), (std::vector<int>{2, 1}));
}
