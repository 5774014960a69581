/*
 * Owns the waves read from the level's XML and the units on the map, and runs waves group by
 * group. A group is the next main wave (linked -1) plus every wave whose linked value names its
 * index. update steps the running group until all of its waves finish, then starts the next group,
 * makes an endless wave when the written ones run out, or wins the level. Dead and leaked units
 * are removed at the start of each update: they mark their entries, may pay a wipe award or drop a
 * gem, and are forgotten by the level before being deleted.
 */
#include "td/Sim/TDWaveManager.h"
#include "td/Progress/TutorialEvents.h"

#include "td/Sim/SimNumbers.h"
#include "td/Sim/TDLevel.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Data/TDProto.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

void TDWaveManager::clear()
{
    // activeWaves holds raw pointers into waves, so it is emptied before the waves are.
    activeWaves.clear();
    // Units first: they point into the waves' entries.
    units.clear();
    waves.clear();
    nextWaveIndex = 0;
    wavesCompleted = 0;
    wavesTimeout = 0.0f;
    groupTime = 0.0f;
    mEndless = false;
    mEndlessRules = EndlessRules{};
}

void TDWaveManager::load(const tinyxml2::XMLElement& element)
{
    clear();
    element.QueryFloatAttribute("timeout", &wavesTimeout);
    if (!std::isfinite(wavesTimeout) || std::fabs(wavesTimeout) > 1.0e6f)
    {
        base::LogClassF("level: the waves' timeout is not a usable number; 0 is used\n");
        wavesTimeout = 0.0f;
    }
    // The whole part of the global timeout is added to every wave's timeout; example: global 2.7
    // and wave 10 give 12.
    const int32_t extra = TruncToInt(std::floor(wavesTimeout));
    for (const tinyxml2::XMLElement* child = element.FirstChildElement("wave"); child; child = child->NextSiblingElement())
    {
        auto wave = std::make_unique<TDWaveProto>(mLevel);
        child->QueryIntAttribute("timeout", &wave->timeout);
        child->QueryIntAttribute("spawn", &wave->spawn);
        child->QueryIntAttribute("wipeAward", &wave->wipeAward);
        wave->wipeAward = ClampInt(wave->wipeAward);
        child->QueryIntAttribute("linked", &wave->linked);
        child->QueryFloatAttribute("scale", &wave->scale);
        // A scale read as 0 is taken as 1.
        if (wave->scale == 0.0f)
            wave->scale = 1.0f;
        if (!std::isfinite(wave->scale))
        {
            base::LogClassF("level: a wave's scale is not a number; 1 is used\n");
            wave->scale = 1.0f;
        }
        base::LogClassF("LOADED ENEMY WAVE=(timeout=%d, spawner=%d)\n", int(wave->timeout), int(wave->spawn));
        // Timeouts stay far from the int range so that the sum below is defined.
        wave->timeout = std::clamp(wave->timeout, -1000000, 1000000) + extra;
        for (const tinyxml2::XMLElement* item = child->FirstChildElement(); item; item = item->NextSiblingElement())
        {
            auto entry = std::make_unique<TDWaveEntry>();
            item->QueryIntAttribute("id", &entry->unitId);
            item->QueryFloatAttribute("x", &entry->x);
            item->QueryFloatAttribute("y", &entry->y);
            item->QueryIntAttribute("upgrade", &entry->upgrade);
            // Tiers are small numbers; the clamp keeps tier arithmetic defined.
            entry->upgrade = std::clamp(entry->upgrade, -1000, 1000);
            if (!mLevel.unitRecord(entry->unitId))
            {
                base::LogClassF("level: a wave names unit %d, which has no record; the entry is skipped\n", int(entry->unitId));
                continue;
            }
            if (!std::isfinite(entry->x) || !std::isfinite(entry->y))
            {
                base::LogClassF("level: an entry of unit %d has no usable position; it is skipped\n", int(entry->unitId));
                continue;
            }
            entry->wave = wave.get();
            wave->entries.push_back(std::move(entry));
        }
        // Waves whose entries were all skipped are not kept.
        if (wave->entries.empty())
            continue;
        waves.push_back(std::move(wave));
    }
}

