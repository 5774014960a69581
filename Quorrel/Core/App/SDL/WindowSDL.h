// The top-level window on SDL. It owns the OpenGL context the renderer draws
// with (MakeCurrent and the calls after it; the application hands them to the
// renderer as its render::GLSurface, so that neither side sees the other),
// turns window events into focus, close and Alt+Enter handling, and hands
// input events to its InputSDL. Windowed it is a framed, centred window;
// fullscreen it covers the desktop at the desktop's own resolution.
#pragma once

#include "Quorrel/Core/App/InstanceLock.h"
#include "Quorrel/Core/App/MonitorInfo.h"
#include "Quorrel/Core/App/Window.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace input
{
class InputSDL;
}

namespace app
{
class WindowSDL : public Window
{
public:
    explicit WindowSDL(input::InputSDL* input);
    ~WindowSDL() override;

    // Unattended runs (scripts, tests) only log errors: a message box would wait for a click.
    void SetUnattended(bool unattended) { mUnattended = unattended; }
    // The lock whose show requests (from later instances) raise this window.
    void SetInstanceLock(InstanceLock* lock) { mInstanceLock = lock; }

    QRResultEnum Create(WindowPoint position, WindowSize size, WindowSize clientSize, bool windowed,
                        const std::u16string& caption) override;
    QRResultEnum SetWindowMode(WindowSize size, bool windowed) override;
    QRResultEnum SetWindowedSize(WindowSize size) override;

    // The OpenGL context: made (3.3 core, no depth or stencil buffer) and made
    // current on first use; false when the driver offers none.
    bool MakeCurrent();
    void SwapBuffers();
    // Size of the drawable area in pixels.
    void GetDrawableSize(int& width, int& height);
    // False while the window is minimised or hidden.
    bool IsVisible();
    // Logs the message and, unless unattended, shows it in a message box.
    void ShowErrorMessage(const char* title, const char* text);

    // Restores a minimised window and brings it to the front.
    void Raise();
    void HandleEvent(const SDL_Event& event);
    uint32_t GetWindowId() const;
    SDL_Window* GetSdlWindow() const { return mWindow; }

    // Starts SDL's video part (once) with the hints the game needs.
    static bool InitVideo();
    // Asks SDL for the context format the renderer draws with (OpenGL 3.3 core,
    // RGBA8, double-buffered, no depth or stencil), for the next window made.
    static void RequestContextFormat();
    // The displays in SDL's order; the first is the primary one.
    static std::vector<MonitorInfo> EnumerateMonitors();
    // Takes one event off the queue and gives it to the window it belongs to.
    static bool PumpOne();

protected:
    // Destroys a window whose close was requested, then handles one event.
    QRResultEnum OnUpdate(float dt) override;
    // Hides the window and finishes the task.
    void Destroy();
    // Deletes the context and the OS window.
    void Release();

private:
    static WindowSDL* FindWindow(uint32_t windowId);
    void HandleWindowEvent(const SDL_WindowEvent& event);

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr; // SDL_GLContext
    input::InputSDL* mInput;
    InstanceLock* mInstanceLock = nullptr;
    // mPosition is a real windowed position (the game may have started fullscreen).
    bool mHasWindowedPosition = false;
    bool mUnattended = false;
};
} // namespace app
