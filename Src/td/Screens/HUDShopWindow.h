// The upgrade shop. afterLevel: opened from a level's result (its continue button goes on).
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDShopWindow : public HUDWindow
{
public:
    HUDShopWindow(TDMap& map, bool afterLevel);

    TDMap& map;
    bool afterLevel = false;
};
