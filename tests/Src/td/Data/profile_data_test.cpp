/*
 * Tests ProfileData, the game-side view of the current profile in the profiles store. It keeps
 * settings, level results, upgrades, owned spots, tutorial state, visits, endless runs and met
 * enemies as elements of the current profile's XML, and writes the store to profiles.xml when they
 * change. A RecordingObserver answers the level mode and window state that ProfileData asks for.
 * It also records each notification, so tests can check the order of calls when profiles are
 * selected, renamed or deleted. The fixture points user data at a temporary folder and builds
 * ProfileData over a freshly loaded store, optionally seeded with XML.
 */
#include "td/Data/ProfileData.h"
#include "td/Data/TDEpisodeSetup.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::u16string>;

// Each override either returns a field the test sets or appends a line naming the call and its
// arguments to calls.
struct RecordingObserver : ProfileObserver
{
    int mode = 0;
    bool fullscreen = false;
    std::vector<std::string> calls;

    int levelMode() const override { return mode; }
    bool windowFullscreen() const override { return fullscreen; }
    void onGemsLoaded(int gems) override { calls.push_back("gems " + std::to_string(gems)); }
    void onModeLoaded(int m) override { calls.push_back("mode " + std::to_string(m)); }
    void onTutorialReload() override { calls.push_back("tutorial"); }
    void switchScreenMode() override { calls.push_back("switch"); }
    void onProfileDeleted(const std::u16string& name) override { calls.push_back("deleted " + base::ToUtf8(name)); }
    void onProfileRenamed(const std::u16string& from, const std::u16string& to) override
    {
        calls.push_back("renamed " + base::ToUtf8(from) + " " + base::ToUtf8(to));
    }
};

class ProfileDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Profiles are read and saved under the fixture's temporary folder.
        ASSERT_EQ(file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mTemp.Path().string())), QR_OK);
        // Level unlocking and episode availability below are checked against this three-row setup;
        // episode 7 is not part of it.
        mSetup = TDEpisodeSetup::ParseEpisodeSetup("0;4;2;0;1\n1;5;3;3;1\n2;5;3;100;1\n");
    }
    // A profile store loaded from xml (none: first start).
    ProfileData& Start(const std::string& xml = {})
    {
        // Each call reloads the singleton store from disk and replaces mData, so a reference
        // returned by an earlier call must not be used afterwards.
        if (!xml.empty())
            testutil::TempFolder::Write("profiles.xml", xml);
        file::Profiles::Instance().Load();
        mData = std::make_unique<ProfileData>(file::Profiles::Instance(), &mObserver, &mSetup);
        return *mData;
    }
    // The current profile as saved on disk.
    std::string OnDisk(const char* child, const char* attribute)
    {
        tinyxml2::XMLDocument document;
        // This reads the file rather than the store in memory, so it shows only what has been
        // saved.
        if (document.LoadFile("profiles.xml") != tinyxml2::XML_SUCCESS)
            return "<no file>";
        const tinyxml2::XMLElement* root = document.FirstChildElement("Profiles");
        const std::string current = root->Attribute("currentProfile");
        for (const tinyxml2::XMLElement* p = root->FirstChildElement("Profile"); p; p = p->NextSiblingElement("Profile"))
        {
            if (current != p->Attribute("name"))
                continue;
            // A null child reads the attribute from the profile element itself.
            const tinyxml2::XMLElement* element = child ? p->FirstChildElement(child) : p;
            if (!element)
                return "<none>";
            const char* text = element->Attribute(attribute);
            return text ? text : "<none>";
        }
        return "<no profile>";
    }

    testutil::TempFolder mTemp;
    TDEpisodeSetup mSetup;
    RecordingObserver mObserver;
    std::unique_ptr<ProfileData> mData;
};

// Gems and combo default to 0.
ProfileData::LevelResult Result(int kills, int healthBonus, int stars, int gems = 0, int combo = 0)
{
    ProfileData::LevelResult result;
    result.kills = kills;
    result.healthBonus = healthBonus;
    result.stars = stars;
    result.gems = gems;
    result.combo = combo;
    return result;
}
} // namespace

