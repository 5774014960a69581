/*
 * Notifies the listener, then stores the value and optionally redraws.
 */
#include "Quorrel/Core/UI/Slider.h"

namespace widget
{
int Slider::TypeTag() const
{
    // Slider's own tag, taken on the first call.
    static const int tag = NewTypeTag();
    return tag;
}

QRResultEnum Slider::SetValue(float value, bool refresh)
{
    // The value is stored even when the listener returns an error, and that error is what the
    // caller gets.
    const QRResultEnum result = mSliderListener->OnValueSet(*this, value);
    StoreValue(value, refresh);
    return result;
}

QRResultEnum Slider::ChangeValue(float value, bool refresh)
{
    const QRResultEnum result = mSliderListener->OnValueChanging(*this, value);
    StoreValue(value, refresh);
    return result;
}

void Slider::StoreValue(float value, bool refresh)
{
    mValue = value;
    if (refresh)
        Refresh();
}

QRResultEnum Slider::OnValueSet(Slider& slider, float value)
{
    // An unset or empty callback accepts the value.
    return mOnSet && *mOnSet ? (*mOnSet)(slider, value) : QR_OK;
}

QRResultEnum Slider::OnValueChanging(Slider& slider, float value)
{
    return mOnChanging && *mOnChanging ? (*mOnChanging)(slider, value) : QR_OK;
}
} // namespace widget
