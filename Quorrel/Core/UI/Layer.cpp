/*
 * Keeps a tree of layers with position, rotation, scale, alpha and tint, draws it from the top
 * down and routes mouse events through it. DrawTree refreshes each layer's world transform and
 * alpha from its parent's values before drawing it and then its children. UpdateBounds builds each
 * subtree's box in the parent's coordinates from the bottom up, and HitTestNode uses these boxes
 * to skip subtrees. A hit goes to the nearest layer that has a listener and then bubbles to its
 * ancestors. Parents hold raw child pointers and never delete layers.
 */
#include "Quorrel/Core/UI/Layer.h"

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/UI/HitTestListener.h"
#include "Quorrel/Core/UI/LayerTransform.h"

#include <algorithm>
#include <cmath>

namespace layer
{
namespace
{
// Rotations about x or y up to this size count as none, both in bounds and in hit tests.
constexpr float kAxisTolerance = 0.0002f;

// Points multiply on the left, so RotationZ maps (x, y) to (x c − y s, x s + y c), the same as
// LocalToParent.
math::Matrix4 RotationX(float a)
{
    math::Matrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}
math::Matrix4 RotationY(float a)
{
    math::Matrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}
math::Matrix4 RotationZ(float a)
{
    math::Matrix4 r;
    const float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}
} // namespace

// The layer leaves its parent and orphans its children; none of them is deleted.
Layer::~Layer()
{
    if (mParent)
        mParent->RemoveChild(this);
    for (Layer* child : mChildren)
        child->mParent = nullptr;
}

void Layer::AddChild(Layer* child)
{
    InsertChild(child, mChildren.size());
}

void Layer::InsertChild(Layer* child, size_t index)
{
    if (!child || child == this)
        return;
    // A layer has one parent, so it leaves the old one first.
    if (child->mParent)
        child->mParent->RemoveChild(child);
    child->mParent = this;
    // Its world transform must be rebuilt under the new parent.
    child->mAncestorTransformChanged = true;
    // An index past the end appends; AddChild passes the size.
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(std::min(index, mChildren.size())), child);
    InvalidateBounds();
}

void Layer::RemoveChild(Layer* child)
{
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end())
        return;
    mChildren.erase(it);
    child->mParent = nullptr;
    child->mAncestorTransformChanged = true;
    // Only the old parent's chain is invalidated.
    InvalidateBounds();
}

void Layer::MarkTransformChanged()
{
    mTransformChanged = true;
    InvalidateBounds();
}

void Layer::InvalidateBounds()
{
    // An invalid layer has invalid ancestors already: bounds are only made
    // valid bottom-up.
    for (Layer* l = this; l && l->mWorldBoundsValid; l = l->mParent)
        l->mWorldBoundsValid = false;
}

void Layer::SetPosition(float x, float y, float z)
{
    // Equal values leave the flags alone, so repeated calls do not invalidate bounds.
    if (x == mPosX && y == mPosY && z == mPosZ)
        return;
    mPosX = x;
    mPosY = y;
    mPosZ = z;
    MarkTransformChanged();
}

void Layer::SetRotation(float x, float y, float z)
{
    if (x == mRotX && y == mRotY && z == mRotZ)
        return;
    mRotX = x;
    mRotY = y;
    mRotZ = z;
    MarkTransformChanged();
}

void Layer::SetScale(float x, float y, float z)
{
    if (x == mScaleX && y == mScaleY && z == mScaleZ)
        return;
    mScaleX = x;
    mScaleY = y;
    mScaleZ = z;
    MarkTransformChanged();
}