TEST_F(ProfileDataTest, ANewProfileHoldsOnlyLevelsTowersAndVersion)
{
    ProfileData& data = Start();
    const tinyxml2::XMLElement* profile = data.element();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->IntAttribute("version"), 4);
    std::vector<std::string> children;
    for (const tinyxml2::XMLElement* c = profile->FirstChildElement(); c; c = c->NextSiblingElement())
        children.emplace_back(c->Name());
    EXPECT_EQ(children, (std::vector<std::string>{"levels", "towers"}));
    int attributes = 0;
    for (const tinyxml2::XMLAttribute* a = profile->FirstAttribute(); a; a = a->Next())
        ++attributes;
    EXPECT_EQ(attributes, 2); // name and version
}

TEST_F(ProfileDataTest, ReadsCreateDefaultsThatReachDiskWithTheNextSave)
{
    ProfileData& data = Start();
    QRIgnore(file::Profiles::Instance().Save());
    // Reading a missing setting adds its default to the element in memory, but a read alone does
    // not save it. Here the Save ran before the read, so the disk still lacks sound.
    EXPECT_FLOAT_EQ(data.soundVolume(), 1.0f);
    EXPECT_STREQ(data.element()->FirstChildElement("sound")->Attribute("v"), "1");
    EXPECT_EQ(OnDisk("sound", "v"), "<none>");
    EXPECT_TRUE(data.fullscreen());
    EXPECT_STREQ(data.element()->FirstChildElement("fs")->Attribute("v"), "1");
    EXPECT_EQ(data.mode(), 0);
    EXPECT_EQ(data.gems(), ProfileData::kStartingGems);
    data.setMusicVolume(0.25f);
    // The next change saves the whole profile, so the sound default reaches disk along with the
    // music volume.
    EXPECT_EQ(OnDisk("sound", "v"), "1");
    EXPECT_EQ(OnDisk("music", "v"), "0.25");
    data.setFullscreen(false);
    // The default true is stored as 1, while an explicit false is written as false.
    EXPECT_EQ(OnDisk("fs", "v"), "false");
    data.setMode(2);
    // setMode also updates the value that cachedMode returns.
    EXPECT_EQ(data.cachedMode(), 2);
    EXPECT_EQ(OnDisk("mode", "v"), "2");
    data.setSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(data.soundVolume(), 0.5f);
}

TEST_F(ProfileDataTest, SavingAResultKeepsTheBestStarsAndHighScore)
{
    ProfileData& data = Start();
    data.saveLevelResult(1, 2, 0, Result(400, 100, 3, 2, 7));
    data.saveLevelResult(1, 2, 0, Result(100, 50, 1, 1, 4));
    ProfileData::LevelResult stored = data.levelResult(1, 2, 0);
    // Stars keep the better of 3 and 1. high keeps the best kills plus health bonus: 400 + 100 =
    // 500 beats 100 + 50 = 150. Kills, health bonus, combo and gems are those of the latest
    // result.
    EXPECT_EQ(stored.stars, 3);
    EXPECT_EQ(stored.high, 500);
    EXPECT_EQ(stored.kills, 100);
    EXPECT_EQ(stored.healthBonus, 50);
    EXPECT_EQ(stored.combo, 4);
    EXPECT_EQ(stored.gems, 1);
    data.saveLevelResult(1, 2, 0, Result(600, 60, 2));
    stored = data.levelResult(1, 2, 0);
    // 600 + 60 = 660 beats 500, while 2 stars do not replace 3.
    EXPECT_EQ(stored.high, 660);
    EXPECT_EQ(stored.stars, 3);
    EXPECT_EQ(data.lastEpisode(), 1);
    // The profile holds 3 gems after results carrying 2, 1 and 0 gems. Saving a result also
    // records episode 1 as the last one played.
    EXPECT_EQ(data.gems(), 3);
    EXPECT_EQ(OnDisk("gems", "amount"), "3");
    EXPECT_EQ(OnDisk(nullptr, "lastEpisode"), "1");
    // Another mode of the same level is a separate result.
    EXPECT_EQ(data.levelResult(1, 2, 3).stars, 0);
}

