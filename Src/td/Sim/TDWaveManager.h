// The level's waves and living units: starts one group (a main wave and the waves
// linked to it) at a time, removes dead units with their awards and gem drops, and
// hands victory to the level when the last group is over.
#pragma once

#include "td/Sim/EndlessWaves.h"
#include "td/Sim/TDUnit.h"
#include "td/Sim/TDWaveProto.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

class TDLevel;

class TDWaveManager
{
public:
    explicit TDWaveManager(TDLevel& level) : mLevel(level) {}

    void clear();
    // Reads the "waves" element.
    void load(const tinyxml2::XMLElement& waves);
    // Reads the "endless" element: the level has no last wave, the next one is made
    // whenever a group is over, and the run ends only when the lives do.
    void loadEndless(const tinyxml2::XMLElement& element);
    bool isEndless() const { return mEndless; }
    const EndlessRules& endlessRules() const { return mEndlessRules; }
    void update(float s);
    // The marker click: the running group jumps to the moment its markers count down to.
    void forceWave();

    // Waves whose linked is -1: the count the HUD shows.
    int mainWaveCount() const;
    // The HUD counter's numbers: min(wavesCompleted + 1, G) and G (no cap on an
    // endless map).
    int displayedWave() const;

    std::vector<TDWaveProto*> activeWaves;
    std::vector<std::unique_ptr<TDWaveProto>> waves;
    std::vector<std::unique_ptr<TDUnit>> units;
    int32_t nextWaveIndex = 0;
    int32_t wavesCompleted = 0;
    float wavesTimeout = 0.0f;
    float groupTime = 0.0f;

private:
    void removeDeadUnits();
    void startNextGroup();
    void queueEndlessWave();

    TDLevel& mLevel;
    bool mEndless = false;
    EndlessRules mEndlessRules;
};
