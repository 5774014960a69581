// What the options dialog needs from the game around it: the window's mode,
// its size and the switch between windowed and fullscreen, the developer keys, and a
// word when a volume changed (so that the sound system can follow at once).
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

class OptionsHost
{
public:
    virtual ~OptionsHost() = default;

    virtual bool IsWindowed() const = 0;
    // Whether a window for windowed mode fits the current display mode.
    virtual bool WindowedModeFits() const = 0;
    // The size in pixels of the window's inside in windowed mode (the window's
    // now, or the one the switch would open); false when unknown.
    virtual bool WindowedSize(int& width, int& height) const
    {
        (void)width, (void)height;
        return false;
    }
    virtual QRResultEnum SwitchScreenMode() = 0;
    virtual void SetDeveloperKeys(bool /*on*/) {}
    virtual void OnSoundVolume(float /*volume*/) {}
    virtual void OnMusicVolume(float /*volume*/) {}
};
