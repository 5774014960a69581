// What the OpenGL renderer needs from the window it draws into. The window
// owns the OpenGL context (created by the windowing layer, which RenderGL never
// includes); RenderGL only asks for it through this interface.
#pragma once

namespace render
{
class GLSurface
{
public:
    virtual ~GLSurface() = default;

    // Makes the window's OpenGL 3.3 core-profile context current on the calling
    // thread, creating it on first use (double-buffered RGBA8, swap interval 0).
    // Ask for no depth and no stencil buffer (SDL_GL_DEPTH_SIZE 0,
    // SDL_GL_STENCIL_SIZE 0): the renderer never tests depth, and a depth buffer
    // keeps software rasterisers off their fast paths (a 4 x 4 sprite frame costs
    // about twice as much with one). False when no such context can be had: the
    // renderer then fails to start.
    virtual bool MakeCurrent() = 0;
    // Shows the back buffer.
    virtual void SwapBuffers() = 0;
    // Size of the drawable area in pixels.
    virtual void GetDrawableSize(int& width, int& height) = 0;
    // False while the window is minimised or hidden: nothing is drawn then.
    virtual bool IsVisible() = 0;
    // A modal error message (used when the renderer cannot start). Surfaces
    // without a user interface (tests, tools) keep the default, which does nothing.
    virtual void ShowErrorMessage(const char* title, const char* text)
    {
        (void)title;
        (void)text;
    }
};
} // namespace render
