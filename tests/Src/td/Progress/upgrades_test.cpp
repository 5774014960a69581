/*
 * Tests the upgrade shop. UpgradeList reads upgrade definitions from XML, each with targets and
 * priced steps whose attributes are percentage effects. UpgradeSet combines those definitions with
 * the unlock table, the profile's bought levels and the game context. It changes tower records,
 * fills level-wide bonuses and drives shop plates. The fixture uses a temporary user-data folder,
 * a two-episode setup and an unlock table, and wires a ProfileData and an UpgradeSet to a FakeGame
 * that records tutorial events and window refreshes. The Stored helpers read profiles.xml back to
 * check what reached disk.
 */
#include "td/Data/ProfileData.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDProto.h"
#include "td/Data/TDUnlocks.h"
#include "td/Progress/UpgradeContext.h"
#include "td/Progress/UpgradeList.h"
#include "td/Progress/UpgradeSet.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The level controller as the upgrade code sees it.
struct FakeGame : UpgradeContext, ProfileObserver
{
    int episode = 0;
    int level = 0;
    int mode = 0;
    int gemCount = 0;
    std::vector<std::string> events;
    int refreshes = 0;

    int currentEpisode() const override { return episode; }
    int currentLevel() const override { return level; }
    int levelMode() const override { return mode; }
    int gems() const override { return gemCount; }
    // The hook runs after the balance changes, so a test can look at the disk at the moment the
    // game receives the new amount.
    void setGems(int gems) override
    {
        gemCount = gems;
        if (onSetGems)
            onSetGems();
    }
    std::function<void()> onSetGems;
    void tutorialEvent(const std::string& name) override { events.push_back(name); }
    void refreshTopWindow() override { ++refreshes; }
};

// Upgrade 1 targets id 5 with +10% then +20% strength, and upgrade 2 targets 5 and 6. Upgrades 3
// and 4 use target -1 and hold level-wide effects, and 3's last step has none. Upgrade 8 targets
// id 9 and has no steps.
const char* kUpgrades = R"(<upgrades>
  <upgrade id="1" section="0" icon="arrow">
    <targets><target id="5"/></targets>
    <steps>
      <step cost_r="10"><attributes><a name="strength" value="10"/></attributes></step>
      <step cost_r="20"><attributes><a name="strength" value="20"/></attributes></step>
    </steps>
  </upgrade>
  <upgrade id="2" section="1">
    <targets><target id="5"/><target id="6"/></targets>
    <steps><step cost_r="5"><attributes><a name="strength" value="10"/></attributes></step></steps>
  </upgrade>
  <upgrade id="3" section="2">
    <targets><target id="-1"/></targets>
    <steps>
      <step cost_r="4"><attributes><hp name="maxHP" value="5.9"/><c name="enemyCost" value="10"/></attributes></step>
      <step cost_r="6"><attributes><hp name="maxHP" value="8"/></attributes></step>
      <step cost_r="8"/>
    </steps>
  </upgrade>
  <upgrade id="4">
    <targets><target id="-1"/></targets>
    <steps><step cost_r="1"><attributes><b name="startBudget" value="15"/><hp name="maxHP" value="2"/></attributes></step></steps>
  </upgrade>
  <upgrade id="8"><targets><target id="9"/></targets></upgrade>
</upgrades>)";

class UpgradesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mTemp.Path().string())), QR_OK);
        file::Profiles::Instance().Load();
        ASSERT_EQ(mList.Parse(kUpgrades), QR_OK);
        // Episodes 0 and 1 have 3 levels in each mode, and episode 1 needs 2 stars.
        mSetup = TDEpisodeSetup::ParseEpisodeSetup("0;3;3;0;1\n1;3;3;2;1\n");
        // Level (0, 0) unlocks 5, (0, 1) unlocks 6, (0, 2) adds nothing, and (1, 0) lists -1,
        // which unlocks everything.
        mUnlocks = TDUnlocks::ParseUnlocks("0;0;5\n0;1;6\n0;2;\n1;0;-1\n");
        mProfile = std::make_unique<ProfileData>(file::Profiles::Instance(), &mGame, &mSetup);
        // The profile gets the list's ids before the UpgradeSet is built on top of it.
        mProfile->setUpgradeIds(mList.ids());
        mSet = std::make_unique<UpgradeSet>(mList, mUnlocks, *mProfile, mGame);
    }
    TDProto Tower(int id, float strength)
    {
        TDProto record;
        record.id = id;
        record.strength = strength;
        return record;
    }
    int StoredGems()
    {
        tinyxml2::XMLDocument document;
        document.LoadFile("profiles.xml");
        // Reads the gem amount of the first Profile straight from disk, not from memory.
        return document.RootElement()->FirstChildElement("Profile")->FirstChildElement("gems")->IntAttribute("amount");
    }
    int StoredUpgradeLevel(int id)
    {
        tinyxml2::XMLDocument document;
        document.LoadFile("profiles.xml");
        const tinyxml2::XMLElement* upgrades = document.RootElement()->FirstChildElement("Profile")->FirstChildElement("upgrades");
        for (const tinyxml2::XMLElement* u = upgrades ? upgrades->FirstChildElement("upgrade") : nullptr; u;
             u = u->NextSiblingElement("upgrade"))
        {
            if (u->IntAttribute("id") == id)
                return u->IntAttribute("level", -1);
        }
        return -1;
    }

    testutil::TempFolder mTemp;
    FakeGame mGame;
    UpgradeList mList;
    TDEpisodeSetup mSetup;
    TDUnlocks mUnlocks;
    std::unique_ptr<ProfileData> mProfile;
    std::unique_ptr<UpgradeSet> mSet;
};
} // namespace

TEST(UpgradeList, ReadsDefinitionsStepsAndEffects)
{
    UpgradeList list;
    // Upgrade 7 appears twice and one upgrade has no attributes. Both are kept, so the list has
    // three entries with ids 7, 7 and 0.
    ASSERT_EQ(list.Parse(R"(<?xml version="1.0"?><upgrades>
        <upgrade id="7" section="2" icon="f&#252;r"><unlock episode="1" level="4"/>
          <targets><target id="3"/><target id="-1"/></targets>
          <steps><step cost_g="100" cost_r="12"><attributes><x name="radius" value="7.5"/><y name="speed"/></attributes></step>
                 <step/></steps></upgrade>
        <upgrade id="7" section="0"/>
        <upgrade/></upgrades>)"),
              QR_OK);
    ASSERT_EQ(list.size(), 3u);
    const UpgradeDef* first = list.findUpgrade(7);
    // findUpgrade returns the first entry with that id.
    ASSERT_EQ(first, &list[0]);
    EXPECT_EQ(first->section, 2);
    // The character reference in the icon attribute is decoded when the XML is parsed.
    EXPECT_EQ(first->icon, u"f\u00fcr");
    EXPECT_EQ(first->unlockEpisode, 1);
    EXPECT_EQ(first->unlockLevel, 4);
    EXPECT_EQ(first->targets, (std::vector<int>{3, -1}));
    ASSERT_EQ(first->steps.size(), 2u);
    EXPECT_EQ(first->steps[0]->goldCost, 100);
    EXPECT_EQ(first->steps[0]->gemCost, 12);
    EXPECT_FLOAT_EQ(first->steps[0]->value("radius"), 7.5f);
    EXPECT_EQ(first->steps[0]->attributes->text("radius"), "7.5");
    // A named effect without a value reads 0, and so does an effect that is not listed.
    EXPECT_FLOAT_EQ(first->steps[0]->value("speed"), 0.0f);
    EXPECT_FLOAT_EQ(first->steps[0]->value("cost"), 0.0f);
    EXPECT_EQ(first->steps[1]->attributes, nullptr); // a step without effects
    // An index past the last step gives null.
    EXPECT_EQ(first->step(2), nullptr);
    EXPECT_TRUE(list[1].steps.empty());
    EXPECT_EQ(list[2].id, 0);
    EXPECT_EQ(list[2].unlockEpisode, 0);
    EXPECT_EQ(list.findUpgrade(99), nullptr);
    EXPECT_EQ(list.ids(), (std::vector<int>{7, 7, 0}));
}

