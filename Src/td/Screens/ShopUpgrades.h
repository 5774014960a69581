// The map's permanent upgrades: the definitions of "td/upgrades.xml" and the
// rules over the current profile, with the map as the rules' context (where the
// player is, the gem balance, tutorial events). One per map, made on first use
// once the map has a profile; the level reads it for bonuses, the shop to sell.
#pragma once

#include "td/Progress/UpgradeContext.h"
#include "td/Progress/UpgradeList.h"
#include "td/Progress/UpgradeSet.h"

#include <functional>

class ProfileData;
class TDMap;

class ShopUpgrades : public UpgradeContext
{
public:
    // The map's upgrades, made (and the definitions read) on first use; null while
    // the map has no profile. Also sets the map's gem counter to the profile's balance.
    static ShopUpgrades* forMap(TDMap& map);

    ShopUpgrades(TDMap& map, ProfileData& profile, UpgradeList list);

    int currentEpisode() const override;
    int currentLevel() const override;
    int levelMode() const override;
    // The profile keeps the balance; the level's counter follows it.
    int gems() const override;
    void setGems(int gems) override;
    void tutorialEvent(const std::string& name) override;
    void refreshTopWindow() override
    {
        if (onRefresh)
            onRefresh();
    }

    ProfileData& profile() const { return mProfile; }

    // Set by the open shop: a purchase refreshes its plates and counter.
    std::function<void()> onRefresh;
    const UpgradeList list;
    UpgradeSet set;

private:
    TDMap& mMap;
    ProfileData& mProfile;
};
