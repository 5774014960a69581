// The main menu: play, shop, options and quit, the greeting of the current
// profile in the bottom band (a click anywhere in that band opens the profile
// list) and the picture of the current language, which cycles the languages.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDMainMenu : public HUDWindow
{
public:
    // The whole band below this is the profile strip.
    static constexpr float kProfileStripTop = 721.0f;

    explicit HUDMainMenu(TDMap& map);

    // Rebuilds the greeting from the current profile name.
    void refresh() override;
    std::u16string clickedName(float x, float y) override;
    // The buttons and the profile strip.
    void addPointerTargets(PointerTargets& out) const override;
    // Shows the language picture of map.languageCode, hides the others.
    void showLanguage();

    TDMap& map;
};