TEST(UpgradeList, MissingOrDamagedFilesGiveNoUpgrades)
{
    testutil::TempFolder temp;
    UpgradeList missing(u"td/upgrades.xml");
    EXPECT_EQ(missing.size(), 0u);
    testutil::TempFolder::Write("td/upgrades.xml", "<upgrades><upgrade id=\"1\">");
    UpgradeList damaged;
    // A damaged file makes Load fail and leaves the list empty.
    EXPECT_EQ(damaged.Load(u"td/upgrades.xml"), QR_ERROR);
    EXPECT_EQ(damaged.size(), 0u);
    testutil::TempFolder::Write("td/upgrades.xml", "\xEF\xBB\xBF<upgrades><upgrade id=\"4\"/></upgrades>");
    UpgradeList good(u"td/upgrades.xml");
    ASSERT_EQ(good.size(), 1u);
    EXPECT_EQ(good[0].id, 4);
}

TEST_F(UpgradesTest, TwoUpgradesOnOneTowerCompound)
{
    // Level 0 means the first step has been bought.
    mProfile->setUpgradeLevel(1, 0);
    mProfile->setUpgradeLevel(2, 0);
    TDProto tower = Tower(5, 10.0f);
    mSet->applyUpgradesToRecord(tower);
    EXPECT_FLOAT_EQ(tower.strength, 13.0f); // 10 + ceil(1.0) = 11, then 11 + ceil(1.1) = 13

    // The bonus of a placed tower is taken from its base record each time.
    TDProto bonus;
    // Each upgrade's share is computed on the base strength 10: ceil(1.0) + ceil(1.0) = 2, not the
    // compounded 3.
    mSet->applyUpgradeBonuses(Tower(5, 10.0f), bonus);
    EXPECT_FLOAT_EQ(bonus.strength, 2.0f);

    // Level (0, 0) unlocks id 5 only, yet one unlocked target is enough for the
    // second upgrade to apply to all of its targets, 6 included.
    TDProto other = Tower(6, 10.0f);
    mSet->applyUpgradesToRecord(other);
    // Tower 6 only gets upgrade 2: 10 + ceil(1.0) = 11.
    EXPECT_FLOAT_EQ(other.strength, 11.0f);
}

TEST_F(UpgradesTest, EveryEffectRoundsItsOwnWay)
{
    UpgradeList list;
    ASSERT_EQ(list.Parse(R"(<upgrades><upgrade id="1"><targets><target id="-1"/><target id="5"/></targets><steps><step>
        <attributes><a name="radius" value="15"/><a name="strength" value="15"/><a name="cost" value="15"/>
        <a name="cooldown" value="15"/><a name="goldIncome" value="15"/><a name="speed" value="15"/></attributes>
        </step></steps></upgrade></upgrades>)"),
              QR_OK);
    mProfile->setUpgradeIds(list.ids());
    mProfile->setUpgradeLevel(1, 0);
    UpgradeSet set(list, mUnlocks, *mProfile, mGame);
    TDProto record = Tower(5, 10.0f);
    record.r = 100.0f;
    record.cost = 10.0f;
    record.cooldown = 2.0f;
    record.goldIncome = 10;
    record.speed = 10.0f;
    set.applyUpgradesToRecord(record);
    // Radius has no rounding: 100 + 15% = 115.
    EXPECT_FLOAT_EQ(record.r, 115.0f);
    EXPECT_FLOAT_EQ(record.strength, 12.0f); // ceil(1.5)
    EXPECT_FLOAT_EQ(record.cost, 11.0f);     // floor(1.5)
    // Cooldown goes down: 2 - 15% of 2 = 1.7.
    EXPECT_FLOAT_EQ(record.cooldown, 1.7f);
    EXPECT_EQ(record.goldIncome, 11);        // trunc(1.5)
    EXPECT_FLOAT_EQ(record.speed, 11.0f);    // floor(1.5)

    TDProto base = Tower(5, 10.0f);
    base.r = 100.0f;
    base.cost = 10.0f;
    base.cooldown = 2.0f;
    base.goldIncome = 10;
    TDProto bonus;
    set.applyUpgradeBonuses(base, bonus);
    EXPECT_FLOAT_EQ(bonus.r, 15.0f);
    EXPECT_FLOAT_EQ(bonus.strength, 2.0f);
    EXPECT_FLOAT_EQ(bonus.cost, 1.5f); // not rounded for a placed tower
    // The cooldown bonus is the negative change, 15% of 2.
    EXPECT_FLOAT_EQ(bonus.cooldown, -0.3f);
    EXPECT_EQ(bonus.goldIncome, 1);
}

