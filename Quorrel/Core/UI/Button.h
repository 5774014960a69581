// A widget that can be clicked. Its state (0 normal, 1 hovered, 2 pressed) is
// kept by the ButtonMediator bound to it, which also decides when a click
// fires; Click tells the click listener, then the second callback.
#pragma once

#include "Quorrel/Core/UI/Widget.h"

#include <functional>

namespace widget
{
class ButtonListener;

class Button : public Widget
{
public:
    enum State
    {
        kNormal = 0,
        kHovered = 1,
        kPressed = 2,
    };
    using ClickCallback = std::function<QRResultEnum(Button&)>;

    int TypeTag() const override;

    // Not owned: dialogs listen to the buttons they own.
    void SetClickListener(ButtonListener* listener) { mClickListener = listener; }
    ButtonListener* GetClickListener() const { return mClickListener; }
    void SetClickCallback(ClickCallback callback) { mClickCallback = std::move(callback); }

    QRResultEnum Click();

    int GetState() const { return mState; }
    void SetStateValue(int state) { mState = state; }

private:
    ButtonListener* mClickListener = nullptr;
    ClickCallback mClickCallback;
    int mState = kNormal;
};
} // namespace widget
