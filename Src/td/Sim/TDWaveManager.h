// The level's waves and living units: starts one group (a main wave and the waves
// linked to it) at a time, removes dead units with their awards and gem drops, and
// hands victory to the level when the last group is over.
#pragma once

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
    void update(float s);
    // The marker click: the running group jumps to the moment its markers count down to.
    void forceWave();

    // Waves whose linked is -1: the count the HUD shows.
    int mainWaveCount() const;
    // The HUD counter's numbers: min(wavesCompleted + 1, G) and G.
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

    TDLevel& mLevel;
};
