// The top-level OS window as the rest of the program sees it: a task under the
// application that pumps its events, knows its mode and size, and reports
// focus changes and close requests. WindowSDL implements it.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Task.h"

#include <cstdint>
#include <string>

namespace app
{
struct WindowPoint
{
    int32_t x = 0;
    int32_t y = 0;
};
struct WindowSize
{
    uint32_t width = 0;
    uint32_t height = 0;
};

class Window : public base::Task
{
public:
    // Not deleted by its parent, held open while it lives, with a lock.
    Window() : base::Task(false, false, true, true) {}

    // Opens and shows the window.
    virtual QRResultEnum Create(WindowPoint position, WindowSize size, WindowSize clientSize, bool windowed,
                                const std::u16string& caption) = 0;
    // Switches between the framed window and fullscreen at the given size.
    virtual QRResultEnum SetWindowMode(WindowSize size, bool windowed) = 0;
    // Resizes the framed window at its remembered position.
    virtual QRResultEnum SetWindowedSize(WindowSize size) = 0;

    // True: the window may close.
    virtual bool OnCloseRequest() { return true; }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void OnCreated() {}
    virtual uint32_t GetWidth() const { return mSize.width; }
    virtual uint32_t GetHeight() const { return mSize.height; }

    bool IsCreated() const { return mCreated; }
    bool IsWindowed() const { return mWindowed; }
    bool IsFocused() const { return mFocused; }
    bool IsMinimized() const { return mMinimized; }
    const std::u16string& GetCaption() const { return mCaption; }
    WindowSize GetClientSize() const { return mClientSize; }
    // Alt+Enter was pressed since the last frame.
    bool TakeSwitchRequest()
    {
        const bool requested = mSwitchRequested;
        mSwitchRequested = false;
        return requested;
    }

protected:
    // Only marks the close: the window goes on its next update.
    void OnStop() override { mCloseRequested = true; }
    // Focused = active and not minimised; a change is reported once.
    void RefreshFocus();

    std::u16string mCaption;
    bool mCreated = false;
    bool mActive = true;
    bool mAltDown = false;
    bool mMinimized = false;
    bool mDisabled = false;
    bool mFocused = true;
    bool mWindowed = true;
    WindowPoint mPosition;
    WindowSize mSize{800, 600};
    WindowSize mClientSize{800, 600};
    bool mCloseRequested = false;
    bool mDestroyed = false;
    bool mSwitchRequested = false;
    bool mMouseInside = false;
};
} // namespace app
