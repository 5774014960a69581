/*
 * Steps one enemy each frame: timers, the death check, the death animation and fade-out, then
 * movement, either straight at the goal or along the current link's samples. When progress leaves
 * [0,1) the unit moves to the next link through enterLink, and reaches the goal once the route has
 * no link left. Dying pays the kill reward, may blast nearby units and, for carriers, spawns three
 * carried units on the same track. Corpse removal can let a nearby raiser spawn a raised unit.
 * Units spawned this way are added as new wave entries and take this unit's position through
 * copyTrack.
 */
#include "td/Sim/TDUnit.h"

#include "td/Sim/LinkGeometry.h"
#include "td/Sim/TDLevel.h"

#include "td/Data/TDProto.h"

#include <algorithm>
#include <cmath>

namespace
{
// Moves value towards target by step, landing exactly on it when closer.
void approach(float& value, float target, float step)
{
    // Example: value 0.5, target 1, step 0.1 gives 0.6; value 0.95 lands on 1 exactly, so the
    // caller's targets are reached and never overshot.
    if (std::fabs(target - value) <= step)
        value = target;
    else if (value < target)
        value += step;
    else
        value -= step;
}

// The unit health multiplier per level mode: mode 0 gives 0.9, mode 2 gives 1.1, any other mode
// gives 1.0.
float difficultyFactor(int levelMode)
{
    if (levelMode == 0)
        return 0.9f;
    if (levelMode == 2)
        return 1.1f;
    return 1.0f;
}

// Only consulted for air units by the constructor; ids not listed get no shadow, leaving
// shadowImage empty.
const char* shadowFor(int id)
{
    switch (id)
    {
    case 3:
    case 30:
    case 31:
    case 38: return "td/data/ui_parts/shadows/wywern_shadow";
    case 10:
    case 32:
    case 33: return "td/data/ui_parts/shadows/dragon_shadow";
    default: return nullptr;
    }
}

// Unit record ids that releaseCarried and removeCorpse add to the wave.
constexpr int32_t kCarriedUnitId = 11;
constexpr int32_t kRaisedUnitId = 39;
} // namespace

TDUnit::TDUnit(TDLevel& level, TDWaveEntry& waveEntry, const TDProto& unitRecord)
    : id(level.nextUnitId()), entry(&waveEntry), record(&unitRecord), mLevel(level)
{
    mWalkFrames = unitRecord.frames.walk;
    mSpecialFrames = unitRecord.frames.special;
    mDeathFrames = unitRecord.frames.death;
    spriteWidth = unitRecord.frames.width;
    spriteHeight = unitRecord.frames.height;

    hp = maxHealth();
    fade = 0.0f;
    fadeRate = 1.5f;
    // Starts the walk animation at a random point within one walk cycle rather than at frame 0.
    animTime = level.random().next01() * frameTime(mWalkFrames);
    // The entry's upgrade is stored one lower: upgrade 0 becomes tier -1, and releaseCarried adds
    // the 1 back for its carried units.
    upgradeTier = waveEntry.upgrade - 1;
    // Marks the entry as used; the unit also keeps a pointer to it, which stays valid because the
    // wave owns its entries.
    waveEntry.spawned = true;
    lane = laneOffsetForY(waveEntry.y);
    if (unitRecord.air)
        if (const char* shadow = shadowFor(unitRecord.id))
            shadowImage = shadow;
}

TDUnit::~TDUnit() = default;

// Example: 8 frames at 16 fps last 0.5 s. The negated comparison also sends a NaN fps to 0.
float TDUnit::frameTime(int frames) const
{
    // Without frames or speed the animation takes no time rather than forever.
    if (frames <= 0 || !(record->fps > 0.0f))
        return 0.0f;
    return static_cast<float>(frames) / record->fps;
}

// Example for a walker: progress 0.25 on a 200-long link with routeLeft 300 gives 0.75 x 200 + 300
// = 450. A flyer with no goal point reports 0.
float TDUnit::distanceToGoal() const
{
    if (straight)
    {
        const TDPoint* goalPoint = mLevel.goal();
        return goalPoint ? std::hypot(goalPoint->x - drawX, goalPoint->y - drawY) : 0.0f;
    }
    return (1.0f - std::clamp(linkProgress, 0.0f, 1.0f)) * linkLength + routeLeft;
}

// True only when slow is positive and at least the record speed, so the step distance in update is
// zero or less.
bool TDUnit::heldStill() const
{
    return slow > 0.0f && slow >= record->speed;
}

