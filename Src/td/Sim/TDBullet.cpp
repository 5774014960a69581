/*
 * A tower's shot from launch to hit. The constructor fixes what the shot carries (record, ammo,
 * launch range, damage terms), where it starts and which way it flies, and starts its effects.
 * Each update then moves it as an instant hit, a lob (rise, curve, straight landing), a homing
 * shot or a straight shot. Every hit goes through onHit. forget and forgetTower drop the target or
 * tower when they go away, and the shot then runs on its saved launch values.
 */
#include "td/Sim/TDBullet.h"

#include "td/Sim/CombatMath.h"
#include "td/Sim/HitModifiers.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Data/TDProto.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kTeleportHold = 3.0f;
constexpr float kFireRadius = 64.0f;
constexpr float kSplashMarkRadius = 100.0f;

bool isFireAmmo(int id)
{
    return id == 2001 || id == 2002 || id == 2003;
}

// The trail effect's name with a trailing carriage return cut off.
std::string_view trailName(std::string_view onAmmo)
{
    // Carriage returns and newlines are both cut, so a name made only of line ends becomes empty
    // and starts no trail.
    while (!onAmmo.empty() && (onAmmo.back() == '\r' || onAmmo.back() == '\n'))
        onAmmo.remove_suffix(1);
    return onAmmo;
}

// addModifier takes the pointer by reference, and anything it leaves in modifier is destroyed when
// offer returns.
void offer(TDUnit& unit, std::unique_ptr<TDModifier> modifier)
{
    // A refused modifier (the same tower's effect is still running) is dropped.
    unit.addModifier(modifier);
}
} // namespace

TDBullet::TDBullet(TDLevel& level, TDTower& tower, TDUnit& shotTarget)
    : target(&shotTarget), record(&tower.currentRecord()), ammo(&tower.ammo()), mLevel(level), mTower(&tower)
{
    mTowerX = x = tower.x;
    mTowerY = y = tower.y;
    // A turning tower shoots from the muzzle its sprite shows at its angle.
    float muzzleX = x, muzzleY = y;
    // When shotPoint fails or gives a non-finite point, the shot starts at the tower's centre,
    // which mTowerX and mTowerY keep for the range checks.
    if (record->rotating && tower.shotPoint(muzzleX, muzzleY) && std::isfinite(muzzleX) && std::isfinite(muzzleY))
    {
        x = muzzleX;
        y = muzzleY;
    }
    // These are used once the tower is gone, and forgetTower refreshes them at that moment.
    mLaunchRange = tower.range();
    mDamageMult = tower.damageMult();
    mLaunchBonusStrength = tower.bonusRecord.strength;
    aimX = shotTarget.drawX;
    aimY = shotTarget.drawY;
    speed = record->speed;
    // -1 means an instant hit; a zero, negative, NaN or infinite speed becomes -1, with one
    // warning per record id.
    if (speed != -1.0f && !(speed > 0.0f && std::isfinite(speed)))
    {
        level.warnings().once(record->id, "tower record %d has projectile speed %g; its shots hit at once\n",
                              int(record->id), double(speed));
        speed = -1.0f;
    }
    // Only long-discharge ammo with a real speed is lobbed, and it starts kLobLift above the
    // muzzle.
    lobbed = record->ammoid == TDTower::kLongDischargeAmmo && speed > 0.0f;
    if (lobbed)
        y -= kLobLift;
    const float length = combat::Dist(aimX, aimY, x, y);
    if (length > 0.0f)
    {
        dirX = (aimX - x) / length;
        dirY = (aimY - y) / length;
    }
    if (!ammo->onFire.empty())
    {
        // A turning tower's muzzle effect goes the way of the shot; other towers'
        // effects (a mortar's smoke rising with its shell) play as authored.
        if (record->rotating)
            level.events().playTurnedEffect(ammo->onFire, x, y, std::atan2(dirY, dirX) * 180.0f / kPi);
        else
            level.events().playEffect(ammo->onFire, x, y);
    }
    if (!ammo->onAmmo.empty())
    {
        const std::string_view trail = trailName(ammo->onAmmo);
        if (!trail.empty())
            mTrail = level.events().startEffect(trail, x, y);
    }
}

TDBullet::~TDBullet()
{
    // die clears mTrail, so the trail is stopped only once, whichever runs first.
    if (mTrail)
        mLevel.events().stopEffect(mTrail);
}

void TDBullet::die()
{
    alive = false;
    if (mTrail)
    {
        mLevel.events().stopEffect(mTrail);
        mTrail = 0;
    }
}

void TDBullet::forget(const TDUnit& unit)
{
    if (target == &unit)
        target = nullptr;
}

