// The main menu: play, shop, options and quit, the greeting of the current
// profile in the bottom band (a click anywhere in that band opens the profile
// list), the picture of the current language, which cycles the languages, and
// four looping effects (fog and glints) over the picture.
#pragma once

#include "td/Screens/HUDWindow.h"
#include "td/Screens/ScreenEffects.h"

class TDMap;

class HUDMainMenu : public HUDWindow
{
public:
    // The whole band below this is the profile strip.
    static constexpr float kProfileStripTop = 721.0f;

    explicit HUDMainMenu(TDMap& map);

    void render(render::Graphics& graphics) override;
    void update(float dt) override;

    // Rebuilds the greeting from the current profile name.
    void refresh() override;
    std::u16string clickedName(float x, float y) override;
    // The buttons and the profile strip.
    void addPointerTargets(PointerTargets& out) const override;
    // Shows the language picture of map.languageCode, hides the others.
    void showLanguage();

    TDMap& map;
    ScreenEffects effects;
};