TEST_F(ProfileDataTest, StarsAcrossModesAndUnlockedLevels)
{
    ProfileData& data = Start();
    EXPECT_EQ(data.totalStars(-1), 0);
    EXPECT_EQ(data.highestUnlockedLevel(0, 0), 0);
    data.saveLevelResult(0, 0, 0, Result(1, 1, 3));
    data.saveLevelResult(0, 1, 1, Result(1, 1, 2));
    data.saveLevelResult(0, 1, 0, Result(1, 1, 1));
    data.saveLevelResult(0, 0, 3, Result(1, 1, 1));
    data.saveLevelResult(1, 0, 2, Result(1, 1, 2));
    // Stars add up over every level and mode of an episode: 3 + 2 + 1 + 1 = 7 in episode 0 and 2
    // in episode 1. Passing -1 sums all episodes to 9.
    EXPECT_EQ(data.totalStars(0), 7);
    EXPECT_EQ(data.totalStars(1), 2);
    EXPECT_EQ(data.totalStars(-1), 9);
    // Levels 0 and 1 have mode 0 stars, so level 2 is the highest open one. In mode 1, level 0 has
    // none, so 0 is the highest even though level 1 has stars.
    EXPECT_EQ(data.highestUnlockedLevel(0, 0), 2);
    EXPECT_EQ(data.highestUnlockedLevel(0, 1), 0);
    // Mode 3 counts only its own results, so finishing level 0 opens level 1.
    EXPECT_EQ(data.highestUnlockedLevel(0, 3), 1);
    data.saveLevelResult(0, 1, 3, Result(1, 1, 1));
    EXPECT_EQ(data.highestUnlockedLevel(0, 3), 1); // both hardcore levels done: the last one
    EXPECT_EQ(data.highestUnlockedLevel(7, 0), -1); // an episode the setup does not know
}

TEST_F(ProfileDataTest, ProgressPointIsTheHighestAvailableEpisodeAndItsLastStarredLevel)
{
    ProfileData& data = Start();
    EXPECT_EQ(data.progressPoint(), std::make_pair(0, 0));
    data.saveLevelResult(0, 2, 0, Result(1, 1, 2));
    // The point is the last starred level, 2, not the first unplayed one.
    EXPECT_EQ(data.progressPoint(), std::make_pair(0, 2));
    EXPECT_FALSE(data.isEpisodeAvailable(1));
    data.saveLevelResult(0, 0, 0, Result(1, 1, 1)); // 3 stars open episode 1
    EXPECT_TRUE(data.isEpisodeAvailable(1));
    // Once episode 1 is open, the point moves to its level 0 although that level has no stars yet.
    EXPECT_EQ(data.progressPoint(), std::make_pair(1, 0));
    data.saveLevelResult(1, 3, 0, Result(1, 1, 1));
    EXPECT_EQ(data.progressPoint(), std::make_pair(1, 3));
    // The current level mode decides which results count.
    mObserver.mode = 3;
    // In mode 3 none of these results count, so the level falls back to 0 while the episode stays
    // 1.
    EXPECT_EQ(data.progressPoint(), std::make_pair(1, 0));
}

TEST_F(ProfileDataTest, UpgradeLevelsAndTheHardcoreRule)
{
    ProfileData& data = Start();
    data.setUpgradeIds({4, 7});
    // Listed upgrades start at -1.
    EXPECT_EQ(data.upgradeLevel(7), -1);
    // The first access wrote one entry per definition and saved it.
    {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile("profiles.xml"), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement* upgrades =
            document.RootElement()->FirstChildElement("Profile")->FirstChildElement("upgrades");
        ASSERT_NE(upgrades, nullptr);
        std::vector<std::pair<int, int>> entries;
        for (const auto* u = upgrades->FirstChildElement("upgrade"); u; u = u->NextSiblingElement("upgrade"))
            entries.emplace_back(u->IntAttribute("id"), u->IntAttribute("level"));
        EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{4, -1}, {7, -1}}));
    }
    EXPECT_EQ(data.upgradeLevel(9), -2); // listed upgrades, but not this one
    data.setUpgradeLevel(4, 1);
    // Setting an unlisted id adds it to the stored upgrades.
    data.setUpgradeLevel(9, 0);
    EXPECT_EQ(data.upgradeLevel(4), 1);
    EXPECT_EQ(data.upgradeLevel(9), 0);
    mObserver.mode = 3;
    // In mode 3 every upgrade reads -1, whatever is stored.
    EXPECT_EQ(data.upgradeLevel(4), -1);
    EXPECT_EQ(data.upgradeLevel(9), -1);
    mObserver.mode = 0;
    // A fresh start reads the stored levels.
    Start();
    EXPECT_EQ(mData->upgradeLevel(4), 1);
    EXPECT_EQ(mData->upgradeLevel(9), 0);
}

