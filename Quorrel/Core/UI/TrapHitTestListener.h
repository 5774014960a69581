// Swallows every mouse event that reaches it, so that nothing below the layer
// reacts: the backs of modal dialogs and the selected picture of a switch.
// Down and move events still count as "over the dialog" for hover tracking
// (nothing is hovered there).
#pragma once

#include "Quorrel/Core/UI/HitTestListener.h"

namespace widget
{
class Widget;

class TrapHitTestListener : public layer::HitTestListener
{
public:
    explicit TrapHitTestListener(Widget* owner = nullptr) : mOwner(owner) {}
    Widget* GetOwner() const { return mOwner; }

    // The defaults already consume (state 0) and do nothing else.

private:
    Widget* mOwner;
};
} // namespace widget
