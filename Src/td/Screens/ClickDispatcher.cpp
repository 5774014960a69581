/*
 * Maps each screen state to the function that acts on a click there, given the name and index the
 * caller found under the pointer. Most handlers close the top HUD window and open the next one,
 * which also sets map.screenState, to move between menus, levels, the shop and replays.
 * map.replays and map.saves hold optional callbacks, and each is checked before it is called.
 * Fields such as shopReturnTarget, afterShopAction, afterNameInput and messageReturnState carry a
 * choice made in one handler to a later one. The bool result only tells whether the click was
 * consumed; the handler's action happens either way.
 */
#include "td/Screens/ClickDispatcher.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/HUDContinueDialog.h"
#include "td/Screens/HUDLevelSelect.h"
#include "td/Screens/HUDModalDialog.h"
#include "td/Screens/SelectProgress.h"

#include "td/Names/AlmanacNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/TDMap.h"

#include <algorithm>

namespace click_dispatcher
{
namespace sn = screen_names;

namespace
{
// The shop opened outside a level remembers where its back button leads; shop() reads
// shopReturnTarget on kBackAc.
void openShopFrom(TDMap& map, const char16_t* target)
{
    map.hud->closeTop();
    map.hud->openShop(false);
    map.shopReturnTarget = target;
}

// Returns false so that the release still reaches the windows after the map has handled the point.
bool playing(TDMap& map, const Click& click)
{
    map.playingClick(click.x, click.y);
    return false;
}

bool result(TDMap& map, const Click& click)
{
    // A watched play's result was never the player's: every button leaves the watch.
    if (map.watchingReplay)
    {
        // A click on no button (empty name), or one made without an endWatch callback, is not
        // consumed and leaves the watch running.
        if (!click.name.empty() && map.replays.endWatch)
        {
            map.replays.endWatch();
            return true;
        }
        return false;
    }
    // If watchLastPlay is missing or returns false, the click falls through unconsumed and the
    // result window stays.
    if (click.name == sn::kWatch)
    {
        if (map.replays.watchLastPlay && map.replays.watchLastPlay())
            return true;
    }
    else if (click.name == sn::kDone || click.name == sn::kClose)
    {
        // Done and close lead to the after-level shop. Under kReturnGame its back button matches
        // no menu target, so it opens the episode list.
        map.hud->closeTop();
        map.hud->openShop(true);
        map.shopReturnTarget = sn::kReturnGame;
    }
    else if (click.name == sn::kRestart)
        map.restartLevel();
    else if (click.name == sn::kMenu)
    {
        map.hud->closeTop();
        map.hud->openLevelSelect();
    }
    return false;
}

// Returns true for every handled name except kLevels; kLevels and unknown names count as
// unconsumed.
bool ingameMenu(TDMap& map, const Click& click)
{
    if (click.name == sn::kResume || click.name == sn::kClose)
        map.resumeFromIngameMenu();
    else if (click.name == sn::kRestart)
    {
        // The level is left first, then the menu closes and the next screen opens; restart, main
        // menu and level list all keep this order.
        map.leaveLevel();
        map.hud->closeTop();
        map.restartLevel();
    }
    else if (click.name == sn::kMmenu)
    {
        map.leaveLevel();
        map.hud->closeTop();
        map.hud->openMainMenu();
    }
    else if (click.name == sn::kOptions)
        map.optionsRequested = true;
    else if (click.name == almanac_names::kAlmanacButton)
        map.openAlmanac();
    else if (click.name == sn::kLevels)
    {
        map.leaveLevel();
        map.hud->closeTop();
        map.hud->openLevelSelect();
        return false;
    }
    else
        return false;
    return true;
}

bool episodeSelect(TDMap& map, const Click& click)
{
    if (click.name == sn::kBack)
    {
        map.hud->closeTop();
        map.hud->openMainMenu();
        return true;
    }
    if (click.name == sn::kShop)
    {
        openShopFrom(map, sn::kReturnEpisodes);
        return true;
    }
    // An index of -1 (no plate) or one episodeSetup does not know changes nothing. A known plate
    // opens its level list, but the click is still not consumed.
    if (click.index >= 0 && map.episodeSetup.find(click.index))
    {
        map.currentEpisode = click.index;
        map.hud->closeTop();
        map.hud->openLevelSelect();
    }
    return false;
}

// A saved level: continue it or start it again. The answer runs on the next frame,
// when the question is out of its own call (both answers close every window).
void askContinue(TDMap& map, int episode, int level, int mode)
{
    using Answer = HUDContinueDialog::Answer;
    // The callbacks capture map by reference and the level by value, so they may run after this
    // call returns but must not outlive the map. Stay does nothing further.
    map.hud->pushWindow(std::make_unique<HUDContinueDialog>(map, [&map, episode, level, mode](Answer answer) {
        if (answer == Answer::Stay)
            return;
        map.nextFrame([&map, episode, level, mode, answer] {
            if (answer == Answer::Continue)
            {
                // Continue resumes the save. The other answer throws the save away and starts the
                // level fresh.
                if (map.saves.resume)
                    map.saves.resume(episode, level, mode);
                return;
            }
            if (map.saves.discard)
                map.saves.discard(episode, level, mode);
            map.playLevel(episode, level, mode);
        });
    }));
    // The state from before the question is stored so that closing the dialog can return to it.
    map.messageReturnState = map.screenState;
    map.screenState = ScreenState::ModalMessage;
}

bool levelSelect(TDMap& map, const Click& click)
{
    if (click.name == sn::kBack)
    {
        map.hud->closeTop();
        // Mode 3 is the hardcore list. Back from it returns to the profile's own mode and its
        // level list, not to the episodes.
        if (map.levelMode == 3)
        {
            map.levelMode = map.profileMode;
            map.hud->openLevelSelect();
        }
        else
            map.hud->openEpisodeSelect();
        return false;
    }
    if (click.name == sn::kUpgrade)
    {
        openShopFrom(map, sn::kReturnLevels);
        return true;
    }
    if (click.name == almanac_names::kAlmanacButton)
    {
        map.openAlmanac();
        return true;
    }
    if (click.name == sn::kUnlockedD)
    {
        map.hud->closeTop();
        map.levelMode = 3;
        map.hud->openLevelSelect();
        return true;
    }
    if (click.name == sn::kLockedD)
    {
        // Reading why hardcore is locked counts as its visit: its "new" badge goes.
        if (map.profile)
            map.profile->setVisitedCount(map.currentEpisode, SelectProgress::kHardcore,
                                         std::max(SelectProgress(map.profile, map.episodeSetup)
                                                      .levelCount(map.currentEpisode, SelectProgress::kHardcore),
                                                  0));
        // The badge on the open list goes at once; the visited count set above is the hardcore
        // level count, floored at 0.
        if (auto* list = dynamic_cast<HUDLevelSelect*>(map.hud->top()))
            list->hardcoreBadge = false;
        map.hud->openMessage(HUDWindow::localized(sn::kHardcoreTitle), HUDWindow::localized(sn::kHardcoreUnlockMessage),
                             ScreenState::LevelSelect);
        return true;
    }
    // The eye watches the level's latest play; it shows on open plates only.
    if (click.name == sn::kWatch && click.index >= 0)
    {
        // The click is consumed only when the watch callback exists and starts a replay.
        if (map.replays.watch && map.replays.watch(map.currentEpisode, click.index, map.levelMode))
            return true;
        return false;
    }
    // The endless plate has no name and a special index. It plays level 0 in
    // TDLevel::kEndlessMode, and only once the episode's endless run is open.
    if (click.name.empty() && click.index == HUDLevelSelect::kEndlessIndex)
    {
        const int episode = map.currentEpisode;
        if (!SelectProgress(map.profile, map.episodeSetup).isEndlessOpen(episode))
            return false;
        // A saved run asks first, and the level list stays open under the question.
        if (map.saves.available && map.saves.available(episode, 0, TDLevel::kEndlessMode))
        {
            askContinue(map, episode, 0, TDLevel::kEndlessMode);
            return true;
        }
        map.hud->closeTop();
        map.playLevel(episode, 0, TDLevel::kEndlessMode);
        return true;
    }
    // A locked plate starts nothing.
    if (click.name.empty() && click.index >= 0 &&
        SelectProgress(map.profile, map.episodeSetup).isLevelAvailable(map.currentEpisode, click.index, map.levelMode))
    {
        if (map.saves.available && map.saves.available(map.currentEpisode, click.index, map.levelMode))
        {
            askContinue(map, map.currentEpisode, click.index, map.levelMode);
            return true;
        }
        map.hud->closeTop();
        map.playLevel(map.currentEpisode, click.index, map.levelMode);
        return true;
    }
    return false;
}

bool mainMenu(TDMap& map, const Click& click)
{
    // Without a named profile, play and shop first ask for a name (the name input
    // then goes on by afterNameInput).
    const bool unnamed = map.profile && map.profile->currentName.empty();
    if (unnamed && (click.name == sn::kPlay || click.name == sn::kShop))
    {
        // kPlay is stored as kReturnMmenu and kShop as kShop. profileCreateInput's cancel reads
        // this to go back to the main menu.
        map.afterNameInput = click.name == sn::kPlay ? sn::kReturnMmenu : sn::kShop;
        map.screenState = ScreenState::ProfileCreateInput;
        map.hud->openNameInput();
    }
    else if (click.name == sn::kPlay)
    {
        map.hud->closeTop();
        map.hud->openEpisodeSelect();
    }
    else if (click.name == sn::kShop)
        openShopFrom(map, sn::kReturnMmenu);
    else if (click.name == sn::kCloze)
        map.quitRequested = true;
    else if (click.name == sn::kOptions)
        map.optionsRequested = true;
    else if (click.name == sn::kProfile)
    {
        map.hud->closeTop();
        map.hud->openProfiles();
    }
    return false;
}

bool shop(TDMap& map, const Click& click)
{
    // Back from the shop reopens the screen it came from: the main menu, the level list, or the
    // episode list for any other target (episodes, and the after-level kReturnGame).
    if (click.name == sn::kBackAc)
    {
        map.tutorialEvent(sn::kEventShopStateChanged);
        map.hud->closeTop();
        if (map.shopReturnTarget == sn::kReturnMmenu)
            map.hud->openMainMenu();
        else if (map.shopReturnTarget == sn::kReturnLevels)
            map.hud->openLevelSelect();
        else
            map.hud->openEpisodeSelect();
        return true;
    }
    if (click.name == sn::kReturnAc)
    {
        map.tutorialEvent(sn::kEventShopStateChanged);
        map.hud->closeTop();
        // The pending action is read and reset to -1 before it runs, so it runs once. 1 replays
        // the current level, 2 goes on after a victory, and anything else only closes the shop.
        const int action = map.afterShopAction;
        map.afterShopAction = -1;
        if (action == 1)
            map.playLevel(map.currentEpisode, map.currentLevel, map.levelMode);
        else if (action == 2)
            map.hud->continueAfterVictory();
    }
    return false;
}

bool unlockMessage(TDMap& map, const Click& click)
{
    if (click.name == sn::kOk)
        map.closeUnlockMessage();
    return false;
}

bool enemyCard(TDMap& map, const Click& click)
{
    if (click.name == sn::kOk)
        map.closeEnemyCard();
    return false;
}

bool almanac(TDMap& map, const Click& click)
{
    // Tabs and cells answer in the window itself.
    if (click.name == almanac_names::kBack)
    {
        map.closeAlmanac();
        return true;
    }
    return false;
}

bool profileList(TDMap& map, const Click& click)
{
    // At five named profiles a new one is refused with a message that returns to the profile list.
    // This test must come before the plain kCreate branch.
    if (click.name == sn::kCreate && map.profile && map.profile->namedProfiles.size() >= 5)
        map.hud->openMessage(HUDWindow::localized(sn::kProfilesError), HUDWindow::localized(sn::kProfilesMaxcount),
                             ScreenState::ProfileList);
    else if (click.name == sn::kCreate)
    {
        // openNameInput leaves screenState alone, so the input's purpose is set here: create here,
        // rename below.
        map.screenState = ScreenState::ProfileCreateInput;
        map.hud->openNameInput();
    }
    else if (click.name == sn::kBack || click.name == sn::kConfirm)
    {
        map.hud->closeTop();
        map.hud->openMainMenu();
    }
    else if (click.name == sn::kRename)
    {
        map.screenState = ScreenState::ProfileRenameInput;
        map.hud->openNameInput();
    }
    return false;
}

bool profileCreateInput(TDMap& map, const Click& click)
{
    if (click.name == sn::kCancel)
    {
        map.hud->closeTop();
        // Only mainMenu's name prompt sets afterNameInput, and openProfiles clears it, so
        // cancelling returns to wherever the prompt came from.
        map.screenState = (map.afterNameInput == sn::kReturnMmenu || map.afterNameInput == sn::kShop)
                              ? ScreenState::MainMenu
                              : ScreenState::ProfileList;
    }
    return false;
}

bool modalMessage(TDMap& map, const Click& click)
{
    // A question hears its answer before it closes; a message has only "ok".
    HUDModalDialog* question = dynamic_cast<HUDModalDialog*>(map.hud->top());
    // Cancel counts only on a question (HUDModalDialog); a plain message ignores it. The answer
    // callback runs before the window closes, and the state goes back to the one stored when the
    // message opened.
    if (click.name == sn::kOk || (question && click.name == sn::kCancel))
    {
        if (question)
            click.name == sn::kOk ? question->onOk() : question->onCancel();
        map.hud->closeTop();
        map.screenState = map.messageReturnState;
        return true;
    }
    return false;
}

bool convertGems(TDMap& map, const Click& click)
{
    if (click.name == sn::kOk || click.name == sn::kCancel)
    {
        // The dialog closes before AnswerGems is applied, the same order ReplayWatch's beforeApply
        // keeps when it replays the answer.
        map.hud->closeTop();
        map.apply(level_cmd::AnswerGems{click.name == sn::kOk});
        return true;
    }
    return false;
}
} // namespace

// States with no case, such as Splash and ProfileRenameInput, fall to nullptr.
Handler handlerFor(ScreenState state)
{
    switch (state)
    {
    case ScreenState::Playing:
        return playing;
    case ScreenState::VictoryResult:
    case ScreenState::DefeatResult:
        return result;
    case ScreenState::IngameMenu:
        return ingameMenu;
    case ScreenState::EpisodeSelect:
        return episodeSelect;
    case ScreenState::LevelSelect:
        return levelSelect;
    case ScreenState::MainMenu:
        return mainMenu;
    case ScreenState::Shop:
        return shop;
    case ScreenState::UnlockMessage:
        return unlockMessage;
    case ScreenState::EnemyCard:
        return enemyCard;
    case ScreenState::Almanac:
        return almanac;
    case ScreenState::ProfileList:
        return profileList;
    case ScreenState::ProfileCreateInput:
        return profileCreateInput;
    case ScreenState::ModalMessage:
        return modalMessage;
    case ScreenState::ConvertGemsDialog:
        return convertGems;
    default:
        return nullptr;
    }
}
} // namespace click_dispatcher
