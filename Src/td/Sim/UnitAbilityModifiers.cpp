/*
 * Implements the enemy abilities, each apply being one tick on its host unit. Most of them do
 * nothing without a host or while it is dying. Healing and regeneration also pause while the host
 * is slowed now or was slowed last step. ShamanModifier adds a ShamanPortal to the host's own
 * modifier list. The portal copies the summoner's route state when it opens, then on each tick
 * adds a run-time entry to the summoner's wave and spawns a type 0 unit at that saved place.
 */
#include "td/Sim/UnitAbilityModifiers.h"

#include "td/Sim/CombatMath.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"
#include "td/Sim/TDWaveEntry.h"
#include "td/Sim/TDWaveProto.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Data/TDProto.h"
#include "td/Data/TDProtoList.h"

#include <algorithm>

namespace
{
// Every tick sets these values again rather than adding to them, so a unit that stays in range
// keeps a full five seconds of double speed.
constexpr float kHasteFactor = 2.0f;
constexpr float kHasteSeconds = 5.0f;
// Hidden units fade toward 0.4 opacity, and each new tick restarts their two-second timer.
constexpr float kHiddenSeconds = 2.0f;
constexpr float kHiddenOpacity = 0.4f;
constexpr int32_t kSummonedUnitId = 0;

void hide(TDUnit& unit)
{
    unit.invisibleTimer = kHiddenSeconds;
    unit.opacityTarget = kHiddenOpacity;
}

void playSpecial(TDUnit& unit)
{
    unit.state = TDUnit::Special;
    unit.animTime = 0.0f;
}

// A record by id, searched from the end: the ammunition sheet comes last.
const TDProto* lastRecordWithId(const TDLevel& level, int32_t id)
{
    const TDProtoList& records = level.records();
    // i-- > 0 counts from size - 1 down to 0 and ends at once on an empty list, without wrapping.
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].id == id)
            return &records[i];
    return nullptr;
}
} // namespace

void HealerModifier::apply(TDLevel& level, TDUnit* host, float)
{
    if (!host || host->slowedNowOrLastStep() || host->state == TDUnit::Dying)
        return;
    bool healed = false;
    for (const auto& other : level.waveManager.units)
    {
        TDUnit& unit = *other;
        if (&unit == host || !unit.isAlive())
            continue;
        if (!combat::Within(unit.x, unit.y, host->x, host->y, host->record->r))
            continue;
        const float max = unit.maxHealth();
        // Written as !(hp < max), so a unit at full health or with a NaN hp is skipped.
        if (!(unit.hp < max))
            continue;
        // Heals by a tenth of the maximum through a negative damage amount, and the next line caps
        // it. Example: max 200 and hp 190 gives 210, capped to 200.
        unit.takeDamage(-max / 10.0f);
        unit.hp = std::min(unit.hp, max);
        level.events().spriteEffect("td/mob_heal", unit.drawX, unit.drawY);
        healed = true;
    }
    // The host plays its special animation only if at least one unit was healed.
    if (healed)
        playSpecial(*host);
}

void RegenModifier::apply(TDLevel&, TDUnit* host, float)
{
    if (!host || host->slowedNowOrLastStep() || host->state == TDUnit::Dying)
        return;
    const float max = host->maxHealth();
    // Example: max 300 and hp 280 gives min(310, 300) = 300.
    if (host->hp < max)
        host->hp = std::min(host->hp + max / 10.0f, max);
}

void HasteAreaModifier::apply(TDLevel& level, TDUnit* host, float)
{
    if (!host || host->state == TDUnit::Dying)
        return;
    for (const auto& other : level.waveManager.units)
    {
        if (other.get() == host || !other->active)
            continue;
        if (combat::Within(other->x, other->y, host->x, host->y, host->record->r))
        {
            other->hasteTarget = kHasteFactor;
            other->hasteTimer = kHasteSeconds;
        }
    }
}

void InvisibleAreaModifier::apply(TDLevel& level, TDUnit* host, float)
{
    if (!host || host->state == TDUnit::Dying)
        return;
    for (const auto& other : level.waveManager.units)
    {
        if (other.get() == host || !other->active)
            continue;
        if (combat::Within(other->x, other->y, host->x, host->y, host->record->r))
            hide(*other);
    }
}

void InvisibleModifier::apply(TDLevel&, TDUnit* host, float)
{
    if (host && host->state != TDUnit::Dying)
        hide(*host);
}

