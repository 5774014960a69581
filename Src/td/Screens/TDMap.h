// The level controller: owns the level state (it is one), the HUD with its
// screen windows and the context menu, hands the level's events on (sound tags,
// effects, popups, tutorial events, the result hand-off) and runs the screen
// flow: input routing, the click dispatcher, the drawing order. The simulation
// stays free of screen code; the map view draws the level through `drawLevel`
// and takes the visual events through `viewEvents`.
#pragma once

#include "td/Data/ProfileData.h"
#include "td/Data/TDEpisodeSetup.h"
#include "td/Data/TDProtoList.h"
#include "td/Data/TDUnlocks.h"
#include "td/Screens/FirstSightCards.h"
#include "td/Screens/HUD.h"
#include "td/Screens/PointerTargets.h"
#include "td/Screens/TDContextMenu.h"
#include "td/Sim/TDLevel.h"
#include "td/Sprites/AttributedText.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace file
{
class ImageContainer;
}
namespace render
{
class Graphics;
class Image;
class Render;
} // namespace render

// Holds the records before the level state is built on them.
class ProfileData;

struct TDMapRecords
{
    TDProtoList ownedRecords;
};

class TutorialView;
class LevelEffects;

class ShopUpgrades;

class TDMap : private TDMapRecords, public TDLevel
{
public:
    explicit TDMap(TDProtoList records = {});
    ~TDMap() override;

    // Reads the balance sheets, unlocks, episode setup and spell list from the data
    // folder and preloads the sprite sets; pictures load through render (may be null).
    void loadGameData(render::Render* render);
    // Loads and starts a level, then announces it (announceLevel); the designers'
    // direct start (kv --level) passes announce = false and gets the banner alone.
    void playLevel(int episode, int level, int mode, bool announce = true);
    // The end of a level load: the unlock message for what the level makes available,
    // the title banner when it makes nothing new, nothing for a list starting with -1.
    void announceLevel();
    // The ids the unlock message names at the start of the current level.
    std::vector<int> levelUnlocks() const;
    // The unlock message's last "ok": the level runs on at the speed it had, the
    // banner shows and the tutorial comes back.
    void closeUnlockMessage();

    // One frame: a pending restart, else the interface (selection, context menu,
    // HUD, effects) and the world's ticks while Playing; the HUD alone while no level
    // is loaded.
    void tick(float dt);
    // The restart runs at the start of the next frame.
    void restartLevel() { mRestartPending = true; }
    bool restartPending() const { return mRestartPending; }
    // Starts the level set in currentEpisode, currentLevel and levelMode with the
    // spots the profile owns for it.
    void startFromProfile();
    void draw(render::Graphics& graphics);

