// The level list of the current episode in the current mode, with the hardcore switch.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDLevelSelect : public HUDWindow
{
public:
    explicit HUDLevelSelect(TDMap& map);

    TDMap& map;
};
