// One permanent upgrade of "td/upgrades.xml": the shop tab it is listed under, the
// sheet records it improves (-1: the whole level) and its ladder of steps.
#pragma once

#include "td/Progress/UpgradeStep.h"

#include <memory>
#include <string>
#include <vector>

class UpgradeDef
{
public:
    int id = 0;
    int section = 0;
    int unlockEpisode = 0;
    int unlockLevel = 0;
    // The shop shows the image "icons/" + icon.
    std::u16string icon;
    std::vector<int> targets;
    std::vector<std::unique_ptr<UpgradeStep>> steps;

    // The step at index, or null outside the ladder.
    const UpgradeStep* step(int index) const
    {
        return index >= 0 && index < static_cast<int>(steps.size()) ? steps[index].get() : nullptr;
    }
    bool hasTarget(int recordId) const
    {
        for (int target : targets)
            if (target == recordId)
                return true;
        return false;
    }
};
