// A spell cast on a point of the map: a lingering area kept in the projectile list
// that hurts every unit inside it once per cast (also units that walk in later),
// stunning them when the spell record says so.
#pragma once

#include "td/Data/TDProto.h"
#include "td/Sim/TDBullet.h"

#include <vector>

class TDSpell : public TDBullet
{
public:
    // record: the spell record after the player's upgrades (copied).
    TDSpell(TDLevel& level, const TDProto& record, float x, float y);

    void update(float s) override;
    void forget(const TDUnit& unit) override;

    const TDProto& spellRecord() const { return mRecord; }
    int32_t recordId = 0;
    float elapsed = 0.0f;
    std::vector<const TDUnit*> hitUnits;

private:
    TDProto mRecord;
    std::vector<TDUnit*> mInside;
};