// Difficulty factor x record health x the entry's health scale; example: health 100 on mode 2 with
// scale 1.5 gives 165. It is read into hp once, at construction.
float TDUnit::maxHealth() const
{
    return difficultyFactor(mLevel.levelMode) * record->health * (entry ? entry->healthScale : 1.0f);
}

void TDUnit::updateModifiers(float s)
{
    // A modifier may add another to this list (summoning portals): index loop.
    for (size_t i = 0; i < modifiers.size(); ++i)
        modifiers[i]->update(mLevel, this, s);
}

// Clears the link fields first, so a false return leaves the unit with no link and no samples.
// Example: route [a, b, c, d] at index 1 takes the link b-c and sets routeLeft to the length of
// c-d. Point pairs with no link between them add nothing.
bool TDUnit::enterLink()
{
    link = nullptr;
    samples = nullptr;
    linkLength = 0.0f;
    routeLeft = 0.0f;
    if (routeIndex < 0 || static_cast<size_t>(routeIndex) + 1 >= route.size())
        return false;
    const int32_t from = route[static_cast<size_t>(routeIndex)];
    const int32_t to = route[static_cast<size_t>(routeIndex) + 1];
    if (const TDPoint* point = mLevel.pointById(from))
        upperLayer = point->params.get("upper");
    link = mLevel.linkBetween(from, to);
    if (link)
    {
        // The last argument is true when the link's sid is not the point being left; copyTrack
        // recomputes the same condition.
        samples = mLevel.linkSamples(*link, lane, link->sid != from);
        linkLength = ::linkLength(LinkCurve::of(mLevel, *link));
    }
    for (size_t i = static_cast<size_t>(routeIndex) + 1; i + 1 < route.size(); ++i)
        if (const TDLink* next = mLevel.linkBetween(route[i], route[i + 1]))
            routeLeft += ::linkLength(LinkCurve::of(mLevel, *next));
    return true;
}

// The lane is not copied: the copying unit keeps its own, which is why the samples may need to be
// fetched again below.
void TDUnit::copyTrack(const TDUnit& other)
{
    route = other.route;
    routeIndex = other.routeIndex;
    linkProgress = other.linkProgress;
    spawnPoint = other.spawnPoint;
    link = other.link;
    samples = other.samples;
    linkLength = other.linkLength;
    routeLeft = other.routeLeft;
    timeOnLink = other.timeOnLink;
    upperLayer = other.upperLayer;
    straight = other.straight;
    x = other.x;
    y = other.y;
    drawX = other.drawX;
    drawY = other.drawY;
    prevX = other.prevX;
    prevY = other.prevY;
    placed = other.placed;
    // A different lane than the origin's would need samples of its own.
    if (lane != other.lane && link)
        samples = mLevel.linkSamples(*link, lane, routeIndex >= 0 && static_cast<size_t>(routeIndex) < route.size() &&
                                                     link->sid != route[static_cast<size_t>(routeIndex)]);
}

