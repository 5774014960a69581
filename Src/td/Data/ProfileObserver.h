// What the profile data needs from the game around it (the level mode being played,
// the window's screen mode) and how the game reacts when another profile becomes
// current. Every operation has a harmless default so that tools and tests can run
// the profile code without a game.
#pragma once

class ProfileObserver
{
public:
    virtual ~ProfileObserver() = default;

    // The difficulty of the level being played or chosen: 0, 1, 2, or 3 for hardcore.
    virtual int levelMode() const { return 0; }
    // Whether the window is fullscreen right now.
    virtual bool windowFullscreen() const { return false; }

    // A profile was selected: show its gem count, take over its chosen mode, reload
    // the tutorial state, switch the screen mode to match its setting.
    virtual void onGemsLoaded(int gems) { (void)gems; }
    virtual void onModeLoaded(int mode) { (void)mode; }
    virtual void onTutorialReload() {}
    virtual void switchScreenMode() {}
};
