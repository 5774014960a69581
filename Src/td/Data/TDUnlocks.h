// Which record ids (towers, spells, upgrades) each level unlocks, from the unlocks
// sheet: per level (unlockedAt) and everything up to and including a level
// (unlockedBy). An id -1 in a list stands for everything.
#pragma once

#include <map>
#include <string_view>
#include <vector>

class TDUnlocks
{
public:
    using Table = std::map<int, std::map<int, std::vector<int>>>;

    Table unlockedAt;
    // The running list of every row from the top of the file down to the level's row;
    // the sheet keeps its rows in play order.
    Table unlockedBy;

    // The list for (episode, level), or null when the sheet has no such row.
    static const std::vector<int>* Find(const Table& table, int episode, int level);
    // True when the list for (episode, level) contains id or -1.
    static bool Contains(const Table& table, int episode, int level, int id);

    // Reads "td/unlocks.csv".
    static TDUnlocks LoadUnlocks();
    static TDUnlocks ParseUnlocks(std::string_view text);
};
