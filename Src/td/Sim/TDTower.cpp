/*
 * Runs one tower built on a spot: each update fades its appearance, checks the units that block or
 * weaken it, picks a target, turns the turret and steps a small state machine that fires bullets
 * or, for portal records, captures a unit with a beam. The record in force is the base record or
 * the child for towerLevel; range, reload and ammunition come from it plus bonusRecord and the
 * spot's multipliers. The tower's own modifiers are built from that record by rebuildModifiers and
 * run at the end of each unblocked update. forget, releaseCapture, releaseCaptive and
 * dischargeEnded end captures and discharges from outside; the update only starts them.
 */
#include "td/Sim/TDTower.h"

#include "td/Sim/CombatMath.h"
#include "td/Sim/TDBullet.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDModifier.h"
#include "td/Sim/TDSpot.h"
#include "td/Sim/TDUnit.h"
#include "td/Sim/TowerModifiers.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Data/TDProtoList.h"
#include "td/Progress/UpgradeSet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr float kPi = 3.14159265358979f;

// Brings any angle into [0, 360): fmod keeps the sign, so -30 stays -30 and then becomes 330,
// while 725 gives 5.
float wrapDegrees(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

// An ammunition record that names nothing: no radius, no effects.
const TDProto& noAmmo()
{
    // A shared default record, so mAmmo is never null after resolveAmmo and its readers need no
    // null check.
    static const TDProto record;
    return record;
}

// A sheet rate used as a divisor: logged once per record id when unusable.
float usableFps(const TDProto& record, DataWarnings& warnings)
{
    if (record.fps > 0.0f && std::isfinite(record.fps))
        return record.fps;
    warnings.once(record.id, "tower record %d has fps %g; 10 used instead\n", int(record.id), double(record.fps));
    return 10.0f;
}
} // namespace

TDTower::TDTower(TDLevel& level, const TDProto& baseRecord, TDSpot& buildSpot)
    : x(buildSpot.x), y(buildSpot.y), record(&baseRecord), spot(&buildSpot), mLevel(level)
{
    // A zero or non-finite radius multiplier would shrink the range to nothing, so it counts as 1;
    // the damage and income multipliers fall back to 0 instead.
    const float radius = buildSpot.radiusMult();
    mRadiusMult = (radius == 0.0f || !std::isfinite(radius)) ? 1.0f : radius;
    mDamageMult = std::isfinite(buildSpot.damageMult()) ? buildSpot.damageMult() : 0.0f;
    mIncomeMult = std::isfinite(buildSpot.incomeMult()) ? buildSpot.incomeMult() : 0.0f;
    if (level.upgrades)
    {
        // The bonus fields are zeroed first so that only what the upgrades add is kept; these
        // amounts are read once here and re-added later by the member applyUpgradeBonuses.
        TDProto bonus;
        bonus.strength = bonus.cooldown = bonus.r = 0.0f;
        level.upgrades->applyUpgradeBonuses(baseRecord, bonus);
        mUpgradeStrength = bonus.strength;
        mUpgradeCooldown = bonus.cooldown;
        mUpgradeRadius = bonus.r;
    }
    // resolveAmmo needs the record and level from the initialiser list; resetBoost starts
    // bonusRecord at zero, so upgrades count only after applyUpgradeBonuses. No modifiers are
    // built here.
    resolveAmmo();
    resetBoost();
}

TDTower::~TDTower()
{
    // A beam still running is stopped so that the effect does not outlive the tower.
    if (beam)
        mLevel.events().stopEffect(beam);
}

