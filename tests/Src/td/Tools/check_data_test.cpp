// The data checker: a small sound data folder gives no line, each planted fault
// gives exactly its line with the right file and line number, the names the code
// asks for are read from a table, and broken or hostile files never stop it.
#include "td/Tools/DataChecker.h"
#include "td/Tools/GameTools.h"
#include "td/Tools/RequiredNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;
using tdtools::DataChecker;
using tdtools::DataReport;

namespace
{
// Column names shared by the units, towers and ammo sheets of the fixture, in file order. Row
// places values by these names, and the missing-column case renames ';cost;' in the written towers
// sheet.
const char* kHeader =
    "name;parent;type;id;strength;cooldown;health;speed;r;special;psd;img;haste_buff;fire_dmg_only;explodeStr;"
    "explodeRadius;debufftower;poisonImmun;regen;raiseDead;invisible;invisibleArea;blocktower;healer;commander;summon;"
    "carrier;straight;ice;stone;pierce;splash;firesplash;dot;aoe;hold;stun;boostTower;showInvisible;air;aimed;rotating;"
    "ammoid;tierUpdates;tierK;cost;tierCost;require;levelid;level;fps;timeout;teleportEnemy;goldIncome;stars;dropChance;"
    "fillColor;onFire;onAmmo;onHit;addons";

// A row under kHeader: the name and every column empty but those given.
std::string Row(const std::string& name, std::vector<std::pair<std::string, std::string>> values)
{
    // Walks kHeader column by column. The first column gets the name and the others stay empty,
    // unless a pair's key matches the column; keys that match no column are dropped, and for a
    // repeated key the last pair wins. Example: Row("dart", {{"id", "101"}}) gives "dart;;;101"
    // followed by one empty field for each remaining column.
    std::string header = kHeader, row;
    size_t start = 0;
    bool first = true;
    // Testing start <= size lets the last column, which has no ';' after it, be read with end set
    // to the size; start then passes the size and the loop ends.
    while (start <= header.size())
    {
        size_t end = header.find(';', start);
        if (end == std::string::npos)
            end = header.size();
        const std::string column = header.substr(start, end - start);
        std::string value = first ? name : "";
        for (const auto& [key, text] : values)
            if (key == column)
                value = text;
        // The separator goes before every value but the first, so each row has as many fields as
        // kHeader has columns.
        row += (first ? "" : ";") + value;
        first = false;
        start = end + 1;
    }
    return row;
}

const char* kLevel = R"(<?xml version="1.0"?>
<map>
  <li>td/data/map_01_01/bg</li>
  <budget>200</budget>
  <points>
    <point id="1" x="0" y="100"><param name="spawn" value="1"/></point>
    <point id="2" x="400" y="300"/>
    <point id="3" x="900" y="100"><param name="goal" value="1"/></point>
  </points>
  <links>
    <link sid="1" eid="2" anchor_x="200" anchor_y="0"/>
    <link sid="2" eid="3" anchor_x="700" anchor_y="500"/>
  </links>
  <spots>
    <spot x="300" y="200"/>
  </spots>
  <waves timeout="3">
    <wave timeout="5">
      <unit id="1" x="0" y="-65"/>
      <unit id="1" x="40" y="-65"/>
    </wave>
  </waves>
</map>
)";

// Declares the effect 'boom', which the dart ammunition names in its onHit column; SetUp also
// writes the fx_0.png atlas it draws from.
const char* kParticles = R"(<?xml version="1.0"?>
<ptc version="1">
  <atlas file="fx_0.png"><frame name="dot" x="0" y="0" w="8" h="8"/></atlas>
  <emitter name="boom" duration="0.2">
    <particles atlas="0" burst="4" life="0.5" speed="10" size="4" max="4" frames="dot"/>
  </emitter>
</ptc>
)";

// A one-page font holding only the space (32) and 'A' (65). Any other character in a string, such
// as the U+00C4 planted by the glyph case, is reported as missing from td/data/fonts/main.
const char* kFont = R"(<?xml version="1.0"?>
<font>
  <info face="Test" size="10"/>
  <common lineHeight="10" base="8" scaleW="64" scaleH="64" pages="1"/>
  <pages><page id="0" file="main_0.png"/></pages>
  <chars count="2"><char id="32" x="0" y="0" width="1" height="1" xoffset="0" yoffset="0" xadvance="3" page="0" chnl="15"/>
  <char id="65" x="0" y="0" width="5" height="8" xoffset="0" yoffset="0" xadvance="6" page="0" chnl="15"/></chars>
