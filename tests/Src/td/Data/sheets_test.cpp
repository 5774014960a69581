/*
 * Tests for reading semicolon-separated sheets into prototype records, and for the small parsers
 * of spells, episode setup and unlocks. OneSheet builds an XML document whose data root holds
 * units, towers and ammo elements. It fills each element through SheetReader::LoadSheetText, and
 * TDProtoList::BuildProtoList turns the root into records in that order. ReadRow covers the
 * one-row case and expects exactly one record, and Ids reduces a list to its top-level ids. The
 * number tests pin down partial parses, saturation and untouched outputs on failure, which later
 * column tests rely on.
 */
#include "td/Data/SheetReader.h"
#include "td/Data/SheetText.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDProtoList.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Data/TDUnlocks.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// One sheet read into its own root, then the single record it yields.
struct OneSheet
{
    // The document owns every element made below, so the data pointer is only usable while this
    // struct lives.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* data = nullptr;

    // Only units is required. Empty towers and ammo text still gets its element, so the data root
    // holds units, towers, ammo in that order.
    explicit OneSheet(std::string_view units, std::string_view towers = {}, std::string_view ammo = {})
    {
        data = document.NewElement("data");
        document.InsertEndChild(data);
        // The fixed list order decides the order of the sheets under the data root, and so the
        // order of records from BuildProtoList.
        for (auto [name, text] : {std::pair{"units", units}, {"towers", towers}, {"ammo", ammo}})
        {
            tinyxml2::XMLElement* root = document.NewElement(name);
            data->InsertEndChild(root);
            SheetReader::LoadSheetText(text, root);
        }
    }
    // Rebuilds the records from the current element tree on every call.
    TDProtoList List() const { return TDProtoList::BuildProtoList(*data); }
};

TDProto ReadRow(std::string_view header, std::string_view row)
{
    // The header and the row are joined by a newline and go into the units sheet; towers and ammo
    // stay empty.
    OneSheet sheet(std::string(header) + "\n" + std::string(row));
    TDProtoList list = sheet.List();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failure is recorded and the test goes on.
    EXPECT_EQ(list.size(), 1u);
    // On an empty list a default record is returned, so callers never index past the end.
    return list.empty() ? TDProto{} : list[0];
}

// Walks only the top-level records. Children appear here only through their parent, so their ids
// are left out.
std::vector<int> Ids(const TDProtoList& list)
{
    std::vector<int> ids;
    for (const auto& record : list)
        ids.push_back(record->id);
    return ids;
}
} // namespace

