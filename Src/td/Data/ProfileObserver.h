// What the profile data needs from the game around it (the level mode being played,
// the window's screen mode) and how the game reacts when another profile becomes
// current. Every operation has a harmless default so that tools and tests can run
// the profile code without a game.
#pragma once

#include <string>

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
    // A profile was deleted: what the game keeps for it beside the profile list (its
    // saved levels) goes aside.
    virtual void onProfileDeleted(const std::u16string& name) { (void)name; }
    // A profile was renamed: what the game keeps for it follows the new name.
    virtual void onProfileRenamed(const std::u16string& from, const std::u16string& to)
    {
        (void)from;
        (void)to;
    }
};
