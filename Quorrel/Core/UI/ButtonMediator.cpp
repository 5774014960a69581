/*
 * Turns mouse events on the bound button into its visual state, and fires its click only on a
 * release over it.
 */
#include "Quorrel/Core/UI/ButtonMediator.h"

#include "Quorrel/Core/UI/Button.h"
#include "Quorrel/Core/UI/Frame.h"
#include "Quorrel/Core/UI/FrameManager.h"

namespace widget
{
void ButtonMediator::Bind(Button* button)
{
    // Kept typed as a Button so visual states and clicks can reach it.
    mButton = button;
    WidgetMediator::Bind(button);
}

void ButtonMediator::OnVisualState(int state)
{
    if (mButton)
        mButton->SetStateValue(state);
}

QRResultEnum ButtonMediator::OnWidgetMouseDown(layer::HitTestParam&, int)
{
    return SetVisualState(Button::kPressed);
}

QRResultEnum ButtonMediator::OnWidgetMouseUp(layer::HitTestParam&, int)
{
    if (!mButton)
        return QR_OK;
    // The frame the button belongs to comes forward first, whether or not the click fires.
    if (Frame* frame = mButton->GetFrame(); frame && frame->GetManager())
        if (QRResultEnum r = frame->GetManager()->BringForward(frame))
            return r;
    // Released off the button, it returns to normal with no click. Released over it, it is set to
    // hovered before Click runs.
    if (!mButton->IsHovered())
        return SetVisualState(Button::kNormal);
    if (QRResultEnum r = SetVisualState(Button::kHovered))
        return r;
    return mButton->Click();
}
} // namespace widget
