/*
 * Runs the main menu. The constructor starts the music, loads the labelled layout, starts the
 * looping effects, sets the font, writes the greeting and shows the language picture. clickedName
 * checks the bottom band first and then the buttons. The language button cycles map.languageCode
 * and reloads the whole layout, so every label is read again in the new language.
 */
#include "td/Screens/HUDMainMenu.h"

#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/TDMap.h"

#include <iterator>

namespace mn = menu_names;

HUDMainMenu::HUDMainMenu(TDMap& map) : map(map)
{
    map.playMusic(mn::kMainMenuMusic);
    loadLabelledLayout(mn::kMainMenuLayout);
    map.afterNameInput = screen_names::kReturnMmenu;
    for (const auto& effect : mn::kMainMenuEffects)
        effects.start(effect.name, effect.x, effect.y);
    font = loadFont(screen_names::kFontMain);
    refresh();
    showLanguage();
}

void HUDMainMenu::render(render::Graphics& graphics)
{
    HUDWindow::render(graphics);
    effects.draw(graphics);
}

void HUDMainMenu::update(float dt)
{
    HUDWindow::update(dt);
    effects.update(dt);
}

void HUDMainMenu::refresh()
{
    const std::u16string name = map.profile ? map.profile->currentName : std::u16string();
    // Without a profile or a name, the greeting uses the localized unnamed-player text.
    setText(mn::kGreet, localized(mn::kGreet1) + (name.empty() ? localized(mn::kUnnamedPlayer) : name) +
                            localized(mn::kGreet2));
}

void HUDMainMenu::showLanguage()
{
    for (const char16_t* code : mn::kLanguages)
        setImageVisible(code, map.languageCode == code);
}

void HUDMainMenu::addPointerTargets(PointerTargets& out) const
{
    HUDWindow::addPointerTargets(out);
    // One pointer target for the profile band: centred at x 512, 24 below its top.
    out.push_back({512.0f, kProfileStripTop + 24.0f});
}

std::u16string HUDMainMenu::clickedName(float x, float y)
{
    // The whole bottom band is the profile strip.
    if (y >= kProfileStripTop && y <= 1023.0f)
        return screen_names::kProfile;
    std::u16string name = HUDWindow::clickedName(x, y);
    if (name == mn::kLanguageButton)
    {
        // The next language of the list; an unknown code starts over at the first.
        size_t k = 0;
        const size_t count = std::size(mn::kLanguages);
        while (k < count && map.languageCode != mn::kLanguages[k])
            ++k;
        // With three codes, the third (k = 2) moves to (2 + 1) % 3 = 0.
        map.languageCode = mn::kLanguages[(k + 1) % count];
        if (map.languageChanged)
            map.languageChanged(map.languageCode);
        // The labels are read when the layout loads: load it again in the new language.
        labelledButtons.clear();
        images.clear();
        placeholders.clear();
        loadLabelledLayout(mn::kMainMenuLayout);
        showLanguage();
        refresh();
        // An empty name, so the language click triggers nothing else.
        return {};
    }
    return name;
}
