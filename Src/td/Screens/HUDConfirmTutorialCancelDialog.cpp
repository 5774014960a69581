#include "td/Screens/HUDConfirmTutorialCancelDialog.h"

#include "td/Screens/MenuNames.h"

#include <utility>

namespace mn = menu_names;

HUDConfirmTutorialCancelDialog::HUDConfirmTutorialCancelDialog(TDMap& map, std::function<void()> confirmed,
                                                               std::function<void()> declined)
    : HUDModalDialog(map, localized(mn::kTutorialSkipCaption), localized(mn::kTutorialSkipMessage)),
      confirmed(std::move(confirmed)), declined(std::move(declined))
{
}

void HUDConfirmTutorialCancelDialog::onOk()
{
    alive = false;
    if (confirmed)
        confirmed();
}

void HUDConfirmTutorialCancelDialog::onCancel()
{
    alive = false;
    if (declined)
        declined();
}
