// The question the tutorial's skip button asks: "ok" switches the tutorial off for
// the profile, "cancel" puts the current hint back. Either way the screen returns
// to the state it was in when the question opened.
#pragma once

#include "td/Screens/HUDModalDialog.h"

#include <functional>

class HUDConfirmTutorialCancelDialog : public HUDModalDialog
{
public:
    HUDConfirmTutorialCancelDialog(TDMap& map, std::u16string title, std::u16string text,
                                   std::function<void(bool)> answered);

    void onOk() override;
    void onCancel() override;

private:
    void answer(bool ok);

    std::function<void(bool)> mAnswered;
};
