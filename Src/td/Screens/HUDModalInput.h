// The profile name input, drawn above every other window (draw layer 1); its
// "ok" is handled by the window itself.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDModalInput : public HUDWindow
{
public:
    explicit HUDModalInput(TDMap& map);

    TDMap& map;
};
