// One unit entry of a wave: which unit, when (timeline "x") and on which lane ("y").
// Entries added at run time for carried, summoned and raised units count like
// entries of the file.
#pragma once

#include <cstdint>

class TDWaveProto;

class TDWaveEntry
{
public:
    enum State : int32_t
    {
        NotSpawned = -1,
        Killed = 2,
        ReachedGoal = 3,
        Alive = 7,
    };

    int32_t state = NotSpawned;
    int32_t unitId = 0;
    int32_t upgrade = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool spawned = false;
    // The unit's health is its record's times this (endless waves past their crowd).
    float healthScale = 1.0f;
    TDWaveProto* wave = nullptr;
};
