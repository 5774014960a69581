// The permanent upgrades at work: which bought steps apply to a sheet record in the
// level being played, how they change records, placed towers and the level, and the
// buying logic of the shop plates. Hardcore mode ignores every bought step.
#pragma once

#include "td/Progress/ShopItemPlateState.h"

#include <vector>

class ProfileData;
class TDProto;
class TDUnlocks;
class UpgradeContext;
class UpgradeDef;
class UpgradeList;
class UpgradeStep;

class UpgradeSet
{
public:
    // Level-wide bonuses; the level controller resets them to 0 before applying.
    struct LevelBonuses
    {
        float extraLives = 0.0f;
        float killRewardBonus = 0.0f;
        float startBudgetBonus = 0.0f;

        static constexpr int kBaseLives = 25;
        // Lives at the start of a level: a single one in hardcore mode.
        float startLives(int levelMode) const { return levelMode == 3 ? 1.0f : kBaseLives + extraLives; }
    };

    UpgradeSet(const UpgradeList& upgrades, const TDUnlocks& unlocks, ProfileData& profile, UpgradeContext& context);

    // The record id is unlocked for the level being played (always in hardcore).
    bool isUnlockedInLevel(int id) const;
    // The record id is unlocked at the profile's furthest point.
    bool isUnlockedAtProgress(int id) const;
    // At least one target is -1 or unlocked at the progress point.
    bool isListedInShop(const UpgradeDef& upgrade) const;

    // The bought steps that apply to a record with this id, at most one per
    // definition, in list order.
    std::vector<const UpgradeStep*> collectSteps(int recordId) const;

    // A new object's record (a tower being built or raised); steps compound.
    void applyUpgradesToRecord(TDProto& record) const;
    // Adds the bonuses of a placed tower, computed from its base record, to the
    // tower's bonus record (strength, cooldown and radius are reset by the caller
    // every frame).
    void applyUpgradeBonuses(const TDProto& baseRecord, TDProto& bonusRecord) const;
    // Level-wide upgrades: a later definition overwrites what an earlier one set.
    void applyLevelUpgrades(LevelBonuses& bonuses) const;

    void refreshPlate(ShopItemPlateState& plate) const;
    void buyNextStep(ShopItemPlateState& plate);

private:
    // The next step index the shop offers: 0 when nothing is bought.
    int nextStepIndex(int id) const;

    const UpgradeList& mUpgrades;
    const TDUnlocks& mUnlocks;
    ProfileData& mProfile;
    UpgradeContext& mContext;
};
