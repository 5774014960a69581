/*
 * Keeps the current profile's progress and settings as attributes on child elements of the store's
 * current "Profile" element, read and written in place through tinyxml2. Each setter changes the
 * tree and calls save(), which writes the whole store at once unless a SaveTogether is alive, in
 * which case one save runs when the last holder ends. Many readers create the element they read,
 * filled with its default, and leave it to the next save to write. Upgrade levels are cached per
 * id and the cache is cleared whenever another profile is selected. The observer, when set,
 * supplies the level mode and window state and is told about profile loads, renames and deletions.
 */
#include "td/Data/ProfileData.h"

#include "td/Data/TDEpisodeSetup.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <string>

namespace
{
// Gives "" for a missing attribute, so name comparisons and std::string construction never receive
// a null pointer.
const char* TextOf(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? text : "";
}

// Only mode 3 gets the "h" suffix; modes 0, 1 and 2 share one key. Example: episode 2, mode 3
// gives "episode2h"; episode 2, mode 1 gives "episode2n".
std::string VisitedKey(int episode, int mode)
{
    return "episode" + std::to_string(episode) + (mode == ProfileData::kHardcore ? "h" : "n");
}

// Event flags live on the same "episodeVisited" element as the visit counts, e.g. n = 5 is the
// attribute "event5".
std::string EventKey(int n)
{
    return "event" + std::to_string(n);
}
} // namespace

// initialize() dereferences mElement, so the store must yield a current element, after Load if
// needed, before it runs.
ProfileData::ProfileData(file::Profiles& store, ProfileObserver* observer, const TDEpisodeSetup* episodes)
    : mStore(store), mObserver(observer), mEpisodes(episodes)
{
    mElement = mStore.GetCurrentElement();
    if (!mElement)
    {
        mStore.Load();
        mElement = mStore.GetCurrentElement();
    }
    refreshNames();
    initialize();
}

// While any SaveTogether holds saves, this only records that a save is owed.
void ProfileData::save()
{
    if (mHeldSaves > 0)
    {
        mSaveHeld = true;
        return;
    }
    // A failed save keeps the values in memory; the next change tries again.
    QRIgnore(mStore.Save());
}

// Every holder decrements the count, but only the last one to end saves, and only if something
// asked for a save meanwhile. The flag is cleared first, and the count is already zero, so the
// save() call writes instead of holding again.
ProfileData::SaveTogether::~SaveTogether()
{
    if (mProfile && --mProfile->mHeldSaves == 0 && mProfile->mSaveHeld)
    {
        mProfile->mSaveHeld = false;
        mProfile->save();
    }
}

// Without an observer the level mode is 0, which is never hardcore.
int ProfileData::currentLevelMode() const
{
    return mObserver ? mObserver->levelMode() : 0;
}

// With create false this returns null when the child is missing, so such callers must check. The
// method is const, yet with create true it still inserts into the document through the stored
// pointer.
tinyxml2::XMLElement* ProfileData::child(const char* name, bool create) const
{
    tinyxml2::XMLElement* found = mElement->FirstChildElement(name);
    if (!found && create)
        found = mElement->InsertNewChildElement(name);
    return found;
}

// A level is found only when all three attributes match, and a missing attribute reads as 0. When
// none matches, an entry is appended but not saved, so merely reading a level adds an element that
// the next save writes.
tinyxml2::XMLElement* ProfileData::levelElement(int episode, int n, int mode)
{
    tinyxml2::XMLElement* levels = child("levels", true);
    for (tinyxml2::XMLElement* level = levels->FirstChildElement("level"); level;
         level = level->NextSiblingElement("level"))
    {
        if (level->IntAttribute("n") == n && level->IntAttribute("episode") == episode &&
            level->IntAttribute("mode") == mode)
            return level;
    }
    tinyxml2::XMLElement* level = levels->InsertNewChildElement("level");
    level->SetAttribute("n", n);
    level->SetAttribute("episode", episode);
    level->SetAttribute("mode", mode);
    return level;
}

// A freshly created entry has only n, episode and mode, so every other field reads as 0.
ProfileData::LevelResult ProfileData::levelResult(int episode, int n, int mode)
{
    const tinyxml2::XMLElement* level = levelElement(episode, n, mode);
    LevelResult result;
    result.kills = level->IntAttribute("kills");
    result.combo = level->IntAttribute("combo");
    result.healthBonus = level->IntAttribute("healthBonus");
    result.stars = level->IntAttribute("stars");
    result.gems = level->IntAttribute("gems");
    result.high = level->IntAttribute("high");
    result.mode = level->IntAttribute("mode");
    return result;
}

