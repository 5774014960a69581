// What a frame remembers about the pointer over its widgets: the widget under
// it, the widget that holds the pointer since a button went down on it
// (drags and the release go to that widget), and the bookkeeping of one
// routed event.
#pragma once

namespace widget
{
class Widget;

struct PointerState
{
    Widget* hovered = nullptr;
    Widget* captured = nullptr;
    // Set by the widget listeners during one hit test.
    Widget* candidate = nullptr;
    // A hit test that only finds the widget under the pointer and delivers nothing.
    bool probeOnly = false;
    bool delivered = false;

    void Forget(const Widget* widget)
    {
        if (hovered == widget)
            hovered = nullptr;
        if (captured == widget)
            captured = nullptr;
        if (candidate == widget)
            candidate = nullptr;
    }
};
} // namespace widget
