#include "Quorrel/Core/UI/WidgetHitTestListener.h"

#include "Quorrel/Core/UI/Frame.h"

namespace widget
{
layer::Layer* WidgetHitTestListener::GetLayer() const
{
    return mWidget ? mWidget->GetLayer() : nullptr;
}

PointerState* WidgetHitTestListener::State() const
{
    Frame* frame = mWidget ? mWidget->GetFrame() : nullptr;
    return frame ? &frame->GetPointerState() : nullptr;
}

bool WidgetHitTestListener::Accept()
{
    PointerState* state = State();
    if (state)
    {
        // Whatever happens next, this widget is the one under the pointer.
        state->candidate = mWidget;
        if (state->probeOnly)
            return false;
        state->delivered = true;
    }
    if (!mWidget || mWidget->IsEffectivelyDisabled())
        return false;
    // The widget holding the pointer gets the event directly from the frame.
    return !state || !state->captured || state->captured == mWidget;
}

QRResultEnum WidgetHitTestListener::OnMouseDown(layer::HitTestParam& param, int button)
{
    if (!Accept())
        return QR_OK;
    mWidget->SetHeld(true);
    if (PointerState* state = State())
        state->captured = mWidget;
    return OnWidgetMouseDown(param, button);
}

QRResultEnum WidgetHitTestListener::OnMouseUp(layer::HitTestParam& param, int button)
{
    if (!Accept())
        return QR_OK;
    // A release over a widget the button never went down on means nothing to it.
    if (!mWidget->IsHeld())
        return QR_OK;
    mWidget->SetHeld(false);
    if (PointerState* state = State(); state && state->captured == mWidget)
        state->captured = nullptr;
    return OnWidgetMouseUp(param, button);
}

QRResultEnum WidgetHitTestListener::OnMouseMove(layer::HitTestParam& param)
{
    return Accept() ? OnWidgetMouseMove(param) : QR_OK;
}

QRResultEnum WidgetHitTestListener::OnMouseDrag(layer::HitTestParam& param)
{
    return Accept() ? OnWidgetMouseDrag(param) : QR_OK;
}

QRResultEnum WidgetHitTestListener::OnMouseWheel(layer::HitTestParam& param, int delta)
{
    return Accept() ? OnWidgetMouseWheel(param, delta) : QR_OK;
}
} // namespace widget
