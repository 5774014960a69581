// The main menu: play, shop, options, profile and quit, with the greeting of the current profile.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDMainMenu : public HUDWindow
{
public:
    explicit HUDMainMenu(TDMap& map);

    TDMap& map;
};
