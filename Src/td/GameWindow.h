// The game's root frame. It covers far more than any screen so that it never
// clips a drawing or misses a hit, and it receives the keyboard. It owns the
// level controller TDMap, ticks and draws it and hands it the pointer and keys.
#pragma once

#include "Quorrel/Core/UI/BaseBoard.h"

#include <memory>
#include <optional>

namespace render
{
class Render;
}
class TDMap;

class ProfileData;
class TutorialView;

class GameWindow : public widget::BaseBoard
{
public:
    // A level to open at once instead of the first screen (episode and level from 1).
    struct StartLevel
    {
        int episode = 1;
        int level = 1;
        int mode = 1;
    };

    // render loads the particle effects ("td/fx/fx2.ptc"); null leaves them out.
    explicit GameWindow(render::Render* render = nullptr, std::optional<StartLevel> start = std::nullopt);
    ~GameWindow() override;

    QRResultEnum Load() override;
    bool HandleInput(const widget::InputEvent& event) override;
    QRResultEnum OnTick(widget::Widget& widget, float dt) override;
    void Draw(render::Graphics& graphics) override;

    TDMap* GetMap() const { return mMap.get(); }

private:
    // Reads the tutorial and plugs its hooks into the map.
    void startTutorial();

    render::Render* mRender = nullptr;
    std::optional<StartLevel> mStart;
    std::unique_ptr<TDMap> mMap;
    // The tutorial's profile view and its side in the screens (destroyed before the map).
    std::unique_ptr<ProfileData> mTutorialProfile;
    std::unique_ptr<TutorialView> mTutorialView;
};
