/*
 * Runs one wave. update advances the wave clock and spawns each due entry at the wave's point, or
 * at the level's first spawn when spawn is -1. isFinished reports when no entry is still waiting
 * or alive, and addEntry appends run-time units that update then skips. Tutorial events fire
 * during the first second and at the 2nd and 9th unit spawned.
 */
#include "td/Sim/TDWaveProto.h"
#include "td/Progress/TutorialEvents.h"

#include "td/Sim/TDLevel.h"

#include "Quorrel/Core/Base/LogMessage.h"

void TDWaveProto::update(float dt)
{
    elapsed += dt;
    // This fires on every step while elapsed is under one second, not just once.
    if (elapsed < 1.0f)
        mLevel.events().tutorialEvent(tutorial_events::kWave1Spawned0);
    // Spawning may append run-time entries; they are spawned already.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        TDWaveEntry& entry = *entries[i];
        // Example: timeout 3, scale 1, x 90 gives 3 + 90 / 45 = 5, so the entry spawns once
        // elapsed reaches 5 seconds.
        if (entry.spawned || entryTime(entry) > elapsed)
            continue;
        // The entry is marked before the point lookup and the spawn, so neither a missing point
        // nor a failed spawn is tried again.
        entry.spawned = true;
        const TDPoint* point = spawn == -1 ? mLevel.firstSpawn() : mLevel.pointById(spawn);
        if (!point)
        {
            // Nowhere to appear: the entry is over so that the wave can finish.
            base::LogClassF("wave spawns at point %d, which does not exist; unit %d skipped\n", int(spawn),
                            int(entry.unitId));
            entry.state = TDWaveEntry::Killed;
            continue;
        }
        entry.state = TDWaveEntry::Alive;
        if (!mLevel.spawnUnit(entry, *point))
            continue;
        // Only units that really spawned count toward the tutorial thresholds.
        spawnCount += 1;
        if (spawnCount == 2)
            mLevel.events().tutorialEvent(tutorial_events::kWave1Spawned2);
        if (spawnCount == 9)
            mLevel.events().tutorialEvent(tutorial_events::kWave1Spawned10);
    }
}

bool TDWaveProto::isFinished() const
{
    for (const auto& entry : entries)
        if (entry->state != TDWaveEntry::Killed && entry->state != TDWaveEntry::ReachedGoal)
            return false;
    return true;
}

TDWaveEntry& TDWaveProto::addEntry(int32_t unitId, int32_t upgrade, float laneY)
{
    auto entry = std::make_unique<TDWaveEntry>();
    entry->unitId = unitId;
    entry->upgrade = upgrade;
    entry->x = -1.0f;
    entry->y = laneY;
    // Marked spawned so that update's loop never spawns it a second time.
    entry->spawned = true;
    entry->state = TDWaveEntry::Alive;
    entry->wave = this;
    // As tough as the wave's own units (endless waves scale their health).
    entry->healthScale = entries.empty() ? 1.0f : entries.front()->healthScale;
    entries.push_back(std::move(entry));
    // The reference stays valid as entries grows, because each entry lives in its own heap block.
    return *entries.back();
}
