/*
 * Passes the player's choice to the callback given at construction, true for OK and false for
 * cancel, and closes the dialog. The screen state the map was in when the dialog opened is kept as
 * the state to return to.
 */
#include "td/Screens/HUDConfirmTutorialCancelDialog.h"

#include "td/Screens/TDMap.h"

#include <utility>

HUDConfirmTutorialCancelDialog::HUDConfirmTutorialCancelDialog(TDMap& map, std::u16string title, std::u16string text,
                                                               std::function<void(bool)> answered)
    : HUDModalDialog(map, std::move(title), std::move(text)), mAnswered(std::move(answered))
{
    returnState = map.screenState;
}

void HUDConfirmTutorialCancelDialog::onOk()
{
    answer(true);
}

void HUDConfirmTutorialCancelDialog::onCancel()
{
    answer(false);
}

void HUDConfirmTutorialCancelDialog::answer(bool ok)
{
    alive = false;
    // Answered once: a second release on the closing window changes nothing.
    if (std::function<void(bool)> answered = std::exchange(mAnswered, nullptr))
        answered(ok);
}
