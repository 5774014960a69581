// Draw objects: every Graphics draw call returns one by value; it carries the
// call's settings (the payload) and draws when it is destroyed while armed, so
// a call draws at the end of its statement or block, after the caller has had
// the chance to adjust the payload or wrap it in a transform:
//     g.DrawImage(img);                                      // as is
//     { auto d = g.DrawImage(img); d->alignX = 2; }          // centred
//     g.DrawImage(img).Transformed(2, 2).Translate(10, 0);   // scaled, moved
// A conversion moves the payload into the new object and disarms the old one,
// so every call draws exactly once.
#pragma once

#include "Quorrel/Core/Render/Transform2D.h"
#include "Quorrel/Core/Render/VertexFormat.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace render
{
class DrawParam
{
public:
    // Maps count vertices in place; the payloads call it on the vertices they wrote.
    virtual void TransformVertices(void* first, const VertexFormat& format, uint32_t count) const = 0;

    bool IsArmed() const { return mArmed; }

    // How the object moves positions, so that payloads placing their own
    // vertices can fold a plain translation into them: nothing, a translation by
    // (GetOffsetX, GetOffsetY), or a general transform (TransformVertices only).
    enum class Kind : uint8_t
    {
        Untransformed,
        Translate2D,
        Transform2D,
    };
    Kind GetKind() const { return mKind; }
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }

protected:
    DrawParam() = default;
    ~DrawParam() = default;
    DrawParam(const DrawParam&) = delete;
    DrawParam& operator=(const DrawParam&) = delete;

    bool mArmed = true;
    Kind mKind = Kind::Untransformed;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
};

struct TagUntransformed
{
};
struct TagTranslate2D
{
};
struct TagTransform2D
{
};

// Access to the payload of a draw object of transform kind Tag.
template <class Tag, class P>
class DrawParamInterface
{
public:
    using Payload = P;

    P* operator->() { return &mData; }
    const P* operator->() const { return &mData; }
    P& GetPayload() { return mData; }
    const P& GetPayload() const { return mData; }

protected:
    explicit DrawParamInterface(P&& data) : mData(std::move(data)) {}
    ~DrawParamInterface() = default;

    P mData;
};

template <class P>
class DrawTranslate2DParam;
template <class P>
class DrawTransform2DParam;

template <class P>
class DrawUntransformedParam final : public DrawParam, public DrawParamInterface<TagUntransformed, P>
{
    using Interface = DrawParamInterface<TagUntransformed, P>;

public:
    explicit DrawUntransformedParam(P&& data) : Interface(std::move(data)) {}
    DrawUntransformedParam(DrawUntransformedParam&& other) : Interface(std::move(other.mData))
    {
        mArmed = std::exchange(other.mArmed, false);
    }
    ~DrawUntransformedParam()
    {
        if (mArmed)
        {
            mArmed = false;
            // A draw object that draws on leaving its scope has no caller to tell;
            // a failed draw only leaves the frame without it.
            QRIgnore(this->mData.Draw(*this));
        }
    }

    void TransformVertices(void*, const VertexFormat&, uint32_t) const override {}

    // The same draw through a transform that starts as a scale by (sx, sy).
    DrawTransform2DParam<P> Transformed(float sx, float sy)
    {
        mArmed = false;
        return DrawTransform2DParam<P>(std::move(this->mData), Transform2D::Transformed(sx, sy));
    }
    // The same draw through a copy of a prepared transform.
    DrawTransform2DParam<P> Transformed(const Transform2D& transform)
    {
        mArmed = false;
        return DrawTransform2DParam<P>(std::move(this->mData), transform);
    }
    // The same draw moved by (x, y).
    DrawTranslate2DParam<P> Translated(float x, float y)
    {
        mArmed = false;
        return DrawTranslate2DParam<P>(std::move(this->mData), x, y);
    }
};

