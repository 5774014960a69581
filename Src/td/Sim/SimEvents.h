// The simulation's only ways out of itself. SimEvents receives everything the level
// wants heard, seen or handed on (sounds, effects, popups, tutorial events, music,
// HUD refreshes, the level result); SimQueries answers the few questions the level
// asks of the outside (tutorial restrictions, profile, animation sizes). The level
// controller implements both; tests record them. Every operation has a default that
// does nothing, so headless runs need not implement any.
#pragma once

#include <string>

class TDProto;
class TDTower;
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

// The animations of a tower's sprite.
enum class TowerAnim
{
    Idle,
    Blast,
};

// The animations of a unit's sprite.
enum class UnitAnim
{
    Walk,
    Special,
    Death,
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

    // Frame steps that belong to the screens, called in their place of the update.
    // Restart: close the top HUD window before the level starts again.
    virtual void closeTopWindow() {}
    // Level load: close every window left on the HUD stack.
    virtual void closeAllWindows() {}
    // Level load: reset the tutorial's per-level state.
    virtual void resetTutorialLevel() {}
    // The episode or level selection screen is reopened when shown.
    virtual void refreshScreens() {}
    // Selection marker animation (unscaled dt).
    virtual void advanceSelection(float dt) { (void)dt; }
    // Context menu and highlight animations (scaled s), HUD and tutorial (dt).
    virtual void updateInterface(float dt, float s) { (void)dt, (void)s; }
    // The one-shot effect lists and layer animations (scaled s).
    virtual void advanceEffects(float s) { (void)s; }
    // The world stands still behind a result or menu window.
    virtual void closeContextMenu() {}
    // Sprite effects (scaled s), in the world part of the frame.
    virtual void advanceSpriteEffects(float s) { (void)s; }
    // Beam and particle effects (scaled s), in the world part of the frame.
    virtual void advanceBeamEffects(float s) { (void)s; }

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

class SimQueries
{
public:
    virtual ~SimQueries() = default;

    // The tutorial's interface lock (0 = free); the wave marker may be clicked
    // only while it is 0 or 3.
    virtual int tutorialInterfaceLock() const { return 0; }
    // The tutorial parameter that forces gem drops (1.0 = every kill drops).
    virtual float dropChanceOverride() const { return 0.0f; }
    // The profile records the spot (by frame name) as bought for this level and mode.
    virtual bool isSpotBought(const std::string& frameName, int episode, int level) const
    {
        (void)frameName, (void)episode, (void)level;
        return false;
    }
    // Frame count of a unit animation; 0 when the sprite has none.
    virtual int unitFrameCount(const TDProto& record, UnitAnim anim) const
    {
        (void)record, (void)anim;
        return 0;
    }
    // Size in pixels of a unit's frame (clicks hit its drawn rectangle).
    virtual void unitFrameSize(const TDProto& record, float& width, float& height) const
    {
        (void)record;
        width = 0.0f;
        height = 0.0f;
    }

    // --- Added for towers and projectiles ---
    // Frame count of a tower animation ("blast"); 0 when the sprite has none.
    virtual int towerFrameCount(const TDProto& record, TowerAnim anim) const
    {
        (void)record, (void)anim;
        return 0;
    }
    // The map point a rotating tower's shot leaves from at its current angle (the
    // muzzle of its sprite); false when the sprite marks none (the shot then leaves
    // from the tower's position).
    virtual bool towerShotPoint(const TDTower& tower, float& x, float& y) const
    {
        (void)tower, (void)x, (void)y;
        return false;
    }
};
