/*
 * Opens the paused level's menu from its layout, drawn on layer 1. The layout's crest image is
 * taken out of the image list so that the base render skips it. It is drawn after the base render
 * instead, centred on its rectangle with the window's offset and scale.
 */
#include "td/Screens/HUDIngameMenu.h"

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"

namespace mn = menu_names;

HUDIngameMenu::HUDIngameMenu(TDMap& map) : map(map)
{
    // The paused level's menu lies over the tutorial's hints, like the modal windows.
    drawLayer = 1;
    loadLabelledLayout(mn::kIngameMenuLayout);
    for (auto it = images.begin(); it != images.end(); ++it)
        if ((*it)->mName == mn::kMainMenuIco)
        {
            // The entry is moved out before the erase, and the loop stops at once, so the erased
            // iterator is never advanced.
            crest = std::move(*it);
            images.erase(it);
            break;
        }
    font = loadFont(screen_names::kFontCaption);
    setText(screen_names::kTextCaption, localized(mn::kIngameCaption));
}

void HUDIngameMenu::render(render::Graphics& graphics)
{
    HUDWindow::render(graphics);
    if (!crest || !crest->mImage)
        return;
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    auto d = graphics.DrawImage(*crest->mImage).Transformed(1.0f, 1.0f);
    placeAboutCentre(d, crest->mRect.x + offsetX + crest->mRect.width * 0.5f,
                     crest->mRect.y + offsetY + crest->mRect.height * 0.5f, scale);
    d->alignX = 2;
    d->alignY = 2;
}
