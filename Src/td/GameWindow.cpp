#include "td/GameWindow.h"

#include "Quorrel/Core/Render/Particles/ParticleSystem.h"

QRResultEnum GameWindow::Load()
{
    SetRect({-10000.0f, -10000.0f, 20000.0f, 20000.0f});
    // The game plays without its effects when the file is missing (LoadFile logs why).
    if (mRender)
    {
        render::ParticleSystem& fx = render::ParticleSystem::Instance();
        fx.SetFolder(u"td/fx/");
        QRIgnore(fx.LoadFile(u"fx2.ptc", *mRender));
    }
    return QR_OK;
}

bool GameWindow::HandleInput(const widget::InputEvent& /*event*/)
{
    // Nothing below the root frame takes input yet; the frames above it get
    // their chance first.
    return false;
}
