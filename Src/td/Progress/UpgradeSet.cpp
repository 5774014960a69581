/*
 * Applies the bought permanent upgrades to sheet records, to placed towers and to level-wide
 * bonuses, and runs the shop plates. collectSteps is the shared filter: for one record id it
 * picks, from each definition that targets it and is unlocked, the ladder step at the profile's
 * upgrade level. The record, tower and level appliers then turn that step's percentages into
 * changes. refreshPlate and buyNextStep read the stored level to show and sell the next rung,
 * taking the price from the context's gem count.
 */
#include "td/Progress/UpgradeSet.h"
#include "td/Progress/TutorialEvents.h"

#include "td/Data/ProfileData.h"
#include "td/Data/TDProto.h"
#include "td/Data/TDUnlocks.h"
#include "td/Progress/UpgradeContext.h"
#include "td/Progress/UpgradeList.h"

#include <climits>
#include <cmath>
#include <string>

namespace
{
// Percentages as fractions, in float like the record fields they scale.
float Fraction(const UpgradeStep& step, const char* name)
{
    // Effects are written in percent, so 25 becomes 0.25; an absent effect is 0 and changes
    // nothing.
    return step.value(name) / 100.0f;
}

// Truncation toward zero into an int; a value outside the int range (a wild
// percentage in the upgrade file) saturates and NaN gives 0.
int TruncToInt(float value)
{
    if (std::isnan(value))
        return 0;
    const float truncated = std::trunc(value);
    // 2^31 is the first float not below INT_MAX, which a float cannot hold exactly, so the check
    // compares against 2^31 rather than casting INT_MAX.
    if (truncated >= 2147483648.0f)
        return INT_MAX;
    if (truncated <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(truncated);
}

int AddInt(int a, int b)
{
    // The sum is taken in long long so it cannot overflow before the clamp; for example INT_MAX +
    // 5 comes out as INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

std::u16string Decimal(int value)
{
    const std::string text = std::to_string(value);
    // The digits and the minus sign are ASCII, so widening each char one by one gives the same
    // text in UTF-16.
    return std::u16string(text.begin(), text.end());
}
} // namespace

UpgradeSet::UpgradeSet(const UpgradeList& upgrades, const TDUnlocks& unlocks, ProfileData& profile,
                       UpgradeContext& context)
    : mUpgrades(upgrades), mUnlocks(unlocks), mProfile(profile), mContext(context)
{
}

bool UpgradeSet::isUnlockedInLevel(int id) const
{
    // In hardcore mode the unlock table is not consulted at all.
    if (mContext.levelMode() == ProfileData::kHardcore)
        return true;
    return TDUnlocks::Contains(mUnlocks.unlockedBy, mContext.currentEpisode(), mContext.currentLevel(), id);
}

bool UpgradeSet::isUnlockedAtProgress(int id) const
{
    const auto [episode, level] = mProfile.progressPoint();
    return TDUnlocks::Contains(mUnlocks.unlockedBy, episode, level, id);
}

bool UpgradeSet::isListedInShop(const UpgradeDef& upgrade) const
{
    for (int target : upgrade.targets)
        if (target == -1 || isUnlockedAtProgress(target))
            return true;
    return false;
}

std::vector<const UpgradeStep*> UpgradeSet::collectSteps(int recordId) const
{
    std::vector<const UpgradeStep*> steps;
    for (const auto& upgrade : mUpgrades)
    {
        bool applies = false;
        // The "applies" test looks at any of the definition's targets, not only recordId, so a
        // definition counts as live when one of its targets is -1 or unlocked in this level.
        for (int target : upgrade->targets)
        {
            if (target == -1 || isUnlockedInLevel(target))
            {
                applies = true;
                break;
            }
        }
        if (!applies || !upgrade->hasTarget(recordId))
            continue;
        const int level = mProfile.upgradeLevel(upgrade->id);
        // A negative level means nothing is bought, so the definition adds no step.
        if (level < 0)
            continue;
        // A stored level beyond the ladder (the file lost steps) applies nothing.
        if (const UpgradeStep* step = upgrade->step(level))
            steps.push_back(step);
    }
    return steps;
}

void UpgradeSet::applyUpgradesToRecord(TDProto& record) const
{
    // Each step works on the values the previous step left, so the steps compound: radius 100 with
    // two +10% steps gives 110 and then 121.
    for (const UpgradeStep* step : collectSteps(record.id))
    {
        record.r = record.r + Fraction(*step, "radius") * record.r;
        // Strength is rounded up and cost and speed are rounded down after each step, so a small
        // percentage on strength still adds at least 1 when it is positive.
        record.strength = record.strength + std::ceil(Fraction(*step, "strength") * record.strength);
        record.cost = record.cost + std::floor(Fraction(*step, "cost") * record.cost);
        record.cooldown = record.cooldown - record.cooldown * Fraction(*step, "cooldown");
        record.goldIncome =
            AddInt(record.goldIncome, TruncToInt(Fraction(*step, "goldIncome") * static_cast<float>(record.goldIncome)));
        record.speed = record.speed + std::floor(Fraction(*step, "speed") * record.speed);
    }
}

void UpgradeSet::applyUpgradeBonuses(const TDProto& baseRecord, TDProto& bonusRecord) const
{
    for (const UpgradeStep* step : collectSteps(baseRecord.id))
    {
        // Every step is scaled from the base record, so the steps add up instead of compounding:
        // two +10% radius steps on a base of 100 add 20 in total, not 21.
        bonusRecord.r += Fraction(*step, "radius") * baseRecord.r;
        bonusRecord.strength += std::ceil(Fraction(*step, "strength") * baseRecord.strength);
        bonusRecord.cost += Fraction(*step, "cost") * baseRecord.cost;
        bonusRecord.cooldown -= Fraction(*step, "cooldown") * baseRecord.cooldown;
        bonusRecord.goldIncome = AddInt(bonusRecord.goldIncome,
                                        TruncToInt(Fraction(*step, "goldIncome") * static_cast<float>(baseRecord.goldIncome)));
    }
}

void UpgradeSet::applyLevelUpgrades(LevelBonuses& bonuses) const
{
    for (const auto& upgrade : mUpgrades)
    {
        // Only definitions whose first target is -1 count as level-wide; a -1 placed later in the
        // target list does not.
        if (upgrade->targets.empty() || upgrade->targets.front() != -1)
            continue;
        const int level = mProfile.upgradeLevel(upgrade->id);
        if (level < 0)
            continue;
        const UpgradeStep* step = upgrade->step(level);
        if (!step)
            continue;
        const float maxHP = step->value("maxHP");
        const float enemyCost = step->value("enemyCost");
        const float startBudget = step->value("startBudget");
        // Only positive values are written, so a step without an effect leaves an earlier
        // definition's value in place, while a later positive value replaces it rather than adding
        // to it.
        if (maxHP > 0.0f)
            bonuses.extraLives = std::trunc(maxHP);
        if (enemyCost > 0.0f)
            bonuses.killRewardBonus = enemyCost / 100.0f;
        if (startBudget > 0.0f)
            bonuses.startBudgetBonus = startBudget / 100.0f;
    }
}

int UpgradeSet::nextStepIndex(int id) const
{
    const int level = mProfile.storedUpgradeLevel(id);
    // Example: a stored level of -1 offers step 0, and a stored level of 2 offers step 3.
    return level < 0 ? 0 : level + 1;
}

void UpgradeSet::refreshPlate(ShopItemPlateState& plate) const
{
    const UpgradeDef& upgrade = *plate.upgrade;
    const int level = mProfile.storedUpgradeLevel(upgrade.id);
    plate.starShown.assign(upgrade.steps.size(), false);
    // Stars are filled up to and including the stored level: level 1 on a three-step ladder shows
    // stars 0 and 1, and level -1 shows none.
    for (size_t i = 0; i < upgrade.steps.size(); ++i)
        plate.starShown[i] = level >= static_cast<int>(i);

    const int next = nextStepIndex(upgrade.id);
    const std::string prefix = "upgrade_" + std::to_string(upgrade.id);
    // The key is empty when the stored level lies outside the ladder, which includes the case
    // where nothing has been bought.
    plate.currentKey = upgrade.step(level) ? prefix + "_step" + std::to_string(level) : std::string();
    if (const UpgradeStep* step = upgrade.step(next))
    {
        const bool affordable = mContext.gems() >= step->gemCost;
        plate.complete = false;
        plate.priceColor = affordable ? ShopItemPlateState::kPriceColor : ShopItemPlateState::kTooExpensiveColor;
        plate.buyVisible = affordable;
        plate.gemIconVisible = true;
        plate.priceVisible = true;
        plate.priceText = Decimal(step->gemCost);
        plate.descriptionKey = prefix + "_step" + std::to_string(next);
        return;
    }
    // When there is no next rung the plate is complete: there is no buy button, no gem icon and no
    // price.
    plate.complete = true;
    plate.descriptionKey = prefix + "_complete";
    plate.buyVisible = false;
    plate.gemIconVisible = false;
    plate.priceVisible = false;
}

void UpgradeSet::buyNextStep(ShopItemPlateState& plate)
{
    // Plates that are already complete ignore the click, so no step is ever bought twice.
    if (plate.complete)
        return;
    const UpgradeDef& upgrade = *plate.upgrade;
    const int next = nextStepIndex(upgrade.id);
    const UpgradeStep* step = upgrade.step(next);
    if (step && mContext.gems() >= step->gemCost)
    {
        // The guard lives until the end of the block, so it covers both the stored level and the
        // gem writes of this purchase.
        const ProfileData::SaveTogether purchase(&mProfile);
        mProfile.setUpgradeLevel(upgrade.id, next);
        mContext.setGems(mContext.gems() - step->gemCost);
        mContext.tutorialEvent(tutorial_events::kShopUpgradeBought);
        // The plate is refreshed after the gems are taken, so the next rung's affordability uses
        // the new count; the profile then takes its gem value from the context.
        refreshPlate(plate);
        mProfile.setGems(mContext.gems());
    }
    // The top window is refreshed even when nothing was bought.
    mContext.refreshTopWindow();
}
