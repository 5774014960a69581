/*
 * Keeps the widget tree's links in step with layers, frames, managers and the disabled state.
 * Adding a child hooks its layer into the parent's layer tree, then attaches its subtree to the
 * frame and the manager, top-down. Removing undoes this bottom-up, manager before frame. The
 * disabled state flows down and stops wherever a widget's effective state does not change.
 */
#include "Quorrel/Core/UI/Widget.h"

#include "Quorrel/Core/UI/Frame.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/WidgetListener.h"

#include <algorithm>

namespace widget
{
QRResultEnum WidgetContainer::RemoveAllChildren()
{
    // Stops at the first failed removal, leaving the remaining children in place.
    while (!mChildren.empty())
        if (QRResultEnum r = RemoveChild(mChildren.back()))
            return r;
    return QR_OK;
}

Widget::~Widget()
{
    if (mParent)
        mParent->RemoveChild(this);
    // Children outlive a deleted parent only as detached roots.
    for (Widget* child : mChildren)
        child->mParent = nullptr;
}

int Widget::NewTypeTag()
{
    // Counts from 1, one number for each class's first TypeTag call.
    static int last = 0;
    return ++last;
}

int Widget::TypeTag() const
{
    static const int tag = NewTypeTag();
    return tag;
}

QRResultEnum Widget::AddChild(Widget* child, layer::Layer* parentLayer)
{
    // A widget already in a tree must be removed from it before it is added elsewhere.
    if (!child || child == this || child->mParent)
        return QR_ERROR;
    child->mParent = this;
    mChildren.push_back(child);
    if (!parentLayer)
        parentLayer = mLayer;
    // A child that shares the parent's layer is not added to itself.
    if (child->mLayer && parentLayer && child->mLayer != parentLayer)
        parentLayer->AddChild(child->mLayer);
    if (mFrame)
    {
        if (QRResultEnum r = child->AttachToFrame(mFrame))
            return r;
        if (FrameManager* manager = mFrame->GetManager())
            if (QRResultEnum r = child->AttachToManager(*manager))
                return r;
    }
    // Only a disabled parent pushes its state down; removal already left the child disabled by its
    // own flag only.
    if (mEffectivelyDisabled)
        return child->PropagateDisabled(true);
    return QR_OK;
}

QRResultEnum Widget::RemoveChild(Widget* child)
{
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end())
        return QR_ERROR;
    mChildren.erase(it);
    child->mParent = nullptr;
    if (child->mLayer)
        if (layer::Layer* parentLayer = child->mLayer->GetParent())
            parentLayer->RemoveChild(child->mLayer);
    QRResultEnum result = child->PropagateDisabled(false);
    // A frame widget is its own frame and keeps it. The first error is kept, while the later steps
    // still run.
    if (child->mFrame && child->mFrame != child)
    {
        if (FrameManager* manager = child->mFrame->GetManager())
            if (QRResultEnum r = child->DetachFromManager(*manager); r && !result)
                result = r;
        if (QRResultEnum r = child->DetachFromFrame(); r && !result)
            result = r;
    }
    return result;
}

QRResultEnum Widget::AttachToFrame(Frame* frame)
{
    mFrame = frame;
    // Top-down: the listener hears of the frame before the children attach.
    if (mListener)
        if (QRResultEnum r = mListener->OnAttachedToFrame(*this, *frame))
            return r;
    for (Widget* child : mChildren)
        if (QRResultEnum r = child->AttachToFrame(frame))
            return r;
    return QR_OK;
}

QRResultEnum Widget::DetachFromFrame()
{
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if (QRResultEnum r = (*it)->DetachFromFrame())
            return r;
    Frame* frame = mFrame;
    // The frame's pointer state forgets this widget; a frame widget that detaches itself skips
    // this.
    if (frame && frame != this)
        frame->GetPointerState().Forget(this);
    mFrame = nullptr;
    // The listener is told with the old frame, after the widget's own frame pointer is cleared.
    if (mListener && frame)
        return mListener->OnDetachedFromFrame(*this, *frame);
    return QR_OK;
}

QRResultEnum Widget::AttachToManager(FrameManager& manager)
{
    if (mListener)
        if (QRResultEnum r = mListener->OnAttachedToManager(*this, manager))
            return r;
    for (Widget* child : mChildren)
        if (QRResultEnum r = child->AttachToManager(manager))
            return r;
    return QR_OK;
}

QRResultEnum Widget::DetachFromManager(FrameManager& manager)
{
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if (QRResultEnum r = (*it)->DetachFromManager(manager))
            return r;
    if (mListener)
        return mListener->OnDetachedFromManager(*this, manager);
    return QR_OK;
}

QRResultEnum Widget::SetDisabled(bool disabled)
{
    mDisabled = disabled;
    // Recomputes from the parent's effective state, so re-enabling a child under a disabled parent
    // keeps it effectively disabled.
    return PropagateDisabled(mParent && mParent->mEffectivelyDisabled);
}

QRResultEnum Widget::PropagateDisabled(bool parentDisabled)
{
    const bool effective = mDisabled || parentDisabled;
    // An unchanged state means the children's states cannot change either, so the walk stops here.
    if (effective == mEffectivelyDisabled)
        return QR_OK;
    mEffectivelyDisabled = effective;
    if (mListener)
        if (QRResultEnum r = mListener->OnEnabledChanged(*this, !effective))
            return r;
    for (Widget* child : mChildren)
        if (QRResultEnum r = child->PropagateDisabled(effective))
            return r;
    return QR_OK;
}

QRResultEnum Widget::SetHovered(bool hovered)
{
    if (mHovered == hovered)
        return QR_OK;
    mHovered = hovered;
    return mListener ? mListener->OnHoverChanged(*this, hovered) : QR_OK;
}

QRResultEnum Widget::Tick(float dt)
{
    if (mListener)
        if (QRResultEnum r = mListener->OnTick(*this, dt))
            return r;
    // By index: a tick may add children, which then tick from the next frame.
    const size_t count = mChildren.size();
    // The size check also stops the loop early when a tick removes children.
    for (size_t i = 0; i < count && i < mChildren.size(); ++i)
        if (QRResultEnum r = mChildren[i]->Tick(dt))
            return r;
    return QR_OK;
}

void Widget::Draw(render::Graphics& graphics)
{
    // Only a root layer draws its tree; layers inside another tree are drawn by that tree's root.
    if (mLayer && !mLayer->GetParent())
        mLayer->DrawTree(graphics);
    for (Widget* child : mChildren)
        child->Draw(graphics);
}
} // namespace widget
