// The shipped pictures with the shipped records: every unit and tower finds the
// frames the view draws, and a real level draws its background, spots, towers
// and units. Skipped while the data folder holds no cast (KV_VIEW_DATA may name
// another data folder).
#include "tests/Quorrel/Core/Render/RenderFixture.h"

#include "Quorrel/Core/File/FileManagerDisk.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"
#include "td/Sprites/TDResources.h"
#include "td/View/LevelView.h"
#include "td/View/ViewPictures.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>

namespace
{
// Fixture for the shipped data: it switches the working directory to the data folder, loads the
// unit, tower and UI sprite sets into the shared TDResources instance, and builds the records from
// the sheets. TearDown clears the resources, detaches files and renderer, and restores the
// directory, so later tests start from an empty store.
class ShippedViewTest : public render::test::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Saved before the data folder becomes the working directory, so TearDown can put the old
        // one back.
        mPrevious = std::filesystem::current_path();
        const char* env = std::getenv("KV_VIEW_DATA");
        // KV_VIEW_DATA, when set, wins over the data folder under the source tree.
        const std::filesystem::path data = env ? std::filesystem::path(env) : std::filesystem::path(KV_SOURCE_DIR) / "data";
        // Both a unit layer file and the first level must exist; lacking either, the test is
        // skipped rather than failed.
        if (!std::filesystem::exists(data / "td/units/t1units/layers.xml") ||
            !std::filesystem::exists(data / "td/levels_normal/level_01_01.xml"))
            GTEST_SKIP() << "no cast in " << data;
        // The relative folders and level paths below resolve against this directory.
        std::filesystem::current_path(data);
        TDResources& res = TDResources::Instance();
        // Cleared first so sets left by an earlier test cannot satisfy these checks.
        res.Clear();
        res.SetFiles(&files);
        res.SetRender(&render);
        for (const char16_t* folder : {u"td/units/t1units", u"td/units/t2units", u"td/units/t3units",
                                       u"td/towers/artillery", u"td/towers/dart", u"td/towers/cannon",
                                       u"td/towers/support", u"td/data/ui_parts"})
            res.LoadFolderSets(folder);
        // Built after the folders are loaded, since the test then reads each record's sprite
        // through these sets.
        records = std::make_unique<TDProtoList>(
            TDProtoList::BuildProtoList(*TDProtoList::LoadSheets(sheets), TDResources::Resolver()));
    }
    void TearDown() override
    {
        TDResources::Instance().Clear();
        TDResources::Instance().SetFiles(nullptr);
        TDResources::Instance().SetRender(nullptr);
        std::filesystem::current_path(mPrevious);
    }

    // True only when the record has a sprite, the named group holds at least one frame, and every
    // frame has an image; a single frame without one fails it.
    static bool HasPictures(const TDProto& record, const char* group)
    {
        if (!record.sprite)
            return false;
        const auto& frames = record.sprite->GetGroup(group);
        if (frames.empty())
            return false;
        for (const auto& f : frames)
            if (!f->mImage)
                return false;
        return true;
    }

    std::filesystem::path mPrevious;
    file::FileManagerDisk files;
    tinyxml2::XMLDocument sheets;
    std::unique_ptr<TDProtoList> records;
};

TEST_F(ShippedViewTest, EveryUnitAndTowerHasItsFrames)
{
    int units = 0, towers = 0;
    for (const auto& r : *records)
    {
        // Type 0 records are units and type 1 are towers; any other type is passed over.
        if (r->type == 0)
        {
            ++units;
            EXPECT_TRUE(HasPictures(*r, "walk")) << "unit " << r->id << " " << r->psd;
            EXPECT_TRUE(HasPictures(*r, "death")) << "unit " << r->id << " " << r->psd;
        }
        if (r->type != 1)
            continue;
        // A tower's children are checked and counted like the tower itself.
        std::vector<const TDProto*> levels{r.get()};
        for (const TDProto& child : r->children)
            levels.push_back(&child);
        for (const TDProto* t : levels)
        {
            ++towers;
            if (t->rotating)
            {
                EXPECT_TRUE(HasPictures(*t, "rotate")) << "tower " << t->id << " " << t->psd;
                // Rotating towers need exactly 32 direction frames; with no sprite the count reads
                // as 0 so the check fails.
                EXPECT_EQ(32, t->sprite ? static_cast<int>(t->sprite->GetGroup("rotate").size()) : 0) << t->id;
            }
            else
                EXPECT_TRUE(HasPictures(*t, "idle")) << "tower " << t->id << " " << t->psd;
            // Lobbed shells (ammunition 2003) are drawn from "td/tower3_1b", not from the tower's set.
            EXPECT_FALSE(t->sprite && t->sprite->GetGroup("shot").empty() && t->ammoid != 0 && t->ammoid != 2003 &&
                         t->speed > 0)
                << "tower " << t->id << " has no shot";
        }
    }
    // The lower bounds keep an empty or nearly empty record list from passing unchecked.
    EXPECT_GT(units, 10);
    EXPECT_GT(towers, 8);
    EXPECT_NE(nullptr, view::FindPicture("ui/wave_hint"));
    EXPECT_NE(nullptr, view::FindPicture("shadows/money_shadow"));
}

TEST_F(ShippedViewTest, ALevelDrawsItsMap)
{
    LevelView view;
    view.setRender(&render);
    view.setFiles(&files);
    TDLevel level(*records);
    level.levelPath = u"td/levels_normal/level_01_01.xml";
    level.loadLevel();
    ASSERT_TRUE(level.levelLoaded);
    view.load(level);
    ASSERT_FALSE(view.background().empty());
    EXPECT_NE(nullptr, view.background().front()->mImage);
    level.screenState = ScreenState::Playing;
    level.gameSpeed = 1.0f;
    // Gold is set high so cost never stops a build; each open spot takes the first buildable tower
    // with no requirement.
    level.stats.gold = 100000;
    for (const auto& spot : level.spots)
        if (spot->open)
            for (const auto& r : *records)
                if (r->type == 1 && r->require <= 0 && level.build(*r, *spot))
                    break;
    // Up to 1200 steps of 1/60 s, about 20 s of play, stopping once three units are on the field;
    // events go to the effects as the level controller hands them.
    for (int i = 0; i < 1200 && level.waveManager.units.size() < 3; ++i)
    {
        level.update(1.0f / 60.0f);
        level.events().drain([&](const LevelEvent& event) { view.effects().show(event, level); });
    }
    ASSERT_FALSE(level.towers.empty());
    size_t draws = 0;
    const auto played = Frame([&](render::Graphics& g) { view.draw(g, level); });
    for (const auto& c : played)
        draws += c.id == render::RenderCommand::DrawIndexed;
    // Background, towers and units at least.
    EXPECT_GT(draws, 1 + level.towers.size());
}
} // namespace
