#include "td/Game.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/Shader.h"
#include "Quorrel/Core/UI/Animation/DialogAnimEffectsData.h"
#include "Quorrel/Core/UI/Animation/DialogEffectsManager.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/UI/Dialog.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/GameControlHelper.h"
#include "Quorrel/Framework/GameWindow.h"
#include "td/Data/LocalStrings.h"
#include "td/Data/ProfileData.h"
#include "td/GameWindow.h"
#include "td/Sim/Replay.h"
#include "td/Sound/SoundSystem.h"
#include "td/Sound/SoundTags.h"
#include "td/Screens/QuillDialog.h"
#include "td/Screens/OptionsDialog.h"
#include "td/Screens/TDMap.h"
#include "td/Sprites/TDResources.h"
#include "td/View/TMobShader.h"

#include <tinyxml2.h>

template <>
app::Application* base::CreateSingletone<app::Application>()
{
    return new Game();
}

Game::Game()
{
    mDesignWidth = 1024;
    mDesignHeight = 768;
    mWideWidth = 1366;
    mMakerFolder = u"Brookmoor";
    mProductFolder = u"KV";
    mCaption = u"KV";
}

Game::~Game()
{
    QuillDialog::SetSoundPlayer(nullptr);
    // The frames go before the pictures they may draw.
    if (mFrameManager)
        mFrameManager->RemoveAll(true);
    mGameWindow = nullptr;
    mRootFrame = nullptr;
    Flush();
    // Effects of the dialogs just removed are stopped tasks: one more pass lets them go.
    if (mFrameManager)
        (void)mFrameManager->Update(0.0f);
    mProfileData.reset();
    // The sprite sets' pictures are textures of this renderer: they go before it, not when
    // the singletons are torn down at exit (the renderer is gone by then).
    if (TDResources::Exists())
        TDResources::Instance().Clear();
    mLoadingImage.reset();
    mSideLeft.reset();
    mSideRight.reset();
    mMobShader.Reset();
}

std::vector<base::SingletoneBase*> Game::GetDependencies()
{
    std::vector<base::SingletoneBase*> dependencies = GameApplication::GetDependencies();
    if (file::Profiles::Exists())
        dependencies.push_back(&file::Profiles::Instance());
    if (LocalStrings::Exists())
        dependencies.push_back(&LocalStrings::Instance());
    if (widget::DialogEffectsManager::Exists())
        dependencies.push_back(&widget::DialogEffectsManager::Instance());
    return dependencies;
}

QRResultEnum Game::LoadSettings()
{
    mCaption = LocalStrings::Instance().Get(u"game_caption");
    file::Profiles& profiles = file::Profiles::Instance();
    profiles.Load();
    const tinyxml2::XMLElement* profile = profiles.GetCurrentElement();
    const tinyxml2::XMLElement* fs = profile ? profile->FirstChildElement("fs") : nullptr;
    mWindowed = fs ? !fs->BoolAttribute("v", false) : false;
    return QR_OK;
}

