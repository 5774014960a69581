// The screen manager and the in-game HUD in one: a stack of screen windows with
// the list of windows opened since the last update, one "open" operation per
// screen, input routing to the windows, and the in-game panel (gold, gems,
// lives, wave, the pause/play/speed/options buttons and the spell buttons).
#pragma once

#include "td/Screens/HUDSpellButton.h"
#include "td/Screens/HUDWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDMap;
class TDProto;
enum class ScreenState : int32_t;

class HUD : public HUDWindow
{
public:
    explicit HUD(TDMap& map);
    ~HUD() override;

    // Loads the in-game panel ("td/data/hud"); the HUD works without it.
    void loadIngame();

    void update(float dt) override;
    // The in-game panel and the spell buttons.
    void render(render::Graphics& graphics) override;
    // Stacked windows of one draw layer, bottom to top.
    void renderWindows(render::Graphics& graphics, int layer);

    // --- Screens ---------------------------------------------------------------
    void openEpisodeSelect();
    void openLevelSelect();
    void openShop(bool afterLevel);
    void openMainMenu();
    void openUnlockMessage(std::vector<int> unlocks);
    void openEnemyCard(const TDProto& record);
    void openAlmanac();
    void openSplashScreens();
    void openNameInput();
    void openMessage(const std::u16string& title, const std::u16string& text, ScreenState returnState);
    void openConfirm(const std::u16string& title, const std::u16string& text, ScreenState returnState);
    void openProfiles();
    void openIngameMenu();
    void openLevelResult(bool victory);
    // Removes the top window and destroys it now (no onClose).
    void closeTop();
    // Destroys every stacked and pending window (a level starts).
    void closeAll();
    void continueAfterVictory();

    // Stacks a window built elsewhere (the tutorial's skip question).
    void pushWindow(std::unique_ptr<HUDWindow> window) { push(std::move(window)); }
    HUDWindow* top() const { return stack.empty() ? nullptr : stack.back().get(); }

    // --- Input -------------------------------------------------------------------
    int hitIndex(float x, float y) const override;
    std::u16string clickedName(float x, float y) override;
    void mouseMove(float x, float y) override;
    void mouseDown(float x, float y) override;
    void mouseUp(float x, float y) override;
    void mouseWheel(int delta) override;
    void charTyped(char16_t ch) override;
    void keyPressed(int key) override;
    // A HUD button or spell button lies under the point (the in-game panel only).
    bool ingameElementAt(float x, float y) const;
    // The in-game panel's buttons and the spell buttons.
    void addPointerTargets(PointerTargets& out) const override;

    // --- In-game panel ---------------------------------------------------------
    // The spell buttons of the level's spell list.
    void rebuildSpellButtons();
    // Shows the pause, play and speed buttons that match the game speed.
    void refreshSpeedButtons();
    void refreshValues();
    // Copies the level's cooldowns; a button that became ready sparkles.
    void updateSpellButtons();
    HUDSpellButton* spellButtonAt(float x, float y) const;

    TDMap& map;
    std::vector<std::unique_ptr<HUDWindow>> stack;
    std::vector<std::unique_ptr<HUDWindow>> pending;
    std::vector<std::unique_ptr<HUDSpellButton>> spellButtons;
    // The armed spell button's index in spellButtons, -1 when none.
    int armedSpell = -1;
    // The tutorial blocks the HUD buttons or the spells.
    bool blockButtons = false;
    bool blockSpells = false;
    // Sparkles started (the number of ready events; tests read it).
    int sparkles = 0;

private:
    void push(std::unique_ptr<HUDWindow> window) { pending.push_back(std::move(window)); }
};
