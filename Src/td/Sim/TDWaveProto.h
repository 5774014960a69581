// One wave of a level: its timing, spawn point, award and entries. A running wave
// spawns each entry timeout + scale x entry.x / 45 seconds after it started.
#pragma once

#include "td/Sim/TDWaveEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDLevel;

class TDWaveProto
{
public:
    explicit TDWaveProto(TDLevel& level) : mLevel(level) {}
    virtual ~TDWaveProto() = default;

    virtual void update(float dt);
    // Every entry was killed or reached the goal (an empty wave is finished).
    virtual bool isFinished() const;
    virtual void onUnitRemoved() {}

    // Seconds after the wave's start at which the entry is spawned.
    float entryTime(const TDWaveEntry& entry) const { return static_cast<float>(timeout) + scale * entry.x / 45.0f; }
    // A run-time entry (carried, summoned, raised units); already spawned and alive.
    TDWaveEntry& addEntry(int32_t unitId, int32_t upgrade, float laneY);

    float elapsed = 0.0f;
    int32_t state = 0; // 0 waiting, 1 running
    int32_t spawn = 0;
    int32_t timeout = 0;
    int32_t wipeAward = 0;
    int32_t linked = -1;
    float scale = 1.0f;
    int32_t spawnCount = 0;
    // Held through pointers so that units keep their entries while entries are added.
    std::vector<std::unique_ptr<TDWaveEntry>> entries;

    static constexpr int32_t kRunning = 1;

private:
    TDLevel& mLevel;
};
