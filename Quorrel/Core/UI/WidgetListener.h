// Receiver of what happens to a widget. Every notification returns a result;
// the first non-zero one stops the operation in progress. All default to
// doing nothing and returning QR_OK.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

namespace widget
{
class Frame;
class FrameManager;
class Widget;

class WidgetListener
{
public:
    virtual ~WidgetListener() = default;

    virtual QRResultEnum OnTick(Widget& /*widget*/, float /*dt*/) { return QR_OK; }
    virtual QRResultEnum OnAttachedToFrame(Widget& /*widget*/, Frame& /*frame*/) { return QR_OK; }
    virtual QRResultEnum OnDetachedFromFrame(Widget& /*widget*/, Frame& /*frame*/) { return QR_OK; }
    virtual QRResultEnum OnAttachedToManager(Widget& /*widget*/, FrameManager& /*manager*/) { return QR_OK; }
    virtual QRResultEnum OnDetachedFromManager(Widget& /*widget*/, FrameManager& /*manager*/) { return QR_OK; }
    virtual QRResultEnum OnHoverChanged(Widget& /*widget*/, bool /*hovered*/) { return QR_OK; }
    // The effective state changed: enabled true when the widget can be used again.
    virtual QRResultEnum OnEnabledChanged(Widget& /*widget*/, bool /*enabled*/) { return QR_OK; }
    // Forwarded by widgets that pass on the disabled state of a part of them.
    virtual QRResultEnum OnDisabledChanged(Widget& /*widget*/, bool /*disabled*/) { return QR_OK; }
    virtual QRResultEnum OnClick(Widget& /*widget*/) { return QR_OK; }
};
} // namespace widget
