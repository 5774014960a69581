// The current profile's progress and settings, read and written directly on its
// "Profile" element of the profile store; every change saves the whole file at once.
// Missing values read as their defaults, and some reads create the element they
// read, as the profile screens and the level controller expect.
#pragma once

#include "td/Data/ProfileObserver.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace file
{
class Profiles;
}
namespace tinyxml2
{
class XMLElement;
}
class TDEpisodeSetup;

class ProfileData
{
public:
    struct LevelResult
    {
        int kills = 0;
        int combo = 0;
        int healthBonus = 0;
        int stars = 0;
        int gems = 0;
        int high = 0;
        int mode = 0;
    };

    // The best endless run on an episode's map: the furthest, then the highest score.
    struct EndlessBest
    {
        int waves = 0;
        int kills = 0;
        int score = 0;
        bool betterThan(const EndlessBest& other) const
        {
            return waves != other.waves ? waves > other.waves : score > other.score;
        }
    };

    // The gem balance of a profile that never had one.
    static constexpr int kStartingGems = 0;
    static constexpr int kHardcore = 3;

    // Attaches to the store's current profile (loading the store first if needed),
    // lists the names and initializes the profile.
    explicit ProfileData(file::Profiles& store, ProfileObserver* observer = nullptr,
                         const TDEpisodeSetup* episodes = nullptr);

    void setObserver(ProfileObserver* observer) { mObserver = observer; }
    // The level counts and star requirements of the episodes (the setup sheet).
    void setEpisodeSetup(const TDEpisodeSetup* episodes) { mEpisodes = episodes; }
    // Ids of the upgrade definitions in list order, used to fill a profile that has
    // no upgrade entries yet.
    void setUpgradeIds(std::vector<int> ids) { mUpgradeIds = std::move(ids); }

    LevelResult levelResult(int episode, int n, int mode);
    void saveLevelResult(int episode, int n, int mode, const LevelResult& result);
    int totalStars(int episode) const;
    // Kept in "endless" children, one per episode (ProfileEndless.cpp); a read
    // creates nothing.
    EndlessBest endlessBest(int episode) const;
    // Keeps the run when it beats the stored best; returns whether it did.
    bool saveEndlessRun(int episode, const EndlessBest& run);
    int highestUnlockedLevel(int episode, int mode);
    // The furthest point reached: the highest available episode and in it the
    // highest level with stars in the current level mode.
    std::pair<int, int> progressPoint();
    // The episode has levels and the profile has the stars it asks for.
    bool isEpisodeAvailable(int episode) const;

    int gems();
    void setGems(int amount);
    void addGems(int delta);
    float soundVolume();
    void setSoundVolume(float v);
    float musicVolume();
    void setMusicVolume(float v);
    int mode();
    void setMode(int m);
    bool fullscreen();
    void setFullscreen(bool b);
    // The language the texts are shown in: one setting for every profile, kept as
    // the attribute "lang" of the profiles file's root ("en" when a file lacks it).
    std::u16string language() const;
    // False until a language was stored: the file is new (or older than the setting).
    bool hasLanguage() const;
    void setLanguage(const std::u16string& code);
    bool tutorialAvailable() const;
    void setTutorialAvailable(bool b);
    int tutorialStepState(int id);
    void setTutorialStepState(int id, int state);
    int tutorialParam(const std::string& name);
    void setTutorialParam(const std::string& name, int v);
    void addOwnedSpot(const std::string& name, int episode, int level);
    bool isSpotOwned(const std::string& name, int episode, int level) const;
    // The names of the spots owned for the level in the current mode.
    std::vector<std::string> ownedSpots(int episode, int level) const;
    // -1 in hardcore mode or when nothing is bought, -2 when the profile lists
    // upgrades but not this one.
    int upgradeLevel(int id);
    // The bought level whatever the mode: the shop sells the next step of the real
    // ladder even while hardcore is selected, so a purchase never lowers it.
    int storedUpgradeLevel(int id);
    void setUpgradeLevel(int id, int level);
    // mode 3 counts as the hardcore variant.
    int visitedCount(int episode, int mode) const;
    void setVisitedCount(int episode, int mode, int count);
    // The enemy kinds (unit record ids) the profile was introduced to, in the order
    // they were met. A stored entry that is no kind id is left out with a log line.
    std::vector<int> metEnemies() const;
    bool hasMetEnemy(int kind) const;
    void addMetEnemy(int kind);
    bool eventFlag(int n) const;
    void setEventFlag(int n);
    int lastEpisode() const;
    void initialize();

    void selectProfile(const std::u16string& name);
    void createProfile(const std::u16string& name);
    void renameProfile(const std::u16string& name);
    void deleteProfile();
    void refreshNames();

    // While one lives, changes are kept in memory and written in one save when the
    // last one ends: a change of several values (a purchase: the upgrade and the
    // gem balance) never reaches the disk half done. A null profile holds nothing.
    class SaveTogether
    {
    public:
        explicit SaveTogether(ProfileData* profile) : mProfile(profile)
        {
            if (mProfile)
                ++mProfile->mHeldSaves;
        }
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        ProfileData* mProfile;
    };

    tinyxml2::XMLElement* element() const { return mElement; }
    int cachedMode() const { return mMode; }

    // Names the profile screens list (every stored name but the first).
    std::vector<std::u16string> namedProfiles;
    // The name the profile screens show; empty with a single profile.
    std::u16string currentName;

private:
    void save();
    int currentLevelMode() const;
    tinyxml2::XMLElement* child(const char* name, bool create) const;
    tinyxml2::XMLElement* levelElement(int episode, int n, int mode);
    tinyxml2::XMLElement* upgradesElement();
    // The first "step" with this id, or with name the first "param" of that name;
    // creates "tutorial" (enabled) when missing.
    tinyxml2::XMLElement* tutorialChild(const char* kind, int id, const std::string* name);
    // The entry, created with valueAttribute 0 (and saved) when it is missing.
    tinyxml2::XMLElement* tutorialEntry(const char* kind, int id, const std::string* name, const char* valueAttribute);

    tinyxml2::XMLElement* mElement = nullptr;
    int mMode = 0;
    std::map<int, int> mUpgradeCache;

    file::Profiles& mStore;
    ProfileObserver* mObserver = nullptr;
    const TDEpisodeSetup* mEpisodes = nullptr;
    std::vector<int> mUpgradeIds;
    int mHeldSaves = 0;
    bool mSaveHeld = false;
};
