// What the upgrade rules and the shop need from the level controller: where the
// player is, the gem counter of the economy, the tutorial and the top window.
#pragma once

#include <string>

class UpgradeContext
{
public:
    virtual ~UpgradeContext() = default;

    // The level being played or chosen (both 0-based) and its mode (3 hardcore).
    virtual int currentEpisode() const { return 0; }
    virtual int currentLevel() const { return 0; }
    virtual int levelMode() const { return 0; }
    // The player's gem count as the economy holds it.
    virtual int gems() const { return 0; }
    virtual void setGems(int gems) { (void)gems; }
    virtual void tutorialEvent(const std::string& name) { (void)name; }
    // The shop refreshes all its plates and its gem counter.
    virtual void refreshTopWindow() {}
};
