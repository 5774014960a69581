/*
 * Turns the sound sheet into records, each holding its own Sound made through SoundSystem, and
 * plays them by tag. Load or LoadText must run before Play finds anything. Each load drops the old
 * records with their sounds, resets the play counts and forgets which missing tags were logged.
 * Playback takes its volume from the ProfileData given to SetProfile, otherwise from the stored
 * profile, read again on each play.
 */
#include "td/Sound/SoundTags.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/TextFormat.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "td/Data/ProfileData.h"
#include "td/Data/SheetText.h"
#include "td/Sound/Sound.h"
#include "td/Sound/SoundSystem.h"

#include <tinyxml2.h>

#include <algorithm>

namespace aux
{
namespace
{
// The stored profile's volume child ("sound" or "music"), read without changing
// the profile: 1 when there is no profile store or no value yet.
float StoredVolume(const char* child)
{
    if (!file::Profiles::Exists())
        return 1.0f;
    const tinyxml2::XMLElement* profile = file::Profiles::Instance().GetCurrentElement();
    const tinyxml2::XMLElement* element = profile ? profile->FirstChildElement(child) : nullptr;
    return element ? element->FloatAttribute("v", 1.0f) : 1.0f;
}
} // namespace

SoundTags::SoundTags() = default;

SoundTags::~SoundTags()
{
    mRecords.clear();
}

std::vector<base::SingletoneBase*> SoundTags::GetDependencies()
{
    std::vector<base::SingletoneBase*> dependencies;
    // Singletons not yet created are left out, instead of being created by asking for their
    // Instance.
    if (SoundSystem::Exists())
        dependencies.push_back(&SoundSystem::Instance());
    if (resource::ResourceManager::Exists())
        dependencies.push_back(&resource::ResourceManager::Instance());
    return dependencies;
}

bool SoundTags::Load(const std::u16string& path)
{
    mRecords.clear();
    LoadText(SheetText::ReadDataFile(path));
    return true;
}

void SoundTags::LoadText(std::string_view text)
{
    mRecords.clear();
    mMissing.clear();
    for (std::string_view rawLine : SheetText::Lines(text))
    {
        std::string line(SheetText::DropCarriageReturn(rawLine));
        // Spaces are removed before the split, so "sell Tower ; x.ogg" gives the tag "sellTower"
        // and the file "x.ogg".
        line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
        std::vector<std::string_view> fields = SheetText::Fields(line);
        if (fields.empty() || fields[0].empty() || fields[0][0] == '#')
            continue;
        auto record = std::make_unique<Record>();
        record->mTag = base::ToWide(fields[0]);
        // Missing columns read as empty: no file, volume 0, id 0.
        if (fields.size() > 1)
            record->mFile = base::ToWide(fields[1]);
        if (fields.size() > 2)
            record->mVolume = SheetText::Atof(fields[2]);
        if (fields.size() > 3)
            record->mId = SheetText::Atoi(fields[3]);
        // A row without a file still becomes a record but gets no Sound, and FindRecord never
        // returns it. The file is joined to the sound folder, so "coin" asks for
        // "td/data/sound/coin".
        if (!record->mFile.empty())
            record->mSound.reset(SoundSystem::Instance().CreateSound(
                base::ToUtf8(std::u16string(kSoundFolder) + record->mFile)));
        mRecords.push_back(std::move(record));
    }
}

SoundTags::Record* SoundTags::FindRecord(std::u16string_view tag) const
{
    for (const auto& record : mRecords)
        if (record->mTag == tag && !record->mFile.empty())
            return record.get();
    return nullptr;
}

const SoundTags::Record* SoundTags::Find(std::u16string_view tag) const
{
    return FindRecord(tag);
}

bool SoundTags::Play(std::u16string_view tag)
{
    Record* record = FindRecord(tag);
    if (!record)
    {
        // A tag the data does not know stays silent; say so once, so a gap in the
        // sheet shows in the log without flooding it on every shot.
        if (!mRecords.empty() && std::find(mMissing.begin(), mMissing.end(), tag) == mMissing.end())
        {
            // Only reached once some sheet is loaded and the tag is new; remembering it keeps
            // later misses of the same tag out of the log until the next load clears the list.
            mMissing.emplace_back(tag);
            base::LogClassF("Sound tag \"%s\" names no effect in the sound sheet\n", std::u16string(tag));
        }
        return false;
    }
    // Counted before the Sound is checked, so PlayedSummary counts every play the table resolves.
    ++record->mPlayCount;
    if (record->mSound)
    {
        // The volume is read anew on each play, so a changed profile setting applies from the next
        // effect on.
        record->mSound->SetVolume(SoundVolume());
        record->mSound->Play();
    }
    return true;
}

bool SoundTags::Play(std::u16string_view format, int id)
{
    return Play((TextFormat(format) % id).Result());
}

std::string SoundTags::PlayedSummary() const
{
    std::string summary;
    for (const auto& record : mRecords)
    {
        if (record->mPlayCount == 0)
            continue;
        if (!summary.empty())
            summary += ", ";
        summary += base::ToUtf8(record->mTag) + " " + std::to_string(record->mPlayCount);
    }
    return summary;
}

float SoundTags::SoundVolume() const
{
    // An attached profile takes precedence; otherwise each call reads the stored profile again.
    return mProfile ? mProfile->soundVolume() : StoredVolume("sound");
}

float SoundTags::MusicVolume() const
{
    return mProfile ? mProfile->musicVolume() : StoredVolume("music");
}

void SoundTags::PlayMusicLoop(const std::u16string& name)
{
    SoundSystem& system = SoundSystem::Instance();
    // A one-entry playlist makes the piece loop, because NextInPlaylist wraps the last entry back
    // to the first. The volume is set after the switch, so it reaches a piece that was already
    // playing as well as a new one.
    system.PlayPlaylist({base::ToUtf8(name)});
    system.SetMusicVolume(Instance().MusicVolume());
}
} // namespace aux
