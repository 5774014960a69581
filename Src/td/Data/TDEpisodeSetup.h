// The episodes of the game from the setup sheet: how many levels each has in the
// normal and the hardcore variant and how many stars open it.
#pragma once

#include <map>
#include <string_view>

class TDEpisodeSetup
{
public:
    struct Episode
    {
        int levels = 0;
        int hardcoreLevels = 0;
        int starsToUnlock = 0;
        bool flag = false;
    };

    // Episode number (column 1) to its values; a later row with the same number
    // replaces the earlier one.
    std::map<int, Episode> episodes;

    // The episode, or null when the sheet does not list it.
    const Episode* find(int episode) const;
    // Levels of the episode in the given mode (3 is hardcore); 0 when unknown.
    int levelCount(int episode, int mode) const;

    // Reads "td/setup_sheet.csv": lines with exactly five fields, the rest ignored.
    static TDEpisodeSetup LoadEpisodeSetup();
    static TDEpisodeSetup ParseEpisodeSetup(std::string_view text);
};
