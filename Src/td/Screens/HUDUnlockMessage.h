// The message shown at a level's start about what the level unlocks.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"
#include <vector>

class TDMap;

class HUDUnlockMessage : public HUDWindow
{
public:
    HUDUnlockMessage(TDMap& map, std::vector<int> unlocks);

    TDMap& map;
    std::vector<int> unlocks;
};