void ShamanModifier::apply(TDLevel& level, TDUnit* host, float)
{
    if (!host || host->slowedNowOrLastStep())
        return;
    playSpecial(*host);
    // The portal comes from the record named by ammoid: its cooldown sets how long the portal
    // lasts, its speed sets the spawn period, and onFire names its effect.
    const TDProto* portalRecord = lastRecordWithId(level, host->record->ammoid);
    if (!portalRecord)
    {
        // The warning is keyed by the summoner's record id, so it is logged once per unit type.
        level.warnings().once(host->record->id,
                              "summoner %d names portal record %d, which does not exist; nothing summoned\n",
                              int(host->record->id), int(host->record->ammoid));
        return;
    }
    std::unique_ptr<TDModifier> portal = std::make_unique<ShamanPortal>(
        level, *host, portalRecord->cooldown, portalRecord->speed, portalRecord->onFire);
    // Once in the summoner's list, the portal ticks along with the summoner.
    host->modifiers.push_back(std::move(portal));
}

ShamanPortal::ShamanPortal(TDLevel& level, TDUnit& summoner, float portalDuration, float portalPeriod,
                           const std::string& effect)
    : TDModifier(std::string(), 0.0f, portalDuration, &summoner), mLevel(level)
{
    ownAbility = true;
    // Written as !(period > 0), so zero, negative and NaN periods all fall back to one second.
    if (!(portalPeriod > 0.0f))
    {
        level.warnings().once(summoner.record->id,
                              "summoning portal of unit %d has period %g; one unit per second instead\n",
                              int(summoner.record->id), double(portalPeriod));
        portalPeriod = 1.0f;
    }
    period = portalPeriod;
    // The route state is copied now, so the portal stays where the summoner stood even after the
    // summoner walks on.
    mX = summoner.x;
    mY = summoner.y;
    mRoute = summoner.route;
    mRouteIndex = summoner.routeIndex;
    mLinkProgress = summoner.linkProgress;
    mLink = summoner.link;
    mSamples = summoner.samples;
    mLinkLength = summoner.linkLength;
    mRouteLeft = summoner.routeLeft;
    mTimeOnLink = summoner.timeOnLink;
    mUpperLayer = summoner.upperLayer;
    mLane = summoner.lane;
    mSpawnPoint = summoner.spawnPoint;
    // With an empty name no effect starts, and mEffect stays 0, which update and the destructor
    // treat as no effect.
    if (!effect.empty())
        mEffect = level.events().startEffect(effect, mX, mY);
}

ShamanPortal::~ShamanPortal()
{
    if (mEffect)
        mLevel.events().stopEffect(mEffect);
}

void ShamanPortal::update(TDLevel& level, TDUnit* host, float dt)
{
    // Once the base update leaves the modifier inactive, the effect stops. Zeroing mEffect keeps
    // the destructor from stopping it a second time.
    TDModifier::update(level, host, dt);
    if (!active && mEffect)
    {
        level.events().stopEffect(mEffect);
        mEffect = 0;
    }
}

void ShamanPortal::apply(TDLevel& level, TDUnit* host, float)
{
    // The summoned unit needs the summoner's wave to hold its new entry.
    if (!host || !host->entry || !host->entry->wave)
        return;
    const TDPoint* point = nullptr;
    // A route index out of range falls back to the saved spawn point, and without either point
    // nothing is summoned.
    if (mRouteIndex >= 0 && static_cast<size_t>(mRouteIndex) < mRoute.size())
        point = level.pointById(mRoute[static_cast<size_t>(mRouteIndex)]);
    if (!point)
        point = mSpawnPoint;
    if (!point)
        return;
    // Because the entry joins the summoner's wave, isFinished for that wave waits until the
    // summoned unit is killed or reaches the goal. The entry uses upgrade 1 and the summoner's
    // lane y.
    TDWaveEntry& entry = host->entry->wave->addEntry(kSummonedUnitId, 1, host->entry->y);
    TDUnit* unit = level.spawnUnit(entry, *point);
    if (!unit)
        return;
    // Set after spawning, so it replaces whatever tier spawnUnit gave the unit.
    unit->upgradeTier = 0;
    unit->route = mRoute;
    unit->routeIndex = mRouteIndex;
    unit->linkProgress = mLinkProgress;
    unit->link = mLink;
    unit->samples = mSamples;
    unit->linkLength = mLinkLength;
    unit->routeLeft = mRouteLeft;
    unit->timeOnLink = mTimeOnLink;
    unit->upperLayer = mUpperLayer;
    unit->lane = mLane;
    unit->spawnPoint = mSpawnPoint;
    // Position, draw position and previous position are all set to the saved spot, so the unit
    // appears at the portal and not at the point it was spawned on.
    unit->x = unit->drawX = unit->prevX = mX;
    unit->y = unit->drawY = unit->prevY = mY;
    unit->placed = true;
}
