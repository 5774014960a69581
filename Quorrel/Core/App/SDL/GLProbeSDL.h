// A hidden window with the same OpenGL context the game would draw with, made
// only to ask which driver answers (`kv --version`). It never shows and starts
// SDL's video part itself when nobody has, shutting it down again at the end.
#pragma once

#include <string>

struct SDL_Window;

namespace app
{
class GLProbeSDL
{
public:
    enum class Status
    {
        Ready,     // the context is current on this thread
        NoDisplay, // SDL's video part cannot start (no X11 or Wayland display)
        NoContext, // a display, but no OpenGL 3.3 core context on it
    };

    GLProbeSDL() = default;
    ~GLProbeSDL();
    GLProbeSDL(const GLProbeSDL&) = delete;
    GLProbeSDL& operator=(const GLProbeSDL&) = delete;

    Status Open();
    // SDL's reason when Open failed.
    const std::string& GetError() const { return mError; }
    // The video driver SDL picked ("x11", "wayland", ...), empty before Open.
    std::string GetVideoDriver() const;
    // The SDL library the program runs with, e.g. "2.26.5".
    static std::string GetSdlVersion();

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr; // SDL_GLContext
    bool mStartedVideo = false;
    std::string mError;
};
} // namespace app
