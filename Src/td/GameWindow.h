// The game's root frame. It covers far more than any screen so that it never
// clips a drawing or misses a hit, and it receives the keyboard. It owns the
// level controller TDMap and the level view it draws the map with, ticks and
// draws the map and hands it the pointer and keys.
#pragma once

#include "Quorrel/Core/UI/BaseBoard.h"

#include "td/Data/ProfileData.h"

#include <functional>
#include <memory>
#include <optional>

namespace render
{
class Image;
class Render;
}
class LevelView;
class LevelSaveKeeper;
class ReplayRecorder;
class ReplayWatch;
struct Replay;
class TDMap;
class ProfileData;
class TutorialView;

class GameWindow : public widget::BaseBoard, public ProfileObserver
{
public:
    // A level to open at once instead of the first screen (episode and level from 1).
    struct StartLevel
    {
        int episode = 1;
        int level = 1;
        int mode = 1;
        // Open the episode list instead of the level.
        bool episodes = false;
    };

    // render loads the particle effects ("td/fx/fx2.ptc"); null leaves them out.
    explicit GameWindow(render::Render* render = nullptr, std::optional<StartLevel> start = std::nullopt);
    ~GameWindow() override;

    QRResultEnum Load() override;
    bool HandleInput(const widget::InputEvent& event) override;
    QRResultEnum OnTick(widget::Widget& widget, float dt) override;
    void Draw(render::Graphics& graphics) override;

    TDMap* GetMap() const { return mMap.get(); }
    LevelView* GetView() const { return mView.get(); }
    // The pictures beside the design area on the screens that show side panels
    // (not owned; null draws none).
    void SetSidePictures(const render::Image* left, const render::Image* right)
    {
        mSideLeft = left;
        mSideRight = right;
    }
    // The player's profiles (null before Load).
    ProfileData* GetProfile() const { return mProfile.get(); }
    // Plays this replay instead of the first screen (given before Load); nothing is
    // recorded then.
    void WatchReplay(Replay replay);
    // A replay plays on the map.
    bool watching() const { return mWatch != nullptr; }

    // --- ProfileObserver: the game's side of the current profile ---------------------
    // The level being played or chosen decides which upgrades and spots count.
    int levelMode() const override;
    bool windowFullscreen() const override;
    // Another profile became current: its gems, its mode, its tutorial and its
    // screen mode take over.
    void onGemsLoaded(int gems) override;
    void onModeLoaded(int mode) override;
    void onTutorialReload() override;
    void switchScreenMode() override;
    // Its saved levels go aside.
    void onProfileDeleted(const std::u16string& name) override;
    // Its saved levels follow the new name.
    void onProfileRenamed(const std::u16string& from, const std::u16string& to) override;

    // The application's window (set by the game before Load; unset: windowed, no switch).
    std::function<bool()> isFullscreen;
    std::function<void()> toggleScreenMode;
    // Moves the system pointer to a point of the design area (the d-pad's jumps).
    std::function<void(float, float)> movePointer;

private:
    // Reads the tutorial and plugs its hooks into the map.
    void startTutorial();
    // The map's hooks for the replays the recorder keeps.
    void connectReplays();
    // The map's hooks for the levels the keeper saved.
    void connectSaves();
    // Opens the saved level and catches up with its save silently; false (the save
    // goes aside as .bad, a message over the level list) when it cannot.
    bool continueLevel(int episode, int level, int mode);
    // Puts the tutorial's hooks back on the map once a continued level is left.
    void restoreTutorialAfterContinue();
    // Watches the replay file on the map; false (logged) when it cannot be read.
    bool watchFile(const std::string& path);
    // Starts mWatch: the play before it is left, nothing is recorded and the tutorial
    // stays out of the watched play.
    void beginWatch();
    // The profile is put back, the tutorial comes back, the level list opens.
    void endWatch();
    void drawSidePictures(render::Graphics& graphics) const;

    render::Render* mRender = nullptr;
    std::optional<StartLevel> mStart;
    const render::Image* mSideLeft = nullptr;
    const render::Image* mSideRight = nullptr;
    std::unique_ptr<LevelView> mView;
    // The profiles the menu screens show and change (declared before the map: the
    // map points at it, so the map goes first).
    std::unique_ptr<ProfileData> mProfile;
    std::unique_ptr<TDMap> mMap;
    // The tutorial's side in the screens (destroyed before the map).
    std::unique_ptr<TutorialView> mTutorialView;
    // Keeps each play as a replay in the user folder.
    std::unique_ptr<ReplayRecorder> mRecorder;
    std::unique_ptr<LevelSaveKeeper> mSaves;
    std::unique_ptr<ReplayWatch> mWatch;
    // A continued level plays without the tutorial (it cannot resume mid-step).
    bool mTutorialOff = false;
};
