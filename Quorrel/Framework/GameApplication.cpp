/*
 * Builds the game application on the SDL application. Init opens the user folder and log and picks
 * the data folder. It then creates input, window, renderer and frame manager, and installs a pack
 * screen, an artists' viewer or the game as the root frame. Frame runs one tick in a fixed order:
 * scripted input, real input, gamepad, game and frame updates, drawing either to the back buffer
 * or through an offscreen target, then present, with the Automation hooks between these steps.
 * SwitchScreenMode rebuilds the renderer state when moving between windowed and fullscreen.
 */
#include "Quorrel/Framework/GameApplication.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/Input/SDL/GamepadSDL.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/GL/RenderGLFactory.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/RenderTarget.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/Frame.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Framework/DataFolder.h"
#include "Quorrel/Framework/GameWindow.h"
#include "Quorrel/Framework/FontViewer.h"
#include "Quorrel/Framework/LayoutViewer.h"
#include "Quorrel/Framework/ParticleViewer.h"
#include "Quorrel/Framework/PackScreen.h"
#include "Quorrel/Core/Base/Random.h"
#include "Quorrel/Framework/ScreenModeListener.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace framework
{
namespace
{
// The projection is the setup's transform times an orthographic projection of the client size; the
// inverse scale and offset are passed along with it.
render::RenderInitParam MakeRenderParam(const render::Render& render, const ScreenSetup& setup)
{
    render::RenderInitParam param;
    param.mWidth = setup.clientWidth;
    param.mHeight = setup.clientHeight;
    param.mWindowed = setup.windowed;
    param.mUseOrtho = false;
    math::Matrix4 ortho;
    render.BuildOrthoProjection(static_cast<float>(setup.clientWidth), static_cast<float>(setup.clientHeight), 0.0f,
                                ortho);
    param.mProjection = setup.transform * ortho;
    param.mScaleX = setup.inverseScale[0];
    param.mScaleY = setup.inverseScale[1];
    param.mOffsetX = setup.inverseOffset[0];
    param.mOffsetY = setup.inverseOffset[1];
    return param;
}
} // namespace

GameApplication::GameApplication() = default;

// Frames are removed and flushed while the renderer still exists. The render target and frame
// manager are reset before mRender, and the window is reset before the input it was given.
GameApplication::~GameApplication()
{
    if (mFrameManager)
        mFrameManager->RemoveAll(true);
    mRootFrame = nullptr;
    Flush();
    // Particle atlases are textures of this renderer: they go before it.
    if (render::ParticleSystem::Exists())
        render::ParticleSystem::Instance().Clear();
    mRenderTarget.reset();
    mFrameManager.reset();
    mRender.reset();
    mWindow.reset();
    mGamepad.reset();
    mInput.reset();
}

std::vector<base::SingletoneBase*> GameApplication::GetDependencies()
{
    return {&resource::ResourceManager::Instance(), &base::MainLog::Instance(), &file::FileManager::Instance()};
}

void GameApplication::SetLaunchOptions(const LaunchOptions& options)
{
    mOptions = options;
}

bool GameApplication::IsPackMode() const
{
    return framework::IsPackMode(mArguments);
}

QRResultEnum GameApplication::PlatformInit()
{
    const QRResultEnum result = app::ApplicationSDL::PlatformInit();
    // A failed base PlatformInit becomes QR_OK when both the program folder and a user folder
    // option are set.
    if (result != QR_OK && !mExeFolder.empty() && !mOptions.mUserDir.empty())
        return QR_OK;
    return result;
}

QRResultEnum GameApplication::Init()
{
    // The data folder is entered below, once the log is open.
    const bool dataPathMode = IsDataPathMode(mArguments);
    const bool packMode = IsPackMode();
    // main has explained a wrong count already.
    if (std::string error; !CheckDataArguments(mArguments, error))
        return QR_ERROR;

    // User data folder and the log in it.
    if (!mOptions.mUserDir.empty())
    {
        std::error_code error;
        // A relative user folder is made absolute; if that fails, the given text is normalized as
        // it is.
        const std::filesystem::path folder = std::filesystem::absolute(base::ToUtf8(mOptions.mUserDir), error);
        mUserFolder = NormalizeFolder(error ? mOptions.mUserDir : base::ToWide(folder.generic_string()));
    }
    else
    {
        // Default: app data path, then maker folder, then product folder, ending in a slash.
        mUserFolder = mAppDataPath + mMakerFolder + u"/" + mProductFolder + u"/";
    }
    // A folder that cannot be created is only logged, and start-up goes on.
    if (file::UserDataFileContainer::Instance().SetFolder(mUserFolder) != QR_OK)
        base::LogClassF("Cannot create the user folder '%s'\n", mUserFolder);
    // One program per user folder. Checked before the log file is opened, so
    // that a second start leaves the running one's log and profiles alone.
    if (mInstanceLock.Acquire(base::ToUtf8(mUserFolder)) == app::InstanceLock::Result::Duplicate)
    {
        base::LogClassF("Another instance runs with this user folder: it was asked to show its window\n");
        mDuplicateInstance = true;
        // Stop ends the run and Init still returns QR_OK, so a duplicate start exits without an
        // error.
        Stop();
        return QR_OK;
    }
    InitLogFile(mUserFolder);
    // Data folder: every data name is relative to it. Chosen once the log is
    // open, so that log.html says where the data comes from.
    const std::u16string dataFolder = dataPathMode ? mArguments[1] : FindDataFolder(mExeFolder);
    if (file::FileManager::Instance().SetWorkingFolder(dataFolder) != QR_OK)
        base::LogClassF("Cannot enter the data folder '%s'\n", dataFolder);

    // A tool run reads no profile and no game data.
    if (!packMode)
        if (QRResultEnum r = LoadSettings())
            return r;
    // These options are applied after LoadSettings, so they override what the settings set.
    if (mOptions.mWindowed)
        mWindowed = *mOptions.mWindowed;
    if (mOptions.mFixedDt)
        SetFixedDelta(*mOptions.mFixedDt);
    if (mOptions.mSeed)
        SeedRandom(*mOptions.mSeed);
    // A bad script fails the whole start.
    if (QRResultEnum r = mAutomation.Init(mOptions))
        return r;

    // Every root frame is given this wide area of the logical screen as its rect.
    mRootRect = LogicalScreen{mDesignWidth, mDesignHeight, mWideWidth}.WideArea();

    mInput = std::make_unique<input::InputSDL>(this, this);
    mWindow = std::make_unique<GameWindow>(*this, mInput.get());
    mWindow->SetInstanceLock(&mInstanceLock);
    mWindow->SetUnattended(mAutomation.IsUnattended());

    mMonitors = app::WindowSDL::EnumerateMonitors();
    ScreenSetup setup;
    mRender = CreateRender();
    // If PickMonitor finds no monitor, there is no screen setup and Init fails.
    if (!ComputeScreenSetup(mWindowed, setup))
    {
        base::LogClassF("No display found\n");
        return QR_ERROR;
    }

    if (QRResultEnum r =
            mWindow->Create({setup.windowPosX, setup.windowPosY}, {setup.windowWidth, setup.windowHeight},
                            {setup.clientWidth, setup.clientHeight}, setup.windowed, mCaption))
        return r;
    base::LogClassF("Screen %dx%d %s\n", setup.clientWidth, setup.clientHeight,
                    setup.windowed ? "windowed" : "fullscreen");
    // The injector and the gamepad both need the window id, so they are created after Create.
    mAutomation.Start(mWindow->GetWindowId());
    mGamepad = std::make_unique<input::GamepadSDL>(mWindow->GetWindowId());

    // InitRender needs the created window; ApplySetup and the render target follow only when it
    // succeeds.
    if (QRResultEnum r = mRender->InitRender(mWindow.get(), MakeRenderParam(*mRender, setup)))
        return r;
    ApplySetup(setup);
    if (QRResultEnum r = CreateRenderTarget(setup))
        return r;
    AddChild(mWindow.get());
    mFrameManager = std::make_unique<widget::FrameManager>(this);

    if (packMode)
    {
        // The pack screen is owned: SetOwnedRootFrame deletes it if the manager did not take it.
        return SetOwnedRootFrame(new gui::PackScreen(mArguments[1]));
    }

    // The artists' tools replace the game with their screen.
    if (!mOptions.mViewLayout.empty() || !mOptions.mViewFont.empty() || !mOptions.mViewParticles.empty())
    {
        // Priority: particles, then layout, then font. The font viewer is chosen only when neither
        // particles nor a layout is named.
        widget::Frame* viewer =
            !mOptions.mViewParticles.empty()
                ? static_cast<widget::Frame*>(
                      new ParticleViewer(*mRender, mOptions.mViewParticles, mOptions.mViewEmitter))
            : mOptions.mViewLayout.empty() ? static_cast<widget::Frame*>(new FontViewer(*mRender, mOptions.mViewFont))
                                           : new LayoutViewer(*mRender, mOptions.mViewLayout);
        return SetOwnedRootFrame(viewer);
    }

    const std::string config = file::ReadTextFile(u"data/game.xml");
    // A missing or empty game.xml is skipped and a parse error is only logged; only a failing
    // LoadDialogEffects stops Init.
    if (!config.empty())
    {
        tinyxml2::XMLDocument document;
        if (document.Parse(config.data(), config.size()) != tinyxml2::XML_SUCCESS)
            base::LogClassF("data/game.xml does not parse: %s\n", document.ErrorStr());
        else if (const tinyxml2::XMLElement* root = document.FirstChildElement("Game"))
            if (const tinyxml2::XMLElement* effects = root->FirstChildElement("DialogEffects"))
                if (QRResultEnum r = LoadDialogEffects(*effects))
                    return r;
    }
    return InitGame();
}

QRResultEnum GameApplication::Execute()
{
    const QRResultEnum result = app::ApplicationSDL::Execute();
    // Finish runs after the loop ends whatever its result, so the exit screenshot is attempted
    // even after an error.
    mAutomation.Finish();
    return result;
}

std::unique_ptr<render::Render> GameApplication::CreateRender()
{
    return render::CreateRenderGL(*mWindow);
}

bool GameApplication::ComputeScreenSetup(bool windowed, ScreenSetup& setup)
{
    const app::MonitorInfo* monitor = app::PickMonitor(mMonitors);
    if (!monitor)
        return false;
    framework::ComputeScreenSetup(*monitor, LogicalScreen{mDesignWidth, mDesignHeight, mWideWidth}, windowed, setup);
    return true;
}

void GameApplication::ApplySetup(const ScreenSetup& setup)
{
    mSetup = setup;
    SetConversion(setup.scaleX, setup.scaleY, setup.offsetX, setup.offsetY);
    SetWindowSize(static_cast<float>(setup.clientWidth), static_cast<float>(setup.clientHeight));
}

QRResultEnum GameApplication::CreateRenderTarget(const ScreenSetup& setup)
{
    if (!setup.useRenderTarget)
        return QR_OK;
    mRenderTarget = mRender->CreateRenderTarget(setup.renderTargetWidth, setup.renderTargetHeight, false);
    if (!mRenderTarget)
        return QR_ERROR;
    math::Matrix4 ortho;
    mRender->BuildOrthoProjection(static_cast<float>(setup.renderTargetWidth),
                                  static_cast<float>(setup.renderTargetHeight), 0.0f, ortho);
    mRenderTarget->GetProjection() = setup.renderTargetTransform * ortho;
    return QR_OK;
}

QRResultEnum GameApplication::SetRootFrame(widget::Frame* frame)
{
    if (mRootFrame)
        if (QRResultEnum r = mFrameManager->RemoveFrame(mRootFrame, false, false))
            return r;
    mRootFrame = frame;
    if (!frame)
        return QR_OK;
    frame->SetRect(mRootRect);
    // mRootFrame is set before Load, so after a Load or AddFrame failure it names a frame the
    // manager does not hold; SetOwnedRootFrame clears it in that case.
    if (QRResultEnum r = frame->Load())
        return r;
    return mFrameManager->AddFrame(frame, false, true, false);
}

QRResultEnum GameApplication::SetOwnedRootFrame(widget::Frame* frame)
{
    const QRResultEnum result = SetRootFrame(frame);
    // If the manager does not hold the frame, installing it failed; the frame is deleted, and
    // mRootFrame is cleared first when it points to that frame.
    if (frame && !mFrameManager->Contains(frame))
    {
        if (mRootFrame == frame)
            mRootFrame = nullptr;
        delete frame;
    }
    return result;
}

QRResultEnum GameApplication::Frame(float dt)
{
    // While the device is not ready, queued commands are discarded and the whole tick is skipped,
    // including input and automation.
    if (!mRender->IsDeviceReady())
    {
        mRender->DiscardCommands();
        return QR_OK;
    }
    // Scripted events are injected before mInput->Update, so the same frame reads them.
    mAutomation.PlayDue(dt, *this);
    if (QRResultEnum r = mInput->Update())
        return r;
    if (mGamepad)
        mGamepad->Update(dt, *mInput, *this);
    if (QRResultEnum r = UpdateGame(dt))
        return r;
    if (QRResultEnum r = mFrameManager->Update(dt))
        return r;
    Flush();

    // When BeginFrame fails, drawing is skipped, but EndFrame and ExecuteCommands still run.
    QRResultEnum result = mRender->BeginFrame();
    if (result == QR_OK)
    {
        render::Graphics graphics(*mRender);
        // The frame goes on: a clear that is missing only leaves the last picture behind.
        QRIgnore(graphics.Clear(render::kClearColor | render::kClearDepth | render::kClearStencil, 0.0f, 0.0f, 0.0f,
                                1.0f, 1.0f, 0));
        // With a render target, the frames draw into the target, which is then drawn onto the back
        // buffer, scaled and moved to the target centre. The inner scope ends the target's
        // Graphics before the target is drawn as an image.
        if (mRenderTarget)
        {
            {
                render::Graphics target(*mRenderTarget);
                QRIgnore(target.Clear(render::kClearColor, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0)); // as above
                mFrameManager->Draw(target);
            }
            auto draw = graphics.DrawImage(*mRenderTarget);
            draw->alignX = 2;
            draw->alignY = 2;
            draw.Transformed(mSetup.targetScaleX, mSetup.targetScaleY)
                .Translate(mSetup.targetCenterX, mSetup.targetCenterY);
        }
        else
        {
            mFrameManager->Draw(graphics);
        }
        // The black rects of mSetup.bars are drawn last, on top of everything else.
        if (mSetup.barsNeeded)
            DrawBars(graphics);
    }
    const QRResultEnum ended = mRender->EndFrame();
    const QRResultEnum played = mRender->ExecuteCommands();
    // The first error is kept: BeginFrame's, then EndFrame's, then ExecuteCommands'.
    if (result == QR_OK)
        result = ended != QR_OK ? ended : played;
    if (result != QR_OK)
        return result;

    // The count grows only for frames drawn without error; FramePlayed reads the frame back before
    // Present.
    ++mFrameCount;
    mAutomation.FramePlayed(*mRender);

    if (QRResultEnum r = mRender->Present())
        return r;
    if (QRResultEnum r = mRender->ExecuteCommands())
        return r;
    // The limit is checked only after a frame was presented, so a limit of N presents N frames.
    mAutomation.FrameDone(mFrameCount);
    return QR_OK;
}

void GameApplication::DrawBars(render::Graphics& graphics)
{
    graphics.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const math::Rect& bar : mSetup.bars)
        graphics.FillRect(bar.x, bar.y, bar.width, bar.height);
}

