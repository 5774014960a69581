// The simulation's only way out of itself. SimEvents receives everything the level
// wants heard, seen or handed on (sounds, effects, popups, tutorial events, music,
// HUD refreshes, bought spots, the level result). The level never asks the outside
// anything: what it needs from the profile or the tutorial is given to it before it
// starts. The level controller implements the events; tests record them. Every
// operation has a default that does nothing, so headless runs need not implement any.
#pragma once

#include <string>

class TDProto;
class TDUnit;

// What part of the HUD must be redrawn from the level's numbers.
enum class HudItem
{
    Gold,
    Gems,
    Lives,
    Wave,
    PlayButtons,   // play/pause/speed buttons after gameSpeed changed
    SpellButtons,  // spell buttons reset at level load
};

// What a popup over the map shows (the popup list's types).
enum class PopupType
{
    Immune = 2,
    Gold = 4,
    TowerUpgrade = 5,
};

class SimEvents
{
public:
    virtual ~SimEvents() = default;

    // Sounds by tag ("enemy3die", "simple", "winSound", ...).
    virtual void playSound(const std::string& tag) { (void)tag; }
    // Looping level music, e.g. "td/data/music/ingame.ogg".
    virtual void playMusic(const std::string& path) { (void)path; }
    // A one-shot particle effect by name ("damage_h", "mg_00", ...) at a map point.
    virtual void playEffect(const std::string& name, float x, float y) { (void)name, (void)x, (void)y; }
    // The same, with the emission turned by `degrees` (0 along +x, 90 down the
    // screen), e.g. a muzzle's smoke along its shot. Without a turn of its own it
    // plays the effect as authored.
    virtual void playTurnedEffect(const std::string& name, float x, float y, float degrees)
    {
        (void)degrees;
        playEffect(name, x, y);
    }
    // A looping particle effect; the handle moves or stops it. 0 means none.
    virtual int startEffect(const std::string& name, float x, float y) { (void)name, (void)x, (void)y; return 0; }
    virtual void moveEffect(int handle, float x, float y) { (void)handle, (void)x, (void)y; }
    virtual void stopEffect(int handle) { (void)handle; }
    // A one-shot sprite animation ("td/mob_heal", "td/mob_dot") at a map point.
    virtual void spriteEffect(const std::string& name, float x, float y) { (void)name, (void)x, (void)y; }
    // The floating text "+ amount" where gold was earned.
    virtual void goldPopup(int amount, float x, float y) { (void)amount, (void)x, (void)y; }
    virtual void tutorialEvent(const std::string& name) { (void)name; }
    virtual void refreshHud(HudItem item) { (void)item; }
    // The level ended: the controller opens the result window.
    virtual void levelEnded(bool victory) { (void)victory; }
    // The profile's gem count changed in the level; the controller saves it.
    virtual void gemsChanged(int gemsCount) { (void)gemsCount; }
    // A closed spot was bought; the controller records it in the profile.
    virtual void spotBought(const std::string& frameName) { (void)frameName; }
    // A unit is about to be destroyed: forget every reference to it (context menu).
    virtual void unitRemoved(const TDUnit& unit) { (void)unit; }

    // The level has loaded (also after a restart): windows left from before close and
    // the tutorial starts the level's steps.
    virtual void levelStarted() {}

    // --- Added for towers, projectiles, spells and the economy ---
    // A popup over the map: "immune" (type 2) or a tower upgrade line (type 5, the
    // localized key of the line and the new value).
    virtual void popup(PopupType type, const std::string& text, float x, float y) { (void)type, (void)text, (void)x, (void)y; }
    // The teleport beam from a tower to the unit it captured; stopped with stopEffect.
    virtual int startBeam(float x, float y, const TDUnit& unit) { (void)x, (void)y, (void)unit; return 0; }
    // Gold is short for a purchase: offer `gems` gems for it (the level already paused
    // and set ConvertGemsDialog); the answer goes to TDLevel::answerGemConversion.
    virtual void openGemConversion(int gems) { (void)gems; }
};
