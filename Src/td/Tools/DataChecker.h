// The data checker behind "kv --check-data [FOLDER]": reads every file the game
// reads from a data folder (sheets, levels, layouts, fonts, strings, upgrades,
// particle effects, sounds, animations, the logo list and game.xml) with the
// game's own parsers where they exist, checks the names and ids that point from
// one file into another and the names the code asks for (RequiredNames), and
// reports each problem with its file and line. It reads only; it never writes
// into the folder and never stops on a broken file.
#pragma once

#include "td/Tools/DataReport.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tdtools
{
struct RequiredName;

class DataChecker
{
public:
    DataChecker(std::filesystem::path folder, DataReport& report);

    // Runs every check in order: sheets first (levels need the unit ids), then
    // the levels, then the rest.
    void checkAll();

    void checkSheets();
    void checkSpellsAndUnlocks();
    void checkUpgrades();
    void checkLevels();
    void checkLayouts();
    void checkFonts();
    void checkStrings();
    // Every language the table names: each key of td/strings.csv in each
    // translation, no key a translation alone has, every character of every
    // text in every font the table names.
    void checkLanguages();
    // Every text of every language in the font, box and size of each place that
    // shows it (td/Names/TextPlaces.h, the labels of the labelled buttons): a
    // warning when it cannot fit even at the place's smallest size.
    void checkTextFit();
    // Every enemy kind and tower line has its name and lines for the card and the almanac.
    void checkKindTexts();
    // td/tutorial.xml: events the game sends, places that are text layers of
    // td/data/tutorial, string keys, commands, ids, steps that show something.
    void checkTutorial();
    void checkParticles();
    void checkSounds();
    void checkAnimations();
    void checkLogo();
    void checkGameXml();
    // Checks the table of names the code asks for (the screens' registry unless
    // useRequiredNames gave another).
    void checkRequiredNames();
    // Replaces the table checkRequiredNames walks; `source` names it in the lines.
    void useRequiredNames(const RequiredName* rows, size_t count, std::string source);

private:
    // Reads a file of the folder (relative name); false with an error line when it
    // is missing or cannot be read.
    bool read(const std::string& name, std::string& text, bool required = true);
    bool exists(const std::string& name) const;
    // True when name + one of the picture extensions the game tries exists.
    bool pictureExists(const std::string& name) const;
    void checkEffectName(const std::string& file, int line, const std::string& name, const char* column);
    void checkLevel(const std::string& name);

    // The layers of a layout folder, read once; null when it has no readable layers.xml.
    struct LayoutNames
    {
        std::vector<std::u16string> order;
        std::set<std::u16string> names;
        std::set<std::u16string> atlas; // layers that lie on an atlas
        std::map<std::u16string, std::pair<int, int>> sizes; // layer -> width, height
    };
    const LayoutNames* layoutOf(const std::string& folder);
    // True when the layer draws a picture (its own file or a place on an atlas).
    bool layerHasPicture(const std::string& folder, const std::u16string& layer);
    std::map<std::string, std::optional<LayoutNames>> mLayouts;
    // One strings file: key -> (line, text as written).
    using StringLines = std::map<std::string, std::pair<int, std::string>>;
    // Reports bad lines unless `report` is false.
    StringLines scanStrings(const std::string& file, const std::string& text, bool report = true);

    struct LevelRecords;
    std::shared_ptr<LevelRecords> mLevelRecords; // built from the sheets for the route check

    std::filesystem::path mFolder;
    DataReport& mReport;

    const RequiredName* mRequiredNames;
    size_t mRequiredCount;
    std::string mRequiredSource;

    // What the sheets and files define, for the checks between files.
    std::set<int> mUnitIds;   // units sheet (top-level rows of type 0)
    std::set<int> mAirUnits;  // units that fly ("air" 1)
    std::set<int> mTowerIds;  // towers sheet, every row
    std::set<int> mTowerLines; // towers sheet, the top-level rows (a line's first level)
    std::set<int> mAmmoIds;   // ammunition sheet, every row (spells among them)
    std::set<int> mUpgradeIds;
    std::set<std::string> mEffects;      // emitter names of the particle files
    bool mEffectsLoaded = false;
    struct EffectUse
    {
        std::string file;
        int line = 0;
        std::string name;
        std::string column;
    };
    std::vector<EffectUse> mEffectUses;  // checked once the particle files are read
    std::map<std::u16string, std::u16string> mStrings;
    std::set<std::string> mSoundTags;
    std::map<std::string, std::set<char32_t>> mFontGlyphs; // font name -> characters
    // The strings file of each language, as checkLanguages read it.
    std::vector<std::pair<std::string, StringLines>> mLanguageTexts;
};

// "kv --check-data [FOLDER]".
struct ToolRequest;
int CheckData(const ToolRequest& request);
} // namespace tdtools
