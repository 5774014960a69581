/*
 * Exercises the profile store singleton, which reads and writes profiles.xml in a fresh temporary
 * folder set as the user data folder. Each test loads the store, optionally from a prepared file,
 * then drives it through SelectProfile, RenameCurrent, DeleteProfile and Save, and checks the
 * result through the store's getters and by parsing the saved file with tinyxml2. Because
 * Instance() always returns the same object, every Load replaces the state left by earlier calls.
 * The tests also cover a save that fails and a save cut short by killing the process.
 */
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Names = std::vector<std::u16string>;
const std::u16string kDefault = file::Profiles::kDefaultName;

// Each test gets its own TempFolder in mTemp, and SetUp points the user data container at it
// before any Load runs.
class ProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test, so no test runs against the wrong folder.
        ASSERT_EQ(file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mTemp.Path().string())), QR_OK);
    }
    // Writes "profiles.xml" and loads it.
    file::Profiles& LoadFrom(const std::string& xml)
    {
        testutil::TempFolder::Write("profiles.xml", xml);
        return Load();
    }
    file::Profiles& Load()
    {
        // The singleton is reloaded in place, so a reference returned by an earlier call sees the
        // new contents too.
        file::Profiles& profiles = file::Profiles::Instance();
        profiles.Load();
        return profiles;
    }
    // The saved file as the next run would see it.
    std::string SavedRoot(tinyxml2::XMLDocument& document)
    {
        EXPECT_EQ(document.LoadFile("profiles.xml"), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement* root = document.FirstChildElement("Profiles");
        return root && root->Attribute("currentProfile") ? root->Attribute("currentProfile") : "<none>";
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        // rfind(prefix, 0) == 0 is a starts-with test. It only looks at file names directly inside
        // the temp folder.
        for (const auto& entry : std::filesystem::directory_iterator(mTemp.Path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path().filename().string());
        return found;
    }

    testutil::TempFolder mTemp;
};
} // namespace

// With no file on disk, Load builds an in-memory default profile, and only Save creates
// profiles.xml.
TEST_F(ProfilesTest, FirstStartCreatesTheDefaultProfileAndSavesIt)
{
    file::Profiles& profiles = Load();
    EXPECT_EQ(profiles.GetCurrentName(), kDefault);
    EXPECT_EQ(kDefault.size(), 26u);
    EXPECT_EQ(profiles.GetProfileNames(), Names{kDefault});
    EXPECT_FALSE(std::filesystem::exists("profiles.xml")); // loading never writes
    ASSERT_EQ(profiles.Save(), QR_OK);
    tinyxml2::XMLDocument saved;
    EXPECT_EQ(SavedRoot(saved), "Player01234567890123456789");
    EXPECT_STREQ(saved.FirstChildElement("Profiles")->FirstChildElement("Profile")->Attribute("name"),
                 "Player01234567890123456789");
    // A single Profile element under the root, with no duplicate default.
    EXPECT_EQ(saved.FirstChildElement("Profiles")->FirstChildElement("Profile")->NextSibling(), nullptr);
    // After a successful save, no profiles.xml.tmp file is left behind.
    EXPECT_TRUE(FilesStartingWith("profiles.xml.tmp").empty());
}

// The missing current profile is appended after the profiles the file already has.
TEST_F(ProfilesTest, CurrentProfileThatDoesNotExistIsCreatedOnLoad)
{
    file::Profiles& profiles =
        LoadFrom("<Profiles currentProfile=\"Bob\"><Profile name=\"Ann\"><gems amount=\"3\"/></Profile></Profiles>");
    EXPECT_EQ(profiles.GetCurrentName(), u"Bob");
    EXPECT_EQ(profiles.GetProfileNames(), (Names{u"Ann", u"Bob"}));

    // Without the attribute the current profile is one with an empty name.
    file::Profiles& unnamed = LoadFrom("<Profiles><Profile name=\"Ann\"/></Profiles>");
    // `unnamed` is the same singleton as `profiles`, now reloaded from the second file.
    EXPECT_EQ(unnamed.GetCurrentName(), u"");
    EXPECT_EQ(unnamed.GetProfileNames(), (Names{u"Ann", u""}));
}

