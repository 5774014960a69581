/*
 * Tests the tutorial engine, which reads an XML script of steps, reacts to named game events and
 * drives the game through a TutorialHost. A step's state goes from 0 to 1 when its activate event
 * arrives and its condition holds, and to 2 on its complete event. Its cmds run on activation and
 * its onComplete commands on completion. States and some parameters live in ProfileData, so they
 * follow the selected profile and survive a reload. The fixture points user data at a temporary
 * folder, loads the profiles and binds a fresh TDTutorial to a RecordingHost.
 */
#include "td/Progress/TDTutorial.h"
#include "td/Data/ProfileData.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records what the tutorial asks of the game.
struct RecordingHost : TutorialHost
{
    int episode = 0;
    int level = 0;
    float speed = 1.0f;
    int gems = 0;
    int money = 0;
    int spellResets = 0;
    float drop = 0.0f;
    std::vector<std::string> shows;  // folder of each showStep, "-" for each hideStep

    int currentEpisode() const override { return episode; }
    int currentLevel() const override { return level; }
    void setGameSpeed(float s) override { speed = s; }
    float gameSpeed() const override { return speed; }
    void setDropChanceOverride(float v) override { drop = v; }
    void addGems(int n) override { gems += n; }
    void addMoney(int n) override { money += n; }
    void resetSpells() override { ++spellResets; }
    void showStep(const TutorialStep& step) override { shows.push_back(base::ToUtf8(step.folder)); }
    void hideStep() override { shows.push_back("-"); }
    // Returns the newest entry of shows: the loop returns on its first pass through the reversed
    // sequence. An empty log gives "".
    std::string last() const
    {
        for (auto it = shows.rbegin(); it != shows.rend(); ++it)
            return *it;
        return "";
    }
};

// Five steps. Steps 0 and 1 chain through tower_select. Step 2 has an empty condition, so it
// applies in any level. Step 3 completes itself with a command, and steps 3 and 4 share the
// complete event gem_collected. Step 0's folder mixes case and a backslash so the layer prefix
// normalisation can be checked.
const char* kScript = R"(<tutorial>
  <step id="0" activate="level_1_1_start" complete="tower_select">
    <condition shop="-1" episode="0" level="0"/>
    <show folder="Build\Spot/"><text place="build/spot/hint" string="a"/><text place="build/spot/hint" string="b"/></show>
    <cmds><cmd param="pause" value="1"/><cmd param="spot" value="2"/><cmd param="blockUI" value="2"/></cmds>
    <onComplete><cmd param="pause"/></onComplete>
  </step>
  <step id="1" activate="tower_select" complete="tower_built">
    <condition shop="-1" episode="0" level="0"/>
    <show folder="build/menu"/>
    <onComplete><cmd param="spot" value="-1"/><cmd param="blockUI" value="0"/><cmd param="addGems" value="5"/></onComplete>
  </step>
  <step id="2" activate="shop_open" complete="shop_state_changed">
    <condition/>
    <show folder="shop"/>
    <cmds><cmd param="blockShop" value="1"/><cmd param="addMoney" value="7"/><cmd param="resetSpell"/></cmds>
    <onComplete><cmd param="blockShop" value="0"/><cmd param="dropChanceOverride" value="1"/></onComplete>
  </step>
  <step id="3" activate="wave_forced" complete="gem_collected">
    <condition shop="-1" episode="0" level="0"/>
    <show folder="gem"/>
    <cmds><cmd param="completeStep" value="3"/></cmds>
  </step>
  <step id="4" activate="gem_dropped" complete="gem_collected">
    <condition shop="-1" episode="0" level="0"/>
    <show folder="gem2"/>
  </step>
</tutorial>)";

class TutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The container's folder is set before loading, so profiles.xml is read from and written
        // to the temporary folder.
        ASSERT_EQ(file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mTemp.Path().string())), QR_OK);
        Start();
    }
    // Called again inside a test, this re-reads profiles.xml and replaces the profile data and the
    // tutorial, like a restart. A non-empty xml is written as profiles.xml first.
    void Start(const std::string& xml = {})
    {
        if (!xml.empty())
            testutil::TempFolder::Write("profiles.xml", xml);
        file::Profiles::Instance().Load();
        mData = std::make_unique<ProfileData>(file::Profiles::Instance());
        // Singletons belong to the process registry, which deletes them at exit.
        tutorial = new TDTutorial();
        tutorial->setHost(&host);
        tutorial->setProfile(mData.get());
        ASSERT_TRUE(tutorial->parse(kScript));
    }
    // Reads the state stored in the profile, not the step's copy, so the tests check what is
    // saved.
    int Stored(int id) { return mData->tutorialStepState(id); }
    // Events go in as UTF-16 strings, matching the activate and complete names in the script.
    void Send(const char16_t* name) { tutorial->onEvent(std::u16string(name)); }

    testutil::TempFolder mTemp;
    std::unique_ptr<ProfileData> mData;
    RecordingHost host;
    TDTutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, ReadsStepsWithLaterTextWinningAndLowerCasePrefix)
{
    // All five steps are read. The expectations below show that the later text for the same place
    // wins, and that the prefix is lower case with forward slashes.
    ASSERT_EQ(tutorial->steps().size(), 5u);
    const TutorialStep& first = *tutorial->steps()[0];
    EXPECT_EQ(first.layerPrefix(), u"build/spot/");
    EXPECT_EQ(first.texts.at(u"build/spot/hint"), u"b");
    EXPECT_EQ(first.condShop, -1);
    EXPECT_TRUE(first.commands.has_value());
    EXPECT_FALSE(tutorial->steps()[1]->commands.has_value());
    // A fresh profile leaves the tutorial enabled.
    EXPECT_TRUE(tutorial->enabled);
}

TEST_F(TutorialTest, BuildSequencePausesRestrictsAndReleases)
{
    // The host reports episode 0 and level 0, which matches step 0's condition.
    Send(u"level_1_1_start");
    EXPECT_EQ(Stored(0), 1);
    // The pause command with value 1 stops the game: speed 0.
    EXPECT_EQ(host.speed, 0.0f);
    EXPECT_EQ(tutorial->tutorialSpot, 2);
    EXPECT_EQ(tutorial->blockUI, 2);
    EXPECT_TRUE(tutorial->shown);
    EXPECT_EQ(host.last(), "Build\\Spot/");

    // One event completes step 0 and activates step 1 listed after it: only step 1 stays on screen.
    Send(u"tower_select");
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(Stored(1), 1);
    EXPECT_EQ(host.speed, 1.0f) << "\"pause\" without a value sets normal speed";
    EXPECT_EQ(host.last(), "build/menu");
    EXPECT_TRUE(tutorial->shown);

    // Step 1's onComplete resets the spot to -1 and blockUI to 0 and adds 5 gems. With no step
    // left active, the layers are hidden.
    Send(u"tower_built");
    EXPECT_EQ(Stored(1), 2);
    EXPECT_EQ(tutorial->tutorialSpot, -1);
    EXPECT_EQ(tutorial->blockUI, 0);
    EXPECT_EQ(host.gems, 5);
    EXPECT_FALSE(tutorial->shown);
}

TEST_F(TutorialTest, EarlierStepActivatedThenHiddenByLaterCompletion)
{
    // Step 1 is active; "tower_select" is also step 1's activation... use steps 3 and 4:
    // "gem_collected" completes 4 while 3 (listed earlier) is already complete in storage.
    Send(u"wave_forced");  // step 3 activates and marks itself complete at once
    // The completeStep command in step 3's own cmds sets its state to 2 during activation.
    EXPECT_EQ(Stored(3), 2);
    EXPECT_EQ(host.last(), "gem") << "its layers stay until the next show or hide";
    Send(u"gem_dropped");
    EXPECT_EQ(host.last(), "gem2");
    // gem_collected completes step 4 (step 3 is already done), and a hide is sent.
    Send(u"gem_collected");
    EXPECT_EQ(Stored(4), 2);
    EXPECT_EQ(host.last(), "-");
}

TEST_F(TutorialTest, ConditionTiesOnlyShopMinusOneStepsToTheirLevel)
{
    // Level 1 fails step 0's condition, which asks for level 0, so the event is ignored.
    host.level = 1;
    Send(u"level_1_1_start");
    EXPECT_EQ(Stored(0), 0);
    Send(u"shop_open");  // condition element without attributes: shop 0, anywhere
    EXPECT_EQ(Stored(2), 1);
    EXPECT_EQ(tutorial->blockShop, 1);
    EXPECT_EQ(host.money, 7);
    EXPECT_EQ(host.spellResets, 1);
    Send(u"shop_state_changed");
    EXPECT_EQ(tutorial->blockShop, 0);
    // The dropChanceOverride command updates the tutorial, the host and the stored profile
    // parameter.
    EXPECT_EQ(tutorial->dropChanceOverride, 1.0f);
    EXPECT_EQ(host.drop, 1.0f);
    EXPECT_EQ(mData->tutorialParam("dropChanceOverride"), 1);
}

