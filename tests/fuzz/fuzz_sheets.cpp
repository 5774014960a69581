// Feeds arbitrary bytes to every sheet reader and to the upgrade list, and checks
// the few properties the game relies on: the hierarchy has two levels, records have
// their rows' shape, and the running unlock lists only grow.
#include "td/Data/SheetReader.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDProtoList.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Data/TDUnlocks.h"
#include "td/Progress/UpgradeList.h"

#include <tinyxml2.h>

#include <cstdint>
#include <string_view>

namespace
{
// Traps when a checked property is false, which the fuzzer reports as a crash at the failing
// check.
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The same text is loaded under three sheet roots named units, towers and ammo, so every sheet
    // receives identical rows.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* sheets = document.NewElement("data");
    document.InsertEndChild(sheets);
    for (const char* name : {"units", "towers", "ammo"})
    {
        tinyxml2::XMLElement* root = document.NewElement(name);
        sheets->InsertEndChild(root);
        SheetReader::LoadSheetText(text, root);
    }
    const TDProtoList list = TDProtoList::BuildProtoList(*sheets);
    // All three sheets came from one text, so the check requires each to add the same number of
    // records to the list.
    Check(list.size() % 3 == 0);
    for (const auto& record : list)
    {
        // A record's children must have no children of their own, so the hierarchy stays two
        // levels deep.
        for (const TDProto& child : record->children)
            Check(child.children.empty());
        // Every addon name must be non-empty and free of '/'.
        for (const std::string& addon : record->addonList)
            Check(!addon.empty() && addon.find('/') == std::string::npos);
        Check(record->special.find(',') == std::string::npos);
    }

    // Parsed image names must not carry the ';' separator.
    for (const TDSpellEntry& spell : TDSpellEntry::ParseSpells(text))
        Check(spell.imageName.find(';') == std::string::npos);

    // Only parsing and one level-count lookup are exercised; the result is ignored.
    const TDEpisodeSetup setup = TDEpisodeSetup::ParseEpisodeSetup(text);
    (void)setup.levelCount(0, 3);

    const TDUnlocks unlocks = TDUnlocks::ParseUnlocks(text);
    // For each episode and level in unlockedBy, the running list must be at least as long as the
    // matching unlockedAt list; Find's result is dereferenced, so that level must also be present
    // in unlockedAt.
    for (const auto& [episode, levels] : unlocks.unlockedBy)
        for (const auto& [level, ids] : levels)
            Check(ids.size() >= TDUnlocks::Find(unlocks.unlockedAt, episode, level)->size());

    UpgradeList upgrades;
    // Upgrades are walked only when Parse reports QR_OK.
    if (upgrades.Parse(text) == QR_OK)
    {
        for (const auto& upgrade : upgrades)
        {
            // Each listed upgrade must be found again by its own id.
            Check(upgrades.findUpgrade(upgrade->id) != nullptr);
            for (const auto& step : upgrade->steps)
                (void)step->value("strength");
        }
    }
    return 0;
}