QRResultEnum GameApplication::SwitchScreenMode()
{
    // The target mode is the opposite of the window's current mode; if no setup can be computed,
    // or the setup keeps the same mode, nothing changes.
    const bool wasWindowed = mWindow->IsWindowed();
    ScreenSetup setup;
    if (!ComputeScreenSetup(!wasWindowed, setup) || setup.windowed == wasWindowed)
        return QR_OK;

    // The old render target is dropped before the renderer switches and is rebuilt afterwards by
    // CreateRenderTarget for the new setup.
    mRenderTarget.reset();
    base::LogClassF("mRender->PrepareSwitchScreenMode()\n");
    QRResultEnum result = mRender->PrepareSwitchScreenMode();
    const app::WindowSize size{setup.clientWidth, setup.clientHeight};
    // Going to fullscreen, the window changes mode before the renderer switches. Going to
    // windowed, the size is set first, then the renderer switches, then the window mode changes.
    if (wasWindowed)
    {
        base::LogClassF("SwitchWindowMode(false)\n");
        // The window's mode is read back below: a refused change leaves it as it was.
        QRIgnore(mWindow->SetWindowMode(size, false));
        base::LogClassF("mRender->SwitchScreenMode()\n");
        // result keeps only the first error; the later steps still run.
        if (QRResultEnum r = mRender->SwitchScreenMode(MakeRenderParam(*mRender, setup)); r && !result)
            result = r;
    }
    else
    {
        base::LogClassF("mWindow->SetWindowedSize()\n");
        QRIgnore(mWindow->SetWindowedSize(size)); // read back below, as the mode
        base::LogClassF("mRender->SwitchScreenMode()\n");
        if (QRResultEnum r = mRender->SwitchScreenMode(MakeRenderParam(*mRender, setup)); r && !result)
            result = r;
        base::LogClassF("SwitchWindowMode(true)\n");
        QRIgnore(mWindow->SetWindowMode(size, true)); // read back below
    }
    ApplySetup(setup);
    if (QRResultEnum r = CreateRenderTarget(setup); r && !result)
        result = r;

    // Listeners are told only when the mode read back from the window really changed.
    if (mWindow->IsWindowed() != wasWindowed)
    {
        // A copy: a listener may unregister itself.
        const std::vector<ScreenModeListener*> listeners = mScreenModeListeners;
        for (ScreenModeListener* listener : listeners)
            listener->OnScreenModeChanged(mWindow->IsWindowed());
    }
    return result;
}