TEST_F(TutorialTest, SwitchedOffTutorialIgnoresEventsButStillResetsPerLevel)
{
    // Switching the tutorial off in the profile takes effect only after reloadFromProfile.
    mData->setTutorialAvailable(false);
    tutorial->reloadFromProfile();
    tutorial->blockUI = 3;
    Send(u"level_1_1_start");
    EXPECT_EQ(Stored(0), 0);
    EXPECT_FALSE(tutorial->shown);
    // The per-level reset still runs while the tutorial is off and clears the UI lock.
    tutorial->resetLevelState();
    EXPECT_EQ(tutorial->blockUI, 0);
}

TEST_F(TutorialTest, LevelReloadRestartsUnfinishedPairsOnly)
{
    Send(u"level_1_1_start");
    Send(u"tower_select");  // 0 complete, 1 active
    Send(u"gem_dropped");   // 4 active
    // Steps 0 and 1, and steps 3 and 4, are reset together. Since 1 and 4 are unfinished, 0 and 3
    // return to 0 even though they were marked done.
    mData->setTutorialStepState(3, 2);
    tutorial->resetLevelState();
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(Stored(3), 0);
    EXPECT_EQ(Stored(4), 0);
    // The pictures come back on the next matching event.
    Send(u"level_1_1_start");
    EXPECT_EQ(Stored(0), 1);
    // A finished second step keeps its pair finished.
    Send(u"tower_select");
    Send(u"tower_built");
    tutorial->resetLevelState();
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(Stored(1), 2);
}

TEST_F(TutorialTest, AStoredDropOverrideOutlivesEveryLoadUntilAStepOrTheSkipClearsIt)
{
    // The shop step's completion stores the override (the gem step of a level to come).
    Send(u"shop_open");
    Send(u"shop_state_changed");
    ASSERT_EQ(mData->tutorialParam("dropChanceOverride"), 1);
    for (int load = 0; load < 2; ++load)
    {
        // resetLevelState sets the host's drop override back to 0; applyStoredDropOverride then
        // restores the stored 1.
        tutorial->resetLevelState();
        EXPECT_EQ(host.drop, 0.0f) << "the reset clears what a command set";
        tutorial->applyStoredDropOverride();
        EXPECT_EQ(host.drop, 1.0f) << "load " << load << ": the stored value comes back";
    }
    // Cancelling clears the stored parameter, so nothing comes back after the next reset.
    tutorial->cancelTutorial();
    tutorial->resetLevelState();
    tutorial->applyStoredDropOverride();
    EXPECT_EQ(host.drop, 0.0f);
}

TEST_F(TutorialTest, SuspendAndResumeBringBackOnlyAStepStillShown)
{
    Send(u"level_1_1_start");
    tutorial->suspend();
    tutorial->suspend(); // a second window over the first
    EXPECT_FALSE(tutorial->shown);
    // A single resume brings the step back, even after two suspends.
    tutorial->resume();
    EXPECT_TRUE(tutorial->shown);
    tutorial->suspend();
    // Hiding while suspended leaves nothing for resume to show.
    tutorial->hideStep(); // the player left the level
    tutorial->resume();
    EXPECT_FALSE(tutorial->shown);
}

TEST_F(TutorialTest, SkipConfirmationCancelKeepsStepOkUnlocksEverything)
{
    Send(u"level_1_1_start");
    // Asking for confirmation hides the step; a refusal shows the same step again.
    tutorial->skipClicked();
    EXPECT_FALSE(tutorial->shown);
    tutorial->skipAnswered(false);
    EXPECT_TRUE(tutorial->shown);
    EXPECT_EQ(host.last(), "Build\\Spot/") << "the same step stays on screen";

    mData->setTutorialParam("dropChanceOverride", 1);
    tutorial->skipClicked();
    // Accepting turns the tutorial off. It lifts every lock, restores normal speed, clears the
    // stored drop override and marks the tutorial unavailable in the profile.
    tutorial->skipAnswered(true);
    EXPECT_FALSE(tutorial->enabled);
    EXPECT_FALSE(tutorial->shown);
    EXPECT_EQ(tutorial->blockUI, 0);
    EXPECT_EQ(tutorial->tutorialSpot, -1);
    EXPECT_EQ(tutorial->blockShop, 0);
    EXPECT_EQ(host.speed, 1.0f) << "a paused step must not leave the game paused";
    EXPECT_EQ(mData->tutorialParam("dropChanceOverride"), 0);
    EXPECT_FALSE(mData->tutorialAvailable());
    const size_t shows = host.shows.size();
    Send(u"tower_select");
    Send(u"shop_open");
    // With the tutorial off, later events add no show or hide calls.
    EXPECT_EQ(host.shows.size(), shows);
}

