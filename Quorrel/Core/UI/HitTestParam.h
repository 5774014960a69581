// Mouse events routed through the layer tree and the record a listener
// receives with each delivery: the hit layer, the point in its coordinates,
// the event, the delivery state and whether the delivery is a bubbled one.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"

namespace layer
{
class Layer;

enum class MouseEventKind
{
    Down,
    Up,
    Move,
    Drag,
    Wheel,
};

struct MouseEvent
{
    MouseEventKind kind = MouseEventKind::Move;
    math::Point2 point;
    // Down and up: the button; wheel: the delta.
    int button = 0;
    int wheelDelta = 0;
};

struct OnMouseDown : MouseEvent
{
    OnMouseDown(float x, float y, int b) : MouseEvent{MouseEventKind::Down, {x, y}, b, 0} {}
};
struct OnMouseUp : MouseEvent
{
    OnMouseUp(float x, float y, int b) : MouseEvent{MouseEventKind::Up, {x, y}, b, 0} {}
};
struct OnMouseMove : MouseEvent
{
    OnMouseMove(float x, float y) : MouseEvent{MouseEventKind::Move, {x, y}, 0, 0} {}
};
struct OnMouseDrag : MouseEvent
{
    OnMouseDrag(float x, float y) : MouseEvent{MouseEventKind::Drag, {x, y}, 0, 0} {}
};
struct OnMouseWheel : MouseEvent
{
    OnMouseWheel(float x, float y, int delta) : MouseEvent{MouseEventKind::Wheel, {x, y}, 0, delta} {}
};

// Delivery states a handler may set.
enum HitTestState : int
{
    kHitConsumed = 0,
    kHitNotConsumed = 1,
    // Consumed and claimed by the receiving layer: the search unwinds to it and
    // goes on from there as not consumed.
    kHitClaimed = 2,
};

struct HitTestParam
{
    // The layer that was hit and the point in its coordinates.
    Layer* layer = nullptr;
    math::Point2 point;
    MouseEvent event;
    int state = kHitConsumed;
    bool bubbled = false;
    // In a bubbled delivery: a descendant's listener already consumed the event.
    bool handledBelow = false;
};
} // namespace layer