</font>
)";

const char* kTutorial = R"(<tutorial>
  <step id="0" activate="level_1_1_start" complete="tower_built">
    <condition shop="-1" episode="0" level="0"/>
    <show folder="build">
      <text place="build/text" string="game_caption"/>
    </show>
    <cmds><cmd param="pause" value="1"/></cmds>
  </step>
</tutorial>
)";

// Writes a small data folder in which the checker finds nothing. Each case then plants one fault
// by editing or replacing a file and compares the exact lines reported.
class CheckFolder : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The folder name carries the process id, so test processes running at the same time use
        // different folders. Removing it first drops leftovers of an earlier run, which also lets
        // the table tests call SetUp again to start each case from scratch.
        mFolder = fs::temp_directory_path() / ("kv_check_" + std::to_string(::getpid()));
        fs::remove_all(mFolder);
        // Bandit is unit 1, the only id the level's waves name; the unknown-unit case changes one
        // wave entry to 7.
        write("td/units_sheet.csv", std::string(kHeader) + "\n" +
                                        Row("bandit", {{"id", "1"}, {"health", "60"}, {"speed", "40"}, {"parent", "-1"}}) +
                                        "\n");
        write("td/towers_sheet.csv",
              std::string(kHeader) + "\n" +
                  Row("dart", {{"parent", "-1"}, {"type", "1"}, {"id", "101"}, {"ammoid", "2001"}, {"cost", "70"}}) + "\n" +
                  Row("dart2", {{"parent", "101"}, {"type", "1"}, {"id", "102"}, {"ammoid", "2001"}, {"level", "1"},
                                {"levelid", "1"}}) +
                  "\n");
        // Ammunition 2001 plays 'boom' on hit, and 3001 is the proto that the spells sheet below
        // refers to.
        write("td/ammo_sheet.csv", std::string(kHeader) + "\n" +
                                       Row("dart", {{"parent", "-1"}, {"id", "2001"}, {"onHit", "boom"}}) + "\n" +
                                       Row("meteor", {{"parent", "-1"}, {"id", "3001"}, {"strength", "40"}}) + "\n");
        write("td/spells_sheet.csv", "#;protoId;image;image cooling;buttonId\n1;3001;a;b;1\n");
        // The unlock row lists 101, 102, 3001 and 1, all ids defined by the sheets above.
        write("td/unlocks.csv", "0;0;101,102,3001,1\n");
        write("td/setup_sheet.csv", "0;1;0;0;1\n");
        write("td/upgrades.xml", "<upgrades><upgrade id=\"1\" section=\"0\" icon=\"x\"><targets><target id=\"101\"/>"
                                 "</targets><steps><step cost_g=\"0\" cost_r=\"4\"><attributes><a name=\"strength\" "
                                 "value=\"10\"/></attributes></step></steps></upgrade></upgrades>\n");
        write("td/levels_normal/level_01_01.xml", kLevel);
        write("td/levels_normal/level_01_01.cache", "cache");
        fs::create_directories(mFolder / "td/levels_hardcore");
        // The level's li entry names td/data/map_01_01/bg, which this list's 'bg' layer and bg.jpg
        // match.
        write("td/data/map_01_01/layers.xml",
              "<Layers>\n  <Layer name=\"bg\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n</Layers>\n");
        write("td/data/map_01_01/bg.jpg", "picture");
        // ui/radius is the layer the tables ask for in td/data/ui; the missing-picture case
        // deletes its png.
        write("td/data/ui/layers.xml", "<Layers>\n  <Layer name=\"ui/radius\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n"
                                       "</Layers>\n");
        write("td/data/ui/ui/radius.png", "picture");
        write("td/data/fonts/main.fnt", kFont);
        write("td/data/fonts/main_0.png", "picture");
        // The texts of the bandit (unit 1) and the dart tower's line (101) for the card and the almanac.
        const std::string kinds = "unit_1_name;A\nunit_1_about;A\nunit_1_counter;A\ntower_101_name;A\n"
                                  "tower_101_about;A\nalmanac_health;A\nalmanac_speed;A\nalmanac_lives;A\n";
        write("td/strings.csv", "game_caption;A\nother;A A\n" + kinds);
        write("td/strings_de.csv", "game_caption;A\nother;A\n" + kinds);
        write("td/tutorial.xml", kTutorial);
        // build/text is the step's text place, while build/panel is a layer with a picture file;
        // the expected messages count a place on build/panel as no text layer.
        write("td/data/tutorial/layers.xml", "<Layers>\n  <Layer name=\"build/panel\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n"
                                             "  <Layer name=\"build/text\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n</Layers>\n");
        write("td/data/tutorial/build/panel.png", "picture");
        write("td/fx/fx2.ptc", kParticles);
        write("td/fx/fx_0.png", "picture");
        // Row 'simple' points at ui/click.ogg under td/data/sound; row 'quiet' has no file and
        // still gives no line in the sound fixture.
        write("td/sounds_sheet.csv", "# tag;file;volume;id;unused\nsimple;ui/click.ogg;1;0;0\nquiet;;1;0;0\n");
        // The string is built with an explicit length of 6 because the literal holds a NUL byte
        // that the C-string constructor would stop at. The file begins with the 'OggS' magic,
        // which the no-sound case replaces with '<html>'.
        write("td/data/sound/ui/click.ogg", std::string("OggS\0\2", 6) + std::string(40, '\0'));
        write("logo/logo.ini", "studio;studio\n");
        write("data/game.xml", "<Game><DialogEffects/></Game>\n");
    }
    void TearDown() override { fs::remove_all(mFolder); }

    // Creates the parent folders, then writes the bytes as given: binary mode keeps line ends and
    // NULs, and trunc makes a second write replace the file.
    void write(const std::string& name, const std::string& text)
    {
        fs::create_directories((mFolder / name).parent_path());
        std::ofstream(mFolder / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the first `from` in a file of the fixture.
    void edit(const std::string& name, const std::string& from, const std::string& to)
    {
        // Reads the whole file, replaces only the first match and writes it back. If the text is
        // not found, the ASSERT returns from this helper only, so the failure is recorded but the
        // test goes on with the file unchanged.
        std::ifstream in(mFolder / name, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << name << ": " << from;
        text.replace(at, from.size(), to);
        write(name, text);
    }
    // The problem lines of a run over the fixture, plus a table of required names.
    std::vector<std::string> check(const std::vector<tdtools::RequiredName>& names = {})
    {
        DataReport report;
        // The label passed to useRequiredNames comes back in messages as '(asked for by the test's
        // table)'; an empty vector passes a table of zero rows.
        DataChecker checker(mFolder, report);
        checker.useRequiredNames(names.data(), names.size(), "the test's table");
        checker.checkAll();
        std::vector<std::string> lines;
        for (const auto& problem : report.problems())
            lines.push_back(DataReport::Format(problem));
        return lines;
    }

    fs::path mFolder;
};
} // namespace

TEST_F(CheckFolder, ASoundFolderHasNoProblems)
{
    using tdtools::NameKind;
    // Every kind of required name is present in the fixture, so the run must give no line at all.
    EXPECT_EQ(check({{NameKind::Font, nullptr, u"td/data/fonts/main", nullptr},
                     {NameKind::Layer, u"td/data/ui", u"ui/radius", nullptr},
                     {NameKind::String, nullptr, u"game_caption", nullptr},
                     {NameKind::Sound, nullptr, nullptr, "simple"},
                     {NameKind::Effect, nullptr, nullptr, "boom"},
                     {NameKind::Language, nullptr, u"en", nullptr},
                     {NameKind::Language, nullptr, u"de", nullptr}}),
              std::vector<std::string>{});
}

// The checks of what the player reads: labelled buttons as their loader finds them,
// the tutorial script, the translations and the fonts' characters.
TEST_F(CheckFolder, EachPlantedTextFaultGivesItsLine)
{
    using tdtools::NameKind;
    // Every text case also asks for the window font and both languages, so the font and
    // translation checks run each time.
    const std::vector<tdtools::RequiredName> languages = {{NameKind::Font, nullptr, u"td/data/fonts/main", nullptr},
                                                          {NameKind::Language, nullptr, u"en", nullptr},
                                                          {NameKind::Language, nullptr, u"de", nullptr}};
    // Takes the case's rows by value and appends the language rows after them.
    auto with = [&](std::vector<tdtools::RequiredName> rows) {
        rows.insert(rows.end(), languages.begin(), languages.end());
        return rows;
    };
    // A labelled layout whose "ok" group has its label but lost its "pos" layer.
    auto menu = [](CheckFolder& f) {
        f.write("td/data/mm/layers.xml",
                "<Layers>\n  <Layer name=\"button/b1_normal\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n"
                "  <Layer name=\"button/b1_over\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n"
                "  <Layer name=\"button/b1_ok/label\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n</Layers>\n");
        f.write("td/data/mm/button/b1_normal.png", "picture");
        f.write("td/data/mm/button/b1_over.png", "picture");
        f.edit("td/strings.csv", "other;", "b1_ok;A\nother;");
        f.edit("td/strings_de.csv", "other;", "b1_ok;A\nother;");
    };
    const struct
    {
        const char* kind;
        // Each case rebuilds its fault on a fresh fixture, asks for its own names and lists every
        // line it must produce, in order.
        std::function<void(CheckFolder&)> plant;
        std::vector<tdtools::RequiredName> names;
        std::vector<std::string> expected;
    } cases[] = {
        {"button group without its pos layer", menu, with({{NameKind::LabelledButton, u"td/data/mm", u"ok", nullptr}}),
         {"td/data/mm/layers.xml:0: error: missing layer 'button/b1_ok/pos' of button 'ok' (asked for by the test's "
          "table)"}},
        {"button without a group", menu, with({{NameKind::LabelledButton, u"td/data/mm", u"cancel", nullptr}}),
         {"td/data/mm/layers.xml:0: error: missing button group 'button/bN_cancel/...' (asked for by the test's table)"}},
        {"label without its string",
         [&](CheckFolder& f) {
             menu(f);
             // Turning the label into a pos layer completes the group, and removing b1_ok from
             // both languages leaves only the missing-string line.
             f.edit("td/data/mm/layers.xml", "b1_ok/label", "b1_ok/pos");
             f.edit("td/strings.csv", "b1_ok;A\n", "");
             f.edit("td/strings_de.csv", "b1_ok;A\n", "");
         },
         with({{NameKind::LabelledButton, u"td/data/mm", u"ok", nullptr}}),
         {"td/strings.csv:0: error: missing string key 'b1_ok', the label of button 'ok' of td/data/mm (asked for by "
          "the test's table)"}},
        {"tutorial event nobody sends", [](CheckFolder& f) { f.edit("td/tutorial.xml", "tower_built", "tower_bilt"); },
         languages,
         {"td/tutorial.xml:2: error: step 0 completes on event 'tower_bilt', which the game never sends"}},
        {"place without a layer", [](CheckFolder& f) { f.edit("td/tutorial.xml", "build/text", "build/txt"); }, languages,
         {"td/tutorial.xml:5: error: place 'build/txt' is no text layer of td/data/tutorial under 'build/'"}},
        {"place on a picture", [](CheckFolder& f) { f.edit("td/tutorial.xml", "build/text", "build/panel"); }, languages,
         {"td/tutorial.xml:5: error: place 'build/panel' is no text layer of td/data/tutorial under 'build/'"}},
        {"tutorial text without a key", [](CheckFolder& f) { f.edit("td/tutorial.xml", "game_caption", "no_key"); },
         languages, {"td/tutorial.xml:5: error: string key 'no_key' is not in td/strings.csv"}},
        {"unknown command, twice-used id, step without show",
         [](CheckFolder& f) {
             f.edit("td/tutorial.xml", "\"pause\"", "\"pausee\"");
             f.edit("td/tutorial.xml", "</tutorial>",
                    "  <step id=\"0\" activate=\"game_play\" complete=\"wave_vanish_3\"><condition/></step>\n</tutorial>");
         },
         languages,
         {"td/tutorial.xml:7: error: unknown command 'pausee' (the game ignores it)",
          "td/tutorial.xml:9: error: step id 0 already used on line 2 (the game skips this step)",
          "td/tutorial.xml:9: error: step 0 has no \"show\" (the game skips it)"}},
        {"an enemy without the line of what counters it",
         [](CheckFolder& f) {
             // Removing the key from both files avoids a per-language mismatch line, so only the
             // enemy-card check reports.
             f.edit("td/strings.csv", "unit_1_counter;A\n", "");
             f.edit("td/strings_de.csv", "unit_1_counter;A\n", "");
         },
         languages, {"td/strings.csv:0: error: missing key 'unit_1_counter' (what counters the enemy, on its card)"}},
        {"a tower line without its name",
         [](CheckFolder& f) {
             f.edit("td/strings.csv", "tower_101_name;A\n", "");
             f.edit("td/strings_de.csv", "tower_101_name;A\n", "");
         },
         languages, {"td/strings.csv:0: error: missing key 'tower_101_name' (a tower line's name in the almanac)"}},
        {"key missing in one language", [](CheckFolder& f) { f.edit("td/strings_de.csv", "other;A\n", ""); }, languages,
         {"td/strings_de.csv:0: error: missing key 'other' of td/strings.csv:2"}},
        {"key only a translation has", [](CheckFolder& f) { f.edit("td/strings_de.csv", "other;A\n", "other;A\nextra;A\n"); },
         languages, {"td/strings_de.csv:3: warning: key 'extra' is not in td/strings.csv (the game never asks for it)"}},
        {"missing translation", [](CheckFolder& f) { fs::remove(f.mFolder / "td/strings_de.csv"); }, languages,
         {"td/strings_de.csv:0: error: missing file"}},
        {"label that cannot fit its button in one language",
         [](CheckFolder& f) {
             // The window font, 10 px: "A" is 6 wide, a space 3. Two lines of "AAAA"
             // need 14 px even at the smallest size; the label's box is 10 high.
             f.write("td/data/fonts/main_42_3.fnt",
                     "<font><info face=\"T\" size=\"10\" unicode=\"1\"/><common lineHeight=\"10\" base=\"8\" "
                     "scaleW=\"64\" scaleH=\"64\" pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" "
                     "greenChnl=\"4\" blueChnl=\"4\"/><pages><page id=\"0\" file=\"m_0.png\"/></pages><chars>"
                     "<char id=\"32\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" "
                     "xadvance=\"3\" page=\"0\"/><char id=\"65\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" "
                     "xoffset=\"0\" yoffset=\"0\" xadvance=\"6\" page=\"0\"/></chars></font>\n");
             f.write("td/data/fonts/m_0.png", "picture");
             // The label box is 20 x 10 inside a 40 x 20 pos layer. English 'AA' fits, but the
             // German text needs two lines and 14 px of height. This layout lacks b1_normal and
             // b1_over, which come out here as warnings.
             f.write("td/data/mm/layers.xml",
                     "<Layers>\n  <Layer name=\"button/b1_ok/pos\" x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>\n"
                     "  <Layer name=\"button/b1_ok/label\" x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>\n</Layers>\n");
             f.edit("td/strings.csv", "other;", "b1_ok;AA\nother;");
             f.edit("td/strings_de.csv", "other;", "b1_ok;AAAA AAAA\nother;");
         },
         with({{NameKind::LabelledButton, u"td/data/mm", u"ok", nullptr}}),
         {"td/strings_de.csv:2: warning: text of 'b1_ok' does not fit the label of button 'ok' (td/data/mm "
          "'button/b1_ok/label') in td/data/fonts/main_42_3 even at its smallest size (17 x 14 px for 20 x 10)",
          "td/data/mm/layers.xml:0: warning: missing layer 'button/b1_normal' (asked for by the test's table)",
          "td/data/mm/layers.xml:0: warning: missing layer 'button/b1_over' (asked for by the test's table)"}},
        {"glyph missing in a font", [](CheckFolder& f) { f.edit("td/strings_de.csv", "game_caption;A", "game_caption;\xC3\x84"); },
         languages,
         {"td/strings_de.csv:1: error: text of 'game_caption' uses U+00C4, which font td/data/fonts/main lacks"}},
    };
    // SetUp rebuilds the whole folder before each case, so one case's edits never reach the next;
    // the first call repeats the fixture's own setup.
    for (const auto& c : cases)
    {
        SetUp();
        c.plant(*this);
        EXPECT_EQ(check(c.names), c.expected) << c.kind;
    }
}

// Every constant of the screens' name registry has its row in the checker's table
// (a NotData row for names the data need not hold), so a name added to the
// registry cannot be forgotten by the checker.
TEST(RequiredNames, EveryRegistryConstantHasARow)
{
    // Reads the sources under KV_SOURCE_DIR, so a constant added to any name header without a
    // table row fails this test.
    const fs::path source = fs::path(KV_SOURCE_DIR) / "Src/td";
    auto slurp = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string table = slurp(source / "Tools/RequiredNames.h");
    ASSERT_FALSE(table.empty());
    int constants = 0;
    for (const auto& entry : fs::directory_iterator(source / "Names"))
    {
        const std::string name = entry.path().filename().string();
        // Only files whose name ends in 'Names.h' are scanned for constants.
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "Names.h") != 0)
            continue;
        const std::string text = slurp(entry.path());
        // Searching again from at + 1 steps past the current match, so each declaration is read
        // once.
        for (size_t at = text.find("inline constexpr"); at != std::string::npos; at = text.find("inline constexpr", at + 1))
        {
            // A declaration ends at its initializer's '=' or at ';', whichever comes first.
            const size_t end = text.find_first_of("=;", at);
            ASSERT_NE(end, std::string::npos);
            std::string declaration = text.substr(at, end - at);
            // Trailing blanks, brackets and digits are cut, then anything from '[' on, and the
            // name is the last word after a space or '*'. For 'inline constexpr const char*
            // kTitle[] = {...}' this leaves 'kTitle'.
            declaration.erase(declaration.find_last_not_of(" \t\n[]0123456789") + 1);
            if (const size_t bracket = declaration.find('['); bracket != std::string::npos)
                declaration.resize(bracket);
            const std::string constant = declaration.substr(declaration.find_last_of(" *") + 1);
            constants += 1;
            // The name must follow '::' and must not run on into more identifier characters, so a
            // row for kTitleBar does not count for kTitle.
            EXPECT_TRUE(std::regex_search(table, std::regex("::" + constant + "(?![A-Za-z0-9_])")))
                << name << ": " << constant << " has no row in td/Tools/RequiredNames.h";
        }
    }
    // At least 101 constants must be found, which fails the test if the folder or the search
    // pattern stops matching.
    EXPECT_GT(constants, 100);
}

