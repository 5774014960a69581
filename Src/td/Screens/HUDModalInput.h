// The profile name input, drawn above every other window (draw layer 1). The
// text is limited to 16 characters the input font can draw; spaces, control and
// formatting characters and lone surrogate halves are refused, so whatever is
// typed can be stored in the profiles file and read back unchanged. OK stays
// hidden while the name is empty or already taken.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDModalInput : public HUDWindow
{
public:
    explicit HUDModalInput(TDMap& map);

    void render(render::Graphics& graphics) override;
    void charTyped(char16_t ch) override;
    void keyPressed(int key) override;
    std::u16string clickedName(float x, float y) override;

    bool isValidNewName() const;
    // Whether the input takes this character (font, spaces, controls).
    bool accepts(char16_t ch) const;

    TDMap& map;
    std::u16string text;
    bool renaming = false;
    resource::Handle<render::BMFont> inputFont;

private:
    void changed();
};
