#include "Quorrel/Core/UI/ButtonMediator.h"

#include "Quorrel/Core/UI/Button.h"

namespace widget
{
void ButtonMediator::Bind(Button* button)
{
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
    if (!mButton->IsHovered())
        return SetVisualState(Button::kNormal);
    if (QRResultEnum r = SetVisualState(Button::kHovered))
        return r;
    return mButton->Click();
}
} // namespace widget
