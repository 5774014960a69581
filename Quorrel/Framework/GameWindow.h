// The game's OS window: after its own event it runs the application's frame,
// or the screen-mode switch when Alt+Enter was pressed, and reports focus
// changes to the application.
#pragma once

#include "Quorrel/Core/App/SDL/WindowSDL.h"

namespace framework
{
class GameApplication;

class GameWindow : public app::WindowSDL
{
public:
    GameWindow(GameApplication& application, input::InputSDL* input);

    void OnFocusGained() override;
    void OnFocusLost() override;

protected:
    QRResultEnum OnUpdate(float dt) override;

private:
    GameApplication& mApplication;
};
} // namespace framework