TEST_F(ProfileDataTest, SpotsBoughtInHardcoreAreSeparateFromTheOtherModes)
{
    ProfileData& data = Start();
    mObserver.mode = 3;
    data.addOwnedSpot("spot_a", 1, 2);
    // Ownership is keyed by the spot name and both numbers. Spots bought in mode 3 are kept apart
    // from those of modes 0 to 2.
    EXPECT_TRUE(data.isSpotOwned("spot_a", 1, 2));
    EXPECT_FALSE(data.isSpotOwned("spot_a", 1, 3));
    for (int mode : {0, 1, 2})
    {
        mObserver.mode = mode;
        EXPECT_FALSE(data.isSpotOwned("spot_a", 1, 2)) << mode;
    }
    mObserver.mode = 1;
    data.addOwnedSpot("spot_b", 0, 0);
    mObserver.mode = 2;
    EXPECT_TRUE(data.isSpotOwned("spot_b", 0, 0)); // bought in mode 1, owned in 0 to 2
    mObserver.mode = 3;
    EXPECT_FALSE(data.isSpotOwned("spot_b", 0, 0));
}

TEST_F(ProfileDataTest, TutorialStateVisitsAndEvents)
{
    ProfileData& data = Start();
    EXPECT_TRUE(data.tutorialAvailable()); // no tutorial element yet
    EXPECT_EQ(data.tutorialStepState(5), 0);
    EXPECT_EQ(OnDisk("tutorial", "avail"), "true"); // reading a missing step saved it
    data.setTutorialStepState(5, 2);
    data.setTutorialParam("dropChance", 30);
    EXPECT_EQ(data.tutorialStepState(5), 2);
    EXPECT_EQ(data.tutorialParam("dropChance"), 30);
    // An unset parameter reads 0.
    EXPECT_EQ(data.tutorialParam("other"), 0);
    data.setTutorialAvailable(false);
    EXPECT_FALSE(data.tutorialAvailable());

    EXPECT_EQ(data.visitedCount(1, 3), 0);
    // Reading a visit count creates no element, unlike the tutorial reads.
    EXPECT_EQ(data.element()->FirstChildElement("episodeVisited"), nullptr);
    data.setVisitedCount(1, 3, 2);
    data.setVisitedCount(1, 0, 5);
    EXPECT_EQ(data.visitedCount(1, 3), 2);
    // Modes 0 and 2 share one count, stored as episode1n, while mode 3 has its own, episode1h.
    EXPECT_EQ(data.visitedCount(1, 2), 5);
    EXPECT_EQ(OnDisk("episodeVisited", "episode1h"), "2");
    EXPECT_EQ(OnDisk("episodeVisited", "episode1n"), "5");
    // Event flags are eventN attributes on the same element, with the value true.
    EXPECT_FALSE(data.eventFlag(3));
    data.setEventFlag(3);
    EXPECT_TRUE(data.eventFlag(3));
    EXPECT_EQ(OnDisk("episodeVisited", "event3"), "true");

    // A tutorial element without the attribute counts as switched off.
    ProfileData& other = Start("<Profiles currentProfile=\"A\"><Profile name=\"A\"><tutorial/></Profile></Profiles>");
    EXPECT_FALSE(other.tutorialAvailable());
}