void TDTower::resolveAmmo()
{
    // Ammunition follows the record in force, so it must be looked up again whenever towerLevel
    // changes, as setLevel does.
    const TDProto& current = currentRecord();
    mAmmo = mLevel.ammoRecord(current.ammoid);
    if (!mAmmo)
    {
        // Support and gold towers name no ammunition; only a shooting tower's missing
        // ammunition is worth a line.
        if (current.strength != -1.0f)
        {
            mLevel.warnings().once(current.id,
                                   "tower record %d names ammunition %d, which does not exist; its shots have no "
                                   "radius or effect\n",
                                   int(current.id), int(current.ammoid));
        }
        mAmmo = &noAmmo();
    }
}

void TDTower::resetBoost()
{
    bonusRecord.strength = 0.0f;
    bonusRecord.cooldown = 0.0f;
    bonusRecord.r = 0.0f;
    boosted = false;
}

void TDTower::applyUpgradeBonuses()
{
    // Adds on top of the current bonusRecord; a second call without resetBoost in between counts
    // the upgrades twice.
    bonusRecord.strength += mUpgradeStrength;
    bonusRecord.cooldown += mUpgradeCooldown;
    bonusRecord.r += mUpgradeRadius;
}

const TDProto& TDTower::currentRecord() const
{
    // Level 0 or a record without children uses the base record; a level that no child carries
    // falls back to the last child. With children at levels 1 and 2, towerLevel 5 gives the
    // level-2 child.
    if (towerLevel == 0 || record->children.empty())
        return *record;
    for (const TDProto& child : record->children)
        if (child.level == towerLevel)
            return child;
    return record->children.back();
}

// Unlike currentRecord, this returns null for a level without a child, with no fallback.
const TDProto* TDTower::levelRecord(int level) const
{
    for (const TDProto& child : record->children)
        if (child.level == level)
            return &child;
    return nullptr;
}

float TDTower::range() const
{
    // The record's r is halved: r 200 with bonus 20 on a spot with radius_mult 1.5 gives (200 +
    // 20) * 1.5 * 0.5 = 165.
    return (bonusRecord.r + currentRecord().r) * mRadiusMult * 0.5f;
}

bool TDTower::rangeContains(float px, float py) const
{
    return combat::Within(px, py, x, y, range());
}

void TDTower::unitsInRange(float extra, std::vector<TDUnit*>& out) const
{
    // The list is cleared first, so a zero or NaN reach yields an empty list rather than stale
    // units.
    out.clear();
    const float reach = range() + extra;
    if (!(reach > 0.0f))
        return;
    const bool air = currentRecord().air;
    const float reach2 = reach * reach;
    for (const auto& unit : mLevel.waveManager.units)
    {
        // Dead and currently invisible units are never candidates; flyers count only for records
        // with air set.
        if (!unit->isAlive() || unit->invisibleTimer > 0.0f)
            continue;
        if (unit->record->air && !air)
            continue;
        // The comparison is strict, so a unit exactly at the reach is out.
        if (combat::Dist2(unit->x, unit->y, x, y) < reach2)
            out.push_back(unit.get());
    }
}

bool TDTower::attacks() const
{
    return currentRecord().strength != -1.0f;
}

// Higher scores win in chooseTarget: Last prefers the largest distance to the goal, Weakest the
// lowest hp through negation, Closest the smallest squared distance. First scores every unit 0, so
// all of them tie.
float TDTower::modeScore(const TDUnit& unit) const
{
    switch (targetMode)
    {
    case TargetMode::Last: return unit.distanceToGoal();
    case TargetMode::Strongest: return unit.hp;
    case TargetMode::Weakest: return -unit.hp;
    case TargetMode::Closest: return -combat::Dist2(unit.x, unit.y, x, y);
    case TargetMode::First: break;
    }
    return 0.0f;
}

