// Receives the clicks of buttons.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

namespace widget
{
class Button;

class ButtonListener
{
public:
    virtual ~ButtonListener() = default;
    virtual QRResultEnum OnButtonClick(Button& button) = 0;
};
} // namespace widget
