// Routes one mouse event of the frame stack into a frame's layer tree: a hit
// test from the root, hover changes for the widgets it finds, and the drags
// and the release of a held button sent straight to the widget holding the
// pointer, wherever the pointer is.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/UI/InputEvent.h"

namespace layer
{
class Layer;
}

namespace widget
{
class Frame;

// True when a widget listener of the tree received the event.
bool RouteMouse(Frame& frame, layer::Layer& root, const InputEvent& event);

// A point of the root's parent coordinates in the coordinates of layer.
math::Point2 ToLayerLocal(const layer::Layer& layer, math::Point2 point);
} // namespace widget
