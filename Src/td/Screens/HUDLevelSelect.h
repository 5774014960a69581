// The level list of the current episode in the current mode: numbered plates by
// progress (locked, open, won, won with three stars), the stars of each, "new"
// badges on the first visit, the difficulty tabs and the hardcore switch, and an
// eye on each open plate whose level has a replay to watch.
#pragma once

#include "td/Screens/HUDWindow.h"
#include "td/Screens/ScreenEffects.h"
#include "td/Screens/TabBar.h"

#include <memory>
#include <string>
#include <vector>

class TDMap;

struct LevelPlate
{
    bool available = false;
    bool completed = false;
    int stars = 0;
    int level = 0;
    bool highlighted = false; // the level to play next
    bool showNumber = true;
    bool isNew = false;
    bool replay = false; // the eye shows
    bool saved = false;  // the "Continue" badge shows
    render::Image* background = nullptr;
    std::u16string backgroundName;
    bool hover = false;
    float scale = 1.0f;
    int x = 0, y = 0, width = 0, height = 0;
};

class HUDLevelSelect : public HUDWindow
{
public:
    static constexpr int kColumns = 7;
    static constexpr int kLeft = 77;
    static constexpr int kTop = 188;
    static constexpr int kStep = 130;

    explicit HUDLevelSelect(TDMap& map);
    ~HUDLevelSelect() override;

    void render(render::Graphics& graphics) override;
    void update(float dt) override;
    void mouseMove(float x, float y) override;
    void mouseDown(float x, float y) override;
    // The level of the plate (or of its eye) under the point (strict bounds), or -1.
    int hitIndex(float x, float y) const override;
    // The eye of a plate answers as "watch".
    std::u16string clickedName(float x, float y) override;
    // The level whose eye is under the point, or -1.
    int eyeAt(float x, float y) const;
    // The buttons, the tabs, the open plates and their eyes.
    void addPointerTargets(PointerTargets& out) const override;

    // Builds the plates again for the current episode and mode.
    void buildPlates();

    // The episode's endless map (HUDLevelSelectEndless.cpp): a plate of its own after
    // the level plates, locked until the last level is won, with the best run.
    // hitIndex answers kEndlessIndex over it.
    static constexpr int kEndlessIndex = 1000;
    void buildEndlessPlate();
    bool hasEndlessPlate = false;
    LevelPlate endlessPlate;
    int endlessBestWave = 0;

    TDMap& map;
    std::vector<LevelPlate> plates;
    TabBar tabBar;
    bool hardcore = false;
    std::u16string title;
    // The visited count before this opening: plates from it on are "new".
    int visitedBefore = 0;
    // The "new" badge over the hardcore switch.
    // "active_lvl" on the plate of the level to play next.
    ScreenEffects plateEffects;
    bool hardcoreBadge = false;
    float hardcoreBadgeX = 0.0f, hardcoreBadgeY = 0.0f;

private:
    render::Image* picture(const std::u16string& name);
    void renderEndlessPlate(render::Graphics& graphics);
    // The eye's centre: over the plate's top left corner, clear of the "new" badge
    // and the stars.
    static float eyeX(const LevelPlate& plate) { return static_cast<float>(plate.x) + 8.0f; }
    static float eyeY(const LevelPlate& plate) { return static_cast<float>(plate.y) + 10.0f; }
    std::vector<std::unique_ptr<TDFrameEntry>> mPictures;
    resource::Handle<render::BMFont> mTitleFont;
};
