/*
 * Tests the shared user data container: SetFolder creates every missing folder on the way and
 * GetPath returns that folder with a trailing slash. The names given to Exists, OpenStream and
 * ListFiles are relative to it. A folder that cannot be made yields QR_ERROR. DefaultFolder builds
 * a path from XDG_DATA_HOME when it is absolute, else from HOME, else returns an empty string.
 */
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(UserDataFileContainer, SetFolderCreatesTheChainAndNamesAreRelativeToIt)
{
    testutil::TempFolder temp;
    file::UserDataFileContainer& container = file::UserDataFileContainer::Instance();
    // The path mixes a backslash with slashes, and the check below expects app/Brookmoor/KV, so
    // SetFolder must split on both.
    const std::u16string folder = base::ToWide((temp.Path() / "app\\Brookmoor/KV").string());
    ASSERT_EQ(container.SetFolder(folder), QR_OK);
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "app/Brookmoor/KV"));
    EXPECT_EQ(container.GetPath(), base::ToWide((temp.Path() / "app/Brookmoor/KV/").string()));
    // Setting it again over existing folders is fine.
    EXPECT_EQ(container.SetFolder(folder), QR_OK);

    testutil::TempFolder::Write((temp.Path() / "app/Brookmoor/KV/log.html").string(), "<html>");
    EXPECT_TRUE(container.Exists(u"log.html"));
    EXPECT_FALSE(container.Exists(u"profiles.xml"));
    EXPECT_EQ(container.OpenStream(u"profiles.xml"), nullptr);
    auto stream = container.OpenStream(u"log.html");
    ASSERT_NE(stream, nullptr);
    // Six bytes is the length of "<html>".
    EXPECT_EQ(stream->GetSize(), 6u);
    std::vector<std::u16string> files;
    // Listing from the empty name covers the folder itself, and log.html is the only file written
    // there.
    EXPECT_EQ(container.ListFiles(u"", files, false, true), QR_OK);
    EXPECT_EQ(files, std::vector<std::u16string>{u"log.html"});
}

TEST(UserDataFileContainer, AFolderThatCannotBeCreatedIsReported)
{
    testutil::TempFolder temp;
    // A file named blocker sits where a directory would be needed, so blocker/KV cannot be
    // created.
    testutil::TempFolder::Write("blocker", "a file where a folder should be");
    file::UserDataFileContainer& container = file::UserDataFileContainer::Instance();
    EXPECT_EQ(container.SetFolder(base::ToWide((temp.Path() / "blocker/KV").string())), QR_ERROR);
}

TEST(UserDataFileContainer, DefaultFolderFollowsXdgDataHome)
{
    // setenv may overwrite the strings getenv returned, so they are copied at once. The pointers
    // are used afterwards only to test whether the variable was set.
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string oldData = savedData ? savedData : "";
    const std::string oldHome = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/home/", 1);
    setenv("HOME", "/home/u", 1);
    // The trailing slash in XDG_DATA_HOME is not doubled: "/data/home/" plus "Brookmoor/KV/".
    EXPECT_EQ(file::UserDataFileContainer::DefaultFolder(u"Brookmoor", u"KV"), u"/data/home/Brookmoor/KV/");
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    EXPECT_EQ(file::UserDataFileContainer::DefaultFolder(u"Brookmoor", u"KV"), u"/home/u/.local/share/Brookmoor/KV/");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(file::UserDataFileContainer::DefaultFolder(u"Brookmoor", u"KV"), u"");

    // Restores the environment, leaving unset any variable that was unset before.
    savedData ? setenv("XDG_DATA_HOME", oldData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
}
