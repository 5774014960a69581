#include "td/Screens/ShopUpgrades.h"

#include "td/Data/ProfileData.h"
#include "td/Names/ShopNames.h"
#include "td/Screens/TDMap.h"

ShopUpgrades* ShopUpgrades::forMap(TDMap& map)
{
    if (!map.profile)
        return nullptr;
    if (!map.shopUpgrades || &map.shopUpgrades->profile() != map.profile)
    {
        UpgradeList list(shop_names::kUpgradesFile);
        // A profile without upgrade entries gets one per definition on first access.
        map.profile->setUpgradeIds(list.ids());
        map.shopUpgrades = std::make_unique<ShopUpgrades>(map, *map.profile, std::move(list));
    }
    // The profile keeps the balance: the level's counter starts from it, so that gems
    // the tutorial or a level adds later are added to the stored balance.
    map.stats.gemsCount = map.profile->gems();
    return map.shopUpgrades.get();
}

ShopUpgrades::ShopUpgrades(TDMap& map, ProfileData& profile, UpgradeList upgrades)
    : list(std::move(upgrades)), set(list, map.unlocks, profile, *this), mMap(map), mProfile(profile)
{
}

int ShopUpgrades::currentEpisode() const
{
    return mMap.currentEpisode;
}

int ShopUpgrades::currentLevel() const
{
    return mMap.currentLevel;
}

int ShopUpgrades::levelMode() const
{
    return mMap.levelMode;
}

int ShopUpgrades::gems() const
{
    return mProfile.gems();
}

void ShopUpgrades::setGems(int gems)
{
    mMap.stats.gemsCount = gems;
    mProfile.setGems(gems);
}

void ShopUpgrades::tutorialEvent(const std::string& name)
{
    mMap.tutorialEvent(name);
}
