// "Delete this profile?" - on OK the current profile is deleted and the window
// below (the profile list) rebuilds itself.
#pragma once

#include "td/Screens/HUDModalDialog.h"

class HUDConfirmProfileDeletionDialog : public HUDModalDialog
{
public:
    explicit HUDConfirmProfileDeletionDialog(TDMap& map);

    void onOk() override;
};
