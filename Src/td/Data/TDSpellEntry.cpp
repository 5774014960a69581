/*
 * Turns each non-comment line of the spells sheet into an entry, reading columns two to five and
 * ignoring the first.
 */
#include "td/Data/TDSpellEntry.h"

#include "td/Data/SheetText.h"

std::vector<TDSpellEntry> TDSpellEntry::LoadSpells()
{
    return ParseSpells(SheetText::ReadDataFile(u"td/spells_sheet.csv"));
}

std::vector<TDSpellEntry> TDSpellEntry::ParseSpells(std::string_view text)
{
    std::vector<TDSpellEntry> entries;
    for (std::string_view line : SheetText::Lines(text))
    {
        line = SheetText::Trim(SheetText::DropCarriageReturn(line));
        if (line.empty())
            continue;
        std::vector<std::string_view> fields = SheetText::Fields(line);
        // A non-empty line always yields at least one field, so fields[0] exists; a line left
        // empty once its carriage return is dropped was skipped above.
        if (fields[0] == "#")
            continue;
        // Short rows read their missing columns as empty text.
        fields.resize(5);
        TDSpellEntry& entry = entries.emplace_back();
        entry.protoId = SheetText::Atoi(fields[1]);
        entry.imageName = fields[2];
        entry.image2Name = fields[3];
        entry.buttonId = SheetText::Atoi(fields[4]);
    }
    return entries;
}
