// Something that poses itself at a time of an animation.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

namespace animation
{
class Anim
{
public:
    virtual ~Anim() = default;
    virtual QRResultEnum Apply(float time) = 0;
};
} // namespace animation
