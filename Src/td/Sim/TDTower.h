// A tower standing on a build spot. (Outline: the towers' behaviour is filled in
// separately; the level only builds, updates and forgets through these.)
#pragma once

class TDLevel;
class TDProto;
class TDSpot;
class TDUnit;

class TDTower
{
public:
    TDTower(TDLevel& level, const TDProto& record, TDSpot& spot);
    virtual ~TDTower() = default;

    // Clears the per-frame boost state (bonus record) at the start of the world step.
    virtual void resetBoost() {}
    virtual void update(float s) { (void)s; }
    // A unit is being removed: drop it as target.
    virtual void forget(const TDUnit& unit) { (void)unit; }

    // The record in force at the tower's level.
    const TDProto& currentRecord() const { return *record; }
    // The range circle (with the spot's "radius_mult") contains the point.
    virtual bool rangeContains(float px, float py) const { (void)px, (void)py; return false; }

    float x = 0.0f;
    float y = 0.0f;
    const TDProto* record = nullptr;
    TDSpot* spot = nullptr;

protected:
    TDLevel& mLevel;
};
