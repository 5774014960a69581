/*
 * Runs the HUD: the in-game layout with its spell and speed buttons, and a stack of windows over
 * it. Opening a window pushes it and sets map.screenState, which ClickDispatcher reads. Windows
 * mark themselves dead and are removed in update, which is also where windows waiting in pending
 * join the stack. While any window is open, hit tests and clicks go to the top window only; wheel,
 * key and character input reach every window in the stack.
 */
#include "td/Screens/HUD.h"

#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "td/Screens/HUDEpisodeSelectIOS.h"
#include "td/Screens/HUDIngameMenu.h"
#include "td/Screens/HUDLevelResultWindow.h"
#include "td/Screens/HUDLevelSelect.h"
#include "td/Screens/HUDMainMenu.h"
#include "td/Screens/HUDModalDialog.h"
#include "td/Screens/HUDModalInput.h"
#include "td/Screens/HUDProfiles.h"
#include "td/Screens/HUDShopWindow.h"
#include "td/Screens/HUDUnlockMessage.h"
#include "td/Screens/HUDEnemyCard.h"
#include "td/Screens/HUDAlmanac.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/TDMap.h"
#include "td/Screens/TDSplashScreens.h"

#include <string>

namespace
{
// to_string yields only digits and a minus sign, so widening each byte gives the same UTF-16 text.
std::u16string number(long value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}
} // namespace

HUD::HUD(TDMap& map) : map(map) {}

HUD::~HUD() = default;

void HUD::loadIngame()
{
    loadLayout(screen_names::kIngameLayout);
    // After a layout load, the speed buttons' twins are made to match the current game speed.
    refreshSpeedButtons();
}

// --- Stack ------------------------------------------------------------------------

void HUD::update(float dt)
{
    HUDWindow::update(dt);
    for (size_t i = 0; i < spellButtons.size(); ++i)
    {
        spellButtons[i]->armed = static_cast<int>(i) == armedSpell;
        spellButtons[i]->update(dt);
    }
    // Windows may open others while they update: index, not iterators.
    for (size_t i = 0; i < stack.size(); ++i)
        stack[i]->update(dt);
    // onClose runs for each dead window before the erase destroys it. Pending windows are appended
    // afterwards, on top.
    for (auto& window : stack)
        if (!window->alive)
            window->onClose();
    std::erase_if(stack, [](const std::unique_ptr<HUDWindow>& window) { return !window->alive; });
    for (auto& window : pending)
        stack.push_back(std::move(window));
    pending.clear();
}

void HUD::closeTop()
{
    // Only the top window goes, and its onClose is not run here; windows in pending stay.
    if (!stack.empty())
        stack.pop_back();
}

void HUD::closeAll()
{
    stack.clear();
    // Pending windows are dropped as well, so nothing queued appears on the next update.
    pending.clear();
}

void HUD::openEpisodeSelect()
{
    push(std::make_unique<HUDEpisodeSelectIOS>(map));
    map.screenState = ScreenState::EpisodeSelect;
}

void HUD::openLevelSelect()
{
    push(std::make_unique<HUDLevelSelect>(map));
    map.screenState = ScreenState::LevelSelect;
}

void HUD::openShop(bool afterLevel)
{
    push(std::make_unique<HUDShopWindow>(map, afterLevel));
    map.screenState = ScreenState::Shop;
}

void HUD::openMainMenu()
{
    push(std::make_unique<HUDMainMenu>(map));
    map.screenState = ScreenState::MainMenu;
}

void HUD::openUnlockMessage(std::vector<int> unlocks)
{
    push(std::make_unique<HUDUnlockMessage>(map, std::move(unlocks)));
    map.screenState = ScreenState::UnlockMessage;
    // The unlock message also stops the game by setting its speed to 0.
    map.setGameSpeed(0.0f);
}

void HUD::openSplashScreens()
{
    push(std::make_unique<TDSplashScreens>(map));
    map.screenState = ScreenState::Splash;
}

void HUD::openNameInput()
{
    // screenState is left as it is; callers set ProfileCreateInput or ProfileRenameInput
    // themselves.
    push(std::make_unique<HUDModalInput>(map));
}

void HUD::openMessage(const std::u16string& title, const std::u16string& text, ScreenState returnState)
{
    push(std::make_unique<HUDModalMessage>(map, title, text, returnState));
    map.screenState = ScreenState::ModalMessage;
    map.messageReturnState = returnState;
}