// Selecting an unknown name creates that profile at the end of the list. Here that gives the
// default first, then the two selected names in the order they were selected.
TEST_F(ProfilesTest, NamesRoundTripAsUtf8InDocumentOrder)
{
    file::Profiles& profiles = Load();
    profiles.SelectProfile(u"J\u00fcrgen");
    profiles.SelectProfile(u"\u0417\u043e\u044f");
    // Attributes set directly on the current element survive a Save followed by a Load.
    profiles.GetCurrentElement()->SetAttribute("lastEpisode", 2);
    ASSERT_EQ(profiles.Save(), QR_OK);
    profiles.Load();
    EXPECT_EQ(profiles.GetProfileNames(), (Names{kDefault, u"J\u00fcrgen", u"\u0417\u043e\u044f"}));
    EXPECT_EQ(profiles.GetCurrentName(), u"\u0417\u043e\u044f");
    EXPECT_EQ(profiles.GetCurrentElement()->IntAttribute("lastEpisode"), 2);
}

TEST_F(ProfilesTest, DeletionRules)
{
    file::Profiles& profiles =
        LoadFrom("<Profiles currentProfile=\"B\"><Profile name=\"A\"/><Profile name=\"B\"/><Profile name=\"C\"/></Profiles>");
    profiles.DeleteProfile(u"C"); // not current: the current one stays
    EXPECT_EQ(profiles.GetCurrentName(), u"B");
    profiles.DeleteProfile(u"B"); // current: the first remaining one takes over
    EXPECT_EQ(profiles.GetCurrentName(), u"A");
    // Deleting a name that does not exist changes nothing.
    profiles.DeleteProfile(u"nobody");
    EXPECT_EQ(profiles.GetProfileNames(), Names{u"A"});
    profiles.DeleteProfile(u"A"); // the last one: a new default profile
    EXPECT_EQ(profiles.GetProfileNames(), Names{kDefault});
    EXPECT_EQ(profiles.GetCurrentName(), kDefault);
    ASSERT_EQ(profiles.Save(), QR_OK);
    tinyxml2::XMLDocument saved;
    EXPECT_EQ(SavedRoot(saved), "Player01234567890123456789");
}

TEST_F(ProfilesTest, DuplicateNamesAlwaysMeanTheFirstInDocumentOrder)
{
    file::Profiles& profiles = LoadFrom("<Profiles currentProfile=\"X\">"
                                        "<Profile name=\"X\" tag=\"1\"/><Profile name=\"Y\"/><Profile name=\"X\" tag=\"2\"/>"
                                        "</Profiles>");
    EXPECT_EQ(profiles.GetCurrentElement()->IntAttribute("tag"), 1);
    profiles.SelectProfile(u"Y");
    profiles.SelectProfile(u"X");
    EXPECT_EQ(profiles.GetCurrentElement()->IntAttribute("tag"), 1);
    // Only the first "X" (tag 1) is removed, so the second "X" (tag 2) becomes the one that
    // lookups find.
    profiles.DeleteProfile(u"X");
    EXPECT_EQ(profiles.GetProfileNames(), (Names{u"Y", u"X"}));
    profiles.SelectProfile(u"X");
    EXPECT_EQ(profiles.GetCurrentElement()->IntAttribute("tag"), 2);

    // Renaming onto a taken name leaves two profiles with that name.
    profiles.SelectProfile(u"Y");
    profiles.RenameCurrent(u"X");
    EXPECT_EQ(profiles.GetProfileNames(), (Names{u"X", u"X"}));
    EXPECT_EQ(profiles.GetCurrentName(), u"X");
}