template <class P>
class DrawTranslate2DParam final : public DrawParam, public DrawParamInterface<TagTranslate2D, P>
{
    using Interface = DrawParamInterface<TagTranslate2D, P>;

public:
    DrawTranslate2DParam(P&& data, float x, float y) : Interface(std::move(data))
    {
        mKind = Kind::Translate2D;
        mOffsetX = x;
        mOffsetY = y;
    }
    DrawTranslate2DParam(DrawTranslate2DParam&& other) : Interface(std::move(other.mData))
    {
        mKind = Kind::Translate2D;
        mOffsetX = other.mOffsetX;
        mOffsetY = other.mOffsetY;
        mArmed = std::exchange(other.mArmed, false);
    }
    ~DrawTranslate2DParam()
    {
        if (mArmed)
        {
            mArmed = false;
            // A draw object that draws on leaving its scope has no caller to tell;
            // a failed draw only leaves the frame without it.
            QRIgnore(this->mData.Draw(*this));
        }
    }

    void TransformVertices(void* first, const VertexFormat& format, uint32_t count) const override
    {
        uint8_t* p = static_cast<uint8_t*>(first) + format.GetPosition().offset;
        const uint32_t stride = format.GetStride();
        for (uint32_t i = 0; i < count; ++i, p += stride)
        {
            float xy[2];
            std::memcpy(xy, p, sizeof(xy));
            xy[0] += mOffsetX;
            xy[1] += mOffsetY;
            std::memcpy(p, xy, sizeof(xy));
        }
    }

};

template <class P>
class DrawTransform2DParam final : public DrawParam, public DrawParamInterface<TagTransform2D, P>
{
    using Interface = DrawParamInterface<TagTransform2D, P>;

public:
    DrawTransform2DParam(P&& data, const Transform2D& transform) : Interface(std::move(data)), mTransform(transform)
    {
        mKind = Kind::Transform2D;
    }
    DrawTransform2DParam(DrawTransform2DParam&& other)
        : Interface(std::move(other.mData)), mTransform(other.mTransform)
    {
        mKind = Kind::Transform2D;
        mArmed = std::exchange(other.mArmed, false);
    }
    ~DrawTransform2DParam()
    {
        if (mArmed)
        {
            mArmed = false;
            // A draw object that draws on leaving its scope has no caller to tell;
            // a failed draw only leaves the frame without it.
            QRIgnore(this->mData.Draw(*this));
        }
    }

    void TransformVertices(void* first, const VertexFormat& format, uint32_t count) const override
    {
        mTransform.Apply(first, format, count);
    }

    // Each step applies after the transform so far. On a temporary draw object
    // the step hands the object on, so that `auto d = g.DrawImage(i).Transformed(2, 2).Translate(1, 0);`
    // keeps the draw in d.
    DrawTransform2DParam& Translate(float dx, float dy) &
    {
        mTransform.Translate(dx, dy);
        return *this;
    }
    DrawTransform2DParam&& Translate(float dx, float dy) &&
    {
        mTransform.Translate(dx, dy);
        return std::move(*this);
    }
    DrawTransform2DParam& Rotate(float a) &
    {
        mTransform.Rotate(a);
        return *this;
    }
    DrawTransform2DParam&& Rotate(float a) &&
    {
        mTransform.Rotate(a);
        return std::move(*this);
    }
    DrawTransform2DParam& RotateDegrees(float degrees) &
    {
        mTransform.RotateDegrees(degrees);
        return *this;
    }
    DrawTransform2DParam&& RotateDegrees(float degrees) &&
    {
        mTransform.RotateDegrees(degrees);
        return std::move(*this);
    }
    DrawTransform2DParam& Scale(float sx, float sy) &
    {
        mTransform.Scale(sx, sy);
        return *this;
    }
    DrawTransform2DParam&& Scale(float sx, float sy) &&
    {
        mTransform.Scale(sx, sy);
        return std::move(*this);
    }
    Transform2D& GetTransform() { return mTransform; }

private:
    Transform2D mTransform;
};
} // namespace render
