#include "td/Sim/TDTower.h"

#include "td/Sim/TDSpot.h"

TDTower::TDTower(TDLevel& level, const TDProto& record, TDSpot& spot)
    : x(spot.x), y(spot.y), record(&record), spot(&spot), mLevel(level)
{
}
