// The game as an application: fixes the logical screen and the user folder
// names, reads the settings from the current profile, loads the first assets
// and shows the root frame.
#pragma once

#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "Quorrel/Framework/GameApplication.h"

#include <memory>

class GameWindow;
class TMobShader;

class Game : public framework::GameApplication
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
    QRResultEnum UpdateGame(float /*dt*/) override { return QR_OK; }
    // Caption, profiles and the fullscreen flag of the current profile.
    QRResultEnum LoadSettings() override;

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

    resource::Handle<TMobShader> mMobShader;
    std::unique_ptr<render::Image> mSideLeft;
    std::unique_ptr<render::Image> mSideRight;
    std::unique_ptr<render::Image> mLoadingImage;
    uint32_t mWindowWidth = 0;
    uint32_t mWindowHeight = 0;
    float mPixelToLogical = 1.0f;
    GameWindow* mGameWindow = nullptr;
};
