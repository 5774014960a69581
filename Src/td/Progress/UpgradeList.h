// Every upgrade definition of "td/upgrades.xml", in file order. Loaded once when the
// map object is created and kept for the whole run.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "td/Progress/UpgradeDef.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UpgradeList
{
public:
    UpgradeList() = default;
    // Loads path; a missing or damaged file is logged and leaves the list empty.
    explicit UpgradeList(const std::u16string& path);

    // Reads the file through the file manager and appends its upgrades.
    QRResultEnum Load(const std::u16string& path);
    // Appends the upgrades of an XML text; QR_ERROR (nothing appended) when it does
    // not parse or has no "upgrades" root.
    QRResultEnum Parse(std::string_view text);

    // The first definition with this id, or null.
    const UpgradeDef* findUpgrade(int id) const;
    // Ids in list order, for filling a profile that has no upgrade entries yet.
    std::vector<int> ids() const;

    size_t size() const { return mUpgrades.size(); }
    const UpgradeDef& operator[](size_t index) const { return *mUpgrades[index]; }
    auto begin() const { return mUpgrades.begin(); }
    auto end() const { return mUpgrades.end(); }

private:
    std::vector<std::unique_ptr<UpgradeDef>> mUpgrades;
};
