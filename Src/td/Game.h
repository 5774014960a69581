// The game as an application: fixes the logical screen and the user folder
// names, reads the settings from the current profile, loads the first assets
// and shows the root frame.
#pragma once

#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "Quorrel/Framework/GameApplication.h"
#include "td/Screens/OptionsHost.h"

#include <memory>

class GameWindow;
class ProfileData;
class TMobShader;

class Game : public framework::GameApplication, public OptionsHost
{
public:
    Game();
    ~Game() override;

    std::vector<base::SingletoneBase*> GetDependencies() override;
    // Side pictures on the screens that show them; elsewhere the bars stay black.
    void DrawBars(render::Graphics& graphics) override;
    void OnActivate() override;
    void OnDeactivate() override;
    QRResultEnum InitGame() override;
    QRResultEnum UpdateGame(float dt) override;
    // Caption, profiles and the fullscreen flag of the current profile.
    QRResultEnum LoadSettings() override;
    QRResultEnum LoadDialogEffects(const tinyxml2::XMLElement& element) override;

    // The options dialog's view of the window.
    bool IsWindowed() const override;
    bool WindowedModeFits() const override;
    bool WindowedSize(int& width, int& height) const override;
    QRResultEnum SwitchScreenMode() override;
    // The options dialog's volumes go to the sound system at once.
    void OnSoundVolume(float volume) override;
    void OnMusicVolume(float volume) override;
    // The options dialog's hidden control: the level controller's developer keys.
    void SetDeveloperKeys(bool on) override;

    // The keyboard goes to the root frame.
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnChar(char16_t character) override;

    float GetPixelToLogical() const { return mPixelToLogical; }
    GameWindow* GetGameWindow() const { return mGameWindow; }

private:
    // Whether the current screen shows the side pictures (episode and level
    // select, shop, modal messages); asks the level controller.
    bool ShowsSidePictures() const;
    void SendKey(const widget::InputEvent& event);
    // The options dialog over the root frame: the screens' "options" buttons, and
    // --open-options for designers and tests. Closing it shows the screen below again.
    QRResultEnum OpenOptions();
    // The profile the options dialog and the screen mode write to: the game
    // window's once it exists.
    ProfileData& CurrentProfile();
    // Acts on what the screens asked of the application (quit, the options dialog).
    void HandleScreenRequests();

    resource::Handle<TMobShader> mMobShader;
    std::unique_ptr<render::Image> mSideLeft;
    std::unique_ptr<render::Image> mSideRight;
    std::unique_ptr<render::Image> mLoadingImage;
    uint32_t mWindowWidth = 0;
    uint32_t mWindowHeight = 0;
    float mPixelToLogical = 1.0f;
    GameWindow* mGameWindow = nullptr;
    // The current profile's data, until the level controller owns it.
    std::unique_ptr<ProfileData> mProfileData;
};
