#include "td/Screens/HUDConfirmProfileDeletionDialog.h"

#include "td/Names/MenuNames.h"
#include "td/Screens/TDMap.h"

namespace mn = menu_names;

HUDConfirmProfileDeletionDialog::HUDConfirmProfileDeletionDialog(TDMap& map)
    : HUDModalDialog(map, localized(mn::kProfileDeleteCaption), localized(mn::kProfileDeleteMessage))
{
}

void HUDConfirmProfileDeletionDialog::onOk()
{
    alive = false;
    if (map.profile)
        map.profile->deleteProfile();
    // The window under this one (the dialog itself sits on top of the stack).
    for (auto it = map.hud->stack.rbegin(); it != map.hud->stack.rend(); ++it)
        if (it->get() != this)
        {
            (*it)->refresh();
            break;
        }
}
