// The level title banner shown when a level starts (held by the game window, outside the HUD stack).
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDLevelName : public HUDWindow
{
public:
    explicit HUDLevelName(TDMap& map);

    TDMap& map;
};