QRResultEnum Game::InitGame()
{
    // A picture or shader that cannot be loaded is logged and left out: the
    // game still runs without it.
    if (render::LoadShader(*mRender, TMobShader::kFolder, mMobShader) != QR_OK)
        base::LogClassF("The unit shader %s cannot be loaded\n", std::u16string(TMobShader::kFolder));

    mWindowWidth = mWindow->GetWidth();
    mWindowHeight = mWindow->GetHeight();
    mPixelToLogical = mWindowHeight ? static_cast<float>(mDesignHeight) / static_cast<float>(mWindowHeight) : 1.0f;

    if (std::unique_ptr<file::ImageContainer> sides =
            file::OpenImageContainer(file::FileManager::Instance(), u"td/data/sides"))
    {
        if (mRender->LoadImage(u"l", sides.get(), mSideLeft) != QR_OK ||
            mRender->LoadImage(u"r", sides.get(), mSideRight) != QR_OK)
            base::LogClassF("The side pictures of td/data/sides cannot be loaded\n");
    }
    else
    {
        base::LogClassF("The layout td/data/sides cannot be opened\n");
    }
    if (mRender->LoadImage(u"td/data/loading", nullptr, mLoadingImage) != QR_OK)
        base::LogClassF("The loading picture td/data/loading cannot be loaded\n");

    // The sound system starts at the current profile's volumes; the dialogs'
    // clicks play their tags through the tag table, which the map loads.
    {
        SoundSystem& sound = SoundSystem::Instance();
        const aux::SoundTags& tags = aux::SoundTags::Instance();
        sound.SetSoundVolume(tags.SoundVolume());
        sound.SetMusicVolume(tags.MusicVolume());
    }
    QuillDialog::SetSoundPlayer([](const char* tag) {
        const std::string_view text(tag ? tag : "");
        aux::SoundTags::Instance().Play(std::u16string(text.begin(), text.end()));
    });

    gui::GameControlHelper::SetRender(mRender.get());
    render::BMFont::SetDefaultRender(mRender.get());
    std::optional<GameWindow::StartLevel> start;
    if (GetLaunchOptions().mEpisodes)
        start = GameWindow::StartLevel{1, 1, 1, true};
    else if (GetLaunchOptions().mLevel)
        start = GameWindow::StartLevel{static_cast<int>(GetLaunchOptions().mLevel->first),
                                       static_cast<int>(GetLaunchOptions().mLevel->second), GetLaunchOptions().mLevelMode, false};
    mGameWindow = new GameWindow(mRender.get(), start);
    if (const std::u16string& path = GetLaunchOptions().mReplay; !path.empty())
    {
        // The command line checked the file before the game started.
        Replay replay;
        std::string error;
        if (LoadReplayFile(base::ToUtf8(path), replay, error))
            mGameWindow->WatchReplay(std::move(replay));
        else
            base::LogClassF("Cannot watch the replay: %s\n", error);
    }
    mGameWindow->SetSidePictures(mSideLeft.get(), mSideRight.get());
    // A profile chosen in the menus brings its own screen mode.
    mGameWindow->isFullscreen = [this] { return !IsWindowed(); };
    mGameWindow->movePointer = [this](float x, float y) { MovePointer({x, y}); };
    mGameWindow->toggleScreenMode = [this] {
        if (SwitchScreenMode() != QR_OK)
            base::LogClassF("The screen mode of the chosen profile cannot be set\n");
    };
    if (QRResultEnum r = SetOwnedRootFrame(mGameWindow); r != QR_OK)
    {
        mGameWindow = nullptr;
        return r;
    }
    return GetLaunchOptions().mOpenOptions ? OpenOptions() : QR_OK;
}

QRResultEnum Game::LoadDialogEffects(const tinyxml2::XMLElement& element)
{
    widget::DialogAnimEffectsData::SetRender(mRender.get());
    return widget::DialogEffectsManager::Instance().Load(element);
}

ProfileData& Game::CurrentProfile()
{
    if (mGameWindow && mGameWindow->GetProfile())
        return *mGameWindow->GetProfile();
    if (!mProfileData)
        mProfileData = std::make_unique<ProfileData>(file::Profiles::Instance());
    return *mProfileData;
}

QRResultEnum Game::OpenOptions()
{
    auto* dialog = new OptionsDialog(CurrentProfile(), *this);
    // As the screens open it: a dialog whose content fails still opens.
    if (dialog->CreateContent() != QR_OK)
        base::LogClassF("The options dialog is incomplete: its layout td/options has missing parts\n");
    return mFrameManager->AddModal(dialog, true);
}

bool Game::IsWindowed() const
{
    return mWindow && mWindow->IsWindowed();
}

bool Game::WindowedModeFits() const
{
    framework::ScreenSetup setup;
    return const_cast<Game*>(this)->ComputeScreenSetup(true, setup) && setup.windowed;
}

bool Game::WindowedSize(int& width, int& height) const
{
    if (IsWindowed())
    {
        const app::WindowSize size = mWindow->GetClientSize();
        width = static_cast<int>(size.width);
        height = static_cast<int>(size.height);
        return true;
    }
    framework::ScreenSetup setup;
    if (!const_cast<Game*>(this)->ComputeScreenSetup(true, setup) || !setup.windowed)
        return false;
    width = static_cast<int>(setup.clientWidth);
    height = static_cast<int>(setup.clientHeight);
    return true;
}

QRResultEnum Game::SwitchScreenMode()
{
    const bool was = IsWindowed();
    const QRResultEnum result = framework::GameApplication::SwitchScreenMode();
    // Until the level controller keeps it, the profile's "fs" follows here.
    if (IsWindowed() != was)
        CurrentProfile().setFullscreen(!IsWindowed());
    return result;
}

void Game::OnSoundVolume(float volume)
{
    SoundSystem::Instance().SetSoundVolume(volume);
}

void Game::OnMusicVolume(float volume)
{
    SoundSystem::Instance().SetMusicVolume(volume);
}

void Game::SetDeveloperKeys(bool on)
{
    if (TDMap* map = mGameWindow ? mGameWindow->GetMap() : nullptr)
    {
        map->developerKeys = on;
        base::LogClassF("Developer keys %s\n", on ? "on" : "off");
    }
}