void TDWaveManager::loadEndless(const tinyxml2::XMLElement& element)
{
    mEndlessRules = EndlessRules::Load(element);
    // A kind without a record would make waves that end at once, one a tick.
    auto& cast = mEndlessRules.cast;
    cast.erase(std::remove_if(cast.begin(), cast.end(),
                              [this](const EndlessKind& kind) {
                                  if (mLevel.unitRecord(kind.id))
                                      return false;
                                  base::LogClassF("level: the endless cast names unit %d, which has no record\n",
                                                  int(kind.id));
                                  return true;
                              }),
               cast.end());
    // Endless play is on only when the rules, with the unknown kinds removed, are still usable.
    mEndless = mEndlessRules.usable();
    if (!mEndless)
        base::LogClassF("level: the endless waves name no kind to send; the level ends after its written waves\n");
}

void TDWaveManager::queueEndlessWave()
{
    // The number of the wave being made, counting every wave so far: with 12 waves loaded, the new
    // one is 13.
    const auto n = static_cast<int32_t>(waves.size()) + 1;
    const EndlessWave made = MakeEndlessWave(mEndlessRules, mLevel.currentEpisode, n, mLevel.seed());
    auto wave = std::make_unique<TDWaveProto>(mLevel);
    wave->spawn = made.spawn;
    // Like the loaded waves, the global timeout's whole part is added.
    wave->timeout = made.timeout + TruncToInt(std::floor(wavesTimeout));
    wave->wipeAward = made.award;
    wave->entries.reserve(made.units.size());
    for (const EndlessUnit& unit : made.units)
    {
        if (!mLevel.unitRecord(unit.id))
            continue;
        auto entry = std::make_unique<TDWaveEntry>();
        entry->unitId = unit.id;
        entry->x = unit.x;
        entry->y = unit.y;
        // Endless entries keep upgrade 0 and carry the made health scale, which maxHealth
        // multiplies into the record health.
        entry->healthScale = made.health;
        entry->wave = wave.get();
        wave->entries.push_back(std::move(entry));
    }
    waves.push_back(std::move(wave));
}

int TDWaveManager::mainWaveCount() const
{
    // Linked waves are not counted: they run together with their main wave.
    return static_cast<int>(std::count_if(waves.begin(), waves.end(), [](const auto& wave) { return wave->linked == -1; }));
}

int TDWaveManager::displayedWave() const
{
    // Example: with 5 main waves and 5 completed, the HUD shows 5 outside endless play and 6 in
    // it.
    return mEndless ? wavesCompleted + 1 : std::min(wavesCompleted + 1, mainWaveCount());
}

void TDWaveManager::update(float s)
{
    groupTime += s;
    // The hint is cleared once the group time passes the hint time set by startNextGroup;
    // forceWave jumps straight there.
    if (mLevel.waveHint.hintTime <= groupTime && mLevel.waveHint.shown())
        mLevel.waveHint.clear();

    removeDeadUnits();

    if (!activeWaves.empty())
    {
        for (TDWaveProto* wave : activeWaves)
            wave->update(s);
        // A group ends only when every one of its waves has finished; until then nothing advances.
        for (TDWaveProto* wave : activeWaves)
            if (!wave->isFinished())
                return;
        groupTime = 0.0f;
        activeWaves.clear();
        mLevel.events().tutorialEvent(EventName(tutorial_events::kWaveVanish, nextWaveIndex + 1));
        // Only the main wave's index is counted; startNextGroup skips the linked waves that follow
        // it.
        nextWaveIndex += 1;
        wavesCompleted += 1;
        mLevel.events().refreshHud(HudItem::Wave);
    }
    else if (nextWaveIndex < static_cast<int32_t>(waves.size()))
        startNextGroup();
    else if (mEndless)
    {
        // Made now, between groups: the ticks of a running wave allocate nothing.
        queueEndlessWave();
        startNextGroup();
    }
    else
        mLevel.win();
}