TEST(SheetText, NumbersReadLikeScanfAndAtoi)
{
    int i = 7;
    // Leading digits are read and the rest of the text is ignored: "12abc" gives 12.
    EXPECT_TRUE(SheetText::ScanInt("12abc", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(SheetText::ScanInt("  -3", i));
    EXPECT_EQ(i, -3);
    // Reset to a known value so the failing scans below can show that they leave the output
    // untouched.
    i = 7;
    EXPECT_FALSE(SheetText::ScanInt("abc", i));
    EXPECT_FALSE(SheetText::ScanInt("", i));
    EXPECT_FALSE(SheetText::ScanInt("-", i));
    EXPECT_EQ(i, 7);
    // Twenty digits overflow int, and the result is clamped to INT32_MAX rather than wrapping.
    EXPECT_TRUE(SheetText::ScanInt("99999999999999999999", i));
    EXPECT_EQ(i, INT32_MAX);
    // Atoi gives 0 when the text does not start with a number.
    EXPECT_EQ(SheetText::Atoi("x1"), 0);
    // The exponent is honoured: 2.5e1 is 25, and the trailing x is ignored.
    EXPECT_FLOAT_EQ(SheetText::Atof("2.5e1x"), 25.0f);
    float f = 3.0f;
    // A lone point is not a number, so f keeps 3.
    EXPECT_FALSE(SheetText::ScanFloat(".", f));
    EXPECT_FLOAT_EQ(f, 3.0f);
}

TEST(SheetText, LinesAndFieldsTrimOnlySpacesAndTabs)
{
    // Spaces and tabs are trimmed at both ends and lines that end up empty are dropped. A carriage
    // return is not trimmed, so the last line keeps its \r.
    const auto lines = SheetText::Lines(" \t a;b \n\n  \t\n c ;; d\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a;b");
    EXPECT_EQ(lines[1], "c ;; d\r");
    // Fields split on semicolons and trim each part the same way. "c " becomes "c", the empty
    // field between ";;" stays, and "d\r" keeps its \r.
    const auto fields = SheetText::Fields(lines[1]);
    EXPECT_EQ(fields, (std::vector<std::string_view>{"c", "", "d\r"}));
}

TEST(SheetReader, CommasBecomePointsInEveryColumn)
{
    // A decimal comma becomes a point before conversion, so 1,5 is read as 1.5.
    EXPECT_EQ(ReadRow("id;speed", "5;1,5").id, 5);
    EXPECT_FLOAT_EQ(ReadRow("id;speed", "5;1,5").speed, 1.5f);
    // The replacement also happens in text columns: special stores "1.5", not "1,5".
    EXPECT_EQ(ReadRow("id;special", "5;1,5").special, "1.5");
}

TEST(SheetReader, ExtraFieldsAreIgnoredAndMissingOnesTakeDefaults)
{
    // The header names two columns, so the fields 99 and 98 have no column and are dropped.
    const TDProto record = ReadRow("id;cost", "4;10;99;98");
    EXPECT_EQ(record.id, 4);
    EXPECT_FLOAT_EQ(record.cost, 10.0f);
    // A row shorter than its header leaves the missing columns at their defaults: cost 0 and
    // fillColor 0xFFFFFFFF.
    const TDProto shortRow = ReadRow("id;cost;fillColor", "4");
    EXPECT_FLOAT_EQ(shortRow.cost, 0.0f);
    EXPECT_EQ(shortRow.fillColor, 0xFFFFFFFFu);
}

TEST(TDProto, ColumnConversions)
{
    struct Case
    {
        const char* header;
        const char* row;
        std::function<bool(const TDProto&)> check;
    };
    // Each case is a header, one row and a predicate on the resulting record. air is true only for
    // "1", while healer also takes "true" and any non-zero number. fillColor is read as hex and
    // keeps the low 32 bits of "1FF00ff80". debufftower is true for a non-zero float. tierUpdates
    // truncates 3.7 to 3. addons splits on '/', trims the parts and drops empty ones.
    const Case cases[] = {
        {"air", "true", [](const TDProto& p) { return !p.air; }},
        {"air", "1", [](const TDProto& p) { return p.air; }},
        {"air", "2", [](const TDProto& p) { return !p.air; }},
        {"fillColor", "FF00ff80", [](const TDProto& p) { return p.fillColor == 0xFF00FF80u; }},
        {"fillColor", "1FF00ff80", [](const TDProto& p) { return p.fillColor == 0xFF00FF80u; }},
        {"fillColor", "f-f", [](const TDProto& p) { return p.fillColor == 0xF0Fu; }},
        {"id", "3", [](const TDProto& p) { return p.fillColor == 0xFFFFFFFFu; }},
        {"healer", "true", [](const TDProto& p) { return p.healer; }},
        {"healer", "3", [](const TDProto& p) { return p.healer; }},
        {"healer", "yes", [](const TDProto& p) { return !p.healer; }},
        {"ice", "0", [](const TDProto& p) { return !p.ice; }},
        {"debufftower", "0.5", [](const TDProto& p) { return p.debufftower; }},
        {"debufftower", "0.0", [](const TDProto& p) { return !p.debufftower; }},
        {"cost", "abc", [](const TDProto& p) { return p.cost == 0.0f; }},
        {"tierUpdates", "3.7", [](const TDProto& p) { return p.tierUpdates == 3; }},
        {"addons", " a / b //c ", [](const TDProto& p) { return p.addonList == std::vector<std::string>{"a", "b", "c"}; }},
        {"psd;onHit", "units/orc;burn", [](const TDProto& p) { return p.psd == "units/orc" && p.onHit == "burn"; }},
    };
    // The header and row go into the failure message so a failing case can be told apart from the
    // others.
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(ReadRow(c.header, c.row))) << c.header << " = " << c.row;
}

TEST(SheetReader, ChildRowsJoinTheFirstEarlierTopLevelRowWithTheirParentId)
{
    // A row becomes a child only when its parent id matches a top-level row that appears earlier
    // in the same sheet. Otherwise the row stays top-level.
    OneSheet sheet("",
                   "id;parent;cost\n"
                   "1;-1;10\n"
                   "2;3;20\n" // its parent comes later: top-level
                   "3;-1;30\n"
                   "1;-1;11\n" // a second row with id 1: children still go to the first
                   "4;1;40\n"
                   "5;4;50\n" // parent is a child row: top-level
                   "6;3;60\n"
                   "7;;70\n"); // parent text that does not convert: top-level
    const TDProtoList list = sheet.List();
    // Tracing the sheet: 4 joins the first 1 and 6 joins 3. That leaves 1, 2, 3, the second 1, 5
    // and 7 at the top level.
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 1, 5, 7}));
    ASSERT_EQ(list[0].children.size(), 1u);
    EXPECT_EQ(list[0].children[0].id, 4);
    EXPECT_FLOAT_EQ(list[0].children[0].cost, 40.0f);
    ASSERT_EQ(list[2].children.size(), 1u);
    EXPECT_EQ(list[2].children[0].id, 6);
    EXPECT_TRUE(list[1].children.empty());
}