TEST_F(UpgradesTest, OnlyUnlockedTargetsAndNeverInHardcore)
{
    // Level 1 selects the second step. Its 20% replaces the first step's 10% instead of adding to
    // it: 10 + ceil(2.0) = 12.
    mProfile->setUpgradeLevel(1, 1);
    // Upgrade 1 targets only id 5; level (0, 1) has 5 and 6 unlocked.
    mGame.level = 1;
    TDProto tower = Tower(5, 10.0f);
    mSet->applyUpgradesToRecord(tower);
    EXPECT_FLOAT_EQ(tower.strength, 12.0f);
    // An episode whose row lists nothing unlocks nothing.
    mGame.episode = 3;
    EXPECT_FALSE(mSet->isUnlockedInLevel(5));
    // With nothing unlocked, no bought steps are collected for the tower.
    EXPECT_TRUE(mSet->collectSteps(5).empty());
    // -1 in the list unlocks everything.
    mGame.episode = 1;
    mGame.level = 0;
    EXPECT_TRUE(mSet->isUnlockedInLevel(1234));
    // Hardcore: everything unlocked, but no bought step counts.
    mGame.mode = 3;
    // In mode 3 every target counts as unlocked.
    EXPECT_TRUE(mSet->isUnlockedInLevel(5));
    EXPECT_TRUE(mSet->collectSteps(5).empty());
    TDProto hardcoreTower = Tower(5, 10.0f);
    mSet->applyUpgradesToRecord(hardcoreTower);
    EXPECT_FLOAT_EQ(hardcoreTower.strength, 10.0f);
}

TEST_F(UpgradesTest, LevelWideUpgradesSetLivesRewardAndBudget)
{
    UpgradeSet::LevelBonuses bonuses;
    mSet->applyLevelUpgrades(bonuses);
    // With no upgrades bought, mode 0 starts with 25 lives.
    EXPECT_FLOAT_EQ(bonuses.startLives(0), 25.0f);

    mProfile->setUpgradeLevel(3, 0);
    mSet->applyLevelUpgrades(bonuses);
    // maxHP 5.9 is truncated to 5 extra lives, so 25 + 5 = 30. enemyCost 10 becomes a 0.1 kill
    // reward bonus.
    EXPECT_FLOAT_EQ(bonuses.extraLives, 5.0f); // truncated
    EXPECT_FLOAT_EQ(bonuses.killRewardBonus, 0.1f);
    EXPECT_FLOAT_EQ(bonuses.startLives(0), 30.0f);

    // A later definition overwrites, it does not add.
    mProfile->setUpgradeLevel(4, 0);
    bonuses = {};
    mSet->applyLevelUpgrades(bonuses);
    // Upgrade 4's maxHP 2 replaces upgrade 3's 5. Its startBudget 15 gives 0.15, and the kill
    // reward from upgrade 3 stays.
    EXPECT_FLOAT_EQ(bonuses.extraLives, 2.0f);
    EXPECT_FLOAT_EQ(bonuses.startBudgetBonus, 0.15f);
    EXPECT_FLOAT_EQ(bonuses.killRewardBonus, 0.1f);

    mGame.mode = 3;
    bonuses = {};
    mSet->applyLevelUpgrades(bonuses);
    EXPECT_FLOAT_EQ(bonuses.extraLives, 0.0f);
    // Mode 3 gets no extra lives and starts with 1.
    EXPECT_FLOAT_EQ(bonuses.startLives(3), 1.0f);
}

