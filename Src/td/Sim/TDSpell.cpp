#include "td/Sim/TDSpell.h"

#include "td/Sim/HitModifiers.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"

#include <algorithm>

TDSpell::TDSpell(TDLevel& level, const TDProto& spell, float px, float py)
    : TDBullet(level), recordId(spell.id), mRecord(spell)
{
    record = &mRecord;
    x = aimX = px;
    y = aimY = py;
    // The copy's own children are not needed and would only be carried around.
    mRecord.children.clear();
}

void TDSpell::update(float s)
{
    if (!alive)
        return;
    elapsed += s;
    if (!(elapsed < mRecord.speed))
    {
        alive = false;
        return;
    }
    mLevel.unitsInRadius(x, y, mRecord.r, mInside);
    for (TDUnit* unit : mInside)
    {
        if (std::find(hitUnits.begin(), hitUnits.end(), unit) != hitUnits.end())
            continue;
        // The area's damage is direct: no sound, no health bar, no reveal.
        unit->hp -= mRecord.strength;
        if (mRecord.stun)
        {
            std::unique_ptr<TDModifier> stun = std::make_unique<StunModifier>(0.5f, 3.0f, this);
            unit->addModifier(stun);
        }
        hitUnits.push_back(unit);
    }
}

void TDSpell::forget(const TDUnit& unit)
{
    // A later unit may be made at the same address; it must be hit like any other.
    hitUnits.erase(std::remove(hitUnits.begin(), hitUnits.end(), &unit), hitUnits.end());
}
