// The data checker's part for the balance sheets (units, towers, ammunition),
// the spells sheet, the unlocks, the episode setup and the upgrades.
#include "td/Tools/DataChecker.h"

#include "td/Data/SheetText.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDUnlocks.h"
#include "td/Progress/UpgradeDef.h"
#include "td/Progress/UpgradeList.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace tdtools
{
namespace
{
// Reads the three balance sheets and checks each header against the fixed column list and each
// cell against its column's kind. It then collects ids into the checker's sets: units, air units,
// tower lines, towers and ammunition. Tower rows are checked for parents, ammunition and level
// requirements. checkUpgrades fills mUpgradeIds, and checkSpellsAndUnlocks tests spells against
// mAmmoIds and unlocks against the tower, ammunition and upgrade sets, so it needs both earlier
// checks to have run. The episode setup is checked by testing that each listed level file exists.
enum class Column
{
    Int,
    Float,
    Bool,
    Text,
    Color,
    Effect,
};

// Every column the records read from the three header-based sheets
// (TDProto::Read), with the kind of text it holds. A column missing from a
// sheet's header silently reads as its default, which is why it is an error.
struct SheetColumn
{
    const char* name;
    Column kind;
};
// The order of this list does not matter, since header names are matched exactly, one by one, so a
// header spelled differently counts as missing. Header columns not listed here are kept in each
// row but never checked.
constexpr SheetColumn kSheetColumns[] = {
    {"parent", Column::Int},       {"type", Column::Int},          {"id", Column::Int},
    {"strength", Column::Float},   {"cooldown", Column::Float},    {"health", Column::Float},
    {"speed", Column::Float},      {"r", Column::Float},           {"special", Column::Text},
    {"psd", Column::Text},         {"img", Column::Text},          {"haste_buff", Column::Bool},
    {"fire_dmg_only", Column::Bool}, {"explodeStr", Column::Float}, {"explodeRadius", Column::Float},
    {"debufftower", Column::Float}, {"poisonImmun", Column::Bool}, {"regen", Column::Bool},
    {"raiseDead", Column::Bool},   {"invisible", Column::Bool},    {"invisibleArea", Column::Bool},
    {"blocktower", Column::Bool},  {"healer", Column::Bool},       {"commander", Column::Bool},
    {"summon", Column::Bool},      {"carrier", Column::Bool},      {"straight", Column::Bool},
    {"ice", Column::Bool},         {"stone", Column::Bool},        {"pierce", Column::Bool},
    {"splash", Column::Bool},      {"firesplash", Column::Bool},   {"dot", Column::Bool},
    {"aoe", Column::Bool},         {"hold", Column::Bool},         {"stun", Column::Bool},
    {"boostTower", Column::Bool},  {"showInvisible", Column::Bool}, {"air", Column::Int},
    {"aimed", Column::Bool},       {"rotating", Column::Bool},     {"ammoid", Column::Int},
    {"tierUpdates", Column::Int},  {"tierK", Column::Float},       {"cost", Column::Float},
    {"tierCost", Column::Float},   {"require", Column::Int},       {"levelid", Column::Int},
    {"level", Column::Int},        {"fps", Column::Float},         {"timeout", Column::Float},
    {"teleportEnemy", Column::Bool}, {"goldIncome", Column::Int},  {"stars", Column::Int},
    {"dropChance", Column::Int},   {"fillColor", Column::Color},   {"onFire", Column::Effect},
    {"onAmmo", Column::Effect},    {"onHit", Column::Effect},      {"addons", Column::Text},
};

// Lines of a text with their 1-based numbers, "\r" dropped.
std::vector<std::pair<int, std::string>> NumberedLines(const std::string& text)
{
    // A trailing newline yields a last empty line: "a\nb\n" gives (1,"a"), (2,"b"), (3,""). Empty
    // text gives one empty line numbered 1, because the loop runs while start <= size.
    std::vector<std::pair<int, std::string>> lines;
    size_t start = 0;
    int number = 1;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.emplace_back(number, std::move(line));
        number += 1;
        if (end == text.size())
            break;
        start = end + 1;
    }
    return lines;
}

// True only when the whole text is consumed. "12x" stops at 'x' and fails. Leading whitespace is
// accepted, as strtol and strtod skip it.
bool IsNumber(std::string_view text, bool integer)
{
    if (text.empty())
        return false;
    std::string s(text);
    char* end = nullptr;
    if (integer)
    {
        // strtol sets errno only on failure, so it is cleared first; an out-of-range integer then
        // fails through ERANGE.
        errno = 0;
        std::strtol(s.c_str(), &end, 10);
        return errno == 0 && end && *end == '\0';
    }
    // An overflowing float comes back as infinity and is rejected by isfinite, as are "inf" and
    // "nan".
    const double value = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

bool CheckField(Column kind, std::string_view text)
{
    // An empty cell passes for every kind, since the reader then uses the column's default.
    if (text.empty())
        return true; // the default
    switch (kind)
    {
    case Column::Int:
        return IsNumber(text, true);
    case Column::Float:
        return IsNumber(text, false);
    case Column::Bool:
        // Only these four spellings pass, so "TRUE" or "2" is an error.
        return text == "0" || text == "1" || text == "true" || text == "false";
    case Column::Color:
        // Up to eight hex digits with no prefix: "FF00FF80" passes, "#FF0000" fails on '#', and ""
        // was already accepted above.
        return text.size() <= 8 &&
               std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    case Column::Text:
    case Column::Effect:
        // Effect cells always pass here; checkSheets checks their names separately through
        // checkEffectName.
        return true;
    }
    return true;
}

// Used only in error messages. Text and Effect fall to the default, though CheckField never
// rejects them.
const char* KindName(Column kind)
{
    switch (kind)
    {
    case Column::Int:
        return "a whole number";
    case Column::Float:
        return "a number";
    case Column::Bool:
        return "0 or 1";
    case Column::Color:
        return "a hexadecimal colour";
    default:
        return "text";
    }
}

// One data row: header column name mapped to raw cell text, plus its line number for messages.
// Duplicate header names keep the last cell.
struct SheetRow
{
    int line = 0;
    std::map<std::string, std::string> fields;
    int intField(const char* name, int fallback) const
    {
        // The result starts from fallback, so a missing column gives fallback. A present cell
        // gives whatever ScanInt leaves in value.
        const auto found = fields.find(name);
        int value = fallback;
        if (found != fields.end())
            SheetText::ScanInt(found->second, value);
        return value;
    }
};
} // namespace

void DataChecker::checkSheets()
{
    // read records whether the file was loaded, so the ammunition reference check below runs only
    // when the ammunition ids are real.
    struct Sheet
    {
        const char* file;
        std::vector<SheetRow> rows;
        bool read = false;
    } sheets[] = {{"td/units_sheet.csv", {}}, {"td/towers_sheet.csv", {}}, {"td/ammo_sheet.csv", {}}};

    for (Sheet& sheet : sheets)
    {
        std::string text;
        // An unreadable sheet is skipped; its rows stay empty, so it contributes no ids to later
        // checks.
        if (!read(sheet.file, text))
            continue;
        sheet.read = true;
        const auto lines = NumberedLines(text);
        size_t headerIndex = 0;
        // The header is the first non-blank line; leading blank lines are allowed.
        while (headerIndex < lines.size() && SheetText::Trim(lines[headerIndex].second).empty())
            headerIndex += 1;
        if (headerIndex == lines.size())
        {
            mReport.error(sheet.file, 1, "empty sheet (no header line)");
            continue;
        }
        const int headerLine = lines[headerIndex].first;
        std::vector<std::string> columns;
        for (std::string_view name : SheetText::Fields(lines[headerIndex].second))
            columns.emplace_back(name);
        // Each missing column is reported against the header line, once per sheet.
        for (const SheetColumn& column : kSheetColumns)
            if (std::find(columns.begin(), columns.end(), column.name) == columns.end())
                mReport.error(sheet.file, headerLine, std::string("missing column '") + column.name + "'");
        for (size_t i = headerIndex + 1; i < lines.size(); ++i)
        {
            std::string row = lines[i].second;
            // This also turns commas inside text cells into dots, so the cells checked below are
            // the converted ones.
            std::replace(row.begin(), row.end(), ',', '.'); // decimal commas, as the reader does
            if (SheetText::Trim(row).empty())
                continue;
            const int line = lines[i].first;
            const auto fields = SheetText::Fields(SheetText::Trim(row));
            // A field-count mismatch is only a warning. Extra fields are dropped, and missing ones
            // stay absent from the map, so they go unchecked and read as intField fallbacks.
            if (fields.size() != columns.size())
                mReport.warning(sheet.file, line,
                                "row has " + std::to_string(fields.size()) + " fields, the header " +
                                    std::to_string(columns.size()));
            SheetRow parsed;
            parsed.line = line;
            for (size_t c = 0; c < std::min(fields.size(), columns.size()); ++c)
                parsed.fields[columns[c]] = std::string(fields[c]);
            // Only listed columns are kind-checked, and only when the row actually has them.
            for (const SheetColumn& column : kSheetColumns)
            {
                const auto found = parsed.fields.find(column.name);
                if (found == parsed.fields.end())
                    continue;
                if (!CheckField(column.kind, found->second))
                    mReport.error(sheet.file, line, std::string("column '") + column.name + "' holds '" +
                                                        found->second + "', expected " + KindName(column.kind));
                if (column.kind == Column::Effect)
                    checkEffectName(sheet.file, line, found->second, column.name);
            }
            sheet.rows.push_back(std::move(parsed));
        }
    }

    // Ids: units are the top-level rows of the units sheet, towers and ammunition
    // every row of theirs (levels of a tower are rows with a parent).
    auto collect = [&](Sheet& sheet, std::set<int>& ids, bool towers) {
        // Maps each id to the line that first used it; emplace keeps that first line, so every
        // later duplicate names it.
        std::map<int, int> seen;
        for (const SheetRow& row : sheet.rows)
        {
            // A row with no id reads as 0. Two such rows therefore also report id 0 as used twice.
            const int id = row.intField("id", 0);
            const int parent = row.intField("parent", -1);
            const auto idText = row.fields.find("id");
            if (idText == row.fields.end() || idText->second.empty())
                mReport.error(sheet.file, row.line, "row without an id");
            if (const auto found = seen.find(id); found != seen.end())
                mReport.error(sheet.file, row.line,
                              "id " + std::to_string(id) + " already used on line " + std::to_string(found->second));
            seen.emplace(id, row.line);
            // For units only top-level rows (parent -1 or 0) become ids, but duplicates are still
            // checked across every row.
            if (!towers && parent != -1 && parent != 0)
                continue;
            ids.insert(id);
        }
    };
    collect(sheets[0], mUnitIds, false);
    // Any unit row, child rows included, with air equal to 1 marks its id as an air unit.
    for (const SheetRow& row : sheets[0].rows)
        if (row.intField("air", 0) == 1)
            mAirUnits.insert(row.intField("id", 0));
    collect(sheets[1], mTowerIds, true);
    // Only rows with parent exactly -1 count as tower lines. The topLevel set below also accepts
    // parent 0.
    for (const SheetRow& row : sheets[1].rows)
        if (row.intField("parent", -1) == -1)
            mTowerLines.insert(row.intField("id", 0));
    collect(sheets[2], mAmmoIds, true);

    // Towers: parents among earlier top-level rows, ammunition that exists, and
    // level requirements that name a level of the same tower.
    std::map<int, std::set<int>> levelIds; // top-level tower -> its rows' levelid
    std::set<int> topLevel;
    // A full first pass before any check means a parent row may come after its levels.
    for (const SheetRow& row : sheets[1].rows)
    {
        const int parent = row.intField("parent", -1);
        if (parent == -1 || parent == 0)
            topLevel.insert(row.intField("id", 0));
        else
            levelIds[parent].insert(row.intField("levelid", 0));
    }
    for (const SheetRow& row : sheets[1].rows)
    {
        const int id = row.intField("id", 0);
        const int parent = row.intField("parent", -1);
        if (parent != -1 && parent != 0 && !topLevel.count(parent))
            mReport.error(sheets[1].file, row.line,
                          "tower " + std::to_string(id) + " names parent " + std::to_string(parent) +
                              ", which is not a tower of this sheet");
        const int ammo = row.intField("ammoid", 0);
        // Skipped when the ammunition sheet was not read, so that a missing file does not raise
        // one error per tower.
        if (ammo != 0 && sheets[2].read && !mAmmoIds.count(ammo))
            mReport.error(sheets[1].file, row.line,
                          "tower " + std::to_string(id) + " fires ammunition " + std::to_string(ammo) +
                              ", which is not in td/ammo_sheet.csv");
        const int require = row.intField("require", 0);
        // operator[] creates an empty set for an unknown parent, so its requirement is also
        // reported after the parent error above.
        if (parent != -1 && parent != 0 && require != 0 && !levelIds[parent].count(require))
            mReport.error(sheets[1].file, row.line,
                          "tower level " + std::to_string(id) + " requires level " + std::to_string(require) +
                              ", which tower " + std::to_string(parent) + " does not have");
    }
}

void DataChecker::checkUpgrades()
{
    const std::string file = "td/upgrades.xml";
    std::string text;
    if (!read(file, text))
        return;
    UpgradeList list;
    if (list.Parse(text) != QR_OK)
    {
        mReport.error(file, 0, "not an upgrades file (does not parse or has no \"upgrades\" root)");
        return;
    }
    if (list.size() == 0)
        mReport.warning(file, 0, "no upgrades");
    for (const auto& upgrade : list)
    {
        // insert's second is false for an id already present, which marks the duplicate.
        if (!mUpgradeIds.insert(upgrade->id).second)
            mReport.error(file, 0, "upgrade id " + std::to_string(upgrade->id) + " is used twice");
        if (upgrade->steps.empty())
            mReport.warning(file, 0, "upgrade " + std::to_string(upgrade->id) + " has no steps");
    }
}

void DataChecker::checkSpellsAndUnlocks()
{
    std::string text;
    const std::string spells = "td/spells_sheet.csv";
    if (read(spells, text))
        for (const auto& [line, content] : NumberedLines(text))
        {
            // Rows whose first field is exactly "#" are skipped along with blank lines.
            const auto fields = SheetText::Fields(content);
            if (SheetText::Trim(content).empty() || (!fields.empty() && fields[0] == "#"))
                continue;
            // Fewer than five fields is an error; extra fields are accepted.
            if (fields.size() < 5)
            {
                mReport.error(spells, line, "a spell row has five fields: #;protoId;image;image cooling;buttonId");
                continue;
            }
            int proto = 0;
            // The second field must be an integer naming an ammunition id, so the spell is
            // reported when the ammunition sheet was not read.
            if (!SheetText::ScanInt(fields[1], proto) || !mAmmoIds.count(proto))
                mReport.error(spells, line, "spell '" + std::string(fields[1]) + "' is not a record of td/ammo_sheet.csv");
        }

    const std::string unlocks = "td/unlocks.csv";
    if (read(unlocks, text, false))
        for (const auto& [line, content] : NumberedLines(text))
        {
            // Blank rows and rows starting with '#' after trimming are skipped.
            if (SheetText::Trim(content).empty() || SheetText::Trim(content)[0] == '#')
                continue;
            const auto fields = SheetText::Fields(content);
            if (fields.size() < 3)
            {
                mReport.error(unlocks, line, "an unlock row is episode;level;ids");
                continue;
            }
            // The third field is a comma list, e.g. "101,5,-1". -1 is always accepted, and every
            // other item must be a tower, ammunition or upgrade id.
            for (std::string_view item : SheetText::List(fields[2], ','))
            {
                int id = 0;
                if (!SheetText::ScanInt(item, id))
                    mReport.error(unlocks, line, "'" + std::string(item) + "' is not an id");
                else if (id != -1 && !mTowerIds.count(id) && !mAmmoIds.count(id) && !mUpgradeIds.count(id))
                    mReport.error(unlocks, line,
                                  "unlocks " + std::to_string(id) + ", which is no tower, spell or upgrade");
            }
        }

    const std::string setup = "td/setup_sheet.csv";
    if (read(setup, text))
    {
        const TDEpisodeSetup parsed = TDEpisodeSetup::ParseEpisodeSetup(text);
        if (parsed.episodes.empty())
            mReport.error(setup, 0, "no episode rows (episode;levels;hardcore levels;stars;flag)");
        for (const auto& [episode, values] : parsed.episodes)
            for (int mode : {1, 3})
            {
                const int count = mode == 3 ? values.hardcoreLevels : values.levels;
                // Counts above 99 are checked only up to level 99.
                for (int level = 1; level <= count && level < 100; ++level)
                {
                    char name[64];
                    // Episodes are zero-based in the parsed setup but one-based in file names.
                    // Episode 0 with 3 levels needs td/levels_normal/level_01_01.xml through
                    // level_01_03.xml.
                    std::snprintf(name, sizeof name, "td/levels_%s/level_%02d_%02d.xml", mode == 3 ? "hardcore" : "normal",
                                  episode + 1, level);
                    // Each missing file gets its own error.
                    if (!exists(name))
                        mReport.error(setup, 0,
                                      "episode " + std::to_string(episode + 1) + " lists " + std::to_string(count) +
                                          " levels but " + name + " is missing");
                }
            }
    }
}
} // namespace tdtools
