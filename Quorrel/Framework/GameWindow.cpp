/*
 * Passes window events on to the GameApplication. Focus changes become OnActivate and
 * OnDeactivate, and each update, after the base window's own step, runs either the pending
 * screen-mode switch or one application frame.
 */
#include "Quorrel/Framework/GameWindow.h"

#include "Quorrel/Framework/GameApplication.h"

namespace framework
{
GameWindow::GameWindow(GameApplication& application, input::InputSDL* input)
    : app::WindowSDL(input), mApplication(application)
{
}

void GameWindow::OnFocusGained()
{
    mApplication.OnActivate();
}

void GameWindow::OnFocusLost()
{
    mApplication.OnDeactivate();
}

QRResultEnum GameWindow::OnUpdate(float dt)
{
    if (QRResultEnum r = app::WindowSDL::OnUpdate(dt))
        return r;
    // A window not yet created, or one closing, destroyed or finished, runs no frame.
    if (!mCreated || mDestroyed || mFinished || mCloseRequested)
        return QR_OK;
    if (TakeSwitchRequest())
        return mApplication.SwitchScreenMode();
    return mApplication.Frame(dt);
}
} // namespace framework
