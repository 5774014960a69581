/*
 * Picks the closed-spot sprite by type; other types get the default.
 */
#include "td/Sim/TDSpot.h"

const char* TDSpot::closedImage(int32_t type)
{
    switch (type)
    {
    case 1: return "spots/g";
    case 2: return "spots/p";
    default: return "spots/s";
    }
}
