// "Skip the tutorial?" - the answer goes to the tutorial through two callbacks
// (OK: switch it off; cancel: show the step again).
#pragma once

#include "td/Screens/HUDModalDialog.h"

#include <functional>

class HUDConfirmTutorialCancelDialog : public HUDModalDialog
{
public:
    HUDConfirmTutorialCancelDialog(TDMap& map, std::function<void()> confirmed, std::function<void()> declined);

    void onOk() override;
    void onCancel() override;

    std::function<void()> confirmed;
    std::function<void()> declined;
};
