// The shipped data folder: every tag the game plays resolves to an effect that
// decodes, for every id the shipped balance sheets use, and the music is there.
#include "SoundFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/SheetReader.h"
#include "td/Data/TDProtoList.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Sound/Sound.h"
#include "td/Sound/StreamRWops.h"
#include "Quorrel/Core/Base/TextFormat.h"

#include <SDL_mixer.h>
#include <tinyxml2.h>

#include <filesystem>
#include <set>
#include <string>

namespace
{
class ShippedSounds : public ::testing::Test
{
protected:
    // Opens the audio device, then makes the source tree's data folder the working directory so
    // the relative sheet and music paths below resolve there; TearDown changes back to the saved
    // folder.
    void SetUp() override
    {
        // The 0 keeps a driver the environment already names; only an unset SDL_AUDIODRIVER
        // becomes the dummy driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(SoundSystem::Instance().OpenDevice());
        // Saved so TearDown can restore it, since the working directory is shared by every later
        // test in the process.
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(KV_SOURCE_DIR) / "data");
    }
    void TearDown() override
    {
        aux::SoundTags::Instance().LoadText("");
        std::filesystem::current_path(mPrevious);
    }

    // Ids of the records (and their level records) of one balance sheet; empty
    // when the data folder does not ship that sheet.
    static std::vector<const TDProto*> Records(const char* root, const char16_t* path, TDProtoList& keep)
    {
        std::vector<const TDProto*> out;
        if (!std::filesystem::exists(base::ToUtf8(path)))
            return out;
        tinyxml2::XMLDocument document;
        tinyxml2::XMLElement* data = document.NewElement("data");
        document.InsertEndChild(data);
        // All three sheet elements are created whatever root is; only the one whose name equals
        // root is filled from the CSV, the other two stay empty.
        for (const char* name : {"units", "towers", "ammo"})
        {
            tinyxml2::XMLElement* element = document.NewElement(name);
            data->InsertEndChild(element);
            if (std::string_view(name) == root)
                SheetReader::LoadSheet(path, element);
        }
        // The records live in the caller's keep list, so the returned pointers, including those to
        // children, are usable only while that list lives unchanged.
        keep = TDProtoList::BuildProtoList(*data);
        for (const auto& record : keep)
        {
            out.push_back(record.get());
            for (const TDProto& child : record->children)
                out.push_back(&child);
        }
        EXPECT_FALSE(out.empty()) << base::ToUtf8(path) << " holds no records";
        return out;
    }

    std::filesystem::path mPrevious;
};
} // namespace

TEST_F(ShippedSounds, EveryTagTheGamePlaysResolvesToAnEffectThatDecodes)
{
    aux::SoundTags& tags = aux::SoundTags::Instance();
    // Loads the shipped tag sheet; each row must carry a Sound whose resource decoded to a sample.
    ASSERT_TRUE(tags.Load(std::u16string(aux::SoundTags::kSheet)));
    ASSERT_FALSE(tags.GetRecords().empty());
    for (const auto& record : tags.GetRecords())
    {
        SCOPED_TRACE(base::ToUtf8(record->mTag));
        ASSERT_TRUE(record->mSound);
        EXPECT_NE(record->mSound->GetResource()->GetSample(), nullptr) << base::ToUtf8(record->mFile);
    }

    // Tags played regardless of the data, extended below with one formatted tag per id, e.g. a
    // tower with id 1001 adds "tower1001shot".
    std::set<std::u16string> wanted = {u"simple", u"context_in", u"context_out", u"buildTower", u"upgradeTower",
                                       u"sellTower", u"buySpot", u"teleportEnemy", u"winSound", u"loseSound"};
    auto format = [](const char16_t* f, int id) { return (TextFormat(f) % id).Result(); };
    TDProtoList towers, units, ammo;
    for (const TDProto* tower : Records("towers", u"td/towers_sheet.csv", towers))
    {
        wanted.insert(format(u"tower%dshot", tower->id));
        // Towers whose ammoid is 0 or less add no ammunition tag.
        if (tower->ammoid > 0)
            wanted.insert(format(u"ammo%dhit", tower->ammoid));
    }
    for (const TDProto* unit : Records("units", u"td/units_sheet.csv", units))
    {
        wanted.insert(format(u"enemy%dhit", unit->id));
        wanted.insert(format(u"enemy%ddie", unit->id));
    }
    if (std::filesystem::exists("td/spells_sheet.csv"))
        for (const TDSpellEntry& spell : TDSpellEntry::LoadSpells())
            wanted.insert(format(u"spell%d", spell.buttonId));
    // A std::set, so a tag asked for by several records is checked once.
    for (const std::u16string& tag : wanted)
        EXPECT_TRUE(tags.Find(tag)) << "no effect for the tag " << base::ToUtf8(tag);
}

TEST_F(ShippedSounds, TheFourPiecesOfMusicDecodeAndLastAtLeast90Seconds)
{
    for (const char* name : {"main_menu", "ingame", "ingame2", "ingame3"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<file::FileInfo> found =
            file::FileManager::Instance().FindFile(base::ToWide(std::string("td/data/music/") + name + ".ogg"));
        ASSERT_TRUE(found);
        std::unique_ptr<base::Stream> stream = found->Open();
        ASSERT_TRUE(stream);
        // The 1 hands the RWops to SDL_mixer, which closes it with the music; the stream it reads
        // is still owned here and outlives the music, because Mix_FreeMusic runs before the loop
        // iteration ends.
        Mix_Music* music = Mix_LoadMUS_RW(sound::CreateStreamRWops(stream.get()), 1);
        ASSERT_NE(music, nullptr) << Mix_GetError();
        // Mix_MusicDuration gives seconds, or a negative value when it cannot tell, which fails
        // this check as well.
        EXPECT_GE(Mix_MusicDuration(music), 90.0);
        Mix_FreeMusic(music);
    }
}