math::Matrix4 Layer::LocalMatrix() const
{
    // Scale is applied first, then the x, y and z rotations, then translation, with identity
    // factors skipped. With row vectors this is the order a point goes through.
    math::Matrix4 m;
    if (mScaleX != 1.0f || mScaleY != 1.0f || mScaleZ != 1.0f)
        m = m * math::Matrix4::Scale(mScaleX, mScaleY, mScaleZ);
    if (mRotX != 0.0f)
        m = m * RotationX(mRotX);
    if (mRotY != 0.0f)
        m = m * RotationY(mRotY);
    if (mRotZ != 0.0f)
        m = m * RotationZ(mRotZ);
    if (mPosX != 0.0f || mPosY != 0.0f || mPosZ != 0.0f)
        m = m * math::Matrix4::Translation(mPosX, mPosY, mPosZ);
    return m;
}

void Layer::UpdateWorldTransform()
{
    if (!mTransformChanged && !mAncestorTransformChanged)
        return;
    // The parent's world transform must already be current, which the top-down order of DrawTree
    // ensures.
    mWorldTransform = mParent ? LocalMatrix() * mParent->mWorldTransform : LocalMatrix();
    // Children are only flagged here; each one rebuilds its transform when it draws.
    for (Layer* child : mChildren)
        child->mAncestorTransformChanged = true;
    mTransformChanged = false;
    mAncestorTransformChanged = false;
}

void Layer::UpdateWorldAlpha()
{
    // Children see mPassedAlpha. If the parent passes 0.5 and mAlpha is 0.4, the world alpha is
    // 0.2. With mAlphaInherits off, the children still get 0.5.
    mParentWorldAlpha = mParent ? mParent->mPassedAlpha : 1.0f;
    mWorldAlpha = mParentWorldAlpha * mAlpha;
    mPassedAlpha = mAlphaInherits ? mWorldAlpha : mParentWorldAlpha;
}

QRResultEnum Layer::DrawTree(render::Graphics& graphics)
{
    // An invisible layer skips its whole subtree and its hooks.
    if (!mVisible)
        return QR_OK;
    // A failing result from any hook, draw or child stops the rest of the tree and is returned.
    if (mPreDraw)
        if (QRResultEnum r = mPreDraw->Invoke(graphics, *this); r != QR_OK)
            return r;
    UpdateWorldTransform();
    UpdateWorldAlpha();
    if (QRResultEnum r = Draw(graphics); r != QR_OK)
        return r;
    for (Layer* child : mChildren)
        if (QRResultEnum r = child->DrawTree(graphics); r != QR_OK)
            return r;
    if (mPostDraw)
        return mPostDraw->Invoke(graphics, *this);
    return QR_OK;
}

void Layer::UpdateBounds()
{
    // Valid bounds are reused. InvalidateBounds clears the flag up the chain, so a change
    // recomputes only along its path.
    if (mWorldBoundsValid)
        return;
    mSubtreeBounds.Reset();
    if (mHasOwnBounds)
    {
        UpdateOwnBounds();
        mSubtreeBounds.Union(mOwnBounds);
    }
    for (Layer* child : mChildren)
    {
        child->UpdateBounds();
        // A child's world bounds are already in this layer's coordinates, so they join the own
        // bounds directly.
        mSubtreeBounds.Union(child->mWorldBounds);
    }
    // World bounds are the subtree box moved into the parent's coordinates by this layer's local
    // transform alone.
    mWorldBounds.Reset();
    if (!mSubtreeBounds.IsEmpty())
    {
        const Bounds3& b = mSubtreeBounds;
        if (std::fabs(mRotX) <= kAxisTolerance && std::fabs(mRotY) <= kAxisTolerance)
        {
            // Rotation about z only: four corners.
            const float c = std::cos(mRotZ), s = std::sin(mRotZ);
            // A rect 0..10 by 0..4 turned a quarter turn (c 0, s 1) has corners at x −4..0 and y
            // 0..10.
            const float xs[2] = {b.minX * mScaleX, b.maxX * mScaleX};
            const float ys[2] = {b.minY * mScaleY, b.maxY * mScaleY};
            for (float x : xs)
                for (float y : ys)
                    mWorldBounds.Grow(x * c - y * s + mPosX, x * s + y * c + mPosY, 0.0f);
            mWorldBounds.minZ = b.minZ * mScaleZ + mPosZ;
            mWorldBounds.maxZ = b.maxZ * mScaleZ + mPosZ;
        }
        else
        {
            // Otherwise all eight box corners go through the full local matrix.
            const math::Matrix4 m = LocalMatrix();
            for (int i = 0; i < 8; ++i)
            {
                const math::Point4 p = m.Transform({i & 1 ? b.maxX : b.minX, i & 2 ? b.maxY : b.minY,
                                                    i & 4 ? b.maxZ : b.minZ, 1.0f});
                mWorldBounds.Grow(p.x, p.y, p.z);
            }
        }
    }
    mWorldBoundsValid = true;
}

