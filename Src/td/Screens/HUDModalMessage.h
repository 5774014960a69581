// A modal message: a caption, a text and one "ok" button, drawn above every
// other window (draw layer 1). Its buttons come from the labelled layout
// "td/data/mm": the first group is the cancel button, the second the OK button.
// Whichever way it goes, its destruction gives back the screen state that
// opened it (when it has one).
#pragma once

#include "td/Screens/HUDWindow.h"
#include "td/Sim/TDLevel.h"

class TDMap;

class HUDModalMessage : public HUDWindow
{
public:
    HUDModalMessage(TDMap& map, std::u16string title, std::u16string text,
                    ScreenState returnState = ScreenState::None);
    ~HUDModalMessage() override;

    HUDButtonOver* cancelButton() const { return labelledButtons.size() > 0 ? labelledButtons[0].get() : nullptr; }
    HUDButtonOver* okButton() const { return labelledButtons.size() > 1 ? labelledButtons[1].get() : nullptr; }

    TDMap& map;
    std::u16string title;
    std::u16string text;
    // ScreenState::None: nothing to give back.
    ScreenState returnState = ScreenState::None;
};
