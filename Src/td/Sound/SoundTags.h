// The table of effect tags read from "td/sounds_sheet.csv": the rest of the game
// plays effects by a short tag ("simple", "sellTower", "enemy%dhit" formatted
// with an id) and starts music by file name through PlayMusicLoop.
//
// Sheet rows: tag ; file (relative to "td/data/sound/", extension optional) ;
// volume ; id ; an ignored number. Every space of a row is removed first, rows
// whose tag starts with "#" are comments, and of several rows with one tag the
// first that names a file is the one played.
#pragma once

#include "Quorrel/Core/Base/Singletone.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProfileData;
class Sound;

namespace aux
{
class SoundTags : public base::Singletone<SoundTags>
{
public:
    static constexpr std::u16string_view kSheet = u"td/sounds_sheet.csv";
    static constexpr std::u16string_view kSoundFolder = u"td/data/sound/";

    struct Record
    {
        std::u16string mTag;
        std::u16string mFile;
        float mVolume = 0.0f; // read and kept; playback uses the profile's volume
        int mId = 0;
        std::unique_ptr<Sound> mSound; // null when mFile is empty
        int mPlayCount = 0;            // plays since the sheet was read
    };

    SoundTags();
    ~SoundTags() override;

    // The effects' channels and samples must go before the sound system and the
    // resource manager; both are named when they exist.
    std::vector<base::SingletoneBase*> GetDependencies() override;

    // Replaces every record by the rows of the sheet; the effects are loaded now.
    // Always true: a missing sheet gives an empty table.
    bool Load(const std::u16string& path);
    // Replaces every record by the rows of text (the sheet's contents).
    void LoadText(std::string_view text);
    // True when an effect was started (also when its file is missing and it is silent).
    bool Play(std::u16string_view tag);
    // Plays format with "%d" replaced by id ("enemy%dhit" with 3 plays "enemy3hit").
    bool Play(std::u16string_view format, int id);
    // The first record of tag that names a file; null when there is none.
    const Record* Find(std::u16string_view tag) const;
    const std::vector<std::unique_ptr<Record>>& GetRecords() const { return mRecords; }
    // "tag count, tag count, ..." of the tags played since the sheet was read, in
    // sheet order; the session's summary in the log (and what the end-to-end
    // tests read to see that the game's events reach the table).
    std::string PlayedSummary() const;

    // The profile whose volumes apply; without one the stored profile is read.
    void SetProfile(ProfileData* profile) { mProfile = profile; }
    float SoundVolume() const;
    float MusicVolume() const;

    // Loops the music name (a full data name such as "td/data/music/ingame.ogg")
    // at the current profile's music volume. The piece already playing goes on.
    static void PlayMusicLoop(const std::u16string& name);

private:
    Record* FindRecord(std::u16string_view tag) const;

    std::vector<std::unique_ptr<Record>> mRecords;
    ProfileData* mProfile = nullptr;
    // Tags played that name no effect, each logged once.
    std::vector<std::u16string> mMissing;
};
} // namespace aux
