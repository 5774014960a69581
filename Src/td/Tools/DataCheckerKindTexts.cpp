// The data checker's part for the texts of each enemy kind and tower line: the
// first-sight card and the almanac show a name and lines for every id of the sheets.
#include "td/Tools/DataChecker.h"

#include "Quorrel/Core/Base/Utf.h"
#include "td/Data/LocalStrings.h"
#include "td/Names/AlmanacNames.h"

namespace tdtools
{
void DataChecker::checkKindTexts()
{
    namespace an = almanac_names;
    const std::string file(base::ToUtf8(LocalStrings::kFileName));
    auto require = [&](const std::string& key, const char* what) {
        if (!mStrings.count(base::ToWide(key)))
            mReport.error(file, 0, "missing key '" + key + "' (" + what + ")");
    };
    for (int id : mUnitIds)
    {
        const std::string key = an::kUnitPrefix + std::to_string(id);
        require(key + an::kNameSuffix, "an enemy's name on its card and in the almanac");
        require(key + an::kAboutSuffix, "what the enemy does, on its card");
        require(key + an::kCounterSuffix, "what counters the enemy, on its card");
    }
    for (int id : mTowerLines)
    {
        const std::string key = an::kTowerPrefix + std::to_string(id);
        require(key + an::kNameSuffix, "a tower line's name in the almanac");
        require(key + an::kAboutSuffix, "what a tower line does, in the almanac");
    }
    for (const char16_t* key : {an::kStrHealth, an::kStrSpeed, an::kStrLives})
        require(base::ToUtf8(key), "a number on the first-sight card");
}
} // namespace tdtools
