// The shipped data folder read through the game's own readers: every sheet record resolves to a
// sprite set with the animations its kind draws, the spell list, unlocks and episodes point at
// records that exist. The content build checks the same in Python; this catches a difference
// between that check and the readers the game really uses.
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManagerDisk.h"
#include "td/Data/SheetReader.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDProtoList.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Data/TDUnlocks.h"
#include "td/Sprites/TDResources.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <set>
#include <sstream>

namespace
{
// KV_SOURCE_DIR comes from the build and points at the source tree holding the shipped data
// folder.
const std::string kData = std::string(KV_SOURCE_DIR) + "/data/";

std::string ReadData(const std::string& name)
{
    // A missing file gives an empty string, which the parsers then see as an empty sheet.
    std::ifstream in(kData + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedCast : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TDResources is a shared singleton: it is cleared and pointed at the on-disk data here,
        // and TearDown clears it and drops the file manager, which dies with the fixture.
        TDResources::Instance().Clear();
        TDResources::Instance().SetFiles(&mFiles);
        TDResources::Instance().SetRender(nullptr);
        // Sprite sets are loaded before the proto list is built with TDResources::Resolver(), and
        // the sprite checks below read r->sprite from those records.
        for (const char16_t* folder : {u"td/units/t1units", u"td/units/t2units", u"td/units/t3units", u"td/towers/artillery",
                                       u"td/towers/dart", u"td/towers/cannon", u"td/towers/support", u"td/data/ui_parts"})
            TDResources::Instance().LoadFolderSets(folder);
        tinyxml2::XMLElement* data = mDocument.NewElement("data");
        mDocument.InsertEndChild(data);
        // The same three sheets the game reads, each parsed from its CSV text into its own element
        // under data.
        for (const char* sheet : {"units", "towers", "ammo"})
        {
            tinyxml2::XMLElement* root = mDocument.NewElement(sheet);
            data->InsertEndChild(root);
            SheetReader::LoadSheetText(ReadData(std::string("td/") + sheet + "_sheet.csv"), root);
        }
        mProtos = TDProtoList::BuildProtoList(*data, TDResources::Resolver());
    }
    void TearDown() override
    {
        TDResources::Instance().Clear();
        TDResources::Instance().SetFiles(nullptr);
    }

    // Linear search over the top-level records and one level of their children; null when no
    // record has the id.
    const TDProto* Find(int id) const
    {
        for (const auto& p : mProtos)
        {
            if (p->id == id)
                return p.get();
            for (const TDProto& c : p->children)
                if (c.id == id)
                    return &c;
        }
        return nullptr;
    }

    file::FileManagerDisk mFiles{base::ToWide(kData)};
    tinyxml2::XMLDocument mDocument;
    TDProtoList mProtos;
};

TEST_F(ShippedCast, EveryRecordDrawsWhatItsKindNeeds)
{
    int units = 0, towers = 0;
    std::set<int> ids;
    for (const auto& proto : mProtos)
    {
        std::vector<const TDProto*> records{proto.get()};
        for (const TDProto& c : proto->children)
            records.push_back(&c);
        for (const TDProto* r : records)
        {
            SCOPED_TRACE("record " + std::to_string(r->id) + " psd " + r->psd);
            // Ids must be unique across top-level records and children alike.
            EXPECT_TRUE(ids.insert(r->id).second) << "id used twice";
            // Type 1 is counted as a tower, type 0 as a unit; other types are not checked.
            if (r->type == 1)
            {
                ++towers;
                ASSERT_NE(nullptr, r->sprite);
                if (r->rotating)
                {
                    // A rotating tower needs exactly 32 frames in its "rotate" group.
                    EXPECT_EQ(32u, r->sprite->GetGroup("rotate").size());
                }
                else
                {
                    EXPECT_FALSE(r->sprite->GetGroup("idle").empty());
                }
                // The mortar's lobbed shell (2003) flies with its own sprite "td/tower3_1b".
                if (r->strength != -1.0f && r->speed != -1.0f && r->ammoid != 2003)
                {
                    EXPECT_FALSE(r->sprite->GetGroup("shot").empty());
                    EXPECT_NE(nullptr, Find(r->ammoid)) << "ammunition " << r->ammoid;
                }
                // Exactly one "s_point" frame per tower.
                EXPECT_EQ(1u, r->sprite->GetGroup("s_point").size());
            }
            else if (r->type == 0)
            {
                ++units;
                ASSERT_NE(nullptr, r->sprite);
                EXPECT_FALSE(r->sprite->GetGroup("walk").empty());
                EXPECT_FALSE(r->sprite->GetGroup("death").empty());
                // Healers, summoners, raisers of the dead and unit 39 need a "special" animation.
                if (r->healer || r->summon || r->raiseDead || r->id == 39)
                {
                    EXPECT_FALSE(r->sprite->GetGroup("special").empty());
                }
                // The anchor sits on the unit's feet, inside the frames' width.
                float ax = 0, ay = 0;
                r->sprite->GetAnchor(ax, ay);
                const TDFrameEntry& first = *r->sprite->GetGroup("walk").front();
                // The anchor's x must lie strictly between the left and right edges of the first
                // walk frame.
                EXPECT_GT(ax, first.mRect.x);
                EXPECT_LT(ax, first.mRect.x + first.mRect.width);
            }
        }
    }
    // Lower bounds only, so adding records never breaks these counts.
    EXPECT_GE(units, 12);
    EXPECT_GE(towers, 12);
    // These unit ids must exist among the records or their children.
    for (int special : {0, 11, 39})
        EXPECT_NE(nullptr, Find(special)) << "unit " << special;
    for (int flyer : {3, 10})
    {
        const TDProto* p = Find(flyer);
        ASSERT_NE(nullptr, p);
        EXPECT_TRUE(p->air);
    }
    EXPECT_NE(nullptr, TDResources::Instance().FindFrame(u"td/shadows", u"", u"shadows/money_shadow"));
    EXPECT_NE(nullptr, TDResources::Instance().FindFrame(u"td/ui", u"", u"ui/wave_hint"));
    // Each of these sets must hold frames in its unnamed group.
    for (const char16_t* set : {u"td/crystall", u"td/enemy_spot", u"td/mob_dot", u"td/mob_heal", u"td/disabletower",
                                u"td/tower_debuff", u"td/tower3_1b"})
        EXPECT_FALSE(TDResources::Instance().GetSet(set)->GetGroup("").empty()) << base::ToUtf8(set);
}

TEST_F(ShippedCast, SpellsUnlocksAndEpisodesPointAtRecords)
{
    // Every spell must point at an existing record with a sprite.
    const auto spells = TDSpellEntry::ParseSpells(ReadData("td/spells_sheet.csv"));
    ASSERT_FALSE(spells.empty());
    std::set<int> buttons;
    for (const auto& s : spells)
    {
        const TDProto* record = Find(s.protoId);
        ASSERT_NE(nullptr, record) << "spell " << s.protoId;
        EXPECT_NE(nullptr, record->sprite) << "spell " << s.protoId;
        // No two spells may share a button id.
        EXPECT_TRUE(buttons.insert(s.buttonId).second);
    }
    // The tower boost takes its length from record 3004.
    EXPECT_NE(nullptr, Find(3004));

    const TDEpisodeSetup setup = TDEpisodeSetup::ParseEpisodeSetup(ReadData("td/setup_sheet.csv"));
    // Exactly three episodes in the setup sheet.
    ASSERT_EQ(3u, setup.episodes.size());
    const TDUnlocks unlocks = TDUnlocks::ParseUnlocks(ReadData("td/unlocks.csv"));
    for (const auto& [episode, values] : setup.episodes)
        for (int level = 0; level < values.levels; ++level)
        {
            // Every level of every episode needs an entry in the unlock table, and each id it
            // unlocks must name an existing record.
            const std::vector<int>* ids = TDUnlocks::Find(unlocks.unlockedBy, episode, level);
            ASSERT_NE(nullptr, ids) << episode << "/" << level;
            for (int id : *ids)
                EXPECT_NE(nullptr, Find(id)) << "unlock " << id;
        }
}
} // namespace
