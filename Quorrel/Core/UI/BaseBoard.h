// A frame that listens to itself: the root board of the application and the
// tool screens are boards.
#pragma once

#include "Quorrel/Core/UI/Frame.h"
#include "Quorrel/Core/UI/WidgetListener.h"

namespace widget
{
class BaseBoard : public Frame, public WidgetListener
{
public:
    BaseBoard() { SetListener(this); }
};
} // namespace widget
