/*
 * Spell areas whose apply runs over the units or towers in play. The ground sets the slow of each
 * unit inside to its record's speed. The cloud offers each unit inside a poison that the cloud
 * owns. The boost adds to every tower's bonus record and shows an effect over each tower once.
 */
#include "td/Sim/SpellModifiers.h"

#include "td/Sim/HitModifiers.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"

#include "td/Data/TDProto.h"

#include <algorithm>

namespace
{
void setArea(TDModifier& modifier, float x, float y, float radius)
{
    modifier.x = x;
    modifier.y = y;
    modifier.radius = radius;
}
} // namespace

MapImpassableArea::MapImpassableArea(float areaDuration, float cx, float cy, float areaRadius, const void* areaOwner)
    : TDModifier(std::string(), 0.0f, areaDuration, areaOwner)
{
    setArea(*this, cx, cy, areaRadius);
}

void MapImpassableArea::apply(TDLevel& level, TDUnit*, float)
{
    auto insideList = level.scratch().borrow();
    std::vector<TDUnit*>& inside = insideList.list();
    // A negative radius is searched as zero.
    level.unitsInRadius(x, y, std::max(0.0f, radius), inside);
    for (TDUnit* unit : inside)
        unit->slow = unit->record->speed;
}

DotModifierArea::DotModifierArea(float areaValue, float areaDuration, float cx, float cy, float areaRadius,
                                 const void* areaOwner)
    : TDModifier(std::string(), areaValue, areaDuration, areaOwner)
{
    setArea(*this, cx, cy, areaRadius);
}

void DotModifierArea::apply(TDLevel& level, TDUnit*, float)
{
    auto insideList = level.scratch().borrow();
    std::vector<TDUnit*>& inside = insideList.list();
    level.unitsInRadius(x, y, std::max(0.0f, radius), inside);
    for (TDUnit* unit : inside)
    {
        // The poison is owned by this cloud, so a unit that refuses it because of this cloud's
        // earlier poison can still take poisons from other owners.
        std::unique_ptr<TDModifier> poison = std::make_unique<DotModifier>(value, 2.0f, 1.0f, this);
        unit->addModifier(poison);
    }
}

TowersBoost::TowersBoost(float boostValue, float boostDuration, const void* boostOwner)
    : TDModifier(std::string(), boostValue, boostDuration, boostOwner)
{
}

void TowersBoost::apply(TDLevel& level, TDUnit*, float)
{
    for (const auto& tower : level.towers)
    {
        const TDProto& current = tower->currentRecord();
        // Each apply adds the current record's strength and range times value: with value 0.5 and
        // strength 20, one call adds 10.
        tower->bonusRecord.strength += current.strength * value;
        tower->bonusRecord.r += current.r * value;
        if (std::find(mShown.begin(), mShown.end(), tower.get()) == mShown.end())
        {
            mShown.push_back(tower.get());
            level.events().playEffect("hammer", tower->x, tower->y - 50.0f);
        }
    }
}

void TowersBoost::forget(const void* object)
{
    // A removed tower is dropped from mShown, so the list keeps no pointer to it.
    mShown.erase(std::remove(mShown.begin(), mShown.end(), object), mShown.end());
}
