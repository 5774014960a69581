// The list of child widgets of a widget.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <vector>

namespace widget
{
class Widget;

class WidgetContainer
{
public:
    virtual ~WidgetContainer() = default;

    virtual QRResultEnum AddChild(Widget* child) = 0;
    virtual QRResultEnum RemoveChild(Widget* child) = 0;
    // Removes every child, last first.
    virtual QRResultEnum RemoveAllChildren();

    const std::vector<Widget*>& GetChildren() const { return mChildren; }

protected:
    std::vector<Widget*> mChildren;
};
} // namespace widget
