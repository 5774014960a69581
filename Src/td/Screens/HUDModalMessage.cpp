/*
 * Shows a modal title and text in the shared modal layout, with its input field and cancel button
 * hidden and the ok button moved. Destroying the window puts the map back into returnState unless
 * that is None.
 */
#include "td/Screens/HUDModalMessage.h"

#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/TDMap.h"

#include <utility>

namespace mn = menu_names;

HUDModalMessage::HUDModalMessage(TDMap& map, std::u16string title, std::u16string text, ScreenState returnState)
    : map(map), title(std::move(title)), text(std::move(text)), returnState(returnState)
{
    drawLayer = 1;
    loadLabelledLayout(mn::kModalLayout);
    setImageVisible(mn::kInput, false);
    setText(screen_names::kTextCaption, this->title);
    setText(mn::kMessage, this->text);
    // One button: OK alone, moved right to the middle.
    if (HUDButtonOver* cancel = cancelButton())
        cancel->visible = false;
    if (HUDButtonOver* ok = okButton())
        ok->xOffset = 120.0f;
}

HUDModalMessage::~HUDModalMessage()
{
    if (returnState != ScreenState::None)
        map.screenState = returnState;
}
