#include "td/GameWindow.h"

QRResultEnum GameWindow::Load()
{
    SetRect({-10000.0f, -10000.0f, 20000.0f, 20000.0f});
    return QR_OK;
}

bool GameWindow::HandleInput(const widget::InputEvent& /*event*/)
{
    // Nothing below the root frame takes input yet; the frames above it get
    // their chance first.
    return false;
}
