// A modal message: a title, a text and an "ok" button, drawn above every other
// window (draw layer 1). The dispatcher's "ok" closes it and restores the state
// that opened it.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDModalMessage : public HUDWindow
{
public:
    HUDModalMessage(TDMap& map, std::u16string title, std::u16string text);

    TDMap& map;
    std::u16string title;
    std::u16string text;
};