void Game::HandleScreenRequests()
{
    TDMap* map = mGameWindow ? mGameWindow->GetMap() : nullptr;
    if (!map)
        return;
    if (map->quitRequested)
    {
        map->quitRequested = false;
        // Every profile change is saved when it happens; one more save makes sure
        // nothing in memory is lost on the way out.
        if (file::Profiles::Exists() && file::Profiles::Instance().Save() != QR_OK)
            base::LogClassF("The profiles cannot be saved on quitting\n");
        base::LogClassF("Quit from the main menu\n");
        Quit();
        return;
    }
    if (map->optionsRequested)
    {
        map->optionsRequested = false;
        base::LogClassF("Options dialog opened from the screens\n");
        if (OpenOptions() != QR_OK)
            base::LogClassF("The options dialog cannot be opened\n");
    }
}

bool Game::ShowsSidePictures() const
{
    const TDMap* map = mGameWindow ? mGameWindow->GetMap() : nullptr;
    return map && map->showsSidePictures();
}

void Game::DrawBars(render::Graphics& graphics)
{
    if (!ShowsSidePictures())
        return;
    if (!mSetup.barsAtSides || !mSideLeft || !mSideRight || mSideLeft->GetHeight() == 0 ||
        mSideRight->GetHeight() == 0)
    {
        GameApplication::DrawBars(graphics);
        return;
    }
    const math::Rect& left = mSetup.bars[0];
    const math::Rect& right = mSetup.bars[1];
    const float leftScale = left.height / static_cast<float>(mSideLeft->GetHeight());
    const float rightScale = right.height / static_cast<float>(mSideRight->GetHeight());
    // The game window draws the same pictures against the design area's edges over
    // the wide band; the bars continue them from there, without a seam.
    const float band = mSetup.scaleX > 0.0f ? -mSetup.viewLeft / mSetup.scaleX : 0.0f;
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    {
        auto draw = graphics.DrawImage(*mSideLeft);
        draw->alignX = 1;
        draw.Transformed(leftScale, leftScale).Translate(left.x + left.width + band, left.y);
    }
    graphics.DrawImage(*mSideRight).Transformed(rightScale, rightScale).Translate(right.x - band, right.y);
}

void Game::OnActivate()
{
    SoundSystem::Instance().Resume();
}

void Game::OnDeactivate()
{
    SoundSystem::Instance().Pause();
    // A level being played stops behind its in-game menu until the player comes back.
    // Not in a scripted run: the focus of a virtual display moves as other windows
    // come and go, and the script is the only player there.
    const framework::LaunchOptions& options = GetLaunchOptions();
    if (!options.mScript.empty() || options.mFrames.has_value())
        return;
    if (TDMap* map = mGameWindow ? mGameWindow->GetMap() : nullptr)
        map->focusLost();
}

QRResultEnum Game::UpdateGame(float /*dt*/)
{
    HandleScreenRequests();
    // The end of a piece of music or of a fade, reported by the audio thread.
    if (SoundSystem::Exists())
        SoundSystem::Instance().Update();
    return QR_OK;
}

void Game::SendKey(const widget::InputEvent& event)
{
    // A dialog over the game (the options) takes the keys; Escape and Enter close it as
    // its OK button does, and only it: the screen below stays as it is.
    if (auto* dialog = dynamic_cast<widget::Dialog*>(mFrameManager ? mFrameManager->GetActive() : nullptr))
    {
        const bool answer = event.key == input::key::Escape || event.key == input::key::Return ||
                            event.key == input::vk::Return;
        if (event.kind == widget::InputEvent::Kind::KeyDown && answer)
        {
            base::LogClassF("A key closes the dialog over the game\n");
            if (dialog->Close(true) != QR_OK)
                base::LogClassF("The dialog over the game cannot be closed\n");
        }
        else
            mFrameManager->Dispatch(event);
        return;
    }
    if (mGameWindow)
        mGameWindow->HandleInput(event);
    else if (mRootFrame)
        mRootFrame->HandleInput(event); // a tool screen (--view-particles) in place of the game
}

void Game::OnKeyDown(int key)
{
    SendKey(widget::InputEvent::Key(widget::InputEvent::Kind::KeyDown, key));
}

void Game::OnKeyUp(int key)
{
    SendKey(widget::InputEvent::Key(widget::InputEvent::Kind::KeyUp, key));
}

void Game::OnChar(char16_t character)
{
    SendKey(widget::InputEvent::Char(character));
}
