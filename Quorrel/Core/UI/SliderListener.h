// Receives the values of a slider: final ones (a click, a release, a button
// that changes the value) and intermediate ones (during a drag or a glide).
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

namespace widget
{
class Slider;

class SliderListener
{
public:
    virtual ~SliderListener() = default;
    virtual QRResultEnum OnValueSet(Slider& /*slider*/, float /*value*/) { return QR_OK; }
    virtual QRResultEnum OnValueChanging(Slider& /*slider*/, float /*value*/) { return QR_OK; }
};
} // namespace widget