TEST_F(CheckFolder, EachPlantedFaultGivesItsLine)
{
    using tdtools::NameKind;
    const struct
    {
        const char* kind;
        std::function<void(CheckFolder&)> plant;
        std::vector<tdtools::RequiredName> names;
        std::vector<std::string> expected;
    } cases[] = {
        {"missing column", [](CheckFolder& f) { f.edit("td/towers_sheet.csv", ";cost;", ";price;"); }, {},
         {"td/towers_sheet.csv:1: error: missing column 'cost'"}},
        {"unknown unit in a wave", [](CheckFolder& f) { f.edit("td/levels_normal/level_01_01.xml", "<unit id=\"1\" x=\"40\"", "<unit id=\"7\" x=\"40\""); }, {},
         {"td/levels_normal/level_01_01.xml:20: error: wave names unit 7, which is not in td/units_sheet.csv"}},
        {"route without the goal", [](CheckFolder& f) { f.edit("td/levels_normal/level_01_01.xml", "sid=\"2\" eid=\"3\"", "sid=\"2\" eid=\"2\""); }, {},
         {"td/levels_normal/level_01_01.xml:12: error: link joins point 2 to itself",
          "td/levels_normal/level_01_01.xml:6: error: no route from spawn point 1 to the goal"}},
        {"missing layer", [](CheckFolder&) {}, {{NameKind::Layer, u"td/data/ui", u"ui/wave_hint", nullptr}},
         {"td/data/ui/layers.xml:0: error: missing layer 'ui/wave_hint' (asked for by the test's table)"}},
        {"missing string key", [](CheckFolder&) {}, {{NameKind::String, nullptr, u"profiles_error", nullptr}},
         {"td/strings.csv:0: error: missing string key 'profiles_error' (asked for by the test's table)"}},
        {"unknown effect", [](CheckFolder& f) { f.edit("td/ammo_sheet.csv", "boom", "bang"); }, {},
         {"td/ammo_sheet.csv:2: warning: unknown effect 'bang' in column 'onHit' (not an effect of td/fx; the game "
          "plays on without it)"}},
        {"broken sound row", [](CheckFolder& f) { f.edit("td/sounds_sheet.csv", "ui/click.ogg", "ui/clack.ogg"); }, {},
         {"td/sounds_sheet.csv:2: error: sound 'simple': file td/data/sound/ui/clack.ogg does not exist"}},
        {"sound file that is no sound", [](CheckFolder& f) { f.write("td/data/sound/ui/click.ogg", "<html>"); }, {},
         {"td/sounds_sheet.csv:2: error: sound 'simple': td/data/sound/ui/click.ogg is not an Ogg or WAV file"}},
        {"missing layer picture", [](CheckFolder& f) { fs::remove(f.mFolder / "td/data/ui/ui/radius.png"); },
         {{NameKind::Layer, u"td/data/ui", u"ui/radius", nullptr}},
         {"td/data/ui/layers.xml:0: error: layer 'ui/radius' has no picture file (asked for by the test's table)"}},
        {"flyers need no road, walkers do",
         [](CheckFolder& f) {
             // Inserts wyvern, unit 3 with air set, after the header line of the units sheet; its
             // three text keys go into both string files so no text check reports.
             f.edit("td/units_sheet.csv", "\n", "\n" + Row("wyvern", {{"id", "3"}, {"air", "1"}, {"parent", "-1"}}) + "\n");
             for (const char* file : {"td/strings.csv", "td/strings_de.csv"})
                 f.edit(file, "unit_1_name;", "unit_3_name;A\nunit_3_about;A\nunit_3_counter;A\nunit_1_name;");
             f.edit("td/levels_normal/level_01_01.xml", "</points>", "<point id=\"9\" x=\"5\" y=\"5\"/>\n</points>");
             f.edit("td/levels_normal/level_01_01.xml", "</waves>",
                    "<wave spawn=\"9\"><unit id=\"3\"/></wave>\n<wave spawn=\"9\"><unit id=\"1\"/></wave>\n</waves>");
         },
         {},
         {"td/levels_normal/level_01_01.xml:9: error: no route from spawn point 9 to the goal"}},
        {"tower firing no ammunition", [](CheckFolder& f) { f.edit("td/towers_sheet.csv", "2001", "2009"); }, {},
         {"td/towers_sheet.csv:2: error: tower 101 fires ammunition 2009, which is not in td/ammo_sheet.csv"}},
        {"number column with text", [](CheckFolder& f) { f.edit("td/units_sheet.csv", ";60;", ";sixty;"); }, {},
         {"td/units_sheet.csv:2: error: column 'health' holds 'sixty', expected a number"}},
        {"level that does not parse", [](CheckFolder& f) { f.edit("td/levels_normal/level_01_01.xml", "</links>", "</linkz>"); }, {},
         {"td/levels_normal/level_01_01.xml:10: error: does not parse (XML_ERROR_MISMATCHED_ELEMENT)"}},
    };
    for (const auto& c : cases)
    {
        // As in the text cases, the folder is rebuilt before each plant so that every case starts
        // from the fixture alone.
        SetUp();
        c.plant(*this);
        EXPECT_EQ(check(c.names), c.expected) << c.kind;
    }
}

