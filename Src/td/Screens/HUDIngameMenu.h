// The in-game menu: resume, restart, options, main menu.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDIngameMenu : public HUDWindow
{
public:
    explicit HUDIngameMenu(TDMap& map);

    TDMap& map;
};