// Compacts units in place and keeps the order of the survivors. Entries stay valid because the
// waves own them.
void TDWaveManager::removeDeadUnits()
{
    size_t kept = 0;
    for (size_t i = 0; i < units.size(); ++i)
    {
        TDUnit& unit = *units[i];
        if (unit.active)
        {
            if (kept != i)
                units[kept] = std::move(units[i]);
            ++kept;
            continue;
        }
        TDWaveEntry& entry = *unit.entry;
        entry.state = unit.reachedGoal ? TDWaveEntry::ReachedGoal : TDWaveEntry::Killed;
        if (!unit.reachedGoal)
        {
            TDWaveProto& wave = *entry.wave;
            // The unit's own entry was just set to Killed, so the award is paid when this was the
            // last entry of the wave still not killed, and never if any unit leaked or was never
            // spawned.
            const bool wiped = std::all_of(wave.entries.begin(), wave.entries.end(),
                                           [](const auto& other) { return other->state == TDWaveEntry::Killed; });
            if (wiped && wave.wipeAward != 0)
                mLevel.addGold(wave.wipeAward);
            const float chance =
                mLevel.dropChanceOverride == 1.0f ? 2.0f : static_cast<float>(unit.record->dropChance) / 100.0f;
            if (mLevel.random().next01() <= chance)
                mLevel.dropGem(unit.x, unit.y);
        }
        // The level forgets the unit before it is deleted, so towers and effects drop their
        // pointers while the unit still exists.
        mLevel.forgetUnit(unit);
        units[i].reset();
    }
    units.resize(kept);
}

void TDWaveManager::startNextGroup()
{
    const auto count = static_cast<int32_t>(waves.size());
    // Linked waves are stepped over here; they start only together with the main wave their linked
    // value names.
    while (nextWaveIndex < count && waves[static_cast<size_t>(nextWaveIndex)]->linked != -1)
    {
        nextWaveIndex += 1;
        mLevel.events().refreshHud(HudItem::Wave);
    }
    if (nextWaveIndex >= count)
        return;
    TDWaveProto* main = waves[static_cast<size_t>(nextWaveIndex)].get();
    main->state = TDWaveProto::kRunning;
    activeWaves.push_back(main);
    for (const auto& wave : waves)
        if (wave->linked == nextWaveIndex)
        {
            wave->state = TDWaveProto::kRunning;
            activeWaves.push_back(wave.get());
        }
    mLevel.waveHint.clear();
    float hintTime = 10000000.0f;
    for (TDWaveProto* wave : activeWaves)
    {
        const TDPoint* point = wave->spawn == -1 ? mLevel.firstSpawn() : mLevel.pointById(wave->spawn);
        if (point)
            mLevel.waveHint.addMarker(point->x, point->y);
        // Starting at 0 means only negative x values lower the hint time.
        float smallestX = 0.0f;
        for (const auto& entry : wave->entries)
            smallestX = std::min(smallestX, entry->x);
        // Example: timeout 20 and smallest x -90 give 20 - 2 = 18; the earliest wave of the group
        // sets the hint time.
        hintTime = std::min(hintTime, static_cast<float>(wave->timeout) + smallestX / 45.0f);
    }
    mLevel.waveHint.hintTime = hintTime;
}

void TDWaveManager::forceWave()
{
    // Moves the group time and every running wave's elapsed time to the hint time, which also
    // clears the hint on the next update.
    groupTime = mLevel.waveHint.hintTime;
    for (TDWaveProto* wave : activeWaves)
        wave->elapsed = mLevel.waveHint.hintTime;
}