// The order matters: a unit that reached 0 hp dies before moving, and a unit in Special plays its
// animation in place without moving.
void TDUnit::update(float s)
{
    // 1. Timers.
    invisibleTimer -= s;
    // Invisible units fade towards 0.4 opacity at one unit per second, then back to 1 once the
    // timer runs out.
    opacityTarget = invisibleTimer > 0.0f ? 0.4f : 1.0f;
    approach(opacity, opacityTarget, s);
    hasteTimer -= s;
    if (hasteTimer <= 0.0f)
    {
        hasteTarget = 1.0f;
        hasteTimer = 0.0f;
    }
    approach(speedFactor, hasteTarget, s);
    hpBarTimer = std::max(0.0f, hpBarTimer - s);
    // fadeRate 1.5 fades a new unit in over about 0.67 s; the death path sets -1.5 to fade it out.
    // Either way, the rate stops at 0 once fade reaches an end.
    if (fadeRate != 0.0f)
    {
        fade += s * fadeRate;
        if (fade >= 1.0f)
        {
            fade = 1.0f;
            fadeRate = 0.0f;
        }
        else if (fade < 0.0f)
        {
            fade = 0.0f;
            fadeRate = 0.0f;
        }
    }

    // 2. Death check.
    if (hp <= 0.0f && state != Dying && state != Fading)
    {
        die();
        return;
    }

    // 3. A fully held unit freezes its animation.
    if (record->speed - slow > 0.0f || state == Dying || state == Fading)
        animTime += s;

    // 4.
    if (state == Dying)
    {
        if (record->air)
        {
            drawOffsetX += 50.0f * s;
            drawOffsetY += 80.0f * s;
        }
        if (mDeathFrames <= 0)
        {
            active = false;
            removeCorpse();
            return;
        }
        // The last death frame is held while Fading: animTime points at it, and a zero fps would
        // give a non-finite time, read as 0.
        if (animTime >= frameTime(mDeathFrames))
        {
            state = Fading;
            animTime = static_cast<float>(mDeathFrames - 1) / record->fps;
            if (!std::isfinite(animTime))
                animTime = 0.0f;
            fadeRate = -1.5f;
        }
    }
    // 5.
    else if (state == Fading)
    {
        // Reached only after fadeRate -1.5 has brought fade to 0; active false lets the wave
        // manager remove the unit.
        if (fade <= 0.0f)
        {
            active = false;
            animTime = 0.0f;
            removeCorpse();
            return;
        }
    }
    // 6.
    if (state == Walking || state == Special)
    {
        if (state == Walking && animTime >= frameTime(mWalkFrames))
            animTime = 0.0f;
        if (state == Special && animTime >= frameTime(mSpecialFrames))
        {
            state = Walking;
            animTime = 0.0f;
        }
        // Expired modifiers are deleted only here, for walking and special units; updateModifiers
        // never deletes.
        modifiers.erase(std::remove_if(modifiers.begin(), modifiers.end(), [](const auto& m) { return !m->active; }),
                        modifiers.end());
        if (state == Special)
            return;
    }

    const bool dead = state == Dying || state == Fading;

    // 7. Straight flyers.
    if (straight)
    {
        const TDPoint* goalPoint = mLevel.goal();
        const float gx = goalPoint ? goalPoint->x : x;
        const float gy = goalPoint ? goalPoint->y : y;
        const float dx = gx - drawX;
        const float dy = gy - drawY;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Within 50 of the goal a living flyer leaks; a dead one stays where it is.
        if (distance < 50.0f)
        {
            // A dead unit drifting on is no leak: it stops short of the goal.
            if (!dead)
                reachGoal();
            return;
        }
        prevX = x;
        prevY = y;
        const float ex = gx - x;
        const float ey = gy - y;
        const float length = std::sqrt(ex * ex + ey * ey);
        if (length > 0.0f)
        {
            x += ex / length * record->speed * s;
            y += ey / length * record->speed * s;
            dirX = ex / length;
            dirY = ey / length;
        }
        drawX = x;
        drawY = y;
        facingLeft = ex < 0.0f;
        placed = true;
        return;
    }

    // 8. Walkers.
    const float d = s * (record->speed - slow) * speedFactor;
    static const std::vector<LinkSample> kNoSamples;
    const std::vector<LinkSample>& current = samples ? *samples : kNoSamples;
    const float advanced = advanceOnLink(linkProgress, d, current);
    const bool linkEnds = advanced >= 1.0f || advanced < 0.0f || !std::isfinite(advanced);
    // Dying and fading units go on moving; one that would walk into the goal stays
    // where it is instead of costing lives after its death.
    if (dead && linkEnds && !(routeIndex >= 0 && static_cast<size_t>(routeIndex) + 2 < route.size()))
        return;
    linkProgress = advanced;
    timeOnLink += s;
    // The step that enters a new link does not move the unit; its position is set from the new
    // link on the next step.
    if (linkEnds)
    {
        routeIndex += 1;
        linkProgress = 0.0f;
        timeOnLink = 0.0f;
        // Every link of the route is walked, the last one into the goal point too.
        if (!enterLink())
            reachGoal();
        return;
    }
    // A dying unit keeps its previous position, so the direction it had when it died is kept.
    if (state != Dying)
    {
        prevX = x;
        prevY = y;
    }
    float px = x, py = y;
    const int sample = positionOnLink(linkProgress, current, px, py);
    if (sample >= 0)
    {
        x = drawX = px;
        y = drawY = py;
        facingLeft = current[static_cast<size_t>(sample)].normalY <= -0.05f;
        const float mx = x - prevX;
        const float my = y - prevY;
        const float length = std::sqrt(mx * mx + my * my);
        // The placed check stops the first placement from taking a direction from the default
        // position (0, 0).
        if (length > 0.0f && placed)
        {
            dirX = mx / length;
            dirY = my / length;
        }
        placed = true;
    }
}

// reachedGoal makes removeDeadUnits mark the entry ReachedGoal and skip the wipe award and the gem
// drop.
void TDUnit::reachGoal()
{
    active = false;
    reachedGoal = true;
    mLevel.events().playEffect("damage_h", drawX, drawY);
    mLevel.unitLeaked(*this);
}

