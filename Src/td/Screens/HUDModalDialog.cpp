/*
 * A two-button question built on HUDModalMessage. The constructor shows the cancel button and sets
 * the ok button's offset to zero. mouseUp finds the labelled button under the release, then calls
 * onCancel for the first and onOk for the second.
 */
#include "td/Screens/HUDModalDialog.h"

#include <utility>

HUDModalDialog::HUDModalDialog(TDMap& map, std::u16string title, std::u16string text)
    : HUDModalMessage(map, std::move(title), std::move(text), ScreenState::None)
{
    if (HUDButtonOver* cancel = cancelButton())
        cancel->visible = true;
    if (HUDButtonOver* ok = okButton())
        ok->xOffset = 0.0f;
}

void HUDModalDialog::mouseUp(float x, float y)
{
    // Decide before the release clears the buttons' pressed pictures.
    int decided = -1;
    // The first button whose hit test passes wins.
    for (size_t k = 0; k < labelledButtons.size(); ++k)
        if (labelledButtons[k]->hitTest(x, y))
        {
            decided = static_cast<int>(k);
            break;
        }
    HUDModalMessage::mouseUp(x, y);
    // A release over neither button calls nothing.
    if (decided == 0)
        onCancel();
    else if (decided == 1)
        onOk();
}
