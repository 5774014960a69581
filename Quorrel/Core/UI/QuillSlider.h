// The game's slider: a bar picture filled up to a draggable thumb. A click on
// the bar glides the thumb there at 200 pixels per second, a drag on the thumb
// follows the pointer, and the listener hears the final value once, when the
// interaction ends (intermediate values go out as "changing"). The thumb
// shrinks a little while it is held, and a glint ("blik_1") plays on it while
// the slider is hovered, held or gliding.
#pragma once

#include "Quorrel/Core/UI/GameControl.h"
#include "Quorrel/Core/UI/Slider.h"
#include "Quorrel/Core/UI/WidgetHitTestListener.h"
#include "Quorrel/Core/UI/WidgetListener.h"

namespace layer
{
class ImageLayer;
class ParticlesLayer;
} // namespace layer

namespace render
{
class ParticleEmitter;
}

namespace gui
{
class SliderLayer;

class QuillSlider : public GameControl,
                    public widget::Slider,
                    public widget::WidgetListener,
                    public widget::WidgetHitTestListener
{
public:
    // Thumb speed of a click on the bar, pixels per second.
    static constexpr float kGlideSpeed = 200.0f;
    // The particle effect that glints on the thumb.
    static constexpr const char16_t* kGlintEffect = u"blik_1";

    QuillSlider();
    ~QuillSlider() override;

    QRResultEnum Init(file::ImageContainer* container, const std::u16string& bar, const std::u16string& thumb);
    void SetThumbX(float x);

    QRResultEnum OnTick(widget::Widget& widget, float dt) override;
    layer::Layer* GetLayer() const override { return widget::Slider::GetLayer(); }

    float GetThumbX() const;
    float GetMinThumbX() const { return mMinThumbX; }
    float GetMaxThumbX() const { return mMaxThumbX; }
    bool IsDragging() const { return mDragging; }
    bool IsGliding() const { return mDuration > 0.0f; }
    bool IsGlintActive() const { return mGlintActive; }
    SliderLayer* GetBar() const { return mBar; }
    layer::Layer* GetPivot() const { return mPivot; }
    layer::ImageLayer* GetThumb() const { return mThumb; }
    // The glint's emitter; null when the particle system has no "blik_1".
    render::ParticleEmitter* GetGlint() const { return mGlint; }
    // The value the thumb at x stands for.
    float ValueAt(float x) const;

protected:
    void Refresh() override;
    QRResultEnum OnWidgetMouseDown(layer::HitTestParam& param, int button) override;
    QRResultEnum OnWidgetMouseUp(layer::HitTestParam& param, int button) override;
    QRResultEnum OnWidgetMouseDrag(layer::HitTestParam& param) override;

private:
    // The event's point in the control's coordinates.
    float PointerX(const layer::HitTestParam& param) const;
    float Clamp(float x) const;

    SliderLayer* mBar = nullptr;
    layer::Layer* mPivot = nullptr;
    layer::ImageLayer* mThumb = nullptr;
    float mMinThumbX = 0.0f;
    float mMaxThumbX = 0.0f;
    float mHalfThumbWidth = 0.0f;
    float mPressFade = 0.0f;
    bool mGlintActive = false;
    render::ParticleEmitter* mGlint = nullptr; // owned by its layer, a child of the control
    bool mDragging = false;
    float mDragOffset = 0.0f;
    float mStartX = 0.0f;
    float mTargetX = 0.0f;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
};
} // namespace gui
