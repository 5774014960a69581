// The visual half of what the level reports: one-shot particle effects, looping
// effects moved and stopped by handle (projectile trails, portals), teleport
// beams, sprite animations on the map ("td/mob_dot", "td/mob_heal", spell
// visuals), popups (gold, "immune", tower upgrade lines) and the shared map
// animations (selection marker, blocked and weakened tower markers, gems).
// The level controller hands it the level's events (show); LevelView draws it.
#pragma once

#include "td/Sim/LevelEvent.h"
#include "td/Sprites/TDAnimatedSprite.h"
#include "td/Sprites/TDSpriteAnim.h"
#include "td/View/TDBeamParticle.h"
#include "td/View/TDParticle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render
{
class FontBase;
class Graphics;
class Image;
} // namespace render

class TDLevel;
class TDUnit;

class LevelEffects
{
public:
    static constexpr float kPopupSeconds = 2.5f;
    // A popup rises this far over its life and fades over its last second.
    static constexpr float kPopupRise = 30.0f;
    static constexpr float kPopupFade = 1.0f;
    // Popups closer than kPopupNear across and kPopupLine up or down are staggered
    // a line apart; a coin starts this far over the kill, clear of a dropped gem.
    static constexpr float kPopupNear = 48.0f;
    static constexpr float kPopupLine = 24.0f;
    static constexpr float kGoldLift = 28.0f;
    static constexpr float kTowerMarkerFps = 10.0f;

    struct Popup
    {
        PopupType type = PopupType::Gold;
        std::u16string text;
        const render::Image* icon = nullptr;
        float x = 0.0f, y = 0.0f;
        float time = 0.0f;

        // Opacity and rise at the popup's age.
        float alpha() const;
        float rise() const;
    };

    LevelEffects();
    ~LevelEffects();

    // Opens the shared animations and popup icons from the sprite sets; called when
    // a level has loaded (the sets must be loaded by then).
    void prepare();
    // Drops every effect, sprite and popup (level load, restart).
    void clear();

    // Texts of popups: the localized line for a key ("towerUpgradeInfoRange",
    // "immune"); without it the key itself is shown.
    void setLocalizer(std::function<std::u16string(std::string_view)> localizer) { mLocalize = std::move(localizer); }

    // Takes one event of the level: the visual ones start, move and stop effects,
    // a removed unit's beams end, a level start drops what the last play left;
    // the rest is not the view's business. The level is the one that sent it.
    void show(const LevelEvent& event, const TDLevel& level);

    // --- What show does, one kind each ---
    void playEffect(std::string_view name, float x, float y);
    // Without a turn (0) the effect plays as authored.
    void playTurnedEffect(std::string_view name, float x, float y, float degrees);
    // A loop under the level's handle; an unknown name shows nothing, and the handle's
    // moves and stop then do nothing either.
    void startEffect(int handle, std::string_view name, float x, float y);
    void moveEffect(int handle, float x, float y);
    // The live particles play out; a beam ends at once.
    void stopEffect(int handle);
    void spriteEffect(std::string_view name, float x, float y);
    void goldPopup(int amount, float x, float y);
    void popup(PopupType type, std::string_view text, float x, float y);
    void startBeam(int handle, float x, float y, const TDUnit& unit);
    void unitRemoved(int32_t unitId);

    // --- The frame (the level controller calls these) ---
    // The selection marker's animation (unscaled frame time).
    void advanceSelection(float dt);
    // One-shot particle effects and popups (world time of the frame).
    void advanceEffects(float s);
    // Sprite animations and loops, beams (world time, while the world runs).
    void advanceSpriteEffects(float s);
    // Loops and beams; a beam follows its unit in the level, and ends when the unit
    // is no longer there.
    void advanceBeamEffects(float s, const TDLevel& level);

    // --- Drawing (LevelView calls these in its order) ---
    void drawSprites(render::Graphics& graphics);
    void drawParticles(render::Graphics& graphics);
    void drawPopups(render::Graphics& graphics, render::FontBase* font);

    const std::vector<std::unique_ptr<TDParticle>>& oneShots() const { return mOneShots; }
    const std::vector<std::unique_ptr<TDParticle>>& loops() const { return mLoops; }
    const std::vector<std::unique_ptr<TDAnimatedSprite>>& sprites() const { return mSprites; }
    const std::vector<Popup>& popups() const { return mPopups; }

    // Shared animations; null until prepare().
    TDSpriteAnim* selectionMarker() const { return mSelection.get(); }
    TDSpriteAnim* blockedMarker() const { return mBlocked.get(); }
    TDSpriteAnim* debuffMarker() const { return mDebuff.get(); }
    TDSpriteAnim* gemAnim() const { return mGem.get(); }

private:
    TDParticle* findLoop(int handle) const;
    std::u16string localize(std::string_view key) const;
    // Moves a new popup clear of the ones still near its start.
    void placePopup(Popup& p) const;

    std::vector<std::unique_ptr<TDParticle>> mOneShots;
    std::vector<std::unique_ptr<TDParticle>> mLoops;
    std::vector<std::unique_ptr<TDAnimatedSprite>> mSprites;
    std::vector<Popup> mPopups;
    std::function<std::u16string(std::string_view)> mLocalize;

    std::unique_ptr<TDSpriteAnim> mSelection;
    std::unique_ptr<TDSpriteAnim> mBlocked;
    std::unique_ptr<TDSpriteAnim> mDebuff;
    std::unique_ptr<TDSpriteAnim> mGem;
    const render::Image* mMoneyIcon = nullptr;
    const render::Image* mImmuneIcon = nullptr;
};
