#include "SoundFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "td/Data/ProfileData.h"
#include "td/Sound/Sound.h"

#include <SDL_mixer.h>

#include <string>
#include <vector>

using soundtest::SoundTest;
using soundtest::Wav;
using testutil::TempFolder;

namespace
{
class SoundTagsTest : public SoundTest
{
protected:
    aux::SoundTags& Tags() { return aux::SoundTags::Instance(); }
    int Playing() { return Mix_Playing(-1); }
};
} // namespace

TEST_F(SoundTagsTest, SheetGrammar)
{
    TempFolder::Write("td/data/sound/ui/click.ogg", Wav(0.1));
    TempFolder::Write("td/data/sound/boom.wav", Wav(0.1, 200));
    Tags().LoadText("# tag; file; volume; id; unused\n"
                    "  click ; ui / click.ogg ;1;3;0\r\n"
                    "#commented;boom;1;1;0\n"
                    "\n"
                    "  # spaced comment ; boom ; 1 ; 1 ; 0\n"
                    "twice;;1;1;0\n"
                    "twice;boom;0.5;7;0\n"
                    "twice;ui/click;1;8;0\n"
                    "short;boom\n"
                    "enemy 12 hit;boom;1;12;0\n"
                    "nofile\n");

    struct Case
    {
        std::u16string tag;
        const char16_t* file; // null: the tag is not playable
        int id;
    };
    const std::vector<Case> cases = {
        {u"click", u"ui/click.ogg", 3},
        {u"twice", u"boom", 7},        // the first row names no file
        {u"short", u"boom", 0},        // missing columns read as 0
        {u"enemy12hit", u"boom", 12},  // spaces vanish inside a tag as well
        {u"#commented", nullptr, 0},
        {u"#spacedcomment", nullptr, 0},
        {u"nofile", nullptr, 0},
        {u"Click", nullptr, 0},        // tags are case-sensitive
        {u"unknown", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(base::ToUtf8(c.tag));
        const aux::SoundTags::Record* record = Tags().Find(c.tag);
        ASSERT_EQ(record != nullptr, c.file != nullptr);
        EXPECT_EQ(Tags().Play(c.tag), c.file != nullptr);
        if (!record)
            continue;
        EXPECT_EQ(record->mFile, c.file);
        EXPECT_EQ(record->mId, c.id);
        ASSERT_TRUE(record->mSound);
        EXPECT_NE(record->mSound->GetResource()->GetSample(), nullptr);
    }
    // Comments make no record; every other row does, in file order.
    std::vector<std::u16string> tags;
    for (const auto& record : Tags().GetRecords())
        tags.push_back(record->mTag);
    EXPECT_EQ(tags, (std::vector<std::u16string>{u"click", u"twice", u"twice", u"twice", u"short", u"enemy12hit",
                                                 u"nofile"}));
    EXPECT_FLOAT_EQ(Tags().GetRecords()[2]->mVolume, 0.5f);
    // One file named by several rows is decoded once and shared.
    EXPECT_EQ(Tags().GetRecords()[2]->mSound->GetResource().Get(), Tags().GetRecords()[4]->mSound->GetResource().Get());
}

TEST_F(SoundTagsTest, FormattedTagsPlayByRecordId)
{
    TempFolder::Write("td/data/sound/hit.wav", Wav(0.2));
    Tags().LoadText("enemy3hit;hit;1;3;0\ntower1001shot;hit;1;1001;0\n");
    EXPECT_TRUE(Tags().Play(u"enemy%dhit", 3));
    EXPECT_TRUE(Tags().Play(u"tower%dshot", 1001));
    EXPECT_FALSE(Tags().Play(u"enemy%dhit", 4));
    EXPECT_EQ(Playing(), 2);
    // The session summary counts the plays per tag in sheet order; a tag without
    // an effect is not in it, and reading the sheet again starts afresh.
    EXPECT_TRUE(Tags().Play(u"enemy3hit"));
    EXPECT_EQ(Tags().PlayedSummary(), "enemy3hit 2, tower1001shot 1");
    Tags().LoadText("enemy3hit;hit;1;3;0\n");
    EXPECT_EQ(Tags().PlayedSummary(), "");
}

TEST_F(SoundTagsTest, OneChannelPerSoundRestartsInsteadOfOverlapping)
{
    TempFolder::Write("td/data/sound/a.wav", Wav(0.6));
    TempFolder::Write("td/data/sound/b.wav", Wav(0.6, 660));
    Tags().LoadText("a;a;1;0;0\nb;b;1;0;0\n");
    const int channelA = Tags().Find(u"a")->mSound->GetChannel();
    ASSERT_GE(channelA, 0);
    EXPECT_NE(channelA, Tags().Find(u"b")->mSound->GetChannel());

    ASSERT_TRUE(Tags().Play(u"a"));
    ASSERT_TRUE(Tags().Play(u"a"));
    EXPECT_EQ(Playing(), 1) << "the second play restarts the one channel";
    ASSERT_TRUE(Tags().Play(u"b"));
    EXPECT_EQ(Playing(), 2) << "two tags sound together";

    // Timed by the mixer's own clock (a silent piece of music), which a busy
    // machine slows down together with the effects: restarted 0.3 s in, the
    // 0.6 s effect still sounds when its partner has ended, and then ends too.
    TempFolder::Write("td/data/music/clock.wav", Wav(30.0, 0));
    SoundSystem::Instance().PlayMusic("td/data/music/clock.wav");
    const double start = SoundSystem::Instance().GetMusicPosition();
    ASSERT_GE(start, 0.0);
    soundtest::PumpUntil([&] { return SoundSystem::Instance().GetMusicPosition() >= start + 0.3; }, 10.0);
    Tags().Play(u"a");
    const int channelB = Tags().Find(u"b")->mSound->GetChannel();
    soundtest::PumpUntil([&] { return Mix_Playing(channelB) == 0; }, 10.0);
    ASSERT_EQ(Mix_Playing(channelB), 0);
    EXPECT_EQ(Mix_Playing(channelA), 1);
    soundtest::PumpUntil([&] { return Mix_Playing(channelA) == 0; }, 10.0);
    EXPECT_EQ(Mix_Playing(channelA), 0);
}

TEST_F(SoundTagsTest, BadEffectFilesStaySilentAndTheGameGoesOn)
{
    const std::string wav = Wav(0.3);
    TempFolder::Write("td/data/sound/ok.wav", wav);
    TempFolder::Write("td/data/sound/text.wav", "this is not audio at all");
    TempFolder::Write("td/data/sound/empty.ogg", "");
    TempFolder::Write("td/data/sound/cut.wav", wav.substr(0, 30));
    TempFolder::Write("td/data/sound/huge.wav", std::string(resource::ResourceSound::kMaxFileSize + 1, '\0'));
    Tags().LoadText("missing;nowhere;1;0;0\ntext;text;1;0;0\nempty;empty;1;0;0\ncut;cut;1;0;0\n"
                    "huge;huge;1;0;0\nok;ok;1;0;0\n");
    for (const char16_t* tag : {u"missing", u"text", u"empty", u"cut", u"huge"})
    {
        SCOPED_TRACE(base::ToUtf8(tag));
        const aux::SoundTags::Record* record = Tags().Find(tag);
        ASSERT_TRUE(record && record->mSound);
        EXPECT_EQ(record->mSound->GetResource()->GetSample(), nullptr);
        EXPECT_TRUE(Tags().Play(tag)) << "the tag is known, its effect is silent";
        EXPECT_FALSE(record->mSound->IsPlaying());
    }
    // A missing file is tried again by the next request; a broken one is not.
    EXPECT_FALSE(Tags().Find(u"missing")->mSound->GetResource()->IsLoaded());
    EXPECT_TRUE(Tags().Find(u"text")->mSound->GetResource()->IsLoaded());
    EXPECT_TRUE(Tags().Play(u"ok"));
    EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundTagsTest, MissingSheetGivesAnEmptyTable)
{
    EXPECT_TRUE(Tags().Load(u"td/sounds_sheet.csv"));
    EXPECT_TRUE(Tags().GetRecords().empty());
    EXPECT_FALSE(Tags().Play(u"simple"));
}

TEST_F(SoundTagsTest, VolumesComeFromTheCurrentProfile)
{
    ASSERT_EQ(file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mTemp.Path().string())), QR_OK);
    TempFolder::Write("profiles.xml", "<Profiles currentProfile=\"A\"><Profile name=\"A\"><sound v=\"0.25\"/>"
                                      "<music v=\"0.5\"/></Profile></Profiles>");
    file::Profiles::Instance().Load();
    TempFolder::Write("td/data/sound/a.wav", Wav(0.5));
    TempFolder::Write("td/data/music/m.wav", Wav(2.0));
    Tags().LoadText("a;a;1;0;0\n");

    // Read from the stored profile before the level controller hands one over.
    ASSERT_TRUE(Tags().Play(u"a"));
    EXPECT_EQ(Mix_Volume(Tags().Find(u"a")->mSound->GetChannel(), -1), 32);
    aux::SoundTags::PlayMusicLoop(u"td/data/music/m.wav");
    EXPECT_FLOAT_EQ(SoundSystem::Instance().GetMusicVolume(), 0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);

    // Through the profile data: a change is heard from the next play on.
    ProfileData profile(file::Profiles::Instance());
    Tags().SetProfile(&profile);
    profile.setSoundVolume(1.0f);
    profile.setMusicVolume(0.75f);
    ASSERT_TRUE(Tags().Play(u"a"));
    EXPECT_EQ(Mix_Volume(Tags().Find(u"a")->mSound->GetChannel(), -1), 128);
    aux::SoundTags::PlayMusicLoop(u"td/data/music/m.wav");
    EXPECT_EQ(Mix_VolumeMusic(-1), 96);
    profile.setMusicVolume(1.0f); // the store outlives the test
}