    // --- Input from the game window (logical coordinates) ---------------------------
    void pointerMove(float x, float y);
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);
    void wheel(int delta);
    void charTyped(char16_t ch);
    void keyPressed(int key);
    // A message, a question or the name input is on top: it takes the keys, and Enter
    // and Escape answer it with its OK and cancel buttons.
    bool answersKeys() const;
    // Clicks the top window's visible button of that name (labelled or plain); false
    // if it has none.
    bool pressTopButton(std::u16string_view name);

    // --- The d-pad and the keyboard's own actions (TDMapKeys.cpp) -------------------
    // What can be clicked on the current screen: the top window's buttons, or in a
    // level its spots, towers, wave markers, menu buttons, spells and HUD buttons.
    void pointerTargets(PointerTargets& out) const;
    // An arrow key: the pointer jumps to the next target in that direction.
    void jumpPointer(int dx, int dy);
    // W: calls the next wave, as a click on its marker does.
    void callNextWave();
    // Q and E: arms the previous or next spell that is ready (E from none arms the first).
    void armNextSpell(int step);
    // Moves the system pointer to a point of the screen; the move comes back as a
    // mouse move. Unset (tests), the map takes the move at once.
    std::function<void(float, float)> movePointer;

    // --- Windows that stop the level ------------------------------------------------
    // Stops the world and its effects, hides the tutorial and opens the in-game menu.
    void openIngameMenu();
    // A unit of a kind entered the map: a kind the profile never met is due for its
    // card (not while a replay is watched).
    void unitEntered(int32_t kind, int32_t wave);
    // Opens the card that is due, if any, when nothing with priority is on screen
    // (the tutorial's locks, a menu or another window); each frame asks after its ticks.
    void openDueEnemyCard();
    // The card's OK: the level runs on and the tutorial comes back.
    void closeEnemyCard();
    // Decides when the first-sight cards open.
    FirstSightCards firstSight;
    // The almanac from the level list (which it replaces) or the in-game menu (which
    // waits under it); closing it goes back there.
    void openAlmanac();
    void closeAlmanac();
    ScreenState almanacReturn = ScreenState::None;
    // "resume", "close" and Escape: the menu goes, the level runs on as before.
    void resumeFromIngameMenu();
    // "main menu" and "levels" leave the level: the tutorial's step goes with it.
    void leaveLevel();
    // The window lost the input focus: a level being played stops behind its menu.
    void focusLost();

    // The click dispatcher: acts by screen state and the name under the point.
    void dispatchClick(float x, float y);
    // The in-level branch: pointer down and click while Playing.
    void playingPointerDown(float x, float y);
    void playingClick(float x, float y);

    // --- Speed --------------------------------------------------------------------
    void setGameSpeed(float speed);
    // Space: pause, or resume at the speed before the pause.
    void togglePause();
    // F: 1x -> 2x -> 3x -> 1x (a paused game resumes at 1x).
    void cycleSpeed();

    // --- Context menu -------------------------------------------------------------
    bool isUnlocked(int id) const;
    void openTowerMenu(TDTower& tower);
    void openSpotMenu(TDSpot& spot);
    void closeMenu();
    // Performs the menu button (build, upgrade, tier, sell, buy) and closes the menu.
    void pressMenuButton(const TDContextMenu::MenuButton& button);
    // The open menu's tower shoots by the next target mode (its mode button, key T);
    // false when the menu has no such button.
    bool cycleTargetMode();
    TDSpot* spotAt(float x, float y) const;
    TDTower* towerAt(float x, float y) const;
    // Armed spell index in the level's spell list, -1 when none.
    int armedSpellIndex() const;
    // The diameter of a spell's area (its record's "r" after the player's upgrades),
    // 0 for none; and the armed one's, the target ring under the pointer.
    float spellAreaDiameter(int listIndex) const;
    float armedSpellArea() const { return mRingDiameter; }

    // Side pictures behind the screens that show them.
    bool showsSidePictures() const;
    // The map is drawn in this state.
    bool drawsMap() const;
    // A level is on screen: played, paused, asked, or showing its result.
    bool showsLevel() const { return levelLoaded && drawsMap(); }

    // --- The level's events ---------------------------------------------------------
    // Hands every event the level queued since the last call on, in their order:
    // sounds and music to the players, visual events to `viewEvents`, tutorial events
    // to `tutorialListener`, HUD refreshes, the result window, the gem offer, gems
    // and bought spots to the profile. Each frame does it after its ticks.
    void handleLevelEvents();
    // The level carries out the command and what it reports is handled at once, so
    // that a click is answered (sound, window, profile) before the click returns.
    bool apply(const LevelCommand& command);

    // --- Where the level's events go; the screens use them for their own ---------------
    void playSound(const std::string& tag);
    void playMusic(const std::string& path);
    void playEffect(std::string_view name, float x, float y);
    void tutorialEvent(const std::string& name);
    void refreshHud(HudItem item);
    // The profile's gem balance is the level's; the shop sells from it.
    void gemsChanged(int gemsCount);


    // --- Screen flow fields ------------------------------------------------------------
    std::unique_ptr<HUD> hud;
    ScreenState messageReturnState = ScreenState::None;
    int afterShopAction = -1;
    std::u16string afterNameInput;
    std::u16string typedName;
    // Where the shop's back button goes: "mmenu", "levels", "episodes" or "game".
    std::u16string shopReturnTarget;
    // The permanent upgrades over the profile (ShopUpgrades::forMap makes them).
    std::unique_ptr<ShopUpgrades> shopUpgrades;
    TDUnlocks unlocks;
    TDEpisodeSetup episodeSetup;
    std::unique_ptr<TDContextMenu> contextMenu;
    // The mode stored in the profile ("mode"); hardcore play returns to it.
    int profileMode = 1;
    // The player's profiles (set by the game window, not owned; null in tests without
    // one) and the language code the main menu shows ("en", "de", "ru").
    ProfileData* profile = nullptr;
    std::u16string languageCode = u"en";
    std::function<void(const std::u16string&)> languageChanged;
    // The replays the game keeps, as the lists and the result window offer them
    // (set by the game window; unset hooks offer none).
    struct ReplayHooks
    {
        // The level has a replay to watch in that mode.
        std::function<bool(int episode, int level, int mode)> available;
        // Watches the newest replay of the level in that mode; false when none is read.
        std::function<bool(int episode, int level, int mode)> watch;
        // The play that just ended is kept as a replay / watches it.
        std::function<bool()> lastPlayKept;
        std::function<bool()> watchLastPlay;
        // Ends the watch: the profile is put back and the level list opens.
        std::function<void()> endWatch;
    };
    ReplayHooks replays;
    // The levels saved in the middle for the current profile, as the level list
    // offers them (set by the game window; unset hooks offer none).
    struct SaveHooks
    {
        // The level has a save in that mode.
        std::function<bool(int episode, int level, int mode)> available;
        // Opens the level and continues its save; false when it cannot (the level
        // list stays, with a message).
        std::function<bool(int episode, int level, int mode)> resume;
        // The player starts again: the save goes.
        std::function<void(int episode, int level, int mode)> discard;
    };
    SaveHooks saves;
    // Runs at the start of the next frame: an answer that replaces the window it
    // comes from waits until that window is out of its own call.
    void nextFrame(std::function<void()> action) { mNextFrame = std::move(action); }
    // A play was kept as a replay: an open level list shows its eye.
    void replayKept();
    // A replay plays on the map: the player's input is held back, its result is
    // not the player's.
    bool watchingReplay = false;
    // The speed a pause returns to.
    float speedBeforePause = 1.0f;
    // The speed the level had when a window that stops it (the unlock message, the
    // in-game menu) opened; closing the window returns to it.
    float speedBehindWindow = 1.0f;
    // The tutorial's interface lock (0 free).
    int interfaceLock = 0;
    // Developer keys (after the options dialog's hidden control).
    bool developerKeys = false;
    int diagnosticFlags = 0;
    // Quit requested by the main menu.
    bool quitRequested = false;
    // Options dialog requested (the game window opens it).
    bool optionsRequested = false;

    // Hooks: sound tags, music, tutorial events, the map view's drawing and its
    // visual events. Unset hooks do nothing.
    // --- Episode and level lists, result window, title banner ---------------------
    // The level title banner, drawn above everything while a level starts.
    std::unique_ptr<HUDWindow> levelBanner;

    std::function<void(const std::string&)> soundPlayer;
    std::function<void(const std::string&)> musicPlayer;
    std::function<void(const std::string&)> tutorialListener;
    std::function<void(render::Graphics&, const TDLevel&)> drawLevel;
    LevelEffects* viewEvents = nullptr;
    // The tutorial's hooks (skip button, per-level reset, the single allowed spot); none: no tutorial.
    TutorialView* tutorialView = nullptr;
    // A press the logo sequence took: its release is not dispatched.
    bool splashPressPending = false;

