// The game's OS window: after its own event it runs the application's frame,
// or the screen-mode switch when Alt+Enter was pressed, and reports focus
// changes to the application. It is also the surface the OpenGL renderer
// draws into: the SDL window's context calls, offered as a render::GLSurface.
#pragma once

#include "Quorrel/Core/App/SDL/WindowSDL.h"
#include "Quorrel/Core/Render/GL/GLSurface.h"

namespace framework
{
class GameApplication;

class GameWindow : public app::WindowSDL, public render::GLSurface
{
public:
    GameWindow(GameApplication& application, input::InputSDL* input);

    // render::GLSurface
    bool MakeCurrent() override { return WindowSDL::MakeCurrent(); }
    void SwapBuffers() override { WindowSDL::SwapBuffers(); }
    void GetDrawableSize(int& width, int& height) override { WindowSDL::GetDrawableSize(width, height); }
    bool IsVisible() override { return WindowSDL::IsVisible(); }
    void ShowErrorMessage(const char* title, const char* text) override { WindowSDL::ShowErrorMessage(title, text); }

    void OnFocusGained() override;
    void OnFocusLost() override;

protected:
    QRResultEnum OnUpdate(float dt) override;

private:
    GameApplication& mApplication;
};
} // namespace framework