TEST(SheetReader, RowsWithoutIdCountAsIdZeroForParents)
{
    // Without an id column every row has id 0. The parent 0 on the second row therefore matches
    // the first row, and parent -1 keeps the first row at the top level.
    OneSheet sheet("cost;parent\n5;-1\n6;0\n");
    const TDProtoList list = sheet.List();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].children.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].children[0].cost, 6.0f);
}

TEST(TDProtoList, UnitsThenTowersThenAmmoAndSheetsDoNotShareParents)
{
    // The tower row 11 names parent 1, which exists only among the units. It stays top-level,
    // because parents are looked up within their own sheet only.
    OneSheet sheet("id\n1\n2\n", "id;parent\n10;-1\n11;1\n", "id\n20\n");
    EXPECT_EQ(Ids(sheet.List()), (std::vector<int>{1, 2, 10, 11, 20}));
}

TEST(SheetReader, CrLfFilesGiveNoExtraRows)
{
    // Three variants: plain CR LF lines, a trailing blank CR LF line, and a text with extra
    // leading bytes and a blank line between the rows. All of them must give exactly two rows.
    for (const char* text : {"id;cost\r\n1;5\r\n2;6\r\n", "id;cost\r\n1;5\r\n2;6\r\n\r\n", "\xEF\xBB\xBFid;cost\r\n1;5\r\n\r\n2;6"})
    {
        OneSheet sheet(text);
        const TDProtoList list = sheet.List();
        ASSERT_EQ(list.size(), 2u) << text;
        // The second row's cost is 6, so the value is read through the line ending.
        EXPECT_FLOAT_EQ(list[1].cost, 6.0f);
    }
}

TEST(TDProtoList, SpriteResolverSeesEveryRow)
{
    // One parent row and one child row, so the resolver can be checked on both levels.
    OneSheet sheet("id;psd;parent\n1;a;-1\n2;b;1\n");
    std::vector<std::string> asked;
    // An arbitrary non-null pointer. It is only compared to see which value ended up on the
    // records.
    auto* marker = reinterpret_cast<TDSpriteSet*>(0x10);
    // The optional callback gets each row's element and returns the sprite set and frames stored
    // on that record.
    const TDProtoList list = TDProtoList::BuildProtoList(*sheet.data, [&](const tinyxml2::XMLElement& unit) {
        asked.emplace_back(unit.Attribute("psd"));
        // The third frame value is later read as frames.death and the last one as frames.height.
        return TDProtoList::Sprite{marker, SpriteFrames{4, 0, 6, 0, 32.0f, 48.0f}};
    });
    // The resolver runs for the child row as well, and the parent comes first.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list[0].sprite, marker);
    EXPECT_EQ(list[0].children[0].sprite, marker);
    EXPECT_EQ(list[0].children[0].frames.death, 6);
    EXPECT_FLOAT_EQ(list[0].frames.height, 48.0f);
}

TEST(TDSpellEntry, HashRowsAreSkippedAndShortRowsReadEmpty)
{
    // A row is skipped when its first field is just "#"; the space after "# " is trimmed away.
    // "#x" is an ordinary row, which is why protoId 5 is read.
    const auto spells = TDSpellEntry::ParseSpells("#;proto;img;img2;button\r\n"
                                                  "x;3;fire;fire2;1\r\n"
                                                  ";4;ice\r\n"
                                                  "#x;5;a;b;2\r\n"
                                                  "# ;6;a;b;3\r\n");
    ASSERT_EQ(spells.size(), 3u);
    EXPECT_EQ(spells[0].protoId, 3);
    EXPECT_EQ(spells[0].imageName, "fire");
    EXPECT_EQ(spells[0].image2Name, "fire2");
    EXPECT_EQ(spells[0].buttonId, 1);
    EXPECT_EQ(spells[1].protoId, 4);
    // A row with only three fields leaves image2Name empty and buttonId 0.
    EXPECT_EQ(spells[1].image2Name, "");
    EXPECT_EQ(spells[1].buttonId, 0);
    EXPECT_EQ(spells[2].protoId, 5);
}

