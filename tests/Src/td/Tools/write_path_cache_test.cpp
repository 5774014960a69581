/*
 * Checks the tool's path cache writer in a temporary data folder holding one level and a bare
 * units sheet. The first test runs the tool with --write-path-cache, reads the .cache file written
 * beside the level, and compares it byte for byte with the samples a level makes at run time and
 * with those a level loads from that file. The second test passes requests that name no usable
 * level and expects an exit code and no cache file. SetUp saves the working directory and TearDown
 * returns to it before deleting the folder.
 */
#include "td/Tools/GameTools.h"

#include "td/Data/TDProtoList.h"
#include "td/Sim/PathCache.h"
#include "td/Sim/TDLevel.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The wave lists unit 99, which the fixture's units sheet never defines, so only the two entries
// of unit 1 can give lanes.
const char* kLevel = "<map><points>"
                     "<p id='0' x='0' y='100'><p name='spawn' value='1'/></p>"
                     "<p id='1' x='400' y='300'/>"
                     "<p id='2' x='900' y='100'><p name='goal' value='1'/></p>"
                     "</points><links><l sid='0' eid='1' anchor_x='200' anchor_y='0'/>"
                     "<l sid='1' eid='2' anchor_x='700' anchor_y='500'/></links>"
                     "<waves><wave spawn='-1'><e id='1' y='0'/><e id='1' y='-130'/><e id='99' y='-65'/></wave></waves></map>";

class ToolFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = fs::current_path();
        // The process id in the folder name keeps test processes running at the same time from
        // sharing one folder.
        mFolder = fs::temp_directory_path() / ("kv_tools_" + std::to_string(::getpid()));
        fs::create_directories(mFolder / "td/levels_normal");
        std::ofstream(mFolder / "td/units_sheet.csv") << "id;health;speed\n1;100;20\n";
        std::ofstream(mFolder / "td/levels_normal/level_01_01.xml") << kLevel;
    }
    void TearDown() override
    {
        fs::current_path(mPrevious);
        fs::remove_all(mFolder);
    }
    int Run(std::vector<std::u16string> arguments)
    {
        // The tool gets mFolder as its data folder, so the level paths in the tests are relative
        // to it.
        return *tdtools::RunGameTool(arguments, mFolder.u16string());
    }
    std::string Read(const fs::path& path)
    {
        // Binary mode keeps the bytes unchanged for the byte-level read below.
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path mFolder, mPrevious;
};
} // namespace

TEST_F(ToolFolder, WritesTheRunTimeSamplingBesideTheLevel)
{
    ASSERT_EQ(Run({u"--write-path-cache", u"td/levels_normal/level_01_01.xml"}), 0);
    const std::string bytes = Read(mFolder / "td/levels_normal/level_01_01.cache");
    // A return of 0 must leave no .part file at that name.
    EXPECT_FALSE(fs::exists(mFolder / "td/levels_normal/level_01_01.cache.part"));
    PathCache written;
    std::string reason;
    // reason holds why a read fails and is printed with the assertion.
    ASSERT_TRUE(written.read(bytes, 2, reason)) << reason;
    // Two links, the two lanes of the known unit (the unknown one is dropped).
    EXPECT_EQ(written.laneCount(), 4u);

    // The level sampled at run time (its cache file ignored) has the same samples,
    // and a level that reads the file gets them too.
    tinyxml2::XMLDocument sheets;
    const TDProtoList records = TDProtoList::BuildProtoList(*TDProtoList::LoadSheets(sheets));
    // With false the lanes are sampled in memory; with true the level reads the file written
    // above, and both must equal that file.
    for (bool useFile : {false, true})
    {
        TDLevel level(records);
        level.usePathCacheFile = useFile;
        level.startLevel();
        ASSERT_EQ(level.pathCache.laneCount(), 4u);
        for (const auto& [key, samples] : level.pathCache.lanes())
        {
            const auto* read = written.lookup(key.first, key.second);
            ASSERT_NE(read, nullptr);
            ASSERT_EQ(read->size(), samples.size());
            // memcmp compares the raw LinkSample bytes, so any difference in any field fails, with
            // no tolerance.
            EXPECT_EQ(std::memcmp(read->data(), samples.data(), samples.size() * sizeof(LinkSample)), 0);
        }
    }
}

TEST_F(ToolFolder, RefusesWhatIsNoLevel)
{
    // A missing path argument gives 2; a missing file, a sheet that is not a level, or broken XML
    // gives 1.
    EXPECT_EQ(Run({u"--write-path-cache"}), 2);
    EXPECT_EQ(Run({u"--write-path-cache", u"td/levels_normal/level_09_09.xml"}), 1);
    EXPECT_EQ(Run({u"--write-path-cache", u"td/units_sheet.csv"}), 1);
    std::ofstream(mFolder / "td/levels_normal/broken.xml") << "<map><points>";
    EXPECT_EQ(Run({u"--write-path-cache", u"td/levels_normal/broken.xml"}), 1);
    // A failed write leaves no cache file behind.
    EXPECT_FALSE(fs::exists(mFolder / "td/levels_normal/broken.cache"));
}
