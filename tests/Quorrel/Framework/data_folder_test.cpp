/*
 * Tests how the data folder is chosen. DataFolderCandidates lists the program folder and then
 * share/<name>/ under the same prefix. FindDataFolder returns the first candidate whose
 * data/game.xml is a file, and falls back to the program folder. The second test builds a
 * temporary prefix and rebuilds both trees for each case.
 */
#include "Quorrel/Framework/DataFolder.h"

#include "Quorrel/Core/Base/Utf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using framework::DataFolderCandidates;
using framework::FindDataFolder;

TEST(DataFolder, ProgramFolderFirstThenShareBesideIt)
{
    // The share folder is found by going up from bin/: "/opt/kv/bin/" with name "kv" gives
    // "/opt/kv/share/kv/".
    EXPECT_EQ(DataFolderCandidates(u"/opt/kv/bin/", u"kv"),
              (std::vector<std::u16string>{u"/opt/kv/bin/", u"/opt/kv/share/kv/"}));
    // Without a program name there is nothing to look for under share/.
    EXPECT_EQ(DataFolderCandidates(u"/opt/kv/bin/", u""), (std::vector<std::u16string>{u"/opt/kv/bin/"}));
}

// A prefix with bin/ and share/kv/, the marker placed as each case says.
TEST(DataFolder, FirstFolderWithTheMarkerWins)
{
    std::string pattern = (fs::temp_directory_path() / "kv_data_folder_XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the buffer itself, so pattern then holds the created folder's
    // path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path prefix = pattern;
    // Forward slashes and a trailing slash make the paths compare equal to what FindDataFolder
    // returns.
    const std::u16string bin = base::ToWide((prefix / "bin").generic_string() + "/");
    const std::u16string share = base::ToWide((prefix / "share" / "kv").generic_string() + "/");

    struct Case
    {
        const char* name;
        bool inBin;
        bool inShare;
        std::u16string expected;
    };
    const Case cases[] = {
        {"build tree: data next to the program", true, false, bin},
        {"installed: data in ../share/kv", false, true, share},
        {"both: the program's folder wins", true, true, bin},
        {"neither: the program's folder, as before", false, false, bin},
    };
    for (const Case& c : cases)
    {
        // Both trees are rebuilt empty for each case so a marker written by an earlier case cannot
        // decide a later one.
        fs::remove_all(prefix / "bin");
        fs::remove_all(prefix / "share");
        fs::create_directories(prefix / "bin" / "data");
        fs::create_directories(prefix / "share" / "kv" / "data");
        if (c.inBin)
            std::ofstream(prefix / "bin" / "data" / "game.xml") << "<Game/>";
        if (c.inShare)
            std::ofstream(prefix / "share" / "kv" / "data" / "game.xml") << "<Game/>";
        EXPECT_EQ(FindDataFolder(bin, u"kv"), c.expected) << c.name;
    }
    // A folder named like the marker is no data folder.
    fs::remove_all(prefix / "share");
    fs::remove(prefix / "bin" / "data" / "game.xml");
    // The marker here is a directory, so neither candidate qualifies and the program folder is
    // returned.
    fs::create_directories(prefix / "share" / "kv" / "data" / "game.xml");
    EXPECT_EQ(FindDataFolder(bin, u"kv"), bin);
    fs::remove_all(prefix);
}