// Only z rotation is used here; x and y rotations are ignored.
math::Point2 Layer::LocalToParent(float x, float y) const
{
    x *= mScaleX;
    y *= mScaleY;
    const float c = std::cos(mRotZ), s = std::sin(mRotZ);
    return {x * c - y * s + mPosX, x * s + y * c + mPosY};
}

math::Point2 Layer::ParentToLocal(float x, float y) const
{
    const float dx = x - mPosX, dy = y - mPosY;
    const float c = std::cos(mRotZ), s = std::sin(mRotZ);
    // Inverse of LocalToParent: undo the move, turn by minus the angle, then divide by the scale.
    // Hit tests reject zero scale before calling this.
    return {(dx * c + dy * s) / mScaleX, (-dx * s + dy * c) / mScaleY};
}

QRResultEnum Layer::HitTest(const MouseEvent& event)
{
    UpdateBounds();
    HitContext ctx;
    ctx.root = this;
    Layer* listenerLayer = nullptr;
    // The nearest listener above the root receives hits in the root's subtree that find no
    // listener of their own.
    for (Layer* a = mParent; a && !listenerLayer; a = a->mParent)
        if (a->mListener)
            listenerLayer = a;
    HitTestNode(event.point.x, event.point.y, event, ctx, listenerLayer);
    return ctx.result;
}

int Layer::HitTestNode(float px, float py, const MouseEvent& event, HitContext& ctx, Layer* listenerLayer)
{
    if (!mVisible || !mHitTestable)
        return kHitNotConsumed;
    const Bounds3& wb = mWorldBounds;
    // A point outside the subtree box in x or y, or a box lying wholly at positive z, skips the
    // subtree.
    if (px < wb.minX || px >= wb.maxX || py < wb.minY || py >= wb.maxY || 0.0f < wb.minZ)
        return kHitNotConsumed;
    // Layers rotated out of the plane or flattened to zero scale cannot map the point back, so
    // neither they nor their children are hit.
    if (std::fabs(mRotX) > kAxisTolerance || std::fabs(mRotY) > kAxisTolerance)
        return kHitNotConsumed;
    if (mScaleX == 0.0f || mScaleY == 0.0f)
        return kHitNotConsumed;
    const math::Point2 local = ParentToLocal(px, py);
    Layer* nearest = mListener ? this : listenerLayer;

    // The last child draws on top, so children are tried from the last one back.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
    {
        const int state = (*it)->HitTestNode(local.x, local.y, event, ctx, nearest);
        // A consumed hit or a handler error stops the search all the way up.
        if (ctx.result != QR_OK || state == kHitConsumed)
            return kHitConsumed;
        if (state == kHitClaimed)
        {
            // The claiming listener has had the event: from here on it is
            // not consumed, and this layer's own hit would only repeat it.
            if (ctx.claimer == this)
                return kHitNotConsumed;
            // This layer is not the claimer, so the unwinding goes on upward.
            return kHitClaimed;
        }
    }

    // A layer with no listener on itself or above it, or without own bounds, cannot be hit itself.
    if (!nearest || !mHasOwnBounds)
        return kHitNotConsumed;
    const Bounds3& ob = mOwnBounds;
    // The own-box test works in local coordinates and rejects boxes that lie wholly below z = 0.
    if (local.x < ob.minX || local.x >= ob.maxX || local.y < ob.minY || local.y >= ob.maxY || 0.0f > ob.maxZ)
        return kHitNotConsumed;
    if (!HitLocal(local.x, local.y))
        return kHitNotConsumed;
    // The hit layer is passed to the nearest listener, which may belong to an ancestor.
    return DeliverAt(nearest, local, event, ctx);
}

