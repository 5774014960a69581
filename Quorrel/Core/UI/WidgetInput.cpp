/*
 * Routes a frame's mouse events through the layer tree and tracks which widget is hovered. A
 * widget holding the pointer gets its drags and its release directly, after a probe that only
 * finds what is under the pointer. Every other event goes through an ordinary hit test.
 */
#include "Quorrel/Core/UI/WidgetInput.h"

#include "Quorrel/Core/UI/Frame.h"
#include "Quorrel/Core/UI/Layer.h"

#include <vector>

namespace widget
{
namespace
{
void UpdateHover(PointerState& state, Widget* now)
{
    if (state.hovered == now)
        return;
    Widget* old = state.hovered;
    state.hovered = now;
    // The old widget hears that it lost the hover before the new one hears that it gained it.
    if (old)
        (void)old->SetHovered(false);
    if (now)
        (void)now->SetHovered(true);
}
} // namespace

math::Point2 ToLayerLocal(const layer::Layer& target, math::Point2 point)
{
    std::vector<const layer::Layer*> chain;
    for (const layer::Layer* l = &target; l; l = l->GetParent())
        chain.push_back(l);
    // Applied root first, so the point goes from the root's parent space down to the target's own
    // space.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->ParentToLocal(point.x, point.y);
    return point;
}

bool RouteMouse(Frame& frame, layer::Layer& root, const InputEvent& event)
{
    PointerState& state = frame.GetPointerState();
    layer::MouseEvent mouse;
    mouse.point = event.pos;
    switch (event.kind)
    {
    case InputEvent::Kind::MouseDown:
    // A double click is handled as a plain down.
    case InputEvent::Kind::MouseDoubleClick:
        mouse.kind = layer::MouseEventKind::Down;
        mouse.button = event.button;
        break;
    case InputEvent::Kind::MouseUp:
        mouse.kind = layer::MouseEventKind::Up;
        mouse.button = event.button;
        break;
    case InputEvent::Kind::MouseMove:
        mouse.kind = layer::MouseEventKind::Move;
        break;
    case InputEvent::Kind::MouseDrag:
        mouse.kind = layer::MouseEventKind::Drag;
        break;
    case InputEvent::Kind::MouseWheel:
        mouse.kind = layer::MouseEventKind::Wheel;
        mouse.wheelDelta = event.delta;
        break;
    case InputEvent::Kind::MouseLeave:
        UpdateHover(state, nullptr);
        // Leaving clears the hover; the event is not consumed.
        return false;
    default:
        return false;
    }

    // What lies under the pointer changes with every event but the wheel.
    const bool tracksHover = mouse.kind != layer::MouseEventKind::Wheel;
    Widget* captured = state.captured;
    if (captured && (mouse.kind == layer::MouseEventKind::Drag || mouse.kind == layer::MouseEventKind::Up))
    {
        // Find what is under the pointer without delivering anything, so that
        // the holder knows whether the pointer is still over it.
        state.candidate = nullptr;
        // While probing, WidgetHitTestListener::Accept records the candidate and refuses delivery.
        state.probeOnly = true;
        (void)root.HitTest(mouse);
        state.probeOnly = false;
        UpdateHover(state, state.candidate);
        if (layer::Layer* target = captured->GetLayer())
        {
            layer::MouseEvent direct = mouse;
            direct.point = ToLayerLocal(*target, event.pos);
            (void)target->Deliver(direct);
        }
        if (mouse.kind == layer::MouseEventKind::Up)
        {
            // The holder's listener let go already; a holder without a layer cannot.
            captured->SetHeld(false);
            state.captured = nullptr;
        }
        // The drags and the release of a held pointer are always consumed.
        return true;
    }

    state.candidate = nullptr;
    // Set by any widget listener the hit test reaches, even that of a disabled widget.
    state.delivered = false;
    (void)root.HitTest(mouse);
    if (tracksHover)
        UpdateHover(state, state.candidate);
    // False when the hit test reached no widget listener.
    return state.delivered;
}
} // namespace widget