// addGems saves, but the holder delays that save until this method returns, so the level and the
// gem balance reach disk together. Combo, kills, healthBonus and gems take the latest run, while
// high and stars keep their best. Example: stored high 120, run kills 90 plus healthBonus 20 is
// 110, so high stays 120.
void ProfileData::saveLevelResult(int episode, int n, int mode, const LevelResult& result)
{
    const SaveTogether together(this);
    tinyxml2::XMLElement* level = levelElement(episode, n, mode);
    level->SetAttribute("combo", result.combo);
    level->SetAttribute("kills", result.kills);
    level->SetAttribute("healthBonus", result.healthBonus);
    level->SetAttribute("gems", result.gems);
    level->SetAttribute("high", std::max(level->IntAttribute("high"), result.kills + result.healthBonus));
    level->SetAttribute("stars", std::max(level->IntAttribute("stars"), result.stars));
    mElement->SetAttribute("lastEpisode", episode);
    addGems(result.gems);
}

// An episode of -1 sums every episode. Stars from every mode are counted alike.
int ProfileData::totalStars(int episode) const
{
    const tinyxml2::XMLElement* levels = child("levels", false);
    if (!levels)
        return 0;
    int total = 0;
    for (const tinyxml2::XMLElement* level = levels->FirstChildElement("level"); level;
         level = level->NextSiblingElement("level"))
    {
        if (episode == -1 || level->IntAttribute("episode") == episode)
            total += level->IntAttribute("stars");
    }
    return total;
}

// Gives the first level without stars, the one to play next. Example: 5 levels with levels 0 to 2
// starred gives 3, and all 5 starred gives 4. Each level it reads that has no entry gets one.
int ProfileData::highestUnlockedLevel(int episode, int mode)
{
    const int count = mEpisodes ? mEpisodes->levelCount(episode, mode) : 0;
    for (int i = 0; i < count; ++i)
    {
        if (levelResult(episode, i, mode).stars == 0)
            return i;
    }
    // A count of 0 or less (no such episode) gives -1.
    return count > 0 ? count - 1 : -1;
}

// The requirement is compared against the stars of all episodes and all modes together.
bool ProfileData::isEpisodeAvailable(int episode) const
{
    const TDEpisodeSetup::Episode* entry = mEpisodes ? mEpisodes->find(episode) : nullptr;
    return entry && entry->levels > 0 && totalStars(-1) >= entry->starsToUnlock;
}

std::pair<int, int> ProfileData::progressPoint()
{
    int foundEpisode = 0;
    int foundLevel = 0;
    if (!mEpisodes)
        return {foundEpisode, foundLevel};
    const int mode = currentLevelMode();
    // Episodes the setup does not list are never available, so only its entries
    // need visiting, from the highest down.
    for (auto entry = mEpisodes->episodes.rbegin(); entry != mEpisodes->episodes.rend(); ++entry)
    {
        const int e = entry->first;
        // Once an available episode is found, a lower one cannot replace it, so the scan stops
        // there, and also at the first negative key.
        if (e < 0 || e < foundEpisode)
            break;
        if (!isEpisodeAvailable(e))
            continue;
        if (e > foundEpisode)
        {
            foundEpisode = e;
            foundLevel = 0;
        }
        // Keeps the highest starred level of this episode in the current level mode. A result of 0
        // means either level 0 or no starred level.
        for (int level = entry->second.levels - 1; level >= 0; --level)
        {
            if (levelResult(e, level, mode).stars > 0 && level > foundLevel)
                foundLevel = level;
        }
    }
    return {foundEpisode, foundLevel};
}

// A missing element is created holding kStartingGems. It is not saved here.
int ProfileData::gems()
{
    tinyxml2::XMLElement* element = child("gems", false);
    if (!element)
    {
        element = child("gems", true);
        element->SetAttribute("amount", kStartingGems);
    }
    return element->IntAttribute("amount", kStartingGems);
}

void ProfileData::setGems(int amount)
{
    child("gems", true)->SetAttribute("amount", amount);
    save();
}

