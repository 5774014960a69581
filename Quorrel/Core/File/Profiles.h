// The profile store: owns the XML document of "profiles.xml" in the user-data folder
// and keeps track of the current profile. What a profile holds is the game's
// business (ProfileData); this class loads, selects, renames, deletes and saves.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
}

namespace file
{
class Profiles : public base::Singletone<Profiles>
{
public:
    // Used when a profile has to exist and no name is known.
    static constexpr const char16_t* kDefaultName = u"Player01234567890123456789";
    static constexpr const char16_t* kFileName = u"profiles.xml";

    Profiles();
    // Saves once more.
    ~Profiles() override;

    std::vector<base::SingletoneBase*> GetDependencies() override;

    // Reads "profiles.xml" (or starts a new document with the default profile) and
    // selects the profile it names as current. A file that does not parse is moved
    // aside to "profiles.xml.broken-<date>" and logged, never overwritten.
    void Load();
    // Makes the first profile with this name current, appending a new one when none
    // has it. Nothing is saved.
    void SelectProfile(const std::u16string& name);
    // Empty when there is no current profile.
    std::u16string GetCurrentName() const;
    void RenameCurrent(const std::u16string& name);
    // In document order.
    std::vector<std::u16string> GetProfileNames() const;
    // Removes the first profile with this name. When it was current, the first
    // remaining profile (or a new default one) becomes current.
    void DeleteProfile(const std::u16string& name);
    // Replaces "profiles.xml" as a whole: the text goes to a temporary file in the
    // same folder, is flushed to disk and then renamed over the old file, so the file
    // on disk is always either the old or the new version.
    QRResultEnum Save();
    tinyxml2::XMLElement* GetCurrentElement() { return mCurrent; }

private:
    void EnsureLoaded();
    void StartNewDocument();
    // Moves an unreadable "profiles.xml" out of the way; false when it stays.
    bool KeepBrokenFile(const char* reason);

    std::unique_ptr<tinyxml2::XMLDocument> mDocument;
    tinyxml2::XMLElement* mRoot = nullptr;
    tinyxml2::XMLElement* mCurrent = nullptr;
    int mLastSaveError = 0; // errno of the last failed save, 0 after a good one
};
} // namespace file
