// The effects a projectile leaves on what it hits (owner = the firing tower):
// poison, stun, hold, the teleport tower's hold-and-send-back, burning ground, and
// the markers of a splash and of a burst.
#pragma once

#include "td/Sim/TDModifier.h"

class TDTower;

// Poison: `value` damage at every tick.
class DotModifier : public TDModifier
{
public:
    DotModifier(float value, float duration, float period, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Halves the unit's speed every frame.
class StunModifier : public TDModifier
{
public:
    StunModifier(float value, float duration, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Stops the unit every frame.
class HoldModifier : public TDModifier
{
public:
    HoldModifier(float value, float duration, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Holds a captured unit for its duration, opens two portals towards its end, and one
// update after the end sends the unit back to the start of its route and frees the
// capturing tower.
class HoldAndTeleport : public TDModifier
{
public:
    static constexpr float kDuration = 3.0f;

    HoldAndTeleport(TDLevel& level, float value, TDTower* tower);
    ~HoldAndTeleport() override;
    void update(TDLevel& level, TDUnit* host, float dt) override;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
    void forget(const void* object) override;

    TDTower* tower() const { return mTower; }

private:
    void teleport(TDLevel& level, TDUnit& unit);

    TDLevel& mLevel;
    TDTower* mTower = nullptr;
    int mStartPortal = 0;
    int mUnitPortal = 0;
    bool mStartPortalOpened = false;
    bool mUnitPortalOpened = false;
};

// Burning ground in the level's list: `value` damage once per period to every unit
// within radius / 2 of its centre.
class FireSplashModifier : public TDModifier
{
public:
    FireSplashModifier(float value, float duration, float period, float x, float y, float radius, const void* owner);
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// The mark of a splash hit, for its visual; it has no effect of its own.
class AreaDamageModifier : public TDModifier
{
public:
    AreaDamageModifier(float x, float y, float radius, const void* owner);
};

// The mark of a homing shot that burst after losing its target; the damage was dealt
// when it was made.
class BlastModifier : public TDModifier
{
public:
    BlastModifier(float x, float y, float radius, const void* owner);
};
