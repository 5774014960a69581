// The result of a level: score, stars, and the buttons done, restart and menu.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDLevelResultWindow : public HUDWindow
{
public:
    HUDLevelResultWindow(TDMap& map, bool victory);

    TDMap& map;
    bool victory = false;
};
