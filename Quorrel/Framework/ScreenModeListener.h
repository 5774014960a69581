// Told when the window changes between fullscreen and windowed.
#pragma once

namespace framework
{
class ScreenModeListener
{
public:
    virtual ~ScreenModeListener() = default;
    virtual void OnScreenModeChanged(bool windowed) = 0;
};
} // namespace framework