void GameApplication::AddScreenModeListener(ScreenModeListener* listener)
{
    // Null and duplicate listeners are ignored, so each listener is called at most once per
    // change.
    if (listener && std::find(mScreenModeListeners.begin(), mScreenModeListeners.end(), listener) ==
                        mScreenModeListeners.end())
        mScreenModeListeners.push_back(listener);
}

void GameApplication::RemoveScreenModeListener(ScreenModeListener* listener)
{
    // Removing a listener that is not registered does nothing.
    mScreenModeListeners.erase(std::remove(mScreenModeListeners.begin(), mScreenModeListeners.end(), listener),
                               mScreenModeListeners.end());
}

void GameApplication::Quit()
{
    Stop();
}

void GameApplication::OnMouseDown(math::Point2 pos, int button)
{
    // This and the other input handlers do nothing before the frame manager exists and then
    // forward their arguments unchanged.
    if (mFrameManager)
        mFrameManager->OnMouseDown(pos, button);
}

void GameApplication::OnMouseUp(math::Point2 pos, int button)
{
    if (mFrameManager)
        mFrameManager->OnMouseUp(pos, button);
}

void GameApplication::OnMouseDoubleClick(math::Point2 pos, int button)
{
    if (mFrameManager)
        mFrameManager->OnMouseDoubleClick(pos, button);
}