TEST_F(UpgradesTest, ShopListsUpgradesByProgress)
{
    // An upgrade with target -1 is always listed. Others are listed once one of their targets is
    // unlocked by the player's progress.
    EXPECT_TRUE(mSet->isListedInShop(*mList.findUpgrade(3)));  // level-wide
    EXPECT_TRUE(mSet->isListedInShop(*mList.findUpgrade(1)));  // 5 is unlocked at (0, 0)
    EXPECT_FALSE(mSet->isListedInShop(*mList.findUpgrade(8))); // 9 never is
    // Progress moves with stars; (0, 1) unlocks 6 as well.
    EXPECT_FALSE(mSet->isUnlockedAtProgress(6));
    // Saving a result for level (0, 1) moves progress there, and that level unlocks 6.
    mProfile->saveLevelResult(0, 1, 0, ProfileData::LevelResult{0, 0, 0, 1, 0, 0, 0});
    EXPECT_TRUE(mSet->isUnlockedAtProgress(6));
    mProfile->saveLevelResult(0, 0, 0, ProfileData::LevelResult{0, 0, 0, 1, 0, 0, 0});
    // The second result, for (0, 0), opens episode 1, whose (1, 0) row lists -1.
    EXPECT_TRUE(mSet->isUnlockedAtProgress(9)); // episode 1 is open: (1, 0) lists -1
}

TEST_F(UpgradesTest, APurchaseReachesTheDiskInOneSave)
{
    mProfile->setGems(10);
    mGame.gemCount = 10;
    ShopItemPlateState plate(*mList.findUpgrade(3));
    mSet->refreshPlate(plate);
    // The balance is handed to the game between the upgrade and the payment.
    std::pair<int, int> onDiskMidway;
    // Records the stored level and gems at the moment setGems is called.
    mGame.onSetGems = [&] { onDiskMidway = {StoredUpgradeLevel(3), StoredGems()}; };
    mSet->buyNextStep(plate);
    // Midway the disk still shows no upgrade and 10 gems; after the purchase it shows level 0 and
    // 10 - 4 = 6 gems. Both changes are written in the same save.
    EXPECT_EQ(onDiskMidway, std::make_pair(-1, 10)) << "the upgrade was stored before it was paid for";
    EXPECT_EQ(StoredUpgradeLevel(3), 0);
    EXPECT_EQ(StoredGems(), 6);
}