// Negative amounts still show the health bar, but only positive damage ends invisibility.
void TDUnit::takeDamage(float amount)
{
    if (state == Dying || state == Fading)
        return;
    hpBarTimer = 2.5f;
    hp -= amount;
    if (amount > 0.0f)
    {
        invisibleTimer = 0.0f;
        opacityTarget = 1.0f;
    }
    mLevel.events().playSound(EventName("enemy", record->id, "hit"));
}

// The modifier is moved out only on success; on false the caller's pointer still holds it.
bool TDUnit::addModifier(std::unique_ptr<TDModifier>& modifier)
{
    if (!modifier)
        return false;
    for (const auto& held : modifiers)
        if (held->owner == modifier->owner && !held->ownAbility)
            return false;
    modifiers.push_back(std::move(modifier));
    return true;
}

void TDUnit::die()
{
    // Carried units are released before the state changes, while the unit's route position is
    // still the one it walked.
    if (record->carrier)
        releaseCarried();
    state = Dying;
    mLevel.events().playSound(EventName("enemy", record->id, "die"));
    const int32_t reward = mLevel.killReward(*record, drawX, drawY);
    mLevel.stats.registerKill(reward, drawX, drawY - 50.0f);
    mLevel.events().refreshHud(HudItem::Gold);
    mLevel.events().goldPopup(reward, drawX, drawY);
    animTime = 0.0f;
    if (record->explodeStr > 0.0f)
    {
        mLevel.events().playEffect("mg_00", x, y);
        const float radius = record->explodeRadius;
        for (const auto& other : mLevel.waveManager.units)
        {
            // Fading units are not skipped here, but takeDamage ignores them. Units hit by the
            // blast die in their own update, not here.
            if (other.get() == this || !other->active || other->state == Dying)
                continue;
            const float dx = other->x - x;
            const float dy = other->y - y;
            if (dx * dx + dy * dy <= radius * radius)
                other->takeDamage(record->explodeStr);
        }
    }
}

void TDUnit::releaseCarried()
{
    // The spawn point is the route point being left, or the unit's spawn point when routeIndex is
    // outside the route.
    const TDPoint* point = routeIndex >= 0 && static_cast<size_t>(routeIndex) < route.size()
                               ? mLevel.pointById(route[static_cast<size_t>(routeIndex)])
                               : spawnPoint;
    if (!point || !entry->wave)
        return;
    // Example: progress 0.5 puts the three units at 0.4, 0.5 and 0.6 on the link; progress 0.02
    // clamps to 0 and gives 0, 0.1, 0.2.
    const float t0 = std::clamp(linkProgress - 0.1f, 0.0f, 0.85f);
    for (int i = 0; i < 3; ++i)
    {
        // The new entries join this unit's wave, so the wave counts them like its other entries.
        TDWaveEntry& carried = entry->wave->addEntry(kCarriedUnitId, upgradeTier + 1, entry->y);
        TDUnit* unit = mLevel.spawnUnit(carried, *point);
        if (!unit)
            continue;
        unit->copyTrack(*this);
        unit->linkProgress = t0 + 0.1f * static_cast<float>(i);
    }
}

void TDUnit::removeCorpse()
{
    // Raised units never raise others from their own corpses; the first raiser found within its
    // record's r wins.
    if (record->id == kRaisedUnitId || !entry->wave)
        return;
    TDUnit* raiser = nullptr;
    for (const auto& other : mLevel.waveManager.units)
    {
        if (other.get() == this || !other->active || other->state == Dying || !other->record->raiseDead)
            continue;
        // A raiser held still (hold, frost) raises nothing; a stunned one still does.
        if (other->heldStill())
            continue;
        const float dx = other->x - x;
        const float dy = other->y - y;
        if (std::sqrt(dx * dx + dy * dy) < other->record->r)
        {
            raiser = other.get();
            break;
        }
    }
    if (!raiser)
        return;
    const TDPoint* point = routeIndex >= 0 && static_cast<size_t>(routeIndex) < route.size()
                               ? mLevel.pointById(route[static_cast<size_t>(routeIndex)])
                               : spawnPoint;
    if (!point)
        return;
    TDWaveEntry& raisedEntry = entry->wave->addEntry(kRaisedUnitId, 1, entry->y);
    TDUnit* raised = mLevel.spawnUnit(raisedEntry, *point);
    if (raised)
    {
        raised->copyTrack(*this);
        // The raised unit and the raiser both play their special animation in place; update keeps
        // a Special unit from moving until it returns to Walking.
        raised->state = Special;
        raised->animTime = 0.0f;
    }
    if (raiser->state != Special)
    {
        raiser->state = Special;
        raiser->animTime = 0.0f;
    }
}
