// The start-up logo sequence; its clickedName answers "done" when it has ended.
// (The window's contents are built by its own screen; this is its place in the flow.)
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class TDSplashScreens : public HUDWindow
{
public:
    explicit TDSplashScreens(TDMap& map);

    // Until the logo sequence is built, any click ends it.
    std::u16string clickedName(float x, float y) override;

    TDMap& map;
};