void HUD::openConfirm(const std::u16string& title, const std::u16string& text, ScreenState returnState)
{
    // Unlike openMessage, the dialog itself gets no return state. Only messageReturnState brings
    // the screen back after its onOk or onCancel.
    push(std::make_unique<HUDModalDialog>(map, title, text));
    map.screenState = ScreenState::ModalMessage;
    map.messageReturnState = returnState;
}

void HUD::openProfiles()
{
    push(std::make_unique<HUDProfiles>(map));
    map.screenState = ScreenState::ProfileList;
    // Clearing afterNameInput makes a cancelled profile creation return to this list.
    map.afterNameInput.clear();
}

void HUD::openEnemyCard(const TDProto& record)
{
    push(std::make_unique<HUDEnemyCard>(record));
    map.screenState = ScreenState::EnemyCard;
}

void HUD::openAlmanac()
{
    push(std::make_unique<HUDAlmanac>(map));
    map.screenState = ScreenState::Almanac;
}

void HUD::openIngameMenu()
{
    push(std::make_unique<HUDIngameMenu>(map));
    map.screenState = ScreenState::IngameMenu;
}

void HUD::openLevelResult(bool victory)
{
    // The level is over: its tutorial step and the skip button go with it.
    map.leaveLevel();
    push(std::make_unique<HUDLevelResultWindow>(map, victory));
    map.screenState = victory ? ScreenState::VictoryResult : ScreenState::DefeatResult;
}

void HUD::continueAfterVictory()
{
    // With 5 levels, for example, winning level index 4 gives 5, which opens the episode list. A
    // hardcore (mode 3) run also drops back to the profile's mode.
    ++map.currentLevel;
    if (map.currentLevel >= map.episodeSetup.levelCount(map.currentEpisode, map.levelMode))
    {
        if (map.levelMode == 3)
            map.levelMode = map.profileMode;
        openEpisodeSelect();
        return;
    }
    map.playLevel(map.currentEpisode, map.currentLevel, map.levelMode);
}

// --- Input ------------------------------------------------------------------------

int HUD::hitIndex(float x, float y) const
{
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (const int index = (*it)->hitIndex(x, y); index != -1)
            return index;
    // With a window open, only the windows answer; the panel and spell buttons below return
    // nothing. Otherwise the layout's index wins over a spell button's, whose index is its
    // position in spellButtons.
    if (!stack.empty())
        return -1;
    if (const int index = HUDWindow::hitIndex(x, y); index != -1)
        return index;
    for (size_t i = 0; i < spellButtons.size(); ++i)
        if (spellButtons[i]->hitTest(x, y))
            return static_cast<int>(i);
    return -1;
}

std::u16string HUD::clickedName(float x, float y)
{
    if (!stack.empty())
        return stack.back()->clickedName(x, y);
    // A hit spell button plays the click sound and answers with its name, such as "spell2".
    // blockButtons hides only the layout buttons, not the spells.
    if (!blockSpells)
        for (auto& button : spellButtons)
            if (button->hitTest(x, y))
            {
                playSound(screen_names::kSoundSimple);
                return button->name;
            }
    if (blockButtons)
        return {};
    return HUDWindow::clickedName(x, y);
}

