/*
 * Implements the tower services. Each modifier holds its tower and reads the tower's current
 * record on every tick, so an upgraded tower acts at its new level. Gold income pays out and
 * replays the shot animation, ShowInvisible reveals active units near the tower, and
 * MagicTowerBoost raises the bonus record of nearby towers.
 */
#include "td/Sim/TowerModifiers.h"

#include "td/Sim/CombatMath.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"

#include "td/Data/TDProto.h"

#include <cmath>
#include <string>

GoldIncomerModifier::GoldIncomerModifier(TDTower& tower, int32_t income, float incomePeriod)
    : TDModifier(std::string(), static_cast<float>(tower.currentRecord().goldIncome), -1.0f, &tower),
      mTower(tower), mIncome(income)
{
    period = incomePeriod;
}

void GoldIncomerModifier::apply(TDLevel& level, TDUnit*, float)
{
    const TDProto& current = mTower.currentRecord();
    // The record is read again on each tick, and a level with no goldIncome pays nothing.
    if (current.goldIncome <= 0)
        return;
    level.events().playSound(EventName("tower", current.id, "shot"));
    // Example: income 25 with incomeMult 1.5 gives 37.5, truncated to 37. The clamp keeps the
    // conversion to int between 0 and one billion.
    const double amount = std::trunc(static_cast<double>(mIncome) * mTower.incomeMult());
    const auto gold = static_cast<int32_t>(amount > 1.0e9 ? 1.0e9 : (amount < 0.0 ? 0.0 : amount));
    level.events().goldPopup(gold, mTower.x, mTower.y);
    level.addGold(gold);
    // Resetting animTime restarts the firing animation for each payout.
    mTower.state = TDTower::Firing;
    mTower.animTime = 0.0f;
}

ShowInvisible::ShowInvisible(TDTower& tower) : TDModifier(std::string(), 0.0f, -1.0f, &tower), mTower(tower)
{
}

void ShowInvisible::apply(TDLevel& level, TDUnit*, float)
{
    // The reach is half the record's r times the radius multiplier, so r 200 with a multiplier of
    // 1.1 gives 110.
    const float reach = mTower.currentRecord().r * 0.5f * mTower.radiusMult();
    for (const auto& unit : level.waveManager.units)
    {
        if (unit->active && combat::Within(unit->x, unit->y, mTower.x, mTower.y, reach))
        {
            // A zero timer and full opacity target make the unit visible again.
            unit->invisibleTimer = 0.0f;
            unit->opacityTarget = 1.0f;
        }
    }
}

MagicTowerBoost::MagicTowerBoost(TDTower& tower) : TDModifier(std::string(), 0.0f, -1.0f, &tower), mTower(tower)
{
}

void MagicTowerBoost::apply(TDLevel& level, TDUnit*, float)
{
    const TDProto& current = mTower.currentRecord();
    // speed is read as a percentage: speed 20 adds 20% of each neighbour's own strength and r to
    // its bonus.
    const float p = current.speed / 100.0f;
    const float reach = current.r * 0.5f * mTower.radiusMult();
    for (const auto& other : level.towers)
    {
        // Boost towers are skipped, so another booster never raises a boost tower's record.
        if (other.get() == &mTower || other->currentRecord().boostTower)
            continue;
        // Squared distances are compared, so no square root is needed.
        if (combat::Dist2(other->x, other->y, mTower.x, mTower.y) > reach * reach)
            continue;
        const TDProto& boosted = other->currentRecord();
        other->bonusRecord.strength += p * boosted.strength;
        other->bonusRecord.r += p * boosted.r;
        other->boosted = true;
    }
}
