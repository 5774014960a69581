// A modal question with OK and cancel side by side. A release over the cancel
// button (listed first) runs onCancel, over the OK button onOk; both close the
// window by default. It gives back no screen state of its own.
#pragma once

#include "td/Screens/HUDModalMessage.h"

class HUDModalDialog : public HUDModalMessage
{
public:
    HUDModalDialog(TDMap& map, std::u16string title, std::u16string text);

    void mouseUp(float x, float y) override;
    virtual void onOk() { alive = false; }
    virtual void onCancel() { alive = false; }
};