bool HUD::ingameElementAt(float x, float y) const
{
    // Tests spell buttons and visible layout buttons, edges included, regardless of windows or the
    // block flags.
    if (spellButtonAt(x, y))
        return true;
    for (const auto& button : buttons)
    {
        const TDFrameEntry::Rect& r = button->mRect;
        if (button->mVisible && x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
            return true;
    }
    return false;
}

void HUD::addPointerTargets(PointerTargets& out) const
{
    HUDWindow::addPointerTargets(out);
    // Spell buttons add their drawn centre, with x shifted by xOffset.
    for (const auto& button : spellButtons)
        if (button->visible)
            out.push_back({button->x + button->xOffset, button->y});
}

HUDSpellButton* HUD::spellButtonAt(float x, float y) const
{
    for (const auto& button : spellButtons)
        if (button->hitTest(x, y))
            return button.get();
    return nullptr;
}

void HUD::mouseMove(float x, float y)
{
    HUDWindow::mouseMove(x, y);
    // Moves reach the layout, the top window and every spell button; presses and releases reach
    // only the top window.
    if (HUDWindow* window = top())
        window->mouseMove(x, y);
    for (auto& button : spellButtons)
        button->mouseMove(x, y);
}

void HUD::mouseDown(float x, float y)
{
    if (HUDWindow* window = top())
        window->mouseDown(x, y);
}

void HUD::mouseUp(float x, float y)
{
    if (HUDWindow* window = top())
        window->mouseUp(x, y);
}

void HUD::mouseWheel(int delta)
{
    // Indexing stays valid if the stack grows during the call.
    for (size_t i = 0; i < stack.size(); ++i)
        stack[i]->mouseWheel(delta);
}

void HUD::charTyped(char16_t ch)
{
    for (size_t i = 0; i < stack.size(); ++i)
        stack[i]->charTyped(ch);
}

void HUD::keyPressed(int key)
{
    for (size_t i = 0; i < stack.size(); ++i)
        stack[i]->keyPressed(key);
}

// --- In-game panel ------------------------------------------------------------------

void HUD::rebuildSpellButtons()
{
    spellButtons.clear();
    // The indices change with the rebuild, so no spell stays armed.
    armedSpell = -1;
    for (size_t i = 0; i < map.spells.size(); ++i)
    {
        auto button = std::make_unique<HUDSpellButton>();
        button->spellIndex = i;
        button->name = u"spell" + number(static_cast<long>(i));
        const std::string& icon = map.spells[i].imageName;
        button->icon = map.picture(u"", std::u16string(icon.begin(), icon.end()));
        // A layout point "spells/N" places the button; else a row at the bottom left.
        const std::u16string place = u"spells/" + number(map.spells[i].buttonId);
        // Without a layout or a matching point, the buttons form a row: button 2 sits at x = 60 +
        // 84 * 2 = 228, y = 710.
        if (const base::ImageInfo* info = layout ? layout->FindInfo(place) : nullptr)
        {
            button->x = info->mX + info->mWidth * 0.5f;
            button->y = info->mY + info->mHeight * 0.5f;
        }
        else
        {
            button->x = 60.0f + 84.0f * static_cast<float>(i);
            button->y = 710.0f;
        }
        spellButtons.push_back(std::move(button));
    }
}

void HUD::updateSpellButtons()
{
    for (auto& button : spellButtons)
    {
        // A spell with no cooldown entry counts as ready (0).
        const float remaining =
            button->spellIndex < map.spellCooldowns.size() ? map.spellCooldowns[button->spellIndex] : 0.0f;
        // When setCooldown returns true, the button gets a sparkle effect at its place and
        // sparkles counts it.
        if (button->setCooldown(remaining))
        {
            ++sparkles;
            map.playEffect(screen_names::kSparkle, button->x, button->y);
        }
    }
}

void HUD::refreshSpeedButtons()
{
    const float speed = map.gameSpeed;
    // Buttons the layout lacks are skipped. Speed 0 shows the active pause twin, speed 1 the
    // active play twin, and 2 or more the active speed twin; the options twin is always hidden.
    auto show = [this](const char16_t* name, bool visible) {
        if (TDButtonFrame* button = findButton(name))
            button->mVisible = visible;
    };
    // The inactive twin of a button is shown where the button itself is hidden.
    show(screen_names::kPauseBtn, speed != 0.0f);
    show(screen_names::kPauseBtnAc, speed == 0.0f);
    show(screen_names::kPlayBtn, speed != 1.0f);
    show(screen_names::kPlayBtnAc, speed == 1.0f);
    show(screen_names::kSpeedBtn, speed < 2.0f);
    show(screen_names::kSpeedBtnAc, speed >= 2.0f);
    show(screen_names::kOptionsBtnAc, false);
    // The speed is truncated: 2 reads "2x", 1.5 reads "1x", and 0 leaves the text empty.
    setText(screen_names::kSpeedText, speed > 0.0f ? number(static_cast<long>(speed)) + u"x" : u"");
}

void HUD::refreshValues()
{
    // Wave 3 of 20 reads "3/20"; an endless run shows just "3".
    setText(screen_names::kTextGold, number(map.stats.displayedGold));
    setText(screen_names::kTextGems, number(map.stats.gemsCount));
    setText(screen_names::kTextLives, number(static_cast<long>(map.lives)));
    // An endless run has no last wave to count towards.
    if (map.waveManager.isEndless())
        setText(screen_names::kTextWave, number(map.waveManager.displayedWave()));
    else
        setText(screen_names::kTextWave, number(map.waveManager.displayedWave()) + u"/" +
                                             number(map.waveManager.mainWaveCount()));
}

void HUD::render(render::Graphics& graphics)
{
    HUDWindow::render(graphics);
    for (auto& button : spellButtons)
        button->render(graphics, scale);
    // The colour is set back to white so that drawing after this starts from white.
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void HUD::renderWindows(render::Graphics& graphics, int layer)
{
    // Called once per layer; within a layer, windows later in the stack draw on top.
    for (auto& window : stack)
        if (window->drawLayer == layer)
            window->render(graphics);
}