TEST_F(UpgradesTest, BuyingClimbsTheLadderUntilComplete)
{
    const UpgradeDef& upgrade = *mList.findUpgrade(3);
    ShopItemPlateState plate(upgrade);
    mGame.gemCount = 17; // 4 + 6 + 8 = 18: one short of the last step
    mSet->refreshPlate(plate);
    // Nothing bought yet, so no star is shown and the plate offers step 0 at 4 gems.
    EXPECT_EQ(plate.starShown, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(plate.priceText, u"4");
    EXPECT_EQ(plate.descriptionKey, "upgrade_3_step0");
    EXPECT_TRUE(plate.buyVisible);

    // 17 - 4 = 13 gems. The balance is saved and the shop_upgrade_bought event goes to the
    // tutorial.
    mSet->buyNextStep(plate);
    EXPECT_EQ(mProfile->upgradeLevel(3), 0);
    EXPECT_EQ(plate.starShown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(mGame.gemCount, 13);
    EXPECT_EQ(StoredGems(), 13);
    EXPECT_EQ(mGame.events, std::vector<std::string>{"shop_upgrade_bought"});
    EXPECT_EQ(plate.descriptionKey, "upgrade_3_step1");

    mSet->buyNextStep(plate);
    EXPECT_EQ(mGame.gemCount, 7);
    EXPECT_EQ(plate.priceText, u"8");
    EXPECT_FALSE(plate.buyVisible); // 7 gems for an 8-gem step
    EXPECT_EQ(plate.priceColor, ShopItemPlateState::kTooExpensiveColor);
    // A buy with too few gems changes nothing: the level stays 1 and the gems stay 7.
    mSet->buyNextStep(plate);
    EXPECT_EQ(mProfile->upgradeLevel(3), 1);
    EXPECT_EQ(mGame.gemCount, 7);

    mGame.gemCount = 8; // exactly the price
    mSet->refreshPlate(plate);
    EXPECT_TRUE(plate.buyVisible);
    EXPECT_EQ(plate.priceColor, ShopItemPlateState::kPriceColor);
    mSet->buyNextStep(plate);
    // 8 - 8 = 0. After the last step the plate is complete and hides its price, gem icon and buy
    // button.
    EXPECT_EQ(mGame.gemCount, 0);
    EXPECT_TRUE(plate.complete);
    EXPECT_EQ(plate.descriptionKey, "upgrade_3_complete");
    EXPECT_FALSE(plate.buyVisible || plate.priceVisible || plate.gemIconVisible);
    EXPECT_EQ(plate.starShown, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(mGame.refreshes, 4);
    // A buy on a complete plate adds no refresh.
    mSet->buyNextStep(plate); // complete: nothing happens
    EXPECT_EQ(mGame.refreshes, 4);

    // An upgrade without steps is complete at once.
    ShopItemPlateState empty(*mList.findUpgrade(8));
    // With no steps, upgrade 8 counts as complete at once.
    mSet->refreshPlate(empty);
    EXPECT_TRUE(empty.complete);
    EXPECT_EQ(empty.descriptionKey, "upgrade_8_complete");
}

TEST_F(UpgradesTest, TheShopNeverLowersABoughtLevel)
{
    mGame.gemCount = 100;
    mProfile->setUpgradeLevel(1, 0);
    // Hardcore hides bought steps from the game, but the shop sells the real next step.
    mGame.mode = 3;
    ShopItemPlateState plate(*mList.findUpgrade(1));
    mSet->refreshPlate(plate);
    // The shop shows the real bought level even in mode 3, where the game ignores bought steps.
    EXPECT_EQ(plate.starShown, (std::vector<bool>{true, false}));
    mSet->buyNextStep(plate);
    mGame.mode = 0;
    EXPECT_EQ(mProfile->upgradeLevel(1), 1);
    // The buy took step 1 for 20 gems: 100 - 20 = 80.
    EXPECT_EQ(mGame.gemCount, 80);

    // An upgrade added after the profile's entries were written (level -2) can be bought.
    ShopItemPlateState later(*mList.findUpgrade(2));
    EXPECT_EQ(mProfile->upgradeLevel(2), -1);
    // Removes upgrade 2's entry from the profile element, the state of a profile written before
    // that upgrade existed.
    tinyxml2::XMLElement* upgrades = mProfile->element()->FirstChildElement("upgrades");
    for (tinyxml2::XMLElement* u = upgrades->FirstChildElement("upgrade"); u;)
    {
        tinyxml2::XMLElement* next = u->NextSiblingElement("upgrade");
        if (u->IntAttribute("id") == 2)
            upgrades->DeleteChild(u);
        u = next;
    }
    ProfileData fresh(file::Profiles::Instance(), &mGame, &mSetup);
    // The missing entry reads as -2, which is different from the -1 of an entry with nothing
    // bought.
    EXPECT_EQ(fresh.upgradeLevel(2), -2);
    UpgradeSet set(mList, mUnlocks, fresh, mGame);
    set.refreshPlate(later);
    EXPECT_EQ(later.descriptionKey, "upgrade_2_step0");
    set.buyNextStep(later);
    // Buying from -2 gives step 0, so the missing entry does not block the purchase.
    EXPECT_EQ(fresh.upgradeLevel(2), 0);
}

TEST_F(UpgradesTest, WildPercentagesSaturateInsteadOfOverflowing)
{
    UpgradeList list;
    ASSERT_EQ(list.Parse(R"(<upgrades><upgrade id="1"><targets><target id="-1"/><target id="5"/></targets><steps><step>
        <attributes><a name="goldIncome" value="1e30"/></attributes></step></steps></upgrade></upgrades>)"),
              QR_OK);
    mProfile->setUpgradeIds(list.ids());
    mProfile->setUpgradeLevel(1, 0);
    UpgradeSet set(list, mUnlocks, *mProfile, mGame);
    TDProto record = Tower(5, 1.0f);
    record.goldIncome = 10;
    set.applyUpgradesToRecord(record);
    // 1e30 percent of 10 does not fit in an int, so goldIncome is clamped to INT32_MAX instead of
    // wrapping.
    EXPECT_EQ(record.goldIncome, INT32_MAX);
    TDProto bonus;
    set.applyUpgradeBonuses(record, bonus);
    // The bonus, computed from the record that was already clamped, also saturates.
    EXPECT_EQ(bonus.goldIncome, INT32_MAX);
}
