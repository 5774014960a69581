/*
 * Parses the episode setup sheet into a map keyed by episode number and answers lookups on it;
 * levelCount picks the hardcore or the normal count from the mode and reports 0 for an episode the
 * sheet lacks.
 */
#include "td/Data/TDEpisodeSetup.h"

#include "td/Data/ProfileData.h"
#include "td/Data/SheetText.h"

const TDEpisodeSetup::Episode* TDEpisodeSetup::find(int episode) const
{
    const auto found = episodes.find(episode);
    return found == episodes.end() ? nullptr : &found->second;
}

int TDEpisodeSetup::levelCount(int episode, int mode) const
{
    const Episode* entry = find(episode);
    if (!entry)
        return 0;
    return mode == ProfileData::kHardcore ? entry->hardcoreLevels : entry->levels;
}

TDEpisodeSetup TDEpisodeSetup::LoadEpisodeSetup()
{
    return ParseEpisodeSetup(SheetText::ReadDataFile(u"td/setup_sheet.csv"));
}

TDEpisodeSetup TDEpisodeSetup::ParseEpisodeSetup(std::string_view text)
{
    TDEpisodeSetup setup;
    for (std::string_view line : SheetText::Lines(text))
    {
        const auto fields = SheetText::Fields(SheetText::Trim(SheetText::DropCarriageReturn(line)));
        if (fields.size() != 5)
            continue;
        // A first field that is no number files the row under episode 0, and operator[] creates
        // the entry or overwrites an earlier one with the same number.
        Episode& episode = setup.episodes[SheetText::Atoi(fields[0])];
        episode.levels = SheetText::Atoi(fields[1]);
        episode.hardcoreLevels = SheetText::Atoi(fields[2]);
        episode.starsToUnlock = SheetText::Atoi(fields[3]);
        episode.flag = SheetText::Atoi(fields[4]) != 0;
    }
    return setup;
}