void TDBullet::forgetTower(const TDTower& tower)
{
    if (mTower == &tower)
    {
        // The tower's last range and bonus replace the launch values before the pointer is
        // dropped, so towerRange and onHit keep working.
        mLaunchRange = tower.range();
        mLaunchBonusStrength = tower.bonusRecord.strength;
        mTower = nullptr;
    }
}

float TDBullet::towerRange() const
{
    return mTower ? mTower->range() : mLaunchRange;
}

bool TDBullet::inTowerRange(float px, float py) const
{
    return combat::Within(px, py, mTowerX, mTowerY, towerRange());
}

void TDBullet::update(float s)
{
    if (!alive)
        return;
    animTime += s;
    // An instant shot hits its target, if it still has one, on its first update, and it dies even
    // when it has none.
    if (speed == -1.0f)
    {
        if (target)
            onHit(*target, true);
        die();
        return;
    }
    // A lob at phase 2 falls through to updateStraight, because aimed shots home only when they
    // are not lobbed.
    if (lobbed && lobPhase < 2)
        updateLob(s);
    else if (record->aimed && !lobbed)
        updateHoming(s);
    else
        updateStraight(s);
    if (alive && mTrail)
        mLevel.events().moveEffect(mTrail, x, y);
}

void TDBullet::updateHoming(float s)
{
    // A target that is dying (or has no hit points left and dies at its next update)
    // counts as gone: homing on its corpse would land for nothing.
    if (target && (!target->isAlive() || target->hp <= 0.0f))
        target = nullptr;
    // The range check uses the target's drawn position against the tower's centre, not against the
    // shot.
    if (target && combat::Dist2(target->drawX, target->drawY, mTowerX, mTowerY) <= towerRange() * towerRange())
    {
        const float distance = combat::Dist(target->x, target->y, x, y);
        if (distance < kHitDistance)
        {
            onHit(*target, true);
            impactEffect(x, y);
            die();
            return;
        }
        dirX = (target->x - x) / distance;
        dirY = (target->y - y) / distance;
        // Never fly past the target: a long step lands on it and hits next update.
        const float step = speed * s;
        if (step >= distance)
        {
            x = target->x;
            y = target->y;
        }
        else
        {
            x += dirX * step;
            y += dirY * step;
        }
        drawAngle = std::atan2(dirY, dirX) * 180.0f / kPi - 90.0f;
        return;
    }
    // The target is gone or out of reach: burst where the shot is.
    auto burstList = mLevel.scratch().borrow();
    std::vector<TDUnit*>& burst = burstList.list();
    mLevel.unitsInRadius(x, y, std::max(0.0f, ammo->r), burst);
    for (TDUnit* unit : burst)
        unit->takeDamage(record->strength);
    if (!ammo->onHit.empty())
        mLevel.events().playEffect(ammo->onHit, x, y);
    mLevel.mapModifiers.push_back(std::make_unique<BlastModifier>(x, y, ammo->r, mTower));
    die();
}

void TDBullet::updateStraight(float s)
{
    x += dirX * speed * s;
    y += dirY * speed * s;
    if (!inTowerRange(x, y))
    {
        die();
        return;
    }
    if (combat::Dist2(x, y, aimX, aimY) < kHitDistance * kHitDistance)
    {
        auto hitList = mLevel.scratch().borrow();
        std::vector<TDUnit*>& hit = hitList.list();
        // unitsInRadius halves its radius: twice r finds units within r, inclusive.
        mLevel.unitsInRadius(x, y, 2.0f * std::max(0.0f, ammo->r), hit);
        for (TDUnit* unit : hit)
        {
            // Each unit found takes an indirect hit, with its falloff measured from the shot's
            // point.
            impactEffect(unit->drawX, unit->drawY);
            onHit(*unit, false);
        }
        impactEffect(x, y);
        die();
    }
}

