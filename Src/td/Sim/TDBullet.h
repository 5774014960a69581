// A projectile in flight from a tower to its target. (Outline: filled in with the
// towers.)
#pragma once

class TDLevel;
class TDUnit;

class TDBullet
{
public:
    explicit TDBullet(TDLevel& level) : mLevel(level) {}
    virtual ~TDBullet() = default;

    virtual void update(float s) { (void)s; }
    // A unit is being removed: drop it as target.
    virtual void forget(const TDUnit& unit) { (void)unit; }

    bool alive = true;

protected:
    TDLevel& mLevel;
};
