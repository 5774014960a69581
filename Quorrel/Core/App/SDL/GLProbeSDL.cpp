/*
 * Opens a hidden 1x1 OpenGL window with the game's context format, to learn whether a display and
 * a context can be had, and reports SDL's driver and version. The destructor undoes only what Open
 * did, and it shuts the video part down only when Open started it.
 */
#include "Quorrel/Core/App/SDL/GLProbeSDL.h"

#include "Quorrel/Core/App/SDL/WindowSDL.h"

#include <SDL.h>

namespace app
{
GLProbeSDL::~GLProbeSDL()
{
    if (mContext)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    if (mStartedVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

GLProbeSDL::Status GLProbeSDL::Open()
{
    // This is checked before InitVideo, because afterwards video always runs and the probe could
    // not tell whether it started it.
    const bool wasRunning = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!WindowSDL::InitVideo())
    {
        mError = SDL_GetError();
        return Status::NoDisplay;
    }
    mStartedVideo = !wasRunning;

    WindowSDL::RequestContextFormat();
    mWindow = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (mWindow)
        mContext = SDL_GL_CreateContext(mWindow);
    // This covers both a window that could not be made (so no context) and a failed context; the
    // destructor still frees whatever exists.
    if (!mContext || SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) != 0)
    {
        mError = SDL_GetError();
        return Status::NoContext;
    }
    return Status::Ready;
}

std::string GLProbeSDL::GetVideoDriver() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

std::string GLProbeSDL::GetSdlVersion()
{
    SDL_version version;
    SDL_GetVersion(&version);
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}
} // namespace app