void TDBullet::updateLob(float s)
{
    lobTime += s;
    if (lobPhase == 0)
    {
        y -= speed * s;
        drawAngle = 180.0f;
        if (lobTime < kRiseSeconds)
            return;
        // The curve runs from here to where the target stands now.
        const float endX = target ? target->drawX : aimX;
        const float endY = target ? target->drawY : aimY;
        const float dx = endX - x;
        const float dy = endY - y;
        // These are cubic Bezier control points as x,y pairs: the start, a point 0.3 of the way
        // across at the start's height, a point 0.7 of the way across and down raised by 20, and
        // the end.
        const float curve[8] = {x, y, x + 0.3f * dx, y, x + 0.7f * dx, y + 0.7f * dy - 20.0f, endX, endY};
        std::copy(std::begin(curve), std::end(curve), mCurve);
        lobPhase = 1;
        lobTime = 0.0f;
        return;
    }
    // Bernstein weights: at u = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = std::min(1.0f, lobTime / kCurveSeconds);
    const float a = (1 - u) * (1 - u) * (1 - u), b = 3 * u * (1 - u) * (1 - u), c = 3 * u * u * (1 - u), d = u * u * u;
    const float nx = a * mCurve[0] + b * mCurve[2] + c * mCurve[4] + d * mCurve[6];
    const float ny = a * mCurve[1] + b * mCurve[3] + c * mCurve[5] + d * mCurve[7];
    if (nx != x || ny != y)
        drawAngle = std::atan2(ny - y, nx - x) * 180.0f / kPi - 90.0f;
    x = nx;
    y = ny;
    if (u >= 1.0f)
    {
        // Lands as a straight shot at the end of its curve.
        aimX = mCurve[6];
        aimY = mCurve[7];
        // With no direction and its aim at its own position, the shot is already on its aim point
        // at the next updateStraight, unless that point lies outside the tower's range, where it
        // dies with no hit.
        dirX = dirY = 0.0f;
        lobPhase = 2;
    }
}

void TDBullet::impactEffect(float px, float py)
{
    // The sound and the effect play only when the ammo names a hit effect.
    if (ammo->onHit.empty())
        return;
    mLevel.events().playSound(EventName("ammo", ammo->id, "hit"));
    mLevel.events().playEffect(ammo->onHit, px, py);
}

bool TDBullet::isImmune(const TDUnit& unit) const
{
    const TDProto& body = *unit.record;
    const TDProto& shot = *record;
    // Ice or stone bodies ignore dot and stun shots, poisonImmun bodies ignore hold shots, and
    // fire_dmg_only bodies ignore any ammo but the ids in isFireAmmo.
    return ((body.ice || body.stone) && (shot.dot || shot.stun)) || (body.poisonImmun && shot.hold) ||
           (body.fire_dmg_only && !isFireAmmo(shot.ammoid));
}

void TDBullet::onHit(TDUnit& unit, bool direct)
{
    if (unit.hp <= 0.0f)
        return;
    const TDProto& shot = *record;
    // The live tower's bonus is used, otherwise the one saved at launch or at forgetTower.
    const float bonus = mTower ? mTower->bonusRecord.strength : mLaunchBonusStrength;
    // The three terms add: strength 10, bonus 2 and mDamageMult 1 give 13.
    float damage = bonus + shot.strength + mDamageMult;
    if (!direct)
    {
        const float r = ammo->r;
        const float d = combat::Dist(unit.drawX, unit.drawY, x, y);
        // Falloff is linear from the shot's point: with r 100 at distance 25, 0.75 of the damage
        // remains, so 13 becomes 9.75. At r or beyond, or with r 0, no damage remains.
        damage *= r > 0.0f ? std::max(0.0f, (r - d) / r) : 0.0f;
    }
    // An immune unit gets only the popup: no modifier and no damage.
    if (isImmune(unit))
    {
        mLevel.events().popup(PopupType::Immune, "immune", unit.drawX, unit.drawY - 20.0f);
        return;
    }
    const void* owner = mTower;
    if (shot.teleportEnemy)
        offer(unit, std::make_unique<HoldAndTeleport>(mLevel, kTeleportHold, mTower));
    if (shot.dot)
        offer(unit, std::make_unique<DotModifier>(0.5f, 2.0f, 0.9f, owner));
    if (shot.stun)
        offer(unit, std::make_unique<StunModifier>(0.5f, 3.0f, owner));
    if (shot.hold)
        offer(unit, std::make_unique<HoldModifier>(0.5f, 3.0f, owner));
    if (shot.firesplash)
        mLevel.mapModifiers.push_back(
            std::make_unique<FireSplashModifier>(1.0f, 10.0f, 1.0f, unit.x, unit.y, kFireRadius, owner));
    // Splash happens only on direct hits and makes only indirect hits, so it never spreads past
    // one ring.
    if (shot.splash && direct)
    {
        mLevel.mapModifiers.push_back(std::make_unique<AreaDamageModifier>(unit.x, unit.y, kSplashMarkRadius, owner));
        auto aroundList = mLevel.scratch().borrow();
        std::vector<TDUnit*>& around = aroundList.list();
        mLevel.unitsInRadius(unit.x, unit.y, std::max(0.0f, ammo->r), around);
        for (TDUnit* other : around)
            if (other != &unit)
                onHit(*other, false);
    }
    unit.takeDamage(damage);
}
