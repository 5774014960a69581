// A node of the level's path network: an id, a position in map pixels and its
// parameters ("spawn", "goal", "upper").
#pragma once

#include "td/Sim/ParamSet.h"

#include <cstdint>

class TDPoint
{
public:
    int32_t id = 0;
    float x = 0.0f;
    float y = 0.0f;
    ParamSet params;

    bool isSpawn() const { return params.get("spawn") == 1.0f; }
    bool isGoal() const { return params.get("goal") == 1.0f; }
};
