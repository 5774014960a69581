// The mediator of a button: pressed while a mouse button is down on it, and a
// click only when the mouse button is released with the pointer still over it.
#pragma once

#include "Quorrel/Core/UI/WidgetMediator.h"

namespace widget
{
class Button;

class ButtonMediator : public WidgetMediator
{
public:
    void Bind(Button* button);
    Button* GetButton() const { return mButton; }

protected:
    QRResultEnum OnWidgetMouseDown(layer::HitTestParam& param, int button) override;
    QRResultEnum OnWidgetMouseUp(layer::HitTestParam& param, int button) override;
    void OnVisualState(int state) override;

private:
    Button* mButton = nullptr;
};
} // namespace widget
