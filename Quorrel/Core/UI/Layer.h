// A node of the user-interface tree: drawn in child order (later children
// over earlier ones), with a world transform and an alpha inherited from its
// ancestors, bounds for rejecting whole subtrees, pre- and post-draw callbacks
// and a hit-test listener that receives the mouse events that hit it or its
// listener-less descendants. Children are not owned by the tree.
#pragma once

#include "Quorrel/Core/Base/Delegate.h"
#include "Quorrel/Core/UI/Drawable.h"
#include "Quorrel/Core/UI/HitTestParam.h"

#include <memory>
#include <vector>

namespace render
{
class Graphics;
}

namespace layer
{
class HitTestListener;

class Layer : public Drawable
{
public:
    using DrawCallback = base::Delegate2<render::Graphics&, Layer&, QRResultEnum>;

    Layer() = default;
    // Leaves its parent; its children lose their parent.
    ~Layer() override;

    // This layer only (the base draws nothing).
    QRResultEnum Draw(render::Graphics&) override { return QR_OK; }
    virtual void UpdateOwnBounds() {}
    // Callbacks, world transform and alpha, Draw, then the children in order.
    virtual QRResultEnum DrawTree(render::Graphics& graphics);
    virtual bool IsLayer() const { return true; }
    // Whether a local point inside the own bounds hits.
    virtual bool HitLocal(float, float) const { return false; }
    virtual bool IsWidget() const { return false; }

    // Tree.
    void AddChild(Layer* child);
    void InsertChild(Layer* child, size_t index);
    void RemoveChild(Layer* child);
    Layer* GetParent() const { return mParent; }
    const std::vector<Layer*>& GetChildren() const { return mChildren; }

    // Transform; a change marks the transform and the bounds stale.
    void SetPosition(float x, float y, float z = 0.0f);
    void SetRotation(float x, float y, float z);
    void SetRotationZ(float z) { SetRotation(mRotX, mRotY, z); }
    void SetScale(float x, float y, float z = 1.0f);
    float GetX() const { return mPosX; }
    float GetY() const { return mPosY; }
    float GetRotationZ() const { return mRotZ; }
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }
    float GetZ() const { return mPosZ; }
    float GetRotationX() const { return mRotX; }
    float GetRotationY() const { return mRotY; }
    float GetScaleZ() const { return mScaleZ; }
    float GetColorR() const { return mColorR; }
    float GetColorG() const { return mColorG; }
    float GetColorB() const { return mColorB; }
    float GetColorA() const { return mColorA; }
    bool IsTinted() const { return mTinted; }
    float GetTintAmount() const { return mTintAmount; }
    bool IsTransformChanged() const { return mTransformChanged; }

    // Read when drawing; they mark nothing.
    void SetAlpha(float a) { mAlpha = a; }
    float GetAlpha() const { return mAlpha; }
    void SetAlphaInherits(bool inherits) { mAlphaInherits = inherits; }
    void SetVisible(bool v) { mVisible = v; }
    bool IsVisible() const { return mVisible; }
    void SetHitTestable(bool h) { mHitTestable = h; }
    bool IsHitTestable() const { return mHitTestable; }
    void SetColor(float r, float g, float b, float a = 1.0f)
    {
        mColorR = r;
        mColorG = g;
        mColorB = b;
        mColorA = a;
    }
    void SetTint(bool tinted, float amount)
    {
        mTinted = tinted;
        mTintAmount = amount;
    }
    void SetAdditive(bool additive) { mAdditive = additive; }

    void SetHitTestListener(HitTestListener* listener) { mListener = listener; }
    HitTestListener* GetHitTestListener() const { return mListener; }
    void SetPreDraw(std::unique_ptr<DrawCallback> callback) { mPreDraw = std::move(callback); }
    void SetPostDraw(std::unique_ptr<DrawCallback> callback) { mPostDraw = std::move(callback); }

    // World transform and alpha as the last DrawTree (or UpdateWorldTransform) left them.
    void UpdateWorldTransform();
    const math::Matrix4& GetWorldTransform() const { return mWorldTransform; }
    float GetWorldAlpha() const { return mWorldAlpha; }

    // Recomputes stale bounds bottom-up.
    void UpdateBounds();
    const Bounds3& GetOwnBounds() const { return mOwnBounds; }
    const Bounds3& GetSubtreeBounds() const { return mSubtreeBounds; }
    // The subtree bounds in the parent's coordinates.
    const Bounds3& GetWorldBounds() const { return mWorldBounds; }
    // Marks this layer's bounds and those of its ancestors stale.
    void InvalidateBounds();

    // Routes an event from this layer (the point in its parent's coordinates).
    // A handler's non-zero result ends the search and is returned.
    QRResultEnum HitTest(const MouseEvent& event);
    // An event without a point for this layer (captured drags and moves): its
    // listener, or its nearest ancestor's, receives it, then it bubbles.
    QRResultEnum Deliver(const MouseEvent& event);

    // The parent's coordinates of a local point, and back (2D part only).
    math::Point2 LocalToParent(float x, float y) const;
    math::Point2 ParentToLocal(float x, float y) const;

protected:
    void MarkTransformChanged();
    void UpdateWorldAlpha();
    // Runs Draw with the layer's colour, alpha, tint and blend applied and the
    // Graphics' own restored afterwards.
    template <class F>
    QRResultEnum DrawWithLayerState(render::Graphics& g, bool alwaysAlpha, F&& draw);

private:
    struct HitContext
    {
        Layer* root = nullptr;
        Layer* claimer = nullptr;
        QRResultEnum result = QR_OK;
    };
    int HitTestNode(float px, float py, const MouseEvent& event, HitContext& ctx, Layer* listenerLayer);
    int DeliverAt(Layer* receiver, const math::Point2& local, const MouseEvent& event, HitContext& ctx);
    math::Matrix4 LocalMatrix() const;

    Layer* mParent = nullptr;
    std::vector<Layer*> mChildren;
    HitTestListener* mListener = nullptr;
    std::unique_ptr<DrawCallback> mPreDraw;
    std::unique_ptr<DrawCallback> mPostDraw;
    bool mAncestorTransformChanged = true;
    bool mAlphaInherits = true;
    float mParentWorldAlpha = 1.0f;
    float mWorldAlpha = 1.0f;
    // What children inherit.
    float mPassedAlpha = 1.0f;
};
} // namespace layer

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/UI/LayerTransform.h"

namespace layer
{
template <class F>
QRResultEnum Layer::DrawWithLayerState(render::Graphics& g, bool alwaysAlpha, F&& draw)
{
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
    g.SetBlendMode(mAdditive && !alwaysAlpha ? render::BlendMode::Additive : render::BlendMode::Alpha);

    const QRResultEnum result = draw(LayerTransform(mWorldTransform));

    g.SetColor(color.x, color.y, color.z, color.w);
    if (g.GetTint() != tint)
        g.SetTint(tint);
    if (mode == render::ShaderMode::Custom)
        g.SetShader(shader);
    else
        g.SetShaderMode(mode);
    g.SetBlendMode(blend);
    return result;
}
} // namespace layer