void GameApplication::MovePointer(math::Point2 pos)
{
    if (!mInput)
        return;
    // The logical position is converted to pixels and rounded to the nearest pixel, half away from
    // zero; for example, 10.5 becomes 11.
    const math::Point2 pixel = ToPixel(pos);
    mInput->MovePointer(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
}

void GameApplication::OnMouseMove(math::Point2 pos)
{
    if (mFrameManager)
        mFrameManager->OnMouseMove(pos);
}

void GameApplication::OnMouseDrag(math::Point2 pos)
{
    if (mFrameManager)
        mFrameManager->OnMouseDrag(pos);
}

void GameApplication::OnMouseWheel(math::Point2 pos, int delta)
{
    if (mFrameManager)
        mFrameManager->OnMouseWheel(pos, delta);
}

void GameApplication::OnMouseLeave(math::Point2 pos)
{
    if (mFrameManager)
        mFrameManager->OnMouseLeave(pos);
}

void GameApplication::OnKeyDown(int key)
{
    if (mFrameManager)
        mFrameManager->OnKeyDown(key);
}

void GameApplication::OnKeyUp(int key)
{
    if (mFrameManager)
        mFrameManager->OnKeyUp(key);
}

void GameApplication::OnChar(char16_t character)
{
    if (mFrameManager)
        mFrameManager->OnChar(character);
}
} // namespace framework
