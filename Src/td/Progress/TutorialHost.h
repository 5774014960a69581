// What the tutorial changes outside itself: the game speed and its buttons, the
// interface locks read by the HUD, the shop and the build spots, the level's gold and
// gems, the spell cooldowns, the gem drop override, and the drawing of a step. The
// level controller implements it; tests record it. Defaults do nothing.
#pragma once

struct TutorialStep;

class TutorialHost
{
public:
    virtual ~TutorialHost() = default;

    // The screens' current episode and level (0-based).
    virtual int currentEpisode() const { return 0; }
    virtual int currentLevel() const { return 0; }
    // Sets the speed and refreshes the pause, play and speed buttons.
    virtual void setGameSpeed(float speed) { (void)speed; }
    virtual float gameSpeed() const { return 1.0f; }
    // The restrictions changed (TDTutorial holds blockShop, blockUI, tutorialSpot).
    virtual void restrictionsChanged() {}
    virtual void setDropChanceOverride(float v) { (void)v; }
    virtual void addGems(int n) { (void)n; }
    virtual void addMoney(int n) { (void)n; }
    virtual void resetSpells() {}
    // Drawing: put the step's group on screen / take whatever is shown away.
    virtual void showStep(const TutorialStep& step) { (void)step; }
    virtual void hideStep() {}
};
