// The hit-test listener of a widget's layers: passes the mouse events that hit
// them on to the widget, unless the widget is disabled. A button going down
// makes the widget hold the pointer: its frame then sends the drags and the
// release to it directly (RouteMouse). Subclasses react in the OnWidget*
// handlers.
#pragma once

#include "Quorrel/Core/UI/HitTestListener.h"
#include "Quorrel/Core/UI/LayerAccess.h"

namespace widget
{
class Widget;
struct PointerState;

class WidgetHitTestListener : public layer::HitTestListener, public layer::LayerAccess
{
public:
    explicit WidgetHitTestListener(Widget* widget = nullptr) : mWidget(widget) {}

    void SetWidget(Widget* widget) { mWidget = widget; }
    Widget* GetWidget() const { return mWidget; }
    layer::Layer* GetLayer() const override;

    QRResultEnum OnMouseDown(layer::HitTestParam& param, int button) final;
    QRResultEnum OnMouseUp(layer::HitTestParam& param, int button) final;
    QRResultEnum OnMouseMove(layer::HitTestParam& param) final;
    QRResultEnum OnMouseDrag(layer::HitTestParam& param) final;
    QRResultEnum OnMouseWheel(layer::HitTestParam& param, int delta) final;

protected:
    virtual QRResultEnum OnWidgetMouseDown(layer::HitTestParam&, int /*button*/) { return QR_OK; }
    virtual QRResultEnum OnWidgetMouseUp(layer::HitTestParam&, int /*button*/) { return QR_OK; }
    virtual QRResultEnum OnWidgetMouseMove(layer::HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnWidgetMouseDrag(layer::HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnWidgetMouseWheel(layer::HitTestParam&, int /*delta*/) { return QR_OK; }

private:
    // The frame's pointer state, or null for a widget outside a frame.
    PointerState* State() const;
    // True when the event is to go on to the widget (not a probe, widget usable,
    // no other widget holding the pointer).
    bool Accept();

    Widget* mWidget = nullptr;
};
} // namespace widget