// A truncated document and well-formed XML with the wrong root are handled the same way. The file
// is renamed to profiles.xml.broken-… with its bytes unchanged, and the store falls back to the
// default profile.
TEST_F(ProfilesTest, ADamagedFileIsKeptAsideAndNotOverwritten)
{
    const std::string damaged = "<Profiles currentProfile=\"A\"><Profile name=\"A\"><lev";
    for (const std::string& bad : {damaged, std::string("<Settings/>")})
    {
        file::Profiles& profiles = LoadFrom(bad);
        EXPECT_EQ(profiles.GetProfileNames(), Names{kDefault}) << bad;
        EXPECT_FALSE(std::filesystem::exists("profiles.xml"));
        const auto aside = FilesStartingWith("profiles.xml.broken-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testutil::TempFolder::Read(aside[0]), bad);
        ASSERT_EQ(profiles.Save(), QR_OK);
        tinyxml2::XMLDocument saved;
        EXPECT_EQ(SavedRoot(saved), "Player01234567890123456789");
        // Removing the set-aside file lets the next pass expect exactly one.
        std::filesystem::remove(aside[0]);
    }
}

// The text after the closing root tag is ignored on load. The re-saved file then loads without
// being treated as damaged.
TEST_F(ProfilesTest, StrayTextOutsideTheRootDoesNotMakeTheSavedFileUnreadable)
{
    file::Profiles& profiles =
        LoadFrom("<Profiles currentProfile=\"A\"><Profile name=\"A\" tag=\"1\"/></Profiles>e=\"A\"/></Profiles>");
    EXPECT_EQ(profiles.GetCurrentElement()->IntAttribute("tag"), 1);
    ASSERT_EQ(profiles.Save(), QR_OK);
    profiles.Load();
    EXPECT_TRUE(FilesStartingWith("profiles.xml.broken-").empty());
    EXPECT_EQ(profiles.GetCurrentElement()->IntAttribute("tag"), 1);
}

TEST_F(ProfilesTest, AFailedSaveReportsAnErrorAndLeavesTheOldFile)
{
    file::Profiles& profiles = LoadFrom("<Profiles currentProfile=\"A\"><Profile name=\"A\"/></Profiles>");
    // A folder where the temporary file would go.
    std::filesystem::create_directory("profiles.xml.tmp");
    profiles.SelectProfile(u"B");
    // The directory blocks the temporary file, so Save reports QR_ERROR and profiles.xml still
    // names "A".
    EXPECT_EQ(profiles.Save(), QR_ERROR);
    tinyxml2::XMLDocument saved;
    EXPECT_EQ(SavedRoot(saved), "A");
    std::filesystem::remove("profiles.xml.tmp");
    // Once the blocking directory is gone, the same in-memory change saves normally.
    EXPECT_EQ(profiles.Save(), QR_OK);
    EXPECT_EQ(SavedRoot(saved), "B");
}

// A process killed at any moment of a save leaves a complete file behind: either the
// one before the save or the one after it.
TEST_F(ProfilesTest, KillingTheProcessDuringSavesNeverLeavesABrokenFile)
{
    file::Profiles& profiles = Load();
    // Ensures profiles.xml exists before the first kill, so every round has an earlier complete
    // file to fall back on.
    ASSERT_EQ(profiles.Save(), QR_OK);
    for (int round = 0; round < 12; ++round)
    {
        // The child gets its own copy of the loaded singleton and saves in an endless loop until
        // the parent kills it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // A file of a few hundred kilobytes makes each write take a while.
            file::Profiles& store = file::Profiles::Instance();
            for (int i = 0;; ++i)
            {
                // Cycles through seven names, P0 to P6, so profiles are both created and
                // reselected.
                store.SelectProfile(u"P" + base::ToWide(std::to_string(i % 7)));
                tinyxml2::XMLElement* profile = store.GetCurrentElement();
                profile->SetAttribute("counter", i);
                // Only the first 400 iterations add a level of 400 characters, so the file stops
                // growing while saves continue.
                if (i < 400)
                {
                    tinyxml2::XMLElement* level = profile->InsertNewChildElement("level");
                    level->SetAttribute("n", i);
                    level->SetText(std::string(400, 'x').c_str());
                }
                QRIgnore(store.Save());
            }
        }
        // The delay varies per round between 20000 and 79999 µs. For example, round 1 waits 20000
        // + 7919 = 27919 µs, and round 8 waits 20000 + 63352 % 60000 = 23352 µs.
        usleep(static_cast<useconds_t>(20000 + round * 7919 % 60000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms the child died from the signal rather than exiting on its own.
        ASSERT_TRUE(WIFSIGNALED(status));

        tinyxml2::XMLDocument saved;
        ASSERT_EQ(saved.LoadFile("profiles.xml"), tinyxml2::XML_SUCCESS) << "round " << round;
        EXPECT_NE(saved.FirstChildElement("Profiles"), nullptr);
        // The next start reads it as a profile list, not as a damaged file.
        profiles.Load();
        EXPECT_TRUE(FilesStartingWith("profiles.xml.broken-").empty());
    }
}