TEST_F(CheckFolder, TheToolPrintsLinesAndASummaryAndFailsOnErrors)
{
    // Plants the unknown unit 7 so the tool has an error to print.
    edit("td/levels_normal/level_01_01.xml", "<unit id=\"1\" x=\"40\"", "<unit id=\"7\" x=\"40\"");
    // The working folder is saved and restored around the run, so later tests see the same one
    // whatever the tool does with it.
    const fs::path previous = fs::current_path();
    ::testing::internal::CaptureStdout();
    // The tool's result is dereferenced for the exit code: 1 when the check finds errors, and
    // below, 2 when the folder does not exist.
    const int code = *tdtools::RunGameTool({u"--check-data", mFolder.u16string()}, u"");
    const std::string out = ::testing::internal::GetCapturedStdout();
    fs::current_path(previous);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("td/levels_normal/level_01_01.xml:20: error: wave names unit 7"), std::string::npos) << out;
    // The summary counts what the checker finds with the game's own table of names,
    // which this small fixture does not all hold.
    DataReport report;
    DataChecker(mFolder, report).checkAll();
    // The summary must stand at the start of an output line.
    EXPECT_NE(out.find("\n" + report.summary()), std::string::npos) << out;
    ::testing::internal::CaptureStderr();
    // Standard error is captured only to keep the tool's complaint out of the test log; the text
    // is dropped.
    EXPECT_EQ(*tdtools::RunGameTool({u"--check-data", (mFolder / "nowhere").u16string()}, u""), 2);
    ::testing::internal::GetCapturedStderr();
}

