#include "td/Screens/HUDContinueDialog.h"

#include "Quorrel/Core/Input/KeyCodes.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/HUDButtonOver.h"
#include "td/Screens/TDMap.h"

#include <utility>

namespace sn = screen_names;

HUDContinueDialog::HUDContinueDialog(TDMap& map, std::function<void(Answer)> answered)
    : HUDModalDialog(map, localized(sn::kStrContinueCaption), localized(sn::kStrContinueQuestion)),
      mAnswered(std::move(answered))
{
    returnState = map.screenState;
    if (HUDButtonOver* ok = okButton())
        ok->labelText = localized(sn::kStrContinueYes);
    if (HUDButtonOver* cancel = cancelButton())
        cancel->labelText = localized(sn::kStrContinueRestart);
}

void HUDContinueDialog::keyPressed(int key)
{
    // Escape would press the cancel button next, which here starts the level again.
    if (key == input::key::Escape)
        answer(Answer::Stay);
}

void HUDContinueDialog::answer(Answer answer)
{
    alive = false;
    // Answered once: the button Escape presses after this changes nothing.
    if (std::function<void(Answer)> answered = std::exchange(mAnswered, nullptr))
        answered(answer);
}
