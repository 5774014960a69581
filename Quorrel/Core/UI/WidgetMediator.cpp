/*
 * Drives the mediator's visual state. Bind makes it the widget's listener. The two notifications
 * pick a state from the widget's hover, held and disabled flags, and SetVisualState passes only
 * real changes on to OnVisualState and then ApplyState.
 */
#include "Quorrel/Core/UI/WidgetMediator.h"

#include "Quorrel/Core/UI/Widget.h"

namespace widget
{
void WidgetMediator::Bind(Widget* widget)
{
    SetWidget(widget);
    if (widget)
        widget->SetListener(this);
}

QRResultEnum WidgetMediator::SetVisualState(int state)
{
    // Repeating the current state returns QR_OK without calling either hook.
    if (state == mVisualState)
        return QR_OK;
    mVisualState = state;
    OnVisualState(state);
    return ApplyState(state);
}

QRResultEnum WidgetMediator::OnHoverChanged(Widget& widget, bool hovered)
{
    if (!hovered)
        return SetVisualState(0);
    if (widget.IsEffectivelyDisabled())
        return QR_OK;
    // State 2 is chosen only while the button is still held.
    return SetVisualState(widget.IsHeld() ? 2 : 1);
}

QRResultEnum WidgetMediator::OnEnabledChanged(Widget& widget, bool enabled)
{
    if (!enabled)
    {
        // A disabled widget forgets a press in progress.
        widget.SetHeld(false);
        return SetVisualState(0);
    }
    return SetVisualState(widget.IsHovered() ? 1 : 0);
}
} // namespace widget
