/*
 * Builds the upgrade set a replay needs inside a fresh temporary folder. load points the user data
 * container at that folder and loads profiles there. It then writes the replay's upgrade levels
 * into a new profile and builds an UpgradeSet for the replay's episode, level and mode. The
 * destructor frees the set before the profile it was built from, then deletes the folder.
 */
#include "td/Tools/ReplayUpgrades.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "td/Data/ProfileData.h"
#include "td/Names/ShopNames.h"

#include <cstdlib>
#include <system_error>

namespace tdtools
{
ReplayUpgrades::~ReplayUpgrades()
{
    mSet.reset();
    mProfile.reset();
    if (!mFolder.empty())
    {
        std::error_code failed;
        std::filesystem::remove_all(mFolder, failed);
    }
}

bool ReplayUpgrades::load(const Replay& replay, std::string& error)
{
    // Without recorded upgrades nothing is made, mFolder stays empty and the destructor removes
    // nothing.
    if (replay.upgrades.empty())
        return true;
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-replay-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's name.
    if (!::mkdtemp(pattern.data()))
    {
        error = "cannot make a temporary folder for the replay's upgrades";
        return false;
    }
    mFolder = pattern;
    if (file::UserDataFileContainer::Instance().SetFolder(base::ToWide(mFolder.string())) != QR_OK)
    {
        error = "cannot use the temporary folder " + mFolder.string();
        return false;
    }
    file::Profiles::Instance().Load();
    mProfile = std::make_unique<ProfileData>(file::Profiles::Instance());
    QRIgnore(mList.Load(shop_names::kUpgradesFile));
    mUnlocks = TDUnlocks::LoadUnlocks();
    mProfile->setUpgradeIds(mList.ids());
    for (const auto& [id, step] : replay.upgrades)
        mProfile->setUpgradeLevel(id, step);
    mPlace.episode = replay.episode;
    mPlace.level = replay.level;
    mPlace.mode = replay.mode;
    mSet = std::make_unique<UpgradeSet>(mList, mUnlocks, *mProfile, mPlace);
    return true;
}
} // namespace tdtools
