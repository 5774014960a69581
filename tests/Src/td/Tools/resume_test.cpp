// A level saved in the middle goes on exactly: for every shipped level, the greedy
// bot's play saved at a quarter and at half of its length, written, read back and
// resumed with the same bot, ends with the world and the result line of the play
// that ran in one go. Skipped while the data folder holds no levels.
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/LevelSave.h"
#include "td/Tools/GameTools.h"
#include "td/Tools/SimulateLevel.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
class ShippedResume : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = fs::current_path();
        const fs::path data = fs::path(KV_SOURCE_DIR) / "data";
        if (!fs::exists(data / "td/levels_normal/level_01_01.xml"))
            GTEST_SKIP() << "no levels in " << data;
        ASSERT_TRUE(tdtools::EnterDataFolder(data.u16string()));
        records = std::make_unique<TDProtoList>(tdtools::LoadRecordsWithFrames(sheets));
        setup.spells = TDSpellEntry::LoadSpells();
    }
    void TearDown() override { fs::current_path(mPrevious); }

    fs::path mPrevious;
    tinyxml2::XMLDocument sheets;
    std::unique_ptr<TDProtoList> records;
    tdtools::SimSetup setup;
};
} // namespace

TEST_F(ShippedResume, EveryLevelGoesOnFromASaveAsInOneRun)
{
    int levels = 0;
    for (const auto& [folder, mode] : {std::pair{"td/levels_normal", 1}, std::pair{"td/levels_hardcore", 3}})
        for (const auto& entry : fs::directory_iterator(folder))
        {
            if (entry.path().extension() != ".xml")
                continue;
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            const std::string text = file::ReadTextFile(base::ToWide(name));
            levels += 1;
            tdtools::SimSetup play = setup;
            play.mode = mode;
            std::string error;
            const tdtools::SimResult whole = tdtools::SimulateLevelText(*records, text, name, play, error);
            ASSERT_TRUE(whole.loaded) << name << ": " << error;
            const std::string line = tdtools::FormatSimResult(whole);
            for (const int64_t at : {whole.endTick / 4, whole.endTick / 2})
            {
                play.saveTick = at;
                const tdtools::SimResult saved = tdtools::SimulateLevelText(*records, text, name, play, error);
                ASSERT_TRUE(saved.save) << name << " at " << at;
                // Saving takes nothing from the play.
                EXPECT_EQ(saved.worldHash, whole.worldHash) << name << " at " << at;

                LevelSave save = *saved.save;
                save.play.levelFile = name;
                save.play.mode = mode;
                save.play.seed = play.seed;
                LevelSave read;
                ASSERT_TRUE(ReadLevelSave(WriteLevelSave(save), read, error)) << name << ": " << error;
                const tdtools::SimResult resumed =
                    tdtools::ResumeLevelText(*records, text, read, nullptr, setup, error);
                ASSERT_TRUE(resumed.loaded) << name << " at " << at << ": " << error;
                EXPECT_EQ(tdtools::FormatSimResult(resumed), line) << name << " at " << at;
                EXPECT_EQ(resumed.endTick, whole.endTick) << name << " at " << at;
                EXPECT_EQ(resumed.worldHash, whole.worldHash) << name << " at " << at;
            }
        }
    EXPECT_EQ(levels, 27);
}
