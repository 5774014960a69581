// A projectile in flight from a tower to its target: instant, homing (bursting
// where it is when the target is lost), straight to the point where the target was
// (splashing there), or lobbed along a curve. Its hit applies the damage formula,
// immunities and the effects of the tower's record.
#pragma once

#include "td/Sim/SimPool.h"

#include <cstdint>

class TDLevel;
class TDProto;
class TDTower;
class TDUnit;

class TDBullet
{
public:
    static constexpr float kHitDistance = 10.0f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kCurveSeconds = 1.0f;
    static constexpr float kLobLift = 15.0f;

    // For subclasses that are not shots (spells).
    explicit TDBullet(TDLevel& level) : mLevel(level) {}
    // A shot of the tower at its target; plays the launch effects.
    TDBullet(TDLevel& level, TDTower& tower, TDUnit& target);
    // Projectiles and effects come and go all the time: their memory is recycled.
    static void* operator new(std::size_t size) { return simpool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { simpool::Release(block, size); }

    virtual ~TDBullet();

    virtual void update(float s);
    // A unit is being removed: drop it as target.
    virtual void forget(const TDUnit& unit);
    // A tower is being removed: keep flying with what was known at launch.
    virtual void forgetTower(const TDTower& tower);

    // Damage and effects of this shot on a unit (direct or splash).
    void onHit(TDUnit& unit, bool direct);
    // The unit takes nothing from this shot (it shows "immune" when hit).
    bool isImmune(const TDUnit& unit) const;
    // The ammunition's hit sound and effect at a point.
    void impactEffect(float px, float py);

    TDTower* tower() const { return mTower; }

    bool alive = true;
    TDUnit* target = nullptr;
    const TDProto* record = nullptr; // the tower's current record at launch
    const TDProto* ammo = nullptr;
    float aimX = 0.0f, aimY = 0.0f;
    float x = 0.0f, y = 0.0f;
    float dirX = 0.0f, dirY = 0.0f;
    float speed = 0.0f;
    float drawAngle = 0.0f;
    float animTime = 0.0f;
    // Ammunition 2003: rising, then on its curve, then a straight shot.
    bool lobbed = false;
    int32_t lobPhase = 0;
    float lobTime = 0.0f;

protected:
    TDLevel& mLevel;

private:
    float towerRange() const;
    bool inTowerRange(float px, float py) const;
    void updateHoming(float s);
    void updateStraight(float s);
    void updateLob(float s);
    void die();

    TDTower* mTower = nullptr;
    float mTowerX = 0.0f, mTowerY = 0.0f;
    float mLaunchRange = 0.0f;
    float mDamageMult = 0.0f;
    float mLaunchBonusStrength = 0.0f;
    int mTrail = 0;
    // The lobbed shot's curve.
    float mCurve[8] = {};
};
