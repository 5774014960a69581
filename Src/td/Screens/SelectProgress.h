// The progress rules of the episode and level lists, read from the current
// profile and the episode table: stars, which episodes and levels are open,
// when the hardcore variant opens. Reads never change the profile. Stored stars
// outside 0..3 count clamped, and results of levels the table does not have
// (a removed episode or level) count for nothing; the stored values stay.
#pragma once

class ProfileData;
class TDEpisodeSetup;

class SelectProgress
{
public:
    static constexpr int kHardcore = 3;
    static constexpr int kMaxStars = 3;

    SelectProgress(const ProfileData* profile, const TDEpisodeSetup& episodes) : mProfile(profile), mEpisodes(&episodes)
    {
    }

    // Stars of one result (0 when there is none), clamped to 0..3.
    int stars(int episode, int level, int mode) const;
    // Sum over every mode, of one episode or of all (-1).
    int totalStars(int episode) const;
    bool isEpisodeAvailable(int episode) const;
    bool isHardcoreUnlocked(int episode) const;
    // The first level without stars; the last one when all have stars; -1 without levels.
    int highestUnlockedLevel(int episode, int mode) const;
    bool isLevelAvailable(int episode, int level, int mode) const;
    // An open episode whose level list was not seen yet, or whose hardcore variant
    // has opened since. A hardcore variant still locked does not keep the badge: the
    // level list's own badge on its switch tells of it.
    bool isEpisodeNew(int episode) const;
    // The episode's endless map opens when its last normal level is won (with stars
    // in any difficulty).
    bool isEndlessOpen(int episode) const;

    // The table's values; -1 for an episode the table does not have.
    int levelCount(int episode, int mode) const;
    int starsRequired(int episode) const;

private:
    const ProfileData* mProfile;
    const TDEpisodeSetup* mEpisodes;
};