TEST_F(TutorialTest, StateFollowsTheSelectedProfileAndSurvivesARestart)
{
    // A profiles.xml with one named, selected profile, so that the tests below can switch
    // profiles.
    Start("<Profiles currentProfile=\"A\"><Profile name=\"A\"/></Profiles>");
    Send(u"level_1_1_start");
    Send(u"tower_select");
    // Another profile starts from the beginning.
    mData->createProfile(u"B");
    // After creating profile B, the reload reads B's empty progress: enabled and step 0 at state
    // 0.
    tutorial->reloadFromProfile();
    EXPECT_TRUE(tutorial->enabled);
    EXPECT_EQ(tutorial->findStep(0)->state, 0);
    Send(u"level_1_1_start");
    EXPECT_EQ(Stored(0), 1);
    // Back to the first profile: its progress is there.
    mData->selectProfile(u"A");
    tutorial->reloadFromProfile();
    // Selecting A again brings back its stored state 2 for step 0.
    EXPECT_EQ(tutorial->findStep(0)->state, 2);
    // A new process reads the same file.
    Start();
    // Start reads the file again, so step 0 done and step 1 active were saved to disk.
    EXPECT_EQ(tutorial->findStep(0)->state, 2);
    EXPECT_EQ(tutorial->findStep(1)->state, 1);
}

TEST(TutorialReader, BrokenScriptsNeverLockTheGame)
{
    TDTutorial& tutorial = *new TDTutorial();  // no profile: states kept in the steps
    RecordingHost host;
    tutorial.setHost(&host);
    tutorial.enabled = true;
    ASSERT_TRUE(tutorial.parse(R"(<tutorial>
      <step id="0" activate="level_1_1_start" complete="no_such_event"><condition shop="0"/><show folder="a"/>
        <cmds><cmd param="blockUI" value="2"/><cmd param="blokShop" value="1"/></cmds></step>
      <step id="0" activate="level_1_1_start"><condition/><show folder="dup"/></step>
      <step id="5" activate="level_1_1_start"><condition/></step>
    </tutorial>)"));
    // Of three steps only the first is kept: the second repeats id 0 and the third has no show
    // element.
    ASSERT_EQ(tutorial.steps().size(), 1u) << "the duplicate id and the step without show are skipped";
    tutorial.onEvent(std::u16string(u"level_1_1_start"));
    EXPECT_EQ(tutorial.findStep(0)->state, 1);
    EXPECT_EQ(tutorial.blockShop, 0) << "a misspelled command does nothing";
    // The step's complete event is not a known event shape, so its blockUI lock, which nothing
    // could lift, is expected to stay 0.
    EXPECT_EQ(tutorial.blockUI, 0) << "no step can ever send what would lift the lock";

    // Broken XML makes parse fail and leaves no steps. A root element other than tutorial also
    // fails.
    EXPECT_FALSE(tutorial.parse("<tutorial><step"));
    EXPECT_TRUE(tutorial.steps().empty());
    EXPECT_FALSE(tutorial.parse("<other/>"));
}

TEST(TutorialReader, KnownEventShapes)
{
    // Accepted shapes include level_<episode>_<level>_start and names with a numeric suffix.
    for (const char16_t* name : {u"level_1_1_start", u"level_2_10_start", u"wave_vanish_3", u"tower_select_3",
                                 u"unlock_window_close"})
        EXPECT_TRUE(TDTutorial::isKnownEvent(name)) << base::ToUtf8(name);
    // Rejected: leading zeros, a missing level part, an empty or non-numeric suffix, an empty name
    // and different letter case.
    for (const char16_t* name : {u"level_01_1_start", u"level_1_start", u"wave_vanish_", u"wave_vanish_x", u"",
                                 u"Tower_built"})
        EXPECT_FALSE(TDTutorial::isKnownEvent(name)) << base::ToUtf8(name);
}
} // namespace
