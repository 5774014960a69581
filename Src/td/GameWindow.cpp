#include "td/GameWindow.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "td/Data/LocalStrings.h"
#include "Quorrel/Core/File/Profiles.h"
#include "td/Data/ProfileData.h"
#include "td/Progress/TDTutorial.h"
#include "td/Screens/TDMap.h"
#include "td/Screens/TutorialView.h"

GameWindow::GameWindow(render::Render* render, std::optional<StartLevel> start) : mRender(render), mStart(start) {}

GameWindow::~GameWindow()
{
    // The hints go before the map they point at.
    mTutorialView.reset();
}

QRResultEnum GameWindow::Load()
{
    SetRect({-10000.0f, -10000.0f, 20000.0f, 20000.0f});
    // The game plays without its effects when the file is missing (LoadFile logs why).
    if (mRender)
    {
        render::ParticleSystem& fx = render::ParticleSystem::Instance();
        fx.SetFolder(u"td/fx/");
        fx.LoadFile(u"fx2.ptc", *mRender);
    }
    HUDWindow::setRender(mRender);
    HUDWindow::setLocalizer([](const std::u16string& key) { return LocalStrings::Instance().Get(key); });
    mMap = std::make_unique<TDMap>();
    mMap->loadGameData(mRender);
    startTutorial();
    if (!mStart)
    {
        // The logos first; they open the main menu.
        mMap->hud->openSplashScreens();
        return QR_OK;
    }
    const StartLevel start = *mStart;
    base::LogClassF("Starting level %d-%d in mode %d\n", start.episode, start.level, start.mode);
    mMap->playLevel(start.episode - 1, start.level - 1, start.mode);
    return QR_OK;
}

void GameWindow::startTutorial()
{
    TDTutorial& tutorial = TDTutorial::Instance();
    tutorial.setLocalizer([](const std::u16string& key) { return LocalStrings::Instance().Get(key); });
    tutorial.load();
    mTutorialView = std::make_unique<TutorialView>(*mMap, tutorial);
    // The profile is attached when a level first loads, so that the logos and menus
    // of a first start do not create one.
    mTutorialView->ensureProfile = [this]
    {
        if (mTutorialProfile)
            return;
        mTutorialProfile = std::make_unique<ProfileData>(file::Profiles::Instance());
        TDTutorial::Instance().setProfile(mTutorialProfile.get());
    };
    tutorial.setHost(mTutorialView.get());
    mMap->tutorialView = mTutorialView.get();
    mMap->tutorialListener = [](const std::string& name) { TDTutorial::Instance().onEvent(name); };
}

QRResultEnum GameWindow::OnTick(widget::Widget& /*widget*/, float dt)
{
    if (mMap)
        mMap->tick(dt);
    if (mTutorialView)
        mTutorialView->update(dt);
    return QR_OK;
}

void GameWindow::Draw(render::Graphics& graphics)
{
    if (mMap)
        mMap->draw(graphics);
    BaseBoard::Draw(graphics);
}

bool GameWindow::HandleInput(const widget::InputEvent& event)
{
    if (!mMap)
        return false;
    using Kind = widget::InputEvent::Kind;
    const float x = event.pos.x;
    const float y = event.pos.y;
    switch (event.kind)
    {
    case Kind::MouseMove:
    case Kind::MouseDrag:
        mMap->pointerMove(x, y);
        return true;
    case Kind::MouseDown:
    case Kind::MouseDoubleClick:
        if (event.button == 1)
            mMap->pointerDown(x, y);
        return true;
    case Kind::MouseUp:
        if (event.button == 1)
            mMap->pointerUp(x, y);
        return true;
    case Kind::MouseWheel:
        mMap->wheel(event.delta);
        return true;
    case Kind::KeyDown:
        mMap->keyPressed(event.key);
        return true;
    case Kind::Char:
        mMap->charTyped(event.character);
        return true;
    default:
        return false;
    }
}
