// One row of the spells sheet: which spell prototype a HUD spell button casts and
// the names of the button's two pictures (the screens load them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TDSpellEntry
{
public:
    std::string imageName;
    std::string image2Name;
    int protoId = 0;
    int buttonId = 0;

    // Reads "td/spells_sheet.csv". Rows whose first field is exactly "#" are comments
    // (the header among them); every other row is an entry, in file order.
    static std::vector<TDSpellEntry> LoadSpells();
    static std::vector<TDSpellEntry> ParseSpells(std::string_view text);
};