private:
    bool mRestartPending = false;
    // The spell the target ring was sized for; sized once per arming, not per frame.
    int mRingSpell = -1;
    float mRingDiameter = 0.0f;
    bool mCardHeld = false;
    std::function<void()> mNextFrame;
    render::Render* mRender = nullptr;
    AttributedText mLabel;
    std::u16string mTooltipText;
    // Keyed by (layout, layer) and looked up by views, so that the overlays drawn
    // every frame find their pictures without building strings.
    struct PictureKey
    {
        std::u16string layout;
        std::u16string name;
    };
    struct PictureKeyLess
    {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return std::pair<std::u16string_view, std::u16string_view>(a.layout, a.name) <
                   std::pair<std::u16string_view, std::u16string_view>(b.layout, b.name);
        }
    };
    struct PictureKeyView
    {
        std::u16string_view layout;
        std::u16string_view name;
    };
    std::map<PictureKey, std::unique_ptr<render::Image>, PictureKeyLess> mPictures;
    std::map<std::u16string, std::unique_ptr<file::ImageContainer>, std::less<>> mLayouts;

public:

    // A picture by data name (layout null) or by layer of a layout, loaded once and
    // kept; null without a renderer or when it does not load (logged once).
    render::Image* picture(std::u16string_view layoutPath, std::u16string_view name);

    // The last pointer position: the tower under it shows its range, the wave marker
    // under it the coming group.
    float pointerX = -1.0f;
    float pointerY = -1.0f;
    // The index of the wave marker under the point, -1 when none.
    int waveMarkerAt(float x, float y) const;
    // The unit kinds and counts of the next group of waves, in first-seen order.
    std::vector<std::pair<int, int>> comingGroup() const;

private:
    void drawOverlays(render::Graphics& graphics);
    void drawRange(render::Graphics& graphics, float x, float y, float diameter, float time, float alpha);
    void drawTargetRing(render::Graphics& graphics);
    void followArmedSpell();
    void drawWaveTooltip(render::Graphics& graphics);
    // The target mode's name in a small box under the point (hovering the mode button
    // or a tower).
    void drawModeName(render::Graphics& graphics, const TDTower& tower, float x, float y, bool besideButton);
    void developerKey(char16_t ch);
    void handleLevelEvent(const LevelEvent& event);
    void levelEnded(bool victory);
    void spotBought(int32_t spot);
    void levelStarted();
    void openGemConversion(int gems);
    // Keys while the level is played: T, F, W, Q, E, Space and Escape.
    void playingKey(int key);
};
