// A widget holding a value between a minimum and a maximum. SetValue and
// ChangeValue tell the listener (the slider itself unless another is set,
// which forwards to its two optional callbacks) before the value is stored;
// StoreValue tells nobody. The refresh hook redraws the control from the value.
#pragma once

#include "Quorrel/Core/UI/SliderListener.h"
#include "Quorrel/Core/UI/Widget.h"

#include <functional>
#include <memory>

namespace widget
{
class Slider : public Widget, public SliderListener
{
public:
    using ValueCallback = std::function<QRResultEnum(Slider&, float)>;

    int TypeTag() const override;

    // Null restores the slider itself.
    void SetSliderListener(SliderListener* listener) { mSliderListener = listener ? listener : this; }
    void SetValueSetCallback(std::shared_ptr<ValueCallback> callback) { mOnSet = std::move(callback); }
    void SetValueChangingCallback(std::shared_ptr<ValueCallback> callback) { mOnChanging = std::move(callback); }

    QRResultEnum SetValue(float value, bool refresh);
    QRResultEnum ChangeValue(float value, bool refresh);
    void StoreValue(float value, bool refresh);

    float GetValue() const { return mValue; }
    float GetMinimum() const { return mMinimum; }
    float GetMaximum() const { return mMaximum; }
    void SetRange(float minimum, float maximum)
    {
        mMinimum = minimum;
        mMaximum = maximum;
    }

    QRResultEnum OnValueSet(Slider& slider, float value) override;
    QRResultEnum OnValueChanging(Slider& slider, float value) override;

protected:
    virtual void Refresh() {}

private:
    SliderListener* mSliderListener = this;
    float mMinimum = 0.0f;
    float mMaximum = 1.0f;
    float mValue = 0.0f;
    std::shared_ptr<ValueCallback> mOnSet;
    std::shared_ptr<ValueCallback> mOnChanging;
};
} // namespace widget
