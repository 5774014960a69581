/*
 * A slider built from an optional bar picture and an optional thumb picture. It keeps the thumb, a
 * bar cropped to the thumb's position and a glint effect in step with its value. The thumb picture
 * sits inside a pivot layer, so the press shrink scales the thumb around that pivot. A mouse down
 * on the thumb starts a direct drag. A mouse down anywhere else starts a glide towards the
 * pointer, which OnTick advances with cosine easing; drags during a glide only retarget it. Thumb
 * x maps linearly between mMinThumbX and mMaxThumbX onto the value range.
 */
#include "Quorrel/Core/UI/QuillSlider.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/UI/Approach.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/ParticlesLayer.h"
#include "Quorrel/Core/UI/SliderLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gui
{
QuillSlider::QuillSlider()
{
    widget::Slider::SetLayer(this);
    widget::Slider::SetListener(this);
    SetWidget(this);
    // Hits on the bar and the thumb, and the drags of a held thumb, reach the slider.
    SetHitTestListener(static_cast<widget::WidgetHitTestListener*>(this));
}

QuillSlider::~QuillSlider()
{
    // Leaves the widget tree while the listener part is still whole.
    if (widget::Widget* parent = widget::Slider::GetParent())
        (void)parent->RemoveChild(static_cast<widget::Slider*>(this));
    widget::Slider::SetListener(nullptr);
}

QRResultEnum QuillSlider::Init(file::ImageContainer* container, const std::u16string& bar,
                               const std::u16string& thumb)
{
    if (QRResultEnum r = GameControlHelper::Init(container, static_cast<widget::Slider*>(this),
                                                 static_cast<widget::WidgetHitTestListener*>(this), this, false))
        return r;
    render::Render* render = GetRender();
    if (!container || !render)
        return QR_ERROR;

    float barX = 0.0f, barWidth = 0.0f, thumbWidth = 0.0f;
    // Each picture is optional. An empty name leaves its layer null and its width 0.
    if (!bar.empty())
    {
        const base::ImageInfo* info = container->FindInfo(bar);
        if (!info)
            return QR_ERROR;
        std::unique_ptr<render::Image> image;
        if (QRResultEnum r = render->LoadImage(bar, container, image))
            return r;
        const float w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
        auto layer = std::make_unique<SliderLayer>(image.release(), true);
        layer->SetPosition(info->mX - GetX(), info->mY - GetY());
        // The source starts as the whole image. SetThumbX later crops its width to end at the
        // thumb.
        layer->SetSource(0.0f, 0.0f, w, h);
        mBar = layer.get();
        AppendLayer(std::move(layer), kModeNormal, this);
        SetStateLayer(0, mBar, info->mX, info->mY, w, h);
        barWidth = w;
    }
    if (!thumb.empty())
    {
        const base::ImageInfo* info = container->FindInfo(thumb);
        if (!info)
            return QR_ERROR;
        std::unique_ptr<render::Image> image;
        if (QRResultEnum r = render->LoadImage(thumb, container, image))
            return r;
        const float w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
        auto pivot = std::make_unique<layer::Layer>();
        // The pivot sits at the thumb's centre less 2, and the picture is offset by 2 - w/2 and
        // -h/2. The picture therefore lands exactly at the layout position while scaling happens
        // about the pivot.
        pivot->SetPosition(info->mX + w / 2.0f - 2.0f - GetX(), info->mY + h / 2.0f - GetY());
        auto picture = std::make_unique<layer::ImageLayer>(image.release(), true);
        picture->SetPosition(2.0f - w / 2.0f, -h / 2.0f);
        mPivot = pivot.get();
        mThumb = picture.get();
        AppendLayer(std::move(pivot), kModeNormal, this);
        // The thumb picture is a child of the pivot, not of the slider.
        AppendLayer(std::move(picture), kModeNormal, mPivot);
        SetStateLayer(1, mPivot, info->mX, info->mY, w, h);
        thumbWidth = w;
    }
    Place();
    if (mBar)
        barX = mBar->GetX();
    // Example: bar x 10, bar width 200, thumb width 21. The half thumb width is 10, min is 20 and
    // max is 20 + 200 - 21 - 2 = 197.
    mHalfThumbWidth = std::floor(thumbWidth / 2.0f);
    mMinThumbX = barX + mHalfThumbWidth;
    mMaxThumbX = mMinThumbX + barWidth - thumbWidth - 2.0f;
    // The glint sits on the thumb's centre line; SetThumbX moves it along.
    if (auto emitter = render::ParticleSystem::Instance().CreateEmitter(kGlintEffect))
    {
        emitter->SetLoopMode(1);
        mGlint = emitter.get();
        auto glint = std::make_unique<layer::ParticlesLayer>(std::move(emitter));
        glint->SetPosition(0.0f, mPivot ? mPivot->GetY() : 0.0f);
        AppendLayer(std::move(glint), kModeNoHit, this);
    }
    return SetValue(GetMaximum(), true);
}

float QuillSlider::GetThumbX() const
{
    // Without a thumb, the position reads as the left end.
    return mPivot ? mPivot->GetX() : mMinThumbX;
}

float QuillSlider::ValueAt(float x) const
{
    // A zero span, such as a thumb exactly 2 narrower than the bar, maps every x to the minimum
    // instead of dividing by zero.
    if (mMaxThumbX == mMinThumbX)
        return GetMinimum();
    // Example: with min 20, max 197 and a range of 0..100, x = 108.5 gives 88.5 / 177 · 100 = 50.
    return GetMinimum() + (GetMaximum() - GetMinimum()) * (x - mMinThumbX) / (mMaxThumbX - mMinThumbX);
}

float QuillSlider::Clamp(float x) const
{
    // If the thumb is too wide, mMaxThumbX falls below mMinThumbX. Raising the upper limit keeps
    // lo ≤ hi for std::clamp, and every x then clamps to mMinThumbX.
    return std::clamp(x, mMinThumbX, std::max(mMinThumbX, mMaxThumbX));
}

void QuillSlider::Refresh()
{
    const float range = GetMaximum() - GetMinimum();
    // Refresh inverts ValueAt. An empty value range puts the thumb at the left end.
    const float ratio = range == 0.0f ? 0.0f : (GetValue() - GetMinimum()) / range;
    SetThumbX(mMinThumbX + (mMaxThumbX - mMinThumbX) * ratio);
}

void QuillSlider::SetThumbX(float x)
{
    if (mPivot)
        mPivot->SetPosition(x, mPivot->GetY(), mPivot->GetZ());
    if (mBar)
        mBar->SetSourceWidth(x - mBar->GetX());
    if (mGlint)
        mGlint->SetPosition(x, 0.0f);
}

float QuillSlider::PointerX(const layer::HitTestParam& param) const
{
    math::Point2 p = param.point;
    // Maps the hit point up one parent at a time until it reaches the slider, so the x is in the
    // slider's own coordinates.
    for (const layer::Layer* l = param.layer; l && l != this; l = l->GetParent())
        p = l->LocalToParent(p.x, p.y);
    return p.x;
}

QRResultEnum QuillSlider::OnWidgetMouseDown(layer::HitTestParam& param, int)
{
    const float px = PointerX(param);
    mDragging = true;
    // A press on the thumb picture drags it directly. mDragOffset keeps the grab point so the
    // thumb does not jump under the pointer.
    if (param.layer == mThumb)
    {
        mDuration = 0.0f;
        mDragOffset = px - GetThumbX();
        return QR_OK;
    }
    mStartX = GetThumbX();
    mTargetX = Clamp(px);
    // The glide duration is the distance divided by kGlideSpeed. A press exactly at the thumb
    // gives 0, so the following drags are direct with no offset.
    mDuration = std::fabs(mTargetX - mStartX) / kGlideSpeed;
    mElapsed = 0.0f;
    mDragOffset = 0.0f;
    return QR_OK;
}

QRResultEnum QuillSlider::OnWidgetMouseDrag(layer::HitTestParam& param)
{
    if (!mDragging)
        return QR_OK;
    const float x = Clamp(PointerX(param) - mDragOffset);
    // During a glide, a drag only moves the glide's target, and OnTick moves the thumb and reports
    // the values.
    if (mDuration > 0.0f)
    {
        mTargetX = x;
        return QR_OK;
    }
    SetThumbX(x);
    return ChangeValue(ValueAt(x), false);
}

QRResultEnum QuillSlider::OnWidgetMouseUp(layer::HitTestParam& param, int)
{
    const bool wasDragging = mDragging;
    mDragging = false;
    // A release during a glide lets it finish in OnTick, which then calls SetValue because
    // mDragging is now false.
    if (!wasDragging || mDuration > 0.0f)
        return QR_OK;
    const float x = Clamp(PointerX(param) - mDragOffset);
    SetThumbX(x);
    return SetValue(ValueAt(x), false);
}

QRResultEnum QuillSlider::OnTick(widget::Widget&, float dt)
{
    const bool gliding = mDuration > 0.0f;
    const bool glint = IsHovered() || IsHeld() || gliding;
    if (mGlint)
    {
        // SetState is called only when the glint condition changes. Update runs on every tick in
        // either state.
        if (glint != mGlintActive)
            mGlint->SetState(glint ? render::ParticleEmitter::Playing : render::ParticleEmitter::Finishing);
        QRIgnore(mGlint->Update(dt));
    }
    mGlintActive = glint;

    // The press shrink applies only during a direct drag and reaches scale 0.95 at a full press.
    Approach(mPressFade, 10.0f * dt, mDragging && !gliding ? 1.0f : 0.0f);
    if (mPivot)
    {
        const float scale = 1.0f - 0.05f * mPressFade;
        mPivot->SetScale(scale, scale, mPivot->GetScaleZ());
    }

    if (!gliding)
        return QR_OK;
    // At the end of a glide, the thumb snaps to the target and mDuration is cleared so later drags
    // are direct. The value is then reported through ChangeValue while the button is still held
    // and through SetValue after release.
    if (Approach(mElapsed, dt, mDuration))
    {
        mDuration = 0.0f;
        mElapsed = 0.0f;
        SetThumbX(mTargetX);
        return mDragging ? ChangeValue(ValueAt(mTargetX), false) : SetValue(ValueAt(mTargetX), false);
    }
    // Cosine ease-in-out: a quarter of the elapsed time covers about 14.6% of the distance and
    // half the time covers 50%.
    const float x =
        mStartX + (mTargetX - mStartX) * (0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * mElapsed / mDuration));
    SetThumbX(x);
    return ChangeValue(ValueAt(x), false);
}
} // namespace gui