int Layer::DeliverAt(Layer* receiver, const math::Point2& local, const MouseEvent& event, HitContext& ctx)
{
    HitTestParam param;
    param.layer = this;
    param.point = local;
    param.event = event;
    // Consumed is the default, so a handler that sets nothing ends the search.
    param.state = kHitConsumed;
    ctx.result = receiver->mListener->Dispatch(param);
    if (ctx.result != QR_OK)
        return kHitConsumed;
    const int state = param.state;
    if (state == kHitClaimed)
        ctx.claimer = receiver;

    const uint32_t bit = HitTestListener::BitOf(event.kind);
    // Bubbled copies go up from the receiver's parent to the root, the root included. Deliver's
    // root is null, so they go to the top. Only listeners whose mask has the bit for this kind
    // receive them, and handledBelow tells whether the receiver consumed the event.
    for (Layer* a = receiver->mParent; a; a = a->mParent)
    {
        if (a->mListener && (a->mListener->mBubbleMask & bit))
        {
            HitTestParam bubbled = param;
            bubbled.bubbled = true;
            bubbled.handledBelow = state == kHitConsumed;
            ctx.result = a->mListener->Dispatch(bubbled);
            if (ctx.result != QR_OK)
                return kHitConsumed;
        }
        if (a == ctx.root)
            break;
    }
    // Bubbled handlers cannot change the state; the receiver's state is returned.
    return state;
}

QRResultEnum Layer::Deliver(const MouseEvent& event)
{
    // No hit test is done here: the event goes to this layer's listener or the nearest ancestor's,
    // at the point as given, and then bubbles.
    Layer* receiver = nullptr;
    for (Layer* l = this; l && !receiver; l = l->mParent)
        if (l->mListener)
            receiver = l;
    if (!receiver)
        return QR_OK;
    HitContext ctx;
    ctx.root = nullptr;
    DeliverAt(receiver, event.point, event, ctx);
    return ctx.result;
}
QRResultEnum Layer::DrawWithLayerState(render::Graphics& g, bool alwaysAlpha,
                                       base::FunctionRef<QRResultEnum(const render::DrawParam&)> draw)
{
    // The graphics state is saved here and restored after the draw, so one layer's tint, colour
    // and blend do not carry over to the next layer.
    const math::Point4 color = g.GetColor();
    const float tint = g.GetTint();
    const render::ShaderMode mode = g.GetShaderMode();
    render::Shader* shader = g.GetShader();
    const render::BlendMode blend = g.GetBlendMode();

    if (mTinted)
    {
        g.SetShaderMode(render::ShaderMode::Tinted);
        g.SetTint(mTintAmount);
    }
    else
    {
        g.SetShaderMode(render::ShaderMode::Textured);
    }
    // The colour's own alpha is not used: the world alpha is.
    g.SetColor(mColorR, mColorG, mColorB, mWorldAlpha);
    // alwaysAlpha forces alpha blending even for an additive layer.
    g.SetBlendMode(mAdditive && !alwaysAlpha ? render::BlendMode::Additive : render::BlendMode::Alpha);

    const QRResultEnum result = draw(LayerTransform(mWorldTransform));

    g.SetColor(color.x, color.y, color.z, color.w);
    // The tint is set back only when the draw changed it.
    if (g.GetTint() != tint)
        g.SetTint(tint);
    // A custom shader is restored by setting the shader itself; other modes are restored by mode.
    if (mode == render::ShaderMode::Custom)
        g.SetShader(shader);
    else
        g.SetShaderMode(mode);
    g.SetBlendMode(blend);
    return result;
}
} // namespace layer