TDUnit* TDTower::chooseTarget(const std::vector<TDUnit*>& candidates, TDUnit* current, bool preferPriority) const
{
    if (candidates.empty())
        return nullptr;
    // First skips scoring: the standing order alone decides.
    if (targetMode == TargetMode::First)
        return chooseByOrder(candidates, current, preferPriority, nullptr);
    // The unit the player selected is an order of its own and beats the mode.
    if (preferPriority && mLevel.selectedUnit &&
        std::find(candidates.begin(), candidates.end(), mLevel.selectedUnit) != candidates.end())
        return mLevel.selectedUnit;
    // Seeding with the first candidate's score rather than a constant keeps all-negative scores
    // (Weakest, Closest) correct.
    float best = modeScore(*candidates.front());
    for (const TDUnit* unit : candidates)
        best = std::max(best, modeScore(*unit));
    // The units the mode cannot tell apart go by the standing order; the current
    // target is among them when it is as good, so the tower does not swing between
    // equals.
    return chooseByOrder(candidates, current, preferPriority, &best);
}

TDUnit* TDTower::chooseByOrder(const std::vector<TDUnit*>& candidates, TDUnit* current, bool preferPriority,
                               const float* bestScore) const
{
    // With no best score every unit is kept; otherwise only the units scoring exactly the best.
    // Exact float equality holds because the same function computes both values.
    const auto kept = [&](const TDUnit* unit) { return !bestScore || modeScore(*unit) == *bestScore; };
    // Keeping the current target first stops the tower from switching between units each frame.
    if (current && kept(current) && std::find(candidates.begin(), candidates.end(), current) != candidates.end())
        return current;
    if (preferPriority && mLevel.selectedUnit && kept(mLevel.selectedUnit) &&
        std::find(candidates.begin(), candidates.end(), mLevel.selectedUnit) != candidates.end())
        return mLevel.selectedUnit;
    bool anyFlyer = false;
    float lowestHp = 0.0f;
    // With priority, flyers go before ground units whenever a kept flyer exists, then the lowest
    // hp within that group; distance only breaks the remaining ties. Example: a ground unit with
    // hp 50 at 10 px and flyers with hp 80 and hp 40 give the hp-40 flyer, however far away it is.
    if (preferPriority)
    {
        for (TDUnit* unit : candidates)
            anyFlyer = anyFlyer || (unit->record->air && kept(unit));
        bool first = true;
        for (TDUnit* unit : candidates)
        {
            if ((anyFlyer && !unit->record->air) || !kept(unit))
                continue;
            if (first || unit->hp < lowestHp)
                lowestHp = unit->hp;
            first = false;
        }
    }
    // Without priority, this loop alone picks the nearest kept unit by squared distance; of equal
    // distances the first wins, because the comparison is strict.
    TDUnit* best = nullptr;
    float bestDistance = 0.0f;
    for (TDUnit* unit : candidates)
    {
        if (!kept(unit))
            continue;
        if (preferPriority && ((anyFlyer && !unit->record->air) || unit->hp != lowestHp))
            continue;
        const float distance = combat::Dist2(unit->x, unit->y, x, y);
        if (!best || distance < bestDistance)
        {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

bool TDTower::isBlockedBy(const TDUnit& unit) const
{
    // Blocking uses half the unit record's r around the unit's drawn position, and weakening uses
    // the full r; both require the unit to be alive and its slow to differ from its record speed.
    return unit.record->blocktower && unit.isAlive() && unit.slow != unit.record->speed &&
           combat::Within(unit.drawX, unit.drawY, x, y, unit.record->r * 0.5f);
}

bool TDTower::isDebuffedBy(const TDUnit& unit) const
{
    return unit.record->debufftower && unit.isAlive() && unit.slow != unit.record->speed &&
           combat::Within(unit.drawX, unit.drawY, x, y, unit.record->r);
}

int TDTower::frameIndex(float degrees) const
{
    return static_cast<int>(std::lround(degrees / kFrameAngle)) % 32;
}

bool TDTower::shotPoint(float& sx, float& sy) const
{
    const SpriteFrames& frames = currentRecord().frames;
    // With no muzzle data, or with a NaN or infinite angle, sx and sy are left untouched and the
    // result is false.
    if (frames.muzzleCount == 0 || !std::isfinite(angle))
        return false;
    // The turret frame the view draws: the angle rounded to one of 32 directions.
    long index = std::lround(angle / kFrameAngle) % 32;
    // lround of a negative angle gives a negative remainder, so the index is moved into 0..31.
    if (index < 0)
        index += 32;
    // A record with fewer muzzle entries than frames has no shot point for the later frames.
    if (index >= frames.muzzleCount)
        return false;
    sx = x + frames.muzzles[static_cast<size_t>(index)].x;
    sy = y + frames.muzzles[static_cast<size_t>(index)].y;
    return true;
}

float TDTower::blastDuration() const
{
    const TDProto& current = currentRecord();
    const int frames = current.frames.blast;
    // Example: 12 blast frames at fps 24 last 0.5 seconds; with an unusable fps of 0, the fallback
    // of 10 gives 1.2.
    return static_cast<float>(frames) / usableFps(current, mLevel.warnings());
}

void TDTower::update(float s)
{
    // 1.
    if (appearRate != 0.0f)
    {
        // The sign of appearRate sets the direction of the fade; reaching either end clamps appear
        // and stops the fade.
        appear += s * appearRate;
        if (appear >= 1.0f || appear <= 0.0f)
        {
            appear = std::clamp(appear, 0.0f, 1.0f);
            appearRate = 0.0f;
        }
    }
    // 2.-3. Blocking units switch the tower off; weakening ones slow its reload.
    blocked = false;
    debuffed = false;
    // Both flags are rebuilt from scratch each frame, so they clear as soon as no affector
    // qualifies.
    for (const TDUnit* unit : mLevel.towerAffectors)
    {
        blocked = blocked || isBlockedBy(*unit);
        debuffed = debuffed || isDebuffedBy(*unit);
    }
    // A blocked tower also freezes its timers, turning, state and modifiers for the frame.
    if (blocked)
        return;
    // 4.
    restTimer = std::max(0.0f, restTimer - s);
    reloadTimer = std::max(0.0f, reloadTimer - s);
    if (beam)
        beamTime += s;
    // 5. Targeting.
    const TDProto& current = currentRecord();
    // While the tower is beaming or discharging, its state and aim are left alone; only the target
    // may change.
    const bool waiting = state == Beaming || state == Discharging;
    bool inRange = false;
    // A strength of -1 marks a tower that never attacks.
    if (current.strength == -1.0f)
        target = nullptr;
    else
    {
        unitsInRange(0.0f, mCandidates);
        if (mCandidates.empty())
        {
            // With no unit in range, the wider ring of range + kWatchRing is searched so the
            // turret can turn ahead of time; inRange stays false, so turn never starts a shot.
            unitsInRange(kWatchRing, mCandidates);
            if (mCandidates.empty())
            {
                target = nullptr;
                if (state == Idle)
                {
                    // An idle tower with nothing near turns to a random angle and then rests (see
                    // updateStates).
                    state = LookAround;
                    targetAngle = mLevel.random().next01() * 360.0f;
                }
            }
            else
            {
                // Turn towards an approaching unit without firing at it.
                target = chooseTarget(mCandidates, target, false);
                if (!waiting)
                    state = Aiming;
            }
        }
        else
        {
            inRange = true;
            target = chooseTarget(mCandidates, target, true);
            if (state == Idle)
                state = Aiming;
        }
    }
    // 6. Aim.
    if (target && !waiting)
    {
        const float dx = target->drawX - x;
        const float dy = target->drawY - y;
        // The +90 shifts the zero: a unit directly right (dx > 0, dy = 0) gives atan2 0 and then
        // 90 degrees, and one directly above (dx = 0, dy < 0) gives -90 + 90 = 0; floor drops the
        // fraction.
        targetAngle = wrapDegrees(std::floor(std::atan2(dy, dx) * 180.0f / kPi + 90.0f));
    }
    // 7.
    turn(s, inRange);
    // 8.
    updateStates(s);
    // 9.
    angle = std::clamp(angle, 0.0f, 360.0f);
    // Indexing re-reads the size on each pass, so a modifier appended during the loop still runs
    // this frame; inactive ones are erased only after all have run.
    for (size_t i = 0; i < modifiers.size(); ++i)
        modifiers[i]->update(mLevel, nullptr, s);
    modifiers.erase(std::remove_if(modifiers.begin(), modifiers.end(), [](const auto& m) { return !m->active; }),
                    modifiers.end());
}

void TDTower::turn(float s, bool candidatesInRange)
{
    // Angles are compared by turret frame, so turning stops once the drawn frame matches, even if
    // a few degrees remain.
    if (frameIndex(angle) != frameIndex(targetAngle))
    {
        // The difference is folded into (-180, 180] to take the shorter way: from angle 350 to 10
        // it is +20, and from 10 to 350 it is -20.
        float diff = wrapDegrees(targetAngle - angle);
        if (diff > 180.0f)
            diff -= 360.0f;
        const float step = kTurnRate * s;
        if (std::fabs(diff) <= step)
            angle = targetAngle;
        else
            angle = wrapDegrees(angle + (diff > 0.0f ? step : -step));
        // A frame spent turning never fires, so a shot starts only once the drawn frame faces the
        // target.
        return;
    }
    if (candidatesInRange && state == Aiming)
    {
        angle = targetAngle;
        // A shot begins only once reloadTimer has run out; until then the tower stays Aiming and
        // keeps facing the target.
        if (reloadTimer <= 0.0f)
        {
            animTime = 0.0f;
            state = Firing;
        }
    }
}

void TDTower::updateStates(float s)
{
    const TDProto& current = currentRecord();
    switch (state)
    {
    case Idle:
    case Aiming: animTime += s; break;
    case LookAround:
        // Once the random look direction is reached, the tower rests for kRestSeconds; step 4 of
        // update counts restTimer down.
        if (frameIndex(angle) == frameIndex(targetAngle))
        {
            state = Resting;
            restTimer = kRestSeconds;
        }
        break;
    case Resting:
        if (restTimer <= 0.0f)
            state = Idle;
        break;
    case Firing:
    {
        animTime += s;
        // Rotating records fire after four sheet frames instead of after the blast length.
        if (current.rotating)
        {
            if (animTime > 4.0f / usableFps(current, mLevel.warnings()))
            {
                fire();
                state = Idle;
            }
            break;
        }
        const float blast = blastDuration();
        if (animTime > blast)
        {
            const bool shot = fire();
            state = Idle;
            // Only a shot that left waits for its end (a portal only for a capture);
            // otherwise the tower would wait for nothing.
            if (shot && current.teleportEnemy && captive)
                state = Beaming;
            else if (shot && current.ammoid == kLongDischargeAmmo)
            {
                state = Discharging;
                target = nullptr;
                // animTime is held at the blast length, and the state stays Discharging until
                // dischargeEnded or setLevel.
                animTime = blast;
            }
        }
        break;
    }
    case Beaming:
        // Only the beam effect ends here; the state stays Beaming until forget, releaseCapture or
        // setLevel.
        if (beam && beamTime >= kBeamSeconds)
        {
            mLevel.events().stopEffect(beam);
            beam = 0;
        }
        break;
    default: break;
    }
}

bool TDTower::fire()
{
    if (!target)
        return false;
    const TDProto& current = currentRecord();
    bool shot = false;
    // A record with speed -1 and teleportEnemy is a portal: no bullet is created, and the
    // temporary TDBullet only carries the immunity check and the hit.
    if (current.speed == -1.0f && current.teleportEnemy)
    {
        // The portal fires whatever comes of it: shot sound and reload. It captures
        // only a unit that no beam holds yet and that its beam can reach; an immune
        // unit just shows that it is immune and walks on.
        TDBullet capture(mLevel, *this, *target);
        if (capture.isImmune(*target))
            capture.onHit(*target, true);
        else if (beam == 0 && !captive && target->state != TDUnit::Captured)
        {
            beam = mLevel.events().startBeam(x, y, target->id);
            beamTime = 0.0f;
            target->state = TDUnit::Captured;
            target->animTime = 0.0f;
            captive = target;
            capture.onHit(*target, true);
        }
        shot = true;
    }
    else
    {
        mLevel.bullets.push_back(std::make_unique<TDBullet>(mLevel, *this, *target));
        shot = true;
    }
    if (!shot)
        return false;
    mLevel.events().playSound(EventName("tower", current.id, "shot"));
    // Permanent upgrades give a negative cooldown bonus: it shortens the reload.
    const float reload = std::max(0.0f, current.cooldown + bonusRecord.cooldown);
    // Example: a cooldown of 2 with a bonus of -0.5 gives 1.5 seconds, or 2.25 while weakened; a
    // bonus larger than the cooldown floors at 0.
    reloadTimer = reload * (debuffed ? 1.5f : 1.0f);
    return true;
}

void TDTower::forget(const TDUnit& unit)
{
    if (target == &unit)
        target = nullptr;
    // Dropping the captive also ends the beam and the Beaming state, so the tower does not wait on
    // a unit that is gone.
    if (captive == &unit)
    {
        captive = nullptr;
        if (beam)
        {
            mLevel.events().stopEffect(beam);
            beam = 0;
        }
        if (state == Beaming)
            state = Idle;
    }
}

void TDTower::releaseCapture(const TDUnit& unit)
{
    // The beam, state and target are reset even when the unit is not the captive; only clearing
    // the captive pointer depends on the match.
    if (captive == &unit)
        captive = nullptr;
    if (beam)
    {
        mLevel.events().stopEffect(beam);
        beam = 0;
    }
    state = Idle;
    target = nullptr;
}

void TDTower::releaseCaptive()
{
    // A captive that is no longer Captured keeps its state; the beam is not stopped here.
    if (captive && captive->state == TDUnit::Captured)
        captive->state = TDUnit::Walking;
    captive = nullptr;
}

void TDTower::dischargeEnded()
{
    if (state == Discharging)
        state = Idle;
}

void TDTower::setLevel(int level)
{
    towerLevel = level;
    // A new level means a new record: the current shot and target are dropped, ammunition is
    // looked up again and the modifiers are rebuilt.
    state = Idle;
    target = nullptr;
    resolveAmmo();
    rebuildModifiers();
}

void TDTower::rebuildModifiers()
{
    // All tower modifiers are replaced along with their timers, so a level change restarts their
    // periods.
    modifiers.clear();
    const TDProto& current = currentRecord();
    if (current.goldIncome > 0)
    {
        int32_t income = current.goldIncome;
        if (mLevel.upgrades)
        {
            // Upgrades are applied to a copy so that the current record stays unchanged.
            TDProto upgraded = current;
            mLevel.upgrades->applyUpgradesToRecord(upgraded);
            income = upgraded.goldIncome;
        }
        float incomePeriod = current.cooldown;
        if (!(incomePeriod > 0.0f))
        {
            // Unlike the other fallbacks, this logs at every rebuild, not once per record.
            base::LogClassF("gold tower record %d has cooldown %g; it pays once a second\n", int(current.id),
                            double(incomePeriod));
            incomePeriod = 1.0f;
        }
        modifiers.push_back(std::make_unique<GoldIncomerModifier>(*this, income, incomePeriod));
    }
    if (current.boostTower)
        modifiers.push_back(std::make_unique<MagicTowerBoost>(*this));
    if (current.showInvisible)
        modifiers.push_back(std::make_unique<ShowInvisible>(*this));
}
