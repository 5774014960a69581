// The in-game pause menu: resume, restart, options, level select and main menu.
// The crest picture "main_menu_ico" lies over the buttons, so it is drawn last.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDIngameMenu : public HUDWindow
{
public:
    explicit HUDIngameMenu(TDMap& map);

    void render(render::Graphics& graphics) override;

    TDMap& map;
    // Taken out of the ordinary image list.
    std::unique_ptr<TDFrameEntry> crest;
};
