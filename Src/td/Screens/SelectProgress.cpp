/*
 * Answers every progress query by scanning the profile's "levels" element again on each call, with
 * nothing cached. The episode table supplies level counts and unlock thresholds. An episode opens
 * when the stars over all episodes reach its threshold. Hardcore opens when the episode's own
 * total reaches three stars per normal level. A level opens once it is no later than the first
 * level without stars.
 */
#include "td/Screens/SelectProgress.h"

#include "td/Data/ProfileData.h"
#include "td/Data/TDEpisodeSetup.h"

#include <algorithm>
#include <tinyxml2.h>

namespace
{
// A null profile or a missing element or "levels" child gives null, which callers treat as having
// no results.
const tinyxml2::XMLElement* levelsOf(const ProfileData* profile)
{
    const tinyxml2::XMLElement* element = profile ? profile->element() : nullptr;
    return element ? element->FirstChildElement("levels") : nullptr;
}

int clampStars(int stars)
{
    return std::clamp(stars, 0, SelectProgress::kMaxStars);
}
} // namespace

int SelectProgress::levelCount(int episode, int mode) const
{
    const TDEpisodeSetup::Episode* entry = mEpisodes->find(episode);
    if (!entry)
        return -1;
    // Only kHardcore selects the hardcore count; every other mode gets the normal count.
    return mode == kHardcore ? entry->hardcoreLevels : entry->levels;
}

int SelectProgress::starsRequired(int episode) const
{
    const TDEpisodeSetup::Episode* entry = mEpisodes->find(episode);
    return entry ? entry->starsToUnlock : -1;
}

int SelectProgress::stars(int episode, int level, int mode) const
{
    const tinyxml2::XMLElement* levels = levelsOf(mProfile);
    if (!levels)
        return 0;
    for (const tinyxml2::XMLElement* result = levels->FirstChildElement("level"); result;
         result = result->NextSiblingElement("level"))
    {
        // The first matching result is returned, so later duplicates are ignored; missing tinyxml2
        // attributes read as 0.
        if (result->IntAttribute("n") == level && result->IntAttribute("episode") == episode &&
            result->IntAttribute("mode") == mode)
            return clampStars(result->IntAttribute("stars"));
    }
    return 0;
}

int SelectProgress::totalStars(int episode) const
{
    const tinyxml2::XMLElement* levels = levelsOf(mProfile);
    if (!levels)
        return 0;
    int total = 0;
    for (const tinyxml2::XMLElement* result = levels->FirstChildElement("level"); result;
         result = result->NextSiblingElement("level"))
    {
        const int e = result->IntAttribute("episode");
        if (episode != -1 && e != episode)
            continue;
        // A result of a level the table does not know earns nothing.
        const int n = result->IntAttribute("n");
        // Also drops results whose mode has no levels, because the count is then 0 or -1.
        if (n < 0 || n >= levelCount(e, result->IntAttribute("mode")))
            continue;
        total += clampStars(result->IntAttribute("stars"));
    }
    return total;
}

bool SelectProgress::isEpisodeAvailable(int episode) const
{
    // An unknown episode fails on its level count of -1; the threshold is compared with the stars
    // of all episodes together.
    return levelCount(episode, 0) > 0 && totalStars(-1) >= starsRequired(episode);
}

bool SelectProgress::isHardcoreUnlocked(int episode) const
{
    const int levels = levelCount(episode, 0);
    // The episode's total includes every mode, so an episode with 10 normal levels opens hardcore
    // at 30 stars.
    return levels > 0 && totalStars(episode) >= kMaxStars * levels;
}

bool SelectProgress::isEpisodeNew(int episode) const
{
    if (!mProfile || !isEpisodeAvailable(episode))
        return false;
    // Fewer visited levels than normal levels means the list still has unseen entries.
    if (mProfile->visitedCount(episode, 0) < levelCount(episode, 0))
        return true;
    return isHardcoreUnlocked(episode) && mProfile->visitedCount(episode, kHardcore) < levelCount(episode, kHardcore);
}

int SelectProgress::highestUnlockedLevel(int episode, int mode) const
{
    const int count = levelCount(episode, mode);
    // Stars 3, 2, 0, 1 return 2; if all five of five levels have stars, the result is 4.
    for (int i = 0; i < count; ++i)
        if (stars(episode, i, mode) == 0)
            return i;
    return count > 0 ? count - 1 : -1;
}

bool SelectProgress::isLevelAvailable(int episode, int level, int mode) const
{
    // The level must exist in that mode and must not lie beyond the first level without stars.
    return level >= 0 && level < levelCount(episode, mode) && highestUnlockedLevel(episode, mode) >= level;
}

bool SelectProgress::isEndlessOpen(int episode) const
{
    const int last = levelCount(episode, 0) - 1;
    // Only the modes below kHardcore are checked; an episode with no levels (last -1) skips the
    // loop and returns false.
    for (int mode = 0; last >= 0 && mode < kHardcore; ++mode)
        if (stars(episode, last, mode) > 0)
            return true;
    return false;
}