// Every file of the parsers' fuzz corpora and hostile fixtures, put in the place of
// each file kind the checker reads: lines, never a crash.
TEST_F(CheckFolder, BrokenFilesGiveLinesNeverACrash)
{
    // The corpora hold inputs for many parsers, each in a folder named by its kind.
    const fs::path corpus = fs::path(KV_SOURCE_DIR) / "tests/fuzz/corpus";
    // Each file kind gets its own parser's corpus and the corpus of some other kind.
    const struct
    {
        const char* target;
        std::vector<const char*> corpora;
    } targets[] = {
        {"td/units_sheet.csv", {"sheets", "text_format", "pack"}},
        {"td/towers_sheet.csv", {"sheets", "raw_image"}},
        {"td/levels_normal/level_01_01.xml", {"level", "profiles", "pack"}},
        {"td/data/ui/layers.xml", {"layers_xml", "profiles"}},
        {"td/data/fonts/main.fnt", {"bmfont", "dds"}},
        {"td/strings.csv", {"strings", "script"}},
        {"td/fx/fx2.ptc", {"particles", "raw_image"}},
        {"td/sounds_sheet.csv", {"sound_sheet", "sheets"}},
        {"td/data/anim/a.anim", {"anim", "psd"}},
        {"td/upgrades.xml", {"sheets", "profiles"}},
        {"data/game.xml", {"profiles", "level"}},
        {"logo/logo.ini", {"script", "strings"}},
        {"td/tutorial.xml", {"script", "profiles"}},
        {"td/strings_de.csv", {"strings", "text_format"}},
    };
    // The error_code overloads make a missing corpus folder end that loop instead of throwing.
    std::error_code error;
    std::vector<fs::path> inputs;
    for (const auto& target : targets)
        for (const char* folder : target.corpora)
            for (fs::directory_iterator it(corpus / folder, error), end; !error && it != end; it.increment(error))
                inputs.push_back(it->path());
    // At least one corpus file must exist, or the test would pass without feeding any input.
    ASSERT_FALSE(inputs.empty());
    // Hostile text of our own besides the corpora.
    const std::string hostile[] = {"", std::string(1, '\0'), std::string(70000, '<'), "\xEF\xBB\xBF;;;;;\n\xFF\xFE",
                                   "<map><points><point id='1' x='nan' y='1e999'/></points><waves><wave spawn='9'>"
                                   "<unit id='-2147483648'/></wave></waves></map>"};
    int runs = 0;
    for (const auto& target : targets)
    {
        // Each run restores the full fixture first, so only the target file is broken. The report
        // is thrown away, since the test only demands that checkAll returns.
        auto run = [&](const std::string& bytes) {
            SetUp();
            write(target.target, bytes);
            DataReport report;
            DataChecker(mFolder, report).checkAll();
            runs += 1;
        };
        for (const char* folder : target.corpora)
            for (fs::directory_iterator it(corpus / folder, error), end; !error && it != end; it.increment(error))
            {
                std::ifstream in(it->path(), std::ios::binary);
                run(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
            }
        for (const std::string& text : hostile)
            run(text);
    }
    // Counts runs so the test fails if no input reached the checker at all.
    EXPECT_GT(runs, 0);
}