TEST(TDEpisodeSetup, OnlyFiveFieldRowsAndLaterRowsWin)
{
    // Only rows with exactly five fields count, and a later row for the same episode replaces the
    // earlier one. "1;8;4;20;0;9" has six fields and "1;8;4;20" has four, so episode 1 never
    // appears. For episode 2, the row with 7 levels wins.
    const TDEpisodeSetup setup = TDEpisodeSetup::ParseEpisodeSetup("#;levels;hard;stars;flag\n"
                                                                   "0;10;5;0;1\r\n"
                                                                   "1;8;4;20;0;9\n"
                                                                   "1;8;4;20\n"
                                                                   "2;6;3;30;0\n"
                                                                   "2;7;2;31;2\n");
    ASSERT_EQ(setup.episodes.size(), 2u); // the header reads as episode 0 and is replaced
    ASSERT_NE(setup.find(0), nullptr);
    EXPECT_EQ(setup.find(0)->levels, 10);
    EXPECT_TRUE(setup.find(0)->flag);
    EXPECT_EQ(setup.find(1), nullptr);
    // Mode 0 reads the levels column, and mode 3 reads the next one: 7 and 2 for episode 2.
    EXPECT_EQ(setup.levelCount(2, 0), 7);
    EXPECT_EQ(setup.levelCount(2, 3), 2);
    EXPECT_EQ(setup.find(2)->starsToUnlock, 31);
    // An episode with no row has zero levels.
    EXPECT_EQ(setup.levelCount(9, 0), 0);
}

TEST(TDUnlocks, PerLevelAndRunningLists)
{
    // Each row is episode;level;comma-separated ids. Spaces and empty items are skipped, so
    // ",6,,-1" gives 6 and -1.
    const TDUnlocks unlocks = TDUnlocks::ParseUnlocks("1;1;3, 4\r\n"
                                                      "1;2;5\r\n"
                                                      "1;3;\r\n"
                                                      "\r\n"
                                                      "2;1;,6,,-1\n");
    using Ids = std::vector<int>;
    EXPECT_EQ(unlocks.unlockedAt.at(1).at(2), Ids{5});
    // unlockedBy collects the ids in row order: level 2 of episode 1 has 3 and 4 from level 1 plus
    // its own 5.
    EXPECT_EQ(unlocks.unlockedBy.at(1).at(2), (Ids{3, 4, 5}));
    EXPECT_EQ(unlocks.unlockedAt.at(1).at(3), Ids{});
    EXPECT_EQ(unlocks.unlockedBy.at(1).at(3), (Ids{3, 4, 5}));
    // The running list carries into the next episode: episode 2 level 1 has all of episode 1's
    // ids, then 6 and -1.
    EXPECT_EQ(unlocks.unlockedBy.at(2).at(1), (Ids{3, 4, 5, 6, -1}));
    EXPECT_EQ(unlocks.unlockedAt.count(0), 0u); // the blank CR LF line is no row
    EXPECT_TRUE(TDUnlocks::Contains(unlocks.unlockedBy, 1, 2, 4));
    // 5 is unlocked only from level 2 on, so level 1 does not contain it.
    EXPECT_FALSE(TDUnlocks::Contains(unlocks.unlockedBy, 1, 1, 5));
    EXPECT_TRUE(TDUnlocks::Contains(unlocks.unlockedBy, 2, 1, 99)); // -1 opens everything
    // An episode with no rows contains nothing.
    EXPECT_FALSE(TDUnlocks::Contains(unlocks.unlockedBy, 3, 0, 1));
}

TEST(TDProtoList, LoadSheetsReadsTheDataFilesAndMissingFilesAreEmpty)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "td_sheets_XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer in place. That is why pattern.data() is
    // passed and the buffer is then used as the folder path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "td");
    // No units file is written, to show that a missing sheet gives no records.
    std::ofstream(folder / "td/towers_sheet.csv") << "\xEF\xBB\xBFid;cost\n7;70\n";
    std::ofstream(folder / "td/ammo_sheet.csv") << "id\n9\n";
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* data = TDProtoList::LoadSheets(document);
    const TDProtoList list = TDProtoList::BuildProtoList(*data);
    // The working directory is restored and the folder removed before the checks. The records were
    // already built in memory, so this does not affect them.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    // Tower 7 comes before ammo 9, and the missing units sheet adds nothing.
    EXPECT_EQ(Ids(list), (std::vector<int>{7, 9}));
    EXPECT_FLOAT_EQ(list[0].cost, 70.0f);
    // The first child under data is towers, so a missing file creates no element at all.
    EXPECT_STREQ(data->FirstChildElement()->Name(), "towers");
}
