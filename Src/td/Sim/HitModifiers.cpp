/*
 * Implements the effects a hit leaves as TDModifier subclasses. Each one hands a stat name, value,
 * duration and owner to the base and overrides apply to act on the host unit or on an area of the
 * level. The area kinds keep their centre and radius in the base's x, y and radius.
 * HoldAndTeleport also overrides update to run one step past its duration. It keeps a reference to
 * the level so that its destructor can stop portal effects still showing.
 */
#include "td/Sim/HitModifiers.h"

#include "td/Sim/TDLevel.h"
#include "td/Sim/TDPoint.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"

#include "td/Data/TDProto.h"

#include <algorithm>
#include <vector>

DotModifier::DotModifier(float dotValue, float dotDuration, float dotPeriod, const void* dotOwner)
    : TDModifier("health", dotValue, dotDuration, dotOwner)
{
    period = dotPeriod;
}

void DotModifier::apply(TDLevel& level, TDUnit* host, float)
{
    if (!host)
        return;
    // Deals the full value on each call to apply.
    host->takeDamage(value);
    level.events().spriteEffect("td/mob_dot", host->drawX, host->drawY);
}

StunModifier::StunModifier(float stunValue, float stunDuration, const void* stunOwner)
    : TDModifier("speed", stunValue, stunDuration, stunOwner)
{
}

void StunModifier::apply(TDLevel&, TDUnit* host, float)
{
    // Assigned from the record's base speed, not subtracted, so repeated applies give the same
    // slow every time.
    if (host)
        host->slow = host->record->speed * 0.5f;
}

HoldModifier::HoldModifier(float holdValue, float holdDuration, const void* holdOwner)
    : TDModifier("speed", holdValue, holdDuration, holdOwner)
{
}

void HoldModifier::apply(TDLevel&, TDUnit* host, float)
{
    if (host)
        host->slow = host->record->speed;
}

// The duration is always kDuration, whatever the caller has; the tower is both the owner and the
// capture to release.
HoldAndTeleport::HoldAndTeleport(TDLevel& level, float holdValue, TDTower* tower)
    : TDModifier(std::string(), holdValue, kDuration, tower), mLevel(level), mTower(tower)
{
}

// The destructor has no level parameter, so it uses the stored one. An id of 0 means no effect is
// showing.
HoldAndTeleport::~HoldAndTeleport()
{
    if (mStartPortal)
        mLevel.events().stopEffect(mStartPortal);
    if (mUnitPortal)
        mLevel.events().stopEffect(mUnitPortal);
}

void HoldAndTeleport::update(TDLevel& level, TDUnit* host, float dt)
{
    // In phase 1 the hold is already over, and this update only sends the unit back.
    if (!active || !host)
        return;
    if (phase == 1)
    {
        // The extra update after the hold: send the unit back and end for good.
        teleport(level, *host);
        active = false;
        return;
    }
    // With kDuration 3, the portal on the unit opens once under 2 s remain, and the one at the
    // route's start under 1 s. Each opens once, whatever the frame rate.
    const float left = duration - totalTime;
    if (left < 1.0f && !mStartPortalOpened)
    {
        mStartPortalOpened = true;
        const TDPoint* first = host->route.empty() ? nullptr : level.pointById(host->route.front());
        if (first)
            mStartPortal = level.events().startEffect("portal_1", first->x, first->y);
    }
    if (left < 2.0f && !mUnitPortalOpened)
    {
        mUnitPortalOpened = true;
        mUnitPortal = level.events().startEffect("portal_1", host->drawX, host->drawY - 15.0f);
    }
    // The base update clears active when the duration runs out. It is re-armed in phase 1 so that
    // the teleport happens on the next update.
    TDModifier::update(level, host, dt);
    if (!active)
    {
        active = true;
        phase = 1;
    }
}

void HoldAndTeleport::apply(TDLevel&, TDUnit* host, float)
{
    // Holds the unit only in phase 0, so the final update does not stop it again.
    if (host && phase == 0)
        host->slow = host->record->speed;
}

void HoldAndTeleport::teleport(TDLevel& level, TDUnit& unit)
{
    const float oldX = unit.drawX;
    const float oldY = unit.drawY;
    // The route progress is reset to the start before the unit is placed.
    unit.routeIndex = 0;
    unit.linkProgress = 0.0f;
    unit.timeOnLink = 0.0f;
    const TDPoint* first = unit.route.empty() ? nullptr : level.pointById(unit.route.front());
    if (first)
        unit.spawnPoint = first;
    if (unit.straight)
    {
        // A straight walker is put straight on the first point, with all three copies of its
        // position made equal; an unknown first point leaves it where it is.
        if (first)
        {
            unit.x = unit.drawX = unit.prevX = first->x;
            unit.y = unit.drawY = unit.prevY = first->y;
        }
    }
    else
        unit.enterLink();
    if (unit.state == TDUnit::Captured)
    {
        unit.state = TDUnit::Walking;
        unit.animTime = 0.0f;
    }
    level.events().playSound("teleportEnemy");
    // The burst plays at the position saved before the move.
    level.events().playEffect("blow_bub", oldX, oldY);
    if (mUnitPortal)
    {
        level.events().stopEffect(mUnitPortal);
        mUnitPortal = 0;
    }
    // mTower is cleared after release so that a later teleport or forget never reaches that tower
    // again.
    if (mTower)
        mTower->releaseCapture(unit);
    mTower = nullptr;
}

void HoldAndTeleport::forget(const void* object)
{
    // Called when the tower is about to go away; without this the teleport would call
    // releaseCapture on it.
    if (object == mTower)
        mTower = nullptr;
}

FireSplashModifier::FireSplashModifier(float fireValue, float fireDuration, float firePeriod, float cx, float cy,
                                       float fireRadius, const void* fireOwner)
    : TDModifier(std::string(), fireValue, fireDuration, fireOwner)
{
    period = firePeriod;
    x = cx;
    y = cy;
    radius = fireRadius;
}

void FireSplashModifier::apply(TDLevel& level, TDUnit*, float)
{
    auto insideList = level.scratch().borrow();
    std::vector<TDUnit*>& inside = insideList.list();
    // A negative radius is treated as 0, and every unit found takes the full value.
    level.unitsInRadius(x, y, std::max(0.0f, radius), inside);
    for (TDUnit* unit : inside)
        unit->takeDamage(value);
}

AreaDamageModifier::AreaDamageModifier(float cx, float cy, float areaRadius, const void* areaOwner)
    : TDModifier(std::string(), 0.0f, 1.5f, areaOwner)
{
    x = cx;
    y = cy;
    radius = areaRadius;
}

BlastModifier::BlastModifier(float cx, float cy, float blastRadius, const void* blastOwner)
    : TDModifier(std::string(), 0.0f, 0.5f, blastOwner)
{
    x = cx;
    y = cy;
    radius = blastRadius;
}
