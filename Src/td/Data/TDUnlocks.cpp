/*
 * Parses the unlocks sheet into two nested maps and answers lookups on them, where a -1 in a
 * level's list matches any id.
 */
#include "td/Data/TDUnlocks.h"

#include "td/Data/SheetText.h"

#include <algorithm>
#include <string>

const std::vector<int>* TDUnlocks::Find(const Table& table, int episode, int level)
{
    const auto episodeAt = table.find(episode);
    if (episodeAt == table.end())
        return nullptr;
    const auto levelAt = episodeAt->second.find(level);
    return levelAt == episodeAt->second.end() ? nullptr : &levelAt->second;
}

bool TDUnlocks::Contains(const Table& table, int episode, int level, int id)
{
    const std::vector<int>* ids = Find(table, episode, level);
    if (!ids)
        return false;
    return std::find(ids->begin(), ids->end(), id) != ids->end() || std::find(ids->begin(), ids->end(), -1) != ids->end();
}

TDUnlocks TDUnlocks::LoadUnlocks()
{
    return ParseUnlocks(SheetText::ReadDataFile(u"td/unlocks.csv"));
}

TDUnlocks TDUnlocks::ParseUnlocks(std::string_view text)
{
    TDUnlocks unlocks;
    std::vector<int> running;
    std::string line;
    for (std::string_view raw : SheetText::Lines(text))
    {
        line.assign(raw);
        // Every space goes, inside fields too, so "1; 2; 10, 11" reads like "1;2;10,11".
        std::erase(line, ' ');
        const std::string_view trimmed = SheetText::Trim(SheetText::DropCarriageReturn(line));
        // A blank line of a CR LF file would otherwise overwrite the row of level (0, 0).
        if (trimmed.empty())
            continue;
        std::vector<std::string_view> fields = SheetText::Fields(trimmed);
        // Pads short rows so fields[2] exists; a row without ids stores an empty list.
        fields.resize(std::max<size_t>(fields.size(), 3));
        const int episode = SheetText::Atoi(fields[0]);
        const int level = SheetText::Atoi(fields[1]);
        std::vector<int> ids;
        for (std::string_view piece : SheetText::List(fields[2], ','))
            ids.push_back(SheetText::Atoi(piece));
        // running is never reset, so it crosses episodes: rows 1;1;10,11 then 2;1;12 give
        // unlockedBy[2][1] = {10, 11, 12}; a repeated (episode, level) row replaces both entries,
        // but its earlier ids stay in the running list.
        running.insert(running.end(), ids.begin(), ids.end());
        unlocks.unlockedAt[episode][level] = std::move(ids);
        unlocks.unlockedBy[episode][level] = running;
    }
    return unlocks;
}
