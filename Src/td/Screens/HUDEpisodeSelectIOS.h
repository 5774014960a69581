// The episode list: one button per episode, the shop button and the way back to the main menu.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDEpisodeSelectIOS : public HUDWindow
{
public:
    explicit HUDEpisodeSelectIOS(TDMap& map);

    TDMap& map;
};