TEST_F(ProfileDataTest, SelectingAProfileRefreshesTheGame)
{
    ProfileData& data = Start("<Profiles currentProfile=\"A\"><Profile name=\"A\"/>"
                              "<Profile name=\"B\"><gems amount=\"12\"/><mode v=\"2\"/><fs v=\"false\"/>"
                              "<upgrades><upgrade id=\"1\" level=\"0\"/></upgrades></Profile></Profiles>");
    EXPECT_EQ(data.upgradeLevel(1), -1); // A has no upgrades yet
    mObserver.fullscreen = true;
    data.selectProfile(u"B");
    // Selecting B tells the observer its gems, then its mode, then asks for a tutorial reload.
    // Last comes a screen mode switch, because the window is fullscreen while B's setting is
    // false.
    EXPECT_EQ(mObserver.calls, (std::vector<std::string>{"gems 12", "mode 2", "tutorial", "switch"}));
    EXPECT_EQ(data.upgradeLevel(1), 0); // the cache was cleared
    EXPECT_EQ(file::Profiles::Instance().GetCurrentName(), u"B");
    EXPECT_EQ(OnDisk(nullptr, "name"), "B");
    mObserver.calls.clear();
    mObserver.fullscreen = false;
    data.selectProfile(u"B");
    EXPECT_EQ(mObserver.calls.size(), 3u); // no switch when the modes agree

    // A new profile keeps the window as it is, and says so from then on.
    mObserver.calls.clear();
    data.createProfile(u"C");
    EXPECT_EQ(std::count(mObserver.calls.begin(), mObserver.calls.end(), "switch"), 0);
    EXPECT_FALSE(data.fullscreen());
}

TEST_F(ProfileDataTest, ProfileManagementAndNames)
{
    ProfileData& data = Start();
    // A single profile: no names listed, no current name shown.
    EXPECT_TRUE(data.namedProfiles.empty());
    EXPECT_EQ(data.currentName, u"");

    data.createProfile(u"Ann");
    // A created profile becomes the current one and starts with the same version and children as a
    // first start.
    EXPECT_EQ(data.element()->IntAttribute("version"), 4);
    ASSERT_NE(data.element()->FirstChildElement("levels"), nullptr);
    data.createProfile(u"Bob");
    // The default profile is left out of namedProfiles once named ones exist.
    EXPECT_EQ(data.namedProfiles, (Names{u"Ann", u"Bob"}));
    EXPECT_EQ(data.currentName, u"Bob");

    mObserver.calls.clear();
    data.renameProfile(u"Rob");
    EXPECT_EQ(mObserver.calls, std::vector<std::string>{"renamed Bob Rob"}) << "its saves follow the name";
    EXPECT_EQ(data.namedProfiles, (Names{u"Ann", u"Rob"}));
    EXPECT_EQ(data.currentName, u"Rob");
    EXPECT_EQ(OnDisk(nullptr, "name"), "Rob");

    // Deleting with others left selects the second stored name.
    mObserver.calls.clear();
    data.deleteProfile();
    EXPECT_EQ(mObserver.calls.front(), "deleted Rob") << "its saves go aside";
    EXPECT_EQ(data.currentName, u"Ann");
    // The store still holds the default profile, which is why Ann is the second stored name.
    EXPECT_EQ(file::Profiles::Instance().GetProfileNames(),
              (Names{file::Profiles::kDefaultName, u"Ann"}));
    data.deleteProfile();
    // With only the default profile left, no current name is shown, and the default is the one
    // saved as current.
    EXPECT_EQ(data.currentName, u"");
    EXPECT_EQ(file::Profiles::Instance().GetProfileNames(), Names{file::Profiles::kDefaultName});
    EXPECT_EQ(OnDisk(nullptr, "name"), "Player01234567890123456789");
}

TEST_F(ProfileDataTest, ChangesMadeTogetherReachTheDiskInOneSaveAtTheOuterEnd)
{
    ProfileData& data = Start();
    data.setGems(5);
    {
        // SaveTogether holds back saves until the outermost one is destroyed. The end of the inner
        // one saves nothing.
        const ProfileData::SaveTogether outer(&data);
        data.setGems(7);
        {
            const ProfileData::SaveTogether inner(&data);
            data.setMode(1);
        }
        EXPECT_EQ(OnDisk("gems", "amount"), "5") << "saved before the outer change was complete";
        EXPECT_EQ(OnDisk("mode", "v"), "<none>");
    }
    // Ending the outer scope writes both changes in one save.
    EXPECT_EQ(OnDisk("gems", "amount"), "7");
    EXPECT_EQ(OnDisk("mode", "v"), "1");
    // Nothing held, nothing pending: later changes save at once again.
    data.setGems(9);
    EXPECT_EQ(OnDisk("gems", "amount"), "9");
}