// The first gain on a profile without a balance stores delta itself. Example of the clamp: a
// stored INT_MAX - 5 plus 10 is stored as INT_MAX.
void ProfileData::addGems(int delta)
{
    tinyxml2::XMLElement* element = child("gems", false);
    if (!element)
    {
        element = child("gems", true);
        element->SetAttribute("amount", delta);
    }
    else
    {
        // The file may hold any number; the sum saturates instead of overflowing.
        const long long sum = static_cast<long long>(element->IntAttribute("amount")) + delta;
        element->SetAttribute("amount", static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
    save();
}

// The default is written as the integer 1 and read back as 1.0f.
float ProfileData::soundVolume()
{
    tinyxml2::XMLElement* element = child("sound", false);
    if (!element)
    {
        element = child("sound", true);
        element->SetAttribute("v", 1);
    }
    return element->FloatAttribute("v", 1.0f);
}

void ProfileData::setSoundVolume(float v)
{
    // Called only so that "sound" exists, which makes the child(..., false) below non-null.
    soundVolume();
    child("sound", false)->SetAttribute("v", v);
    save();
}

float ProfileData::musicVolume()
{
    tinyxml2::XMLElement* element = child("music", false);
    if (!element)
    {
        element = child("music", true);
        element->SetAttribute("v", 1);
    }
    return element->FloatAttribute("v", 1.0f);
}

void ProfileData::setMusicVolume(float v)
{
    // Same as setSoundVolume: this ensures "music" exists before it is written.
    musicVolume();
    child("music", false)->SetAttribute("v", v);
    save();
}

// Also refreshes mMode, which cachedMode() returns without touching the tree.
int ProfileData::mode()
{
    tinyxml2::XMLElement* element = child("mode", false);
    if (!element)
    {
        element = child("mode", true);
        element->SetAttribute("v", 0);
    }
    mMode = element->IntAttribute("v");
    return mMode;
}

void ProfileData::setMode(int m)
{
    child("mode", true)->SetAttribute("v", m);
    mMode = m;
    save();
}

// Full screen is the default for a profile that never stored a choice.
bool ProfileData::fullscreen()
{
    tinyxml2::XMLElement* element = child("fs", false);
    if (!element)
    {
        element = child("fs", true);
        element->SetAttribute("v", 1);
    }
    return element->BoolAttribute("v", true);
}

void ProfileData::setFullscreen(bool b)
{
    child("fs", true)->SetAttribute("v", b);
    save();
}

std::u16string ProfileData::language() const
{
    // The profile element's parent is the profiles root, so the language is one value shared by
    // every profile. Parent() is dereferenced unchecked.
    const tinyxml2::XMLElement* root = mElement ? mElement->Parent()->ToElement() : nullptr;
    const char* code = root ? root->Attribute("lang") : nullptr;
    if (!code || !*code)
        return u"en";
    return base::ToWide(code);
}

bool ProfileData::hasLanguage() const
{
    const tinyxml2::XMLElement* root = mElement ? mElement->Parent()->ToElement() : nullptr;
    const char* code = root ? root->Attribute("lang") : nullptr;
    return code && *code;
}

// Without a profile element nothing is stored and nothing is saved.
void ProfileData::setLanguage(const std::u16string& code)
{
    tinyxml2::XMLElement* root = mElement ? mElement->Parent()->ToElement() : nullptr;
    if (!root)
        return;
    root->SetAttribute("lang", base::ToUtf8(code).c_str());
    save();
}

// A profile with no "tutorial" element has the tutorial available, but an existing element without
// "avail" reads as false.
bool ProfileData::tutorialAvailable() const
{
    const tinyxml2::XMLElement* tutorial = child("tutorial", false);
    if (!tutorial)
        return true;
    return tutorial->BoolAttribute("avail", false);
}

void ProfileData::setTutorialAvailable(bool b)
{
    child("tutorial", true)->SetAttribute("avail", b);
    save();
}

// A non-null name selects matching by the "name" attribute and ignores id; a null name matches by
// "id".
tinyxml2::XMLElement* ProfileData::tutorialChild(const char* kind, int id, const std::string* name)
{
    tinyxml2::XMLElement* tutorial = child("tutorial", false);
    if (!tutorial)
    {
        tutorial = child("tutorial", true);
        tutorial->SetAttribute("avail", true);
    }
    for (tinyxml2::XMLElement* entry = tutorial->FirstChildElement(kind); entry;
         entry = entry->NextSiblingElement(kind))
    {
        if (name ? *name == TextOf(entry, "name") : entry->IntAttribute("id") == id)
            return entry;
    }
    return nullptr;
}

// tutorialChild has just ensured "tutorial" exists, so child(..., false) is non-null here.
// Creating the entry saves, so even a read of a new step or param writes the file.
tinyxml2::XMLElement* ProfileData::tutorialEntry(const char* kind, int id, const std::string* name,
                                                const char* valueAttribute)
{
    if (tinyxml2::XMLElement* entry = tutorialChild(kind, id, name))
        return entry;
    tinyxml2::XMLElement* entry = child("tutorial", false)->InsertNewChildElement(kind);
    if (name)
        entry->SetAttribute("name", name->c_str());
    else
        entry->SetAttribute("id", id);
    entry->SetAttribute(valueAttribute, 0);
    save();
    return entry;
}

int ProfileData::tutorialStepState(int id)
{
    return tutorialEntry("step", id, nullptr, "state")->IntAttribute("state");
}

// A first set of a missing step saves twice: once on creation in tutorialEntry and once here,
// unless a SaveTogether holds both.
void ProfileData::setTutorialStepState(int id, int state)
{
    tutorialEntry("step", id, nullptr, "state")->SetAttribute("state", state);
    save();
}

int ProfileData::tutorialParam(const std::string& name)
{
    return tutorialEntry("param", 0, &name, "v")->IntAttribute("v");
}

void ProfileData::setTutorialParam(const std::string& name, int v)
{
    tutorialEntry("param", 0, &name, "v")->SetAttribute("v", v);
    save();
}

// Appends without checking for an existing entry. The spot records the current level mode, not a
// mode passed in.
void ProfileData::addOwnedSpot(const std::string& name, int episode, int level)
{
    tinyxml2::XMLElement* spot = child("owned", true)->InsertNewChildElement("spot");
    spot->SetAttribute("name", name.c_str());
    spot->SetAttribute("episode", episode);
    spot->SetAttribute("level", level);
    spot->SetAttribute("mode", currentLevelMode());
    save();
}

bool ProfileData::isSpotOwned(const std::string& name, int episode, int level) const
{
    const std::vector<std::string> owned = ownedSpots(episode, level);
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

// Modes compare only as hardcore or not hardcore, so spots bought in modes 0, 1 and 2 count for
// each other.
std::vector<std::string> ProfileData::ownedSpots(int episode, int level) const
{
    std::vector<std::string> names;
    const tinyxml2::XMLElement* owned = child("owned", false);
    if (!owned)
        return names;
    const bool hardcore = currentLevelMode() == kHardcore;
    for (const tinyxml2::XMLElement* spot = owned->FirstChildElement("spot"); spot;
         spot = spot->NextSiblingElement("spot"))
    {
        if (spot->IntAttribute("episode") == episode && spot->IntAttribute("level") == level &&
            (spot->IntAttribute("mode") == kHardcore) == hardcore)
            names.emplace_back(TextOf(spot, "name"));
    }
    return names;
}

// A new "upgrades" element is seeded with one level -1 entry per known id, in list order, and then
// saved. With an empty id list it stays empty.
tinyxml2::XMLElement* ProfileData::upgradesElement()
{
    if (tinyxml2::XMLElement* upgrades = child("upgrades", false))
        return upgrades;
    tinyxml2::XMLElement* upgrades = child("upgrades", true);
    for (int id : mUpgradeIds)
    {
        tinyxml2::XMLElement* upgrade = upgrades->InsertNewChildElement("upgrade");
        upgrade->SetAttribute("id", id);
        upgrade->SetAttribute("level", -1);
    }
    save();
    return upgrades;
}

int ProfileData::upgradeLevel(int id)
{
    if (currentLevelMode() == kHardcore)
        return -1;
    return storedUpgradeLevel(id);
}

// The cache answers repeated reads without walking the tree. When the profile has no "upgrades"
// element at all, one is created and seeded, and the result is -1.
int ProfileData::storedUpgradeLevel(int id)
{
    if (const auto cached = mUpgradeCache.find(id); cached != mUpgradeCache.end())
        return cached->second;
    mUpgradeCache[id] = -1;
    if (const tinyxml2::XMLElement* upgrades = child("upgrades", false))
    {
        for (const tinyxml2::XMLElement* upgrade = upgrades->FirstChildElement("upgrade"); upgrade;
             upgrade = upgrade->NextSiblingElement("upgrade"))
        {
            if (upgrade->IntAttribute("id") == id)
            {
                const int level = upgrade->IntAttribute("level", -1);
                mUpgradeCache[id] = level;
                return level;
            }
        }
        return -2;
    }
    upgradesElement();
    return -1;
}

// An id missing from the list gets a new entry. The cache is updated with the element, so later
// reads agree without a lookup.
void ProfileData::setUpgradeLevel(int id, int level)
{
    tinyxml2::XMLElement* upgrades = upgradesElement();
    tinyxml2::XMLElement* entry = nullptr;
    for (tinyxml2::XMLElement* upgrade = upgrades->FirstChildElement("upgrade"); upgrade;
         upgrade = upgrade->NextSiblingElement("upgrade"))
    {
        if (upgrade->IntAttribute("id") == id)
        {
            entry = upgrade;
            break;
        }
    }
    if (!entry)
    {
        entry = upgrades->InsertNewChildElement("upgrade");
        entry->SetAttribute("id", id);
    }
    entry->SetAttribute("level", level);
    mUpgradeCache[id] = level;
    save();
}

// Gives 0 when the element or the attribute is missing. Nothing is created.
int ProfileData::visitedCount(int episode, int mode) const
{
    const tinyxml2::XMLElement* visited = child("episodeVisited", false);
    return visited ? visited->IntAttribute(VisitedKey(episode, mode).c_str()) : 0;
}

void ProfileData::setVisitedCount(int episode, int mode, int count)
{
    child("episodeVisited", true)->SetAttribute(VisitedKey(episode, mode).c_str(), count);
    save();
}

bool ProfileData::eventFlag(int n) const
{
    const tinyxml2::XMLElement* visited = child("episodeVisited", false);
    return visited && visited->BoolAttribute(EventKey(n).c_str(), false);
}

void ProfileData::setEventFlag(int n)
{
    child("episodeVisited", true)->SetAttribute(EventKey(n).c_str(), true);
    save();
}

// Gives 0 for a profile that never finished a level.
int ProfileData::lastEpisode() const
{
    return mElement->IntAttribute("lastEpisode");
}

// Ensures "levels" and "towers" exist and stamps version 4. It does not save, so the next save
// writes these.
void ProfileData::initialize()
{
    child("levels", true);
    child("towers", true);
    mElement->SetAttribute("version", 4);
}

// The element pointer is swapped before the save and the reads below, so they all act on the newly
// selected profile. The cache is cleared because its entries belong to the previous profile.
void ProfileData::selectProfile(const std::u16string& name)
{
    currentName = name;
    mStore.SelectProfile(name);
    mElement = mStore.GetCurrentElement();
    save();
    const int gemCount = gems();
    const int storedMode = mode();
    mUpgradeCache.clear();
    if (mObserver)
    {
        mObserver->onGemsLoaded(gemCount);
        mObserver->onModeLoaded(storedMode);
        mObserver->onTutorialReload();
        // A profile that never chose a screen mode (a new one) keeps the mode the
        // game runs in, rather than jumping to full screen.
        if (!child("fs", false))
            child("fs", true)->SetAttribute("v", mObserver->windowFullscreen());
        // The window follows the profile's stored screen mode when the two differ.
        if (fullscreen() != mObserver->windowFullscreen())
            mObserver->switchScreenMode();
    }
    refreshNames();
}

// initialize runs after the selection, so it fills the new profile, but its changes wait for the
// next save.
void ProfileData::createProfile(const std::u16string& name)
{
    selectProfile(name);
    initialize();
}

void ProfileData::renameProfile(const std::u16string& name)
{
    const std::u16string from = file::Profiles::Instance().GetCurrentName();
    mStore.RenameCurrent(name);
    // The observer hears of a rename only when the name actually changes.
    if (mObserver && from != name)
        mObserver->onProfileRenamed(from, name);
    mStore.SelectProfile(name);
    save();
    refreshNames();
}

void ProfileData::deleteProfile()
{
    const std::u16string deleted = currentName;
    mStore.DeleteProfile(currentName);
    if (mObserver && !deleted.empty())
        mObserver->onProfileDeleted(deleted);
    const std::vector<std::u16string> names = mStore.GetProfileNames();
    // With fewer than two names left, the store's current profile is reselected and no name is
    // shown. Otherwise names[1] is selected, the first name the profile screens list.
    if (names.size() < 2)
    {
        selectProfile(mStore.GetCurrentName());
        currentName.clear();
    }
    else
    {
        selectProfile(names[1]);
    }
    refreshNames();
}

// The store's first name is never listed. With exactly one name, currentName is cleared; with
// none, it still takes the store's current name.
void ProfileData::refreshNames()
{
    namedProfiles.clear();
    const std::vector<std::u16string> names = mStore.GetProfileNames();
    if (names.size() == 1)
    {
        currentName.clear();
        return;
    }
    if (names.size() > 1)
        namedProfiles.assign(names.begin() + 1, names.end());
    currentName = mStore.GetCurrentName();
}
