// The result of a level: zooms in, counts up the kill score, the combo bonus,
// the life bonus and the total one after another, shows the stars earned and the
// best score, and offers done (on to the shop), restart, menu and watching the play
// again. Creating it stores the result in the profile (not a watched play's);
// leaving it writes nothing more.
#pragma once

#include "td/Screens/HUDWindow.h"
#include "td/Sim/LevelScore.h"

class TDMap;

class HUDLevelResultWindow : public HUDWindow
{
public:
    static constexpr float kZoomSeconds = 0.25f;
    static constexpr float kCountSeconds = 1.0f;

    HUDLevelResultWindow(TDMap& map, bool victory);

    void update(float dt) override;
    void render(render::Graphics& graphics) override;

    // The stars of a level kept with `lives` of `maxLives` lives.
    static int starsFor(float lives, float maxLives);

    TDMap& map;
    bool victory = false;
    int phase = 0;
    LevelScore score;
    // The larger of this total and the stored best.
    int bestScore = 0;
    // Stored stars before this result (what a defeat keeps).
    int storedStars = 0;
    float drawAlpha = 0.0f;
    // An endless run's result (HUDLevelResultEndless.cpp): waves survived, enemies
    // slain and the score, no stars; the profile keeps the best run of the map.
    bool endless = false;
    ProfileData::EndlessBest endlessRun;

private:
    void fillStatic();
    void fillEndless();
    // The watch button shows once the play is kept as a replay, never over a watched play.
    void showWatchButton();
    bool canWatch() const;
    // The count at the window timer: truncate(min(timer, 1) x final + 0.5).
    std::u16string counted(const char16_t* label, int finalValue) const;
};