TEST_F(ProfileDataTest, EachProfileKeepsItsBestEndlessRunPerEpisode)
{
    ProfileData& data = Start();
    data.createProfile(u"Ann");
    EXPECT_TRUE(data.saveEndlessRun(0, {12, 300, 4000}));
    // Fewer waves lose even with a higher score; as many waves with a higher score win.
    EXPECT_FALSE(data.saveEndlessRun(0, {11, 900, 9000}));
    // As many waves with a lower score also lose.
    EXPECT_FALSE(data.saveEndlessRun(0, {12, 200, 3000}));
    // 12 waves and 4100 beat 12 waves and 4000, so the kills, 320, are replaced along with the
    // score.
    EXPECT_TRUE(data.saveEndlessRun(0, {12, 320, 4100}));
    EXPECT_TRUE(data.saveEndlessRun(2, {3, 10, 400}));
    EXPECT_EQ(data.endlessBest(0).waves, 12);
    EXPECT_EQ(data.endlessBest(0).score, 4100);
    EXPECT_EQ(data.endlessBest(0).kills, 320);
    // An episode with no run reads zero waves.
    EXPECT_EQ(data.endlessBest(1).waves, 0);
    EXPECT_EQ(OnDisk("endless", "waves"), "12");
    // Another profile starts from nothing; back in the first, its best is there.
    data.createProfile(u"Bob");
    // Creating Bob switches to it, and its endless best starts empty.
    EXPECT_EQ(data.endlessBest(0).waves, 0);
    data.selectProfile(u"Ann");
    EXPECT_EQ(data.endlessBest(2).waves, 3);
    // A new ProfileData over the reloaded store reads the best run from disk.
    file::Profiles::Instance().Load();
    ProfileData reloaded(file::Profiles::Instance(), &mObserver, &mSetup);
    EXPECT_EQ(reloaded.endlessBest(0).score, 4100);
}

TEST_F(ProfileDataTest, MetEnemiesAreKeptOnDiskOncePerProfile)
{
    ProfileData& data = Start();
    EXPECT_TRUE(data.metEnemies().empty());
    data.addMetEnemy(1);
    data.addMetEnemy(0); // the frost imp's id is 0: a kind like any other
    data.addMetEnemy(1);
    data.addMetEnemy(-1);
    // Kinds keep the order in which they were first met. The repeated 1 and the negative id are
    // ignored.
    EXPECT_EQ(data.metEnemies(), (std::vector<int>{1, 0}));
    // Read back from the file by a new start; another profile has met nothing.
    ProfileData& again = Start();
    EXPECT_TRUE(again.hasMetEnemy(0));
    EXPECT_FALSE(again.hasMetEnemy(2));
    again.createProfile(u"Other");
    // A created profile starts with no met enemies, before and after it is selected.
    EXPECT_TRUE(again.metEnemies().empty());
    again.selectProfile(u"Other");
    EXPECT_TRUE(again.metEnemies().empty());
}

TEST_F(ProfileDataTest, ACorruptMetEnemyIsLeftOutAndTheOthersStay)
{
    ProfileData& data = Start("<Profiles currentProfile=\"P\"><Profile name=\"P\" version=\"4\"><met>"
                              "<unit id=\"4\"/><unit id=\"wolf\"/><unit/><unit id=\"-3\"/><unit id=\"4\"/>"
                              "<unit id=\"14\"/></met></Profile></Profiles>");
    // Ids that are not numbers, missing or negative are dropped, and the repeated 4 is kept once,
    // which leaves 4 and 14.
    EXPECT_EQ(data.metEnemies(), (std::vector<int>{4, 14}));
    EXPECT_FALSE(data.hasMetEnemy(-3));
    data.addMetEnemy(2);
    // The new kind is saved after the ones kept, so the next start reads 4, 14 and 2.
    EXPECT_EQ(Start().metEnemies(), (std::vector<int>{4, 14, 2}));
}
