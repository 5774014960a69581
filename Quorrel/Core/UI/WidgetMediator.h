// Binds one widget to the layers that show it: listens to the widget (hover,
// enabled state, tick) and to the hit tests of its layers, keeps a visual
// state (0 normal, 1 hovered, 2 pressed) and calls ApplyState when it really
// changes. The control that shows the widget implements ApplyState.
#pragma once

#include "Quorrel/Core/UI/WidgetHitTestListener.h"
#include "Quorrel/Core/UI/WidgetListener.h"

namespace widget
{
class WidgetMediator : public WidgetListener, public WidgetHitTestListener
{
public:
    // The widget's listener becomes this mediator.
    void Bind(Widget* widget);

    int GetVisualState() const { return mVisualState; }
    QRResultEnum SetVisualState(int state);

    QRResultEnum OnHoverChanged(Widget& widget, bool hovered) override;
    QRResultEnum OnEnabledChanged(Widget& widget, bool enabled) override;

protected:
    virtual QRResultEnum ApplyState(int /*state*/) { return QR_OK; }
    // Before ApplyState: lets a mediator keep its widget's own state in step.
    virtual void OnVisualState(int /*state*/) {}

private:
    int mVisualState = 0;
};
} // namespace widget
