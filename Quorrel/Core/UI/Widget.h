// A node of the widget tree: belongs to a frame (null while detached), reports
// to its listener, and can be disabled on its own or through an ancestor. Its
// layer (optional, not owned) holds what it shows: a child's layer joins the
// parent's layer tree. Children are not owned: their owners delete them
// (directly or deferred).
#pragma once

#include "Quorrel/Core/Base/DeferredDeletable.h"
#include "Quorrel/Core/UI/WidgetContainer.h"

namespace layer
{
class Layer;
}
namespace render
{
class Graphics;
}

namespace widget
{
class Frame;
class FrameManager;
class WidgetListener;

class Widget : public WidgetContainer, public base::DeferredDeletable
{
public:
    Widget() = default;
    // Leaves the parent first, so that no tree keeps a pointer to it.
    ~Widget() override;

    // The child joins this widget's frame and manager (listeners notified) and
    // inherits a disabled state.
    QRResultEnum AddChild(Widget* child) override { return AddChild(child, nullptr); }
    // The child's layer is appended to parentLayer, else to this widget's layer.
    virtual QRResultEnum AddChild(Widget* child, layer::Layer* parentLayer);
    QRResultEnum RemoveChild(Widget* child) override;

    // A process-wide small number per widget class, handed out on first request.
    virtual int TypeTag() const;
    static int NewTypeTag();

    QRResultEnum SetDisabled(bool disabled);
    bool IsDisabled() const { return mDisabled; }
    bool IsEffectivelyDisabled() const { return mEffectivelyDisabled; }
    QRResultEnum SetHovered(bool hovered);
    bool IsHovered() const { return mHovered; }
    void SetHeld(bool held) { mHeld = held; }
    bool IsHeld() const { return mHeld; }

    Widget* GetParent() const { return mParent; }
    Frame* GetFrame() const { return mFrame; }
    WidgetListener* GetListener() const { return mListener; }
    void SetListener(WidgetListener* listener) { mListener = listener; }

    // The listener's tick, then the children's, depth first.
    QRResultEnum Tick(float dt);
    // Draws the layer tree of a widget whose layer has no parent layer, then
    // the children (whose layers usually sit in that tree and are not drawn twice).
    virtual void Draw(render::Graphics& graphics);

    layer::Layer* GetLayer() const { return mLayer; }
    // Before the widget gets a parent; the layer stays the caller's.
    void SetLayer(layer::Layer* layer) { mLayer = layer; }

protected:
    // Attach or detach this widget and its subtree.
    QRResultEnum AttachToFrame(Frame* frame);
    QRResultEnum DetachFromFrame();
    QRResultEnum AttachToManager(FrameManager& manager);
    QRResultEnum DetachFromManager(FrameManager& manager);
    QRResultEnum PropagateDisabled(bool parentDisabled);

    Widget* mParent = nullptr;
    Frame* mFrame = nullptr;
    WidgetListener* mListener = nullptr;
    layer::Layer* mLayer = nullptr;
    bool mDisabled = false;
    bool mEffectivelyDisabled = false;
    bool mHovered = false;
    bool mHeld = false;
};
} // namespace widget
