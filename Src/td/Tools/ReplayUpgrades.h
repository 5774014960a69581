// The shop upgrades a replay was played with, for the headless runner, which has no
// player: a throwaway profile in a temporary user folder holds the bought steps, and
// the level reads them through the game's own upgrade rules.
#pragma once

#include "td/Data/TDUnlocks.h"
#include "td/Progress/UpgradeContext.h"
#include "td/Progress/UpgradeList.h"
#include "td/Progress/UpgradeSet.h"
#include "td/Sim/Replay.h"

#include <filesystem>
#include <memory>
#include <string>

class ProfileData;

namespace tdtools
{
class ReplayUpgrades
{
public:
    ReplayUpgrades() = default;
    ~ReplayUpgrades();
    ReplayUpgrades(const ReplayUpgrades&) = delete;
    ReplayUpgrades& operator=(const ReplayUpgrades&) = delete;

    // Reads the upgrade definitions and the unlocks of the working data folder and
    // stores the replay's steps; false with the reason when no profile can be made.
    bool load(const Replay& replay, std::string& error);
    // Null before load or for a replay without upgrades.
    const UpgradeSet* set() const { return mSet.get(); }

private:
    struct Place : UpgradeContext
    {
        int episode = 0, level = 0, mode = 1;
        int currentEpisode() const override { return episode; }
        int currentLevel() const override { return level; }
        int levelMode() const override { return mode; }
    };

    std::filesystem::path mFolder;
    std::unique_ptr<ProfileData> mProfile;
    UpgradeList mList;
    TDUnlocks mUnlocks;
    Place mPlace;
    std::unique_ptr<UpgradeSet> mSet;
};
} // namespace tdtools
