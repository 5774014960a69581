// Receiver of the input events in logical coordinates. Every operation does
// nothing by default, so a listener overrides only what it uses. Buttons are
// 1 (left) and 3 (right); key codes are the engine codes of KeyCodes.h.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"

namespace input
{
class InputListener
{
public:
    virtual ~InputListener() = default;

    virtual void OnMouseDown(math::Point2 /*pos*/, int /*button*/) {}
    virtual void OnMouseUp(math::Point2 /*pos*/, int /*button*/) {}
    virtual void OnMouseDoubleClick(math::Point2 /*pos*/, int /*button*/) {}
    virtual void OnMouseMove(math::Point2 /*pos*/) {}
    // A move while a button is held.
    virtual void OnMouseDrag(math::Point2 /*pos*/) {}
    // 120 per notch, positive away from the user.
    virtual void OnMouseWheel(math::Point2 /*pos*/, int /*delta*/) {}
    virtual void OnMouseLeave(math::Point2 /*pos*/) {}
    virtual void OnKeyDown(int /*key*/) {}
    // The code is always 0: consumers only learn that some key went up.
    virtual void OnKeyUp(int /*key*/) {}
    virtual void OnChar(char16_t /*character*/) {}
    // Touch and gesture events; desktop input never sends them.
    virtual void OnTouchBegin(math::Point2 /*pos*/, int /*id*/) {}
    virtual void OnTouchMove(math::Point2 /*pos*/, int /*id*/) {}
    virtual void OnTouchEnd(math::Point2 /*pos*/, int /*id*/) {}
    virtual void OnGesture(int /*kind*/, float /*value*/) {}
};
} // namespace input
