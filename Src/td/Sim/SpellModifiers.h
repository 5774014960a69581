// The areas a spell leaves on the map (owner = the spell's cast; in the level's
// list): ground that holds every unit on it, a poison cloud, and a boost of every
// tower.
#pragma once

#include "td/Sim/TDModifier.h"

#include <vector>

class TDTower;

class MapImpassableArea : public TDModifier
{
public:
    MapImpassableArea(float duration, float x, float y, float radius, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Offers every unit inside a poison of its own (period 1.0); a unit already
// poisoned by this cloud is not poisoned again until that poison ends.
class DotModifierArea : public TDModifier
{
public:
    DotModifierArea(float value, float duration, float x, float y, float radius, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Strengthens every tower by `value` of its strength and range while it lasts; the
// first boost of each tower shows the "hammer" effect above it.
class TowersBoost : public TDModifier
{
public:
    TowersBoost(float value, float duration, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
    void forget(const void* object) override;

private:
    std::vector<const TDTower*> mShown;
};
