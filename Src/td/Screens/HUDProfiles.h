// The profile list: create, rename, delete, choose.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDProfiles : public HUDWindow
{
public:
    explicit HUDProfiles(TDMap& map);

    TDMap& map;
};
