// The engine half of the application: owns the window, the renderer, the
// input and the frame stack with its root frame; fits the logical screen to
// the window (ScreenSetup); runs one frame per loop iteration; switches between
// fullscreen and windowed. The unattended options (script, frame limit,
// screenshots) are its Automation's. The game derives from it.
#pragma once

#include "Quorrel/Core/App/InstanceLock.h"
#include "Quorrel/Core/App/MonitorInfo.h"
#include "Quorrel/Core/App/SDL/ApplicationSDL.h"
#include "Quorrel/Core/Base/DeferredDeleteManager.h"
#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/InputListener.h"
#include "Quorrel/Framework/LaunchOptions.h"
#include "Quorrel/Framework/ScreenSetup.h"
#include "Quorrel/Framework/Automation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}
namespace input
{
class GamepadSDL;
class InputSDL;
}
namespace render
{
class Graphics;
class Render;
class RenderTarget;
}
namespace widget
{
class Frame;
class FrameManager;
}

namespace framework
{
class GameWindow;
class ScreenModeListener;

class GameApplication : public app::ApplicationSDL,
                        public input::InputListener,
                        public input::CoordConverter,
                        public base::DeferredDeleteManager
{
public:
    GameApplication();
    ~GameApplication() override;

    std::vector<base::SingletoneBase*> GetDependencies() override;
    // A missing home folder is no failure when --user-dir names the folder.
    QRResultEnum PlatformInit() override;
    QRResultEnum Init() override;
    // Runs the program, then writes the --screenshot picture.
    QRResultEnum Execute() override;
    // Fills the bars with opaque black.
    virtual void DrawBars(render::Graphics& graphics);
    // One update and one rendered frame.
    virtual QRResultEnum Frame(float dt);
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Toggles fullscreen and windowed; nothing changes when the other mode does not fit.
    virtual QRResultEnum SwitchScreenMode();
    virtual QRResultEnum InitGame() = 0;
    virtual QRResultEnum UpdateGame(float dt) = 0;
    virtual QRResultEnum LoadSettings() { return QR_OK; }
    // The "DialogEffects" element of "data/game.xml"; the dialog effects are not
    // part of the engine core, so nothing is read by default.
    virtual QRResultEnum LoadDialogEffects(const tinyxml2::XMLElement& /*element*/) { return QR_OK; }

    QRResultEnum SetRootFrame(widget::Frame* frame);
    // SetRootFrame for a frame made with new: a frame that failed to load never
    // joined the stack (which would have deleted it) and is deleted here.
    QRResultEnum SetOwnedRootFrame(widget::Frame* frame);
    // False (and setup untouched) when there is no monitor.
    bool ComputeScreenSetup(bool windowed, ScreenSetup& setup);
    QRResultEnum CreateRenderTarget(const ScreenSetup& setup);

    // The automation options; call before Init.
    void SetLaunchOptions(const LaunchOptions& options);
    const LaunchOptions& GetLaunchOptions() const { return mOptions; }
    // Closes the window and with it the program.
    void Quit();
    // Moves the pointer to a point of the design area (logical units).
    void MovePointer(math::Point2 pos);

    void AddScreenModeListener(ScreenModeListener* listener);
    void RemoveScreenModeListener(ScreenModeListener* listener);

    // Input arrives here and goes on to the frame stack unchanged.
    void OnMouseDown(math::Point2 pos, int button) override;
    void OnMouseUp(math::Point2 pos, int button) override;
    void OnMouseDoubleClick(math::Point2 pos, int button) override;
    void OnMouseMove(math::Point2 pos) override;
    void OnMouseDrag(math::Point2 pos) override;
    void OnMouseWheel(math::Point2 pos, int delta) override;
    void OnMouseLeave(math::Point2 pos) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnChar(char16_t character) override;

    GameWindow* GetWindow() const { return mWindow.get(); }
    render::Render* GetRender() const { return mRender.get(); }
    widget::FrameManager* GetFrameManager() const { return mFrameManager.get(); }
    input::InputSDL* GetInput() const { return mInput.get(); }
    widget::Frame* GetRootFrame() const { return mRootFrame; }
    const ScreenSetup& GetScreenSetup() const { return mSetup; }
    const math::Rect& GetRootRect() const { return mRootRect; }
    const std::u16string& GetUserFolder() const { return mUserFolder; }
    uint64_t GetFrameCount() const { return mFrameCount; }
    // The frame kept for --screenshot (empty until one was captured).
    const std::vector<uint8_t>& GetLastFramePixels(uint32_t& width, uint32_t& height) const
    {
        return mAutomation.GetLastFramePixels(width, height);
    }

protected:
    // The renderer for the window (OpenGL).
    virtual std::unique_ptr<render::Render> CreateRender();
    bool IsPackMode() const;

    std::unique_ptr<GameWindow> mWindow;
    std::unique_ptr<render::Render> mRender;
    std::unique_ptr<widget::FrameManager> mFrameManager;
    std::unique_ptr<input::InputSDL> mInput;
    std::unique_ptr<input::GamepadSDL> mGamepad;
    std::u16string mMakerFolder;
    std::u16string mProductFolder;
    std::u16string mCaption;
    uint32_t mDesignWidth = 1024;
    uint32_t mDesignHeight = 768;
    uint32_t mWideWidth = 1366;
    bool mWindowed = true;
    std::vector<app::MonitorInfo> mMonitors;
    std::unique_ptr<render::RenderTarget> mRenderTarget;
    math::Rect mRootRect;
    ScreenSetup mSetup;
    widget::Frame* mRootFrame = nullptr;
    std::u16string mUserFolder;
    app::InstanceLock mInstanceLock;

private:
    void ApplySetup(const ScreenSetup& setup);

    LaunchOptions mOptions;
    Automation mAutomation{[this] { Quit(); }};
    uint64_t mFrameCount = 0;
    std::vector<ScreenModeListener*> mScreenModeListeners;
};
} // namespace framework
