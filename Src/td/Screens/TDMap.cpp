/*
 * Runs the game screen: a TDLevel simulation tied to the HUD, the circular context menu, sound,
 * music and input. Player actions travel as commands through apply, which passes them to
 * TDLevel::apply and then drains the level's events into handlers for sound, music, HUD refreshes,
 * the profile, result windows and the view. tick runs once per frame: a queued restart, the HUD
 * and context menu, the world only while screenState is Playing, then the drained events and any
 * due enemy card. draw paints the level, the HUD, two window layers, the overlays and the
 * tutorial. loadGameData must run before playLevel, since it sets the render, the records and the
 * sound and music players.
 */
#include "td/Screens/TDMap.h"
#include "td/Progress/TutorialEvents.h"
#include "td/Screens/TutorialView.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Random.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "td/Data/TDSpellEntry.h"
#include "td/Screens/ClickDispatcher.h"
#include "td/Screens/HUDLevelName.h"
#include "td/Screens/HUDEnemyCard.h"
#include "td/Screens/HUDLevelSelect.h"
#include "td/Screens/HUDModalInput.h"
#include "td/Screens/HUDModalMessage.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/ShopUpgrades.h"
#include "td/Sim/TDUnit.h"
#include "td/Sound/SoundSystem.h"
#include "td/Sound/SoundTags.h"
#include "td/Sprites/TDResources.h"
#include "td/Sprites/TDSpriteSet.h"
#include "td/View/LevelEffects.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

// Base classes are built in the order the class declares them, so passing ownedRecords to TDLevel
// works only while TDMapRecords comes before TDLevel in that list; the records are moved in first
// and TDLevel keeps a reference to them.
TDMap::TDMap(TDProtoList records)
    : TDMapRecords{std::move(records)}, TDLevel(TDMapRecords::ownedRecords)
{
    // The HUD gets a reference to the map, so the map must outlive it; the destructor releases it
    // first for that reason.
    hud = std::make_unique<HUD>(*this);
}

TDMap::~TDMap()
{
    // The windows may still refer to the map.
    hud.reset();
    contextMenu.reset();
}

void TDMap::loadGameData(render::Render* render)
{
    // The render is handed to the resources before any sprite set loads, because the folder loads
    // below need it.
    TDResources& resources = TDResources::Instance();
    resources.SetRender(render);
    // The sprite sets: one per first-level folder of the unit, tower and interface
    // layouts ("td/ui", "td/shadows", "td/spots", ...).
    for (const char16_t* folder : screen_names::kPreloadedSets)
        resources.LoadFolderSets(folder);
    // The XML document lives on this stack frame; BuildProtoList has to read everything it needs
    // from root before the function returns. On a failed read, ownedRecords keeps whatever it held
    // before.
    tinyxml2::XMLDocument sheets;
    if (tinyxml2::XMLElement* root = TDProtoList::LoadSheets(sheets))
        ownedRecords = TDProtoList::BuildProtoList(*root, TDResources::Resolver());
    else
        base::LogClassF("The balance sheets cannot be read; the map has no records\n");
    unlocks = TDUnlocks::LoadUnlocks();
    episodeSetup = TDEpisodeSetup::LoadEpisodeSetup();
    // picture() returns null while mRender is unset, so pictures asked for before this point stay
    // null.
    mRender = render;
    aux::SoundTags& tags = aux::SoundTags::Instance();
    tags.Load(std::u16string(aux::SoundTags::kSheet));
    // Each byte of the tag becomes one char16_t, so an ASCII tag reaches the sound table
    // unchanged.
    soundPlayer = [](const std::string& tag) {
        aux::SoundTags::Instance().Play(std::u16string(tag.begin(), tag.end()));
    };
    musicPlayer = [](const std::string& path) {
        // The empty name stops the music at once (the end of a level); a name loops.
        if (path.empty())
            SoundSystem::Instance().PlayMusic(std::string());
        else
            aux::SoundTags::PlayMusicLoop(std::u16string(path.begin(), path.end()));
    };
    // The lambda captures this, so windows may play sounds only while this map lives; each sound
    // goes through playSound and is silent when soundPlayer is empty.
    HUDWindow::setSoundPlayer([this](const char* tag) { playSound(tag); });
    // The spells must be set before the HUD rebuilds its spell buttons from them.
    setSpells(TDSpellEntry::LoadSpells());
    hud->loadIngame();
    hud->rebuildSpellButtons();
}

void TDMap::playLevel(int episode, int level, int mode, bool announce)
{
    // These fields must be set before startFromProfile, because the profile lookup and the unlock
    // queries read the episode, level and mode.
    currentEpisode = episode;
    currentLevel = level;
    levelMode = mode;
    // Each play draws its own seed (fixed by --seed); a restart plays the same one.
    setSeed(static_cast<uint32_t>(random01() * 16777216.0f));
    // The old menu holds raw pointers to the previous level's tower or spot, so it is dropped
    // before the level is rebuilt.
    contextMenu.reset();
    hud->closeAll();
    // The bought upgrades apply, and the level counts gems from the profile's balance.
    if (ShopUpgrades* bought = ShopUpgrades::forMap(*this))
        upgrades = &bought->set;
    startFromProfile();
    // A new level resumes from pause at normal speed, whatever speed the last level was paused at.
    speedBeforePause = 1.0f;
    hud->rebuildSpellButtons();
    hud->refreshValues();
    hud->refreshSpeedButtons();
    // Episode and level are stored from 0 and logged from 1; for example episode 0, level 2 is
    // logged as 1-3.
    base::LogClassF("Level %d-%d starts in mode %d\n", episode + 1, level + 1, mode);
    if (announce)
        announceLevel();
    else
        HUDLevelName::show(*this);
}

std::vector<int> TDMap::levelUnlocks() const
{
    // Hardcore makes no new towers: its first level names the three hardcore changes.
    if (levelMode == 3)
        return currentEpisode == 0 && currentLevel == 0 ? std::vector<int>{36, 37, 38} : std::vector<int>{};
    if (levelMode == kEndlessMode)
        return {};
    // A level with no entry in unlockedAt behaves like one with an empty list.
    const std::vector<int>* ids = TDUnlocks::Find(unlocks.unlockedAt, currentEpisode, currentLevel);
    return ids ? *ids : std::vector<int>{};
}

void TDMap::announceLevel()
{
    std::vector<int> ids = levelUnlocks();
    if (ids.empty())
    {
        HUDLevelName::show(*this);
        return;
    }
    // A list starting with -1 shows nothing: neither the unlock message nor the level name.
    if (ids.front() == -1)
        return;
    base::LogClassF("Level %d-%d: unlock message for %d ids\n", currentEpisode + 1, currentLevel + 1,
                    static_cast<int>(ids.size()));
    // The speed is saved so closeUnlockMessage can restore it, even if a tutorial step paused the
    // level in the meantime.
    speedBehindWindow = gameSpeed;
    hud->openUnlockMessage(std::move(ids));
    // The tutorial's hints wait behind the message (a step of the level start may
    // already be on screen).
    if (tutorialView)
        tutorialView->suspend();
}

void TDMap::closeUnlockMessage()
{
    // The message is assumed to be the top window; closeTop removes whatever is on top.
    hud->closeTop();
    screenState = ScreenState::Playing;
    HUDLevelName::show(*this);
    // A step of the tutorial may have paused the level before the message opened.
    setGameSpeed(speedBehindWindow);
    if (tutorialView)
        tutorialView->resume();
    // The tutorial is resumed before this event is sent, so its listener sees the tutorial already
    // running.
    tutorialEvent(screen_names::kEventUnlockWindowClose);
}

render::Image* TDMap::picture(std::u16string_view layoutPath, std::u16string_view name)
{
    // A heterogeneous lookup by views builds no strings on a hit. Every pair gets an entry on its
    // first call, so later calls return what that first call left, null included.
    if (auto found = mPictures.find(PictureKeyView{layoutPath, name}); found != mPictures.end())
        return found->second.get();
    // The slot is a reference into the cache; the code below fills or clears it in place.
    std::unique_ptr<render::Image>& slot =
        mPictures.emplace(PictureKey{std::u16string(layoutPath), std::u16string(name)}, nullptr).first->second;
    // The entry stays null, so this pair keeps returning null on later calls, even after a render
    // is set.
    if (!mRender)
        return nullptr;
    file::ImageContainer* container = nullptr;
    // With an empty layout path the image is loaded by name with no container.
    if (!layoutPath.empty())
    {
        // Containers are cached per layout path. A container that failed to open is stored as
        // null, and every layer then asked of that layout logs as missing.
        auto layout = mLayouts.find(layoutPath);
        if (layout == mLayouts.end())
            layout = mLayouts
                         .emplace(std::u16string(layoutPath),
                                  file::OpenImageContainer(file::FileManager::Instance(), std::u16string(layoutPath)))
                         .first;
        container = layout->second.get();
        if (!container || !container->FindInfo(std::u16string(name)))
        {
            base::LogClassF(u"Layout %s: layer %s is missing\n", std::u16string(layoutPath), std::u16string(name));
            return nullptr;
        }
    }
    // Any result other than QR_OK clears the slot, so a failed load is cached as null and tried
    // only once.
    if (mRender->LoadImage(std::u16string(name), container, slot) != QR_OK)
    {
        base::LogClassF(u"Picture %s cannot be loaded\n", std::u16string(name));
        slot.reset();
    }
    return slot.get();
}

// --- Frame ------------------------------------------------------------------------

void TDMap::startFromProfile()
{
    // The spots bought in earlier plays of this level and mode start open.
    boughtSpots = profile ? profile->ownedSpots(currentEpisode, currentLevel) : std::vector<std::string>{};
    startLevel();
    // The last play's events, then the load's: windows close before the caller opens
    // the new level's own.
    handleLevelEvents();
}

void TDMap::tick(float dt)
{
    // The callback is swapped out before it runs, so it can queue a new one for the next frame
    // without erasing it.
    if (mNextFrame)
        std::exchange(mNextFrame, nullptr)();
    // A restart asked for during the last frame runs before anything moves.
    if (mRestartPending)
    {
        // The flag is cleared first so startFromProfile's events cannot re-trigger the restart.
        // The frame then ends without a world step, so the new level's first update comes on the
        // next tick.
        mRestartPending = false;
        hud->closeTop();
        startFromProfile();
        hud->update(dt);
        HUDLevelName::tick(*this, dt);
        return;
    }
    // Without a level the HUD and its windows still run.
    if (!levelLoaded)
    {
        hud->update(dt);
        HUDLevelName::tick(*this, dt);
        return;
    }
    // s is the frame time scaled by game speed and drives the world effects; at speed 0 it is 0
    // and they freeze. The menu, the HUD and selection get the raw dt so they still move while
    // paused.
    const float s = gameSpeed * dt;
    // The interface runs while the world is paused.
    if (viewEvents)
        viewEvents->advanceSelection(dt);
    if (contextMenu)
    {
        contextMenu->update(dt);
        // The menu is freed only once its closing animation ends; until then it is drawn fading
        // out.
        if (contextMenu->finished())
            contextMenu.reset();
    }
    hud->update(dt);
    hud->updateSpellButtons();
    hud->refreshValues();
    followArmedSpell();
    if (viewEvents)
        viewEvents->advanceEffects(s);
    // Result and menu windows freeze the world and close the context menu.
    const bool worldRuns = screenState == ScreenState::Playing;
    if (!worldRuns)
        closeMenu();
    else
        update(dt);
    // What the ticks reported, before the new effects take their first step.
    handleLevelEvents();
    // Runs after the drain, so a UnitEntered event from this frame's update can open its card in
    // the same frame.
    openDueEnemyCard();
    // Sprite and beam effects advance only while the world runs, unlike advanceEffects above,
    // which also runs when another state stops the world.
    if (worldRuns && viewEvents)
    {
        viewEvents->advanceSpriteEffects(s);
        viewEvents->advanceBeamEffects(s, *this);
    }
    HUDLevelName::tick(*this, dt);
}

bool TDMap::drawsMap() const
{
    // A message or question over a level leaves the level showing behind it.
    const ScreenState state = screenState == ScreenState::ModalMessage ? messageReturnState : screenState;
    switch (state)
    {
    case ScreenState::Playing:
    case ScreenState::VictoryResult:
    case ScreenState::DefeatResult:
    case ScreenState::IngameMenu:
    case ScreenState::UnlockMessage:
    case ScreenState::EnemyCard:
    case ScreenState::ConvertGemsDialog:
        return true;
    default:
        return false;
    }
}

bool TDMap::showsSidePictures() const
{
    switch (screenState)
    {
    case ScreenState::MainMenu:
    case ScreenState::EpisodeSelect:
    case ScreenState::LevelSelect:
    case ScreenState::Shop:
    case ScreenState::ProfileList:
    case ScreenState::ProfileCreateInput:
    case ScreenState::ProfileRenameInput:
    case ScreenState::Almanac:
        return true;
    case ScreenState::ModalMessage:
        // Over a menu the walls stay; over a level the level shows, dimmed.
        return !drawsMap();
    default:
        return false;
    }
}

void TDMap::draw(render::Graphics& graphics)
{
    // The level is drawn only when the state shows it, a level is loaded and a draw callback is
    // installed.
    if (drawsMap() && levelLoaded && drawLevel)
        drawLevel(graphics, *this);
    // These full-screen menus draw no in-game HUD; their windows still come from renderWindows
    // below.
    switch (screenState)
    {
    case ScreenState::EpisodeSelect:
    case ScreenState::LevelSelect:
    case ScreenState::MainMenu:
    case ScreenState::Splash:
    case ScreenState::Almanac:
        break;
    default:
        hud->render(graphics);
    }
    // Layer 0 windows lie under the context menu and the tutorial hints, and layer 1 lies over
    // both.
    hud->renderWindows(graphics, 0);
    drawOverlays(graphics);
    HUDLevelName::draw(*this, graphics);
    // The tutorial's hints lie over every screen and under the modal windows.
    if (tutorialView)
        tutorialView->draw(graphics);
    hud->renderWindows(graphics, 1);
}

namespace
{
// The first picture of a record's sprite set: its icon in a menu.
const render::Image* recordIcon(const TDProto& record)
{
    if (!record.sprite)
        return nullptr;
    // The groups are searched in this order, and the first frame that has an image wins; "" comes
    // first.
    for (const char* group : {"", "idle", "rotate", "f_00", "walk"})
        for (const auto& frame : record.sprite->GetGroup(group))
            if (frame && frame->mImage)
                return frame->mImage;
    return nullptr;
}

void drawCentred(render::Graphics& graphics, const render::Image& image, float scale, float x, float y)
{
    // The scale is applied before the translation, so the image is scaled about its own origin and
    // then moved to (x, y).
    auto d = graphics.DrawImage(image).Transformed(scale, scale).Translate(x, y);
    d->alignX = 2;
    d->alignY = 2;
}
} // namespace

void TDMap::drawRange(render::Graphics& graphics, float x, float y, float diameter, float time, float alpha)
{
    render::Image* radius = picture(screen_names::kUiPartsLayout, screen_names::kRadius);
    if (!radius || radius->GetWidth() == 0 || diameter <= 0.0f)
        return;
    // The scale maps the picture's width onto the diameter; for example a 256-pixel picture and a
    // 320-pixel range give 1.25.
    const float base = diameter / static_cast<float>(radius->GetWidth());
    graphics.SetColor(0.71f, 0.63f, 0.31f, alpha);
    drawCentred(graphics, *radius, base, x, y);
    // phase is the fractional part of time, so once each second a second ring grows from 0 to
    // 1.125 times the range and fades out, its alpha multiplied by the caller's alpha.
    const float phase = time - std::floor(time);
    graphics.SetColor(0.0f, 0.36f, 0.125f, (1.0f - phase) * alpha);
    drawCentred(graphics, *radius, base * 1.125f * phase, x, y);
}

void TDMap::followArmedSpell()
{
    const int index = armedSpellIndex();
    // The diameter is recomputed only when the armed spell changes, not every frame.
    if (index == mRingSpell)
        return;
    mRingSpell = index;
    mRingDiameter = spellAreaDiameter(index);
}

float TDMap::spellAreaDiameter(int listIndex) const
{
    // An index out of the spell list, including the -1 of no armed spell, gives 0, which
    // drawTargetRing treats as no ring.
    if (listIndex < 0 || static_cast<size_t>(listIndex) >= spells.size())
        return 0.0f;
    const TDProto* record = spellRecord(spells[static_cast<size_t>(listIndex)].protoId);
    // The upgraded record's r is used, floored at 0, so a negative value draws nothing.
    return record ? std::max(0.0f, upgradedRecord(*record).r) : 0.0f;
}

// The armed spell's area under the pointer: a warm ring, unlike the towers' ranges,
// with a pulse running inwards towards the point it will strike.
void TDMap::drawTargetRing(render::Graphics& graphics)
{
    render::Image* radius = picture(screen_names::kUiPartsLayout, screen_names::kRadius);
    // The ring is hidden while the pointer is over a HUD element, where a click would not cast.
    if (!radius || radius->GetWidth() == 0 || mRingDiameter <= 0.0f || hud->ingameElementAt(pointerX, pointerY))
        return;
    const float base = mRingDiameter / static_cast<float>(radius->GetWidth());
    graphics.SetColor(1.0f, 0.45f, 0.15f, 0.85f);
    drawCentred(graphics, *radius, base, pointerX, pointerY);
    // The pulse repeats 1.5 times per second. At phase 0.5 the inner ring is drawn at 0.7 of the
    // full size with alpha 0.3.
    const float phase = simTime * 1.5f - std::floor(simTime * 1.5f);
    graphics.SetColor(1.0f, 0.85f, 0.4f, 0.6f * (1.0f - phase));
    drawCentred(graphics, *radius, base * (1.0f - 0.6f * phase), pointerX, pointerY);
}

void TDMap::drawOverlays(render::Graphics& graphics)
{
    if (!contextMenu)
    {
        // Hovering a tower shows its range; hovering a wave marker the coming group;
        // an armed spell shows where it will strike.
        if (screenState == ScreenState::Playing)
        {
            if (hud->armedSpell >= 0)
                drawTargetRing(graphics);
            if (const TDTower* tower = towerAt(pointerX, pointerY))
            {
                drawRange(graphics, tower->x, tower->y, tower->range() * 2.0f, simTime, 0.8f);
                if (tower->attacks())
                    drawModeName(graphics, *tower, tower->x, tower->y + 40.0f, false);
            }
            if (waveMarkerAt(pointerX, pointerY) >= 0)
                drawWaveTooltip(graphics);
        }
        // The colour is reset to white so that later drawing is not tinted by the overlay.
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    // openness scales each button's distance from the centre; at 0.5 a button 80 pixels out is
    // drawn 40 pixels out, with its alpha and plate size halved.
    const float open = contextMenu->openness();
    drawRange(graphics, contextMenu->centreX, contextMenu->centreY, contextMenu->rangeDiameter, contextMenu->runTime,
              open);
    render::Image* plate = picture(screen_names::kIngameLayout, screen_names::kMenuPlate);
    render::Image* coin = picture(screen_names::kUiPartsLayout, screen_names::kContextMoney);
    render::Image* gem = picture(screen_names::kUiPartsLayout, screen_names::kContextGem);
    render::Image* sellIcon = picture(screen_names::kIngameLayout, screen_names::kSellIcon);
    for (const auto& button : contextMenu->buttons)
    {
        const float bx = contextMenu->centreX + (button.x - contextMenu->centreX) * open;
        const float by = contextMenu->centreY + (button.y - contextMenu->centreY) * open;
        // Gold alone decides the dimmed look; a price is compared with the current gold, whatever
        // coin or gem text its label holds.
        const bool affordable = button.price <= static_cast<float>(stats.gold);
        graphics.SetColor(1.0f, 1.0f, 1.0f, open);
        if (plate)
            drawCentred(graphics, *plate, open, bx, by);
        // A button of index 0 takes the sell picture; in the buy menu every button shows the coin.
        const render::Image* icon = button.index == 0 ? sellIcon : recordIcon(button.record);
        if (contextMenu->kind == TDContextMenu::BuyMenu)
            icon = coin;
        if (icon && icon->GetWidth() > 0)
        {
            // Icons are fitted so that their longer side is 40 pixels, before the openness scale.
            const float scale = 40.0f / static_cast<float>(std::max(icon->GetWidth(), icon->GetHeight()));
            graphics.SetColor(affordable ? 1.0f : 0.5f, affordable ? 1.0f : 0.5f, affordable ? 1.0f : 0.5f, open);
            drawCentred(graphics, *icon, scale * open, bx, by);
        }
        if (hud->font && !button.label.empty())
        {
            // "$" and "#" are drawn as the coin and the gem.
            mLabel.SetImage(u'$', coin);
            mLabel.SetImage(u'#', gem);
            mLabel.SetFont(hud->font);
            mLabel.SetText(button.label);
            mLabel.Build();
            // A long label (a word, a price in gold and gems) shrinks into its place.
            const text_places::Box& box = text_places::kContextLabel;
            const float width = mLabel.GetWidth();
            // A label that fits at the box's scale keeps it; otherwise it shrinks to fit, but not
            // below box.scale times kTextMinScaleFraction. For example, a width of 300 with box
            // scale 0.5 and box width 100 needs 150, so it drops to 1/3 if that floor allows.
            const float scale = width * box.scale <= box.width
                                    ? box.scale
                                    : std::max(box.width / width, box.scale * render::kTextMinScaleFraction);
            graphics.SetFont(hud->font.Get());
            graphics.SetColor(affordable ? 1.0f : 0.9f, affordable ? 0.94f : 0.45f, affordable ? 0.65f : 0.4f, open);
            render::Transform2D place = render::Transform2D::Transformed(scale, scale);
            place.Translate(bx, by + 36.0f);
            mLabel.Draw(graphics, place);
        }
    }
    if (contextMenu->modeButton && contextMenu->tower)
    {
        const float bx = contextMenu->centreX + (contextMenu->modeX - contextMenu->centreX) * open;
        const float by = contextMenu->centreY + (contextMenu->modeY - contextMenu->centreY) * open;
        graphics.SetColor(1.0f, 1.0f, 1.0f, open);
        if (plate)
            drawCentred(graphics, *plate, 0.65f * open, bx, by);
        // targetMode indexes the icon table directly, so every mode value needs an entry there.
        const size_t mode = static_cast<size_t>(contextMenu->tower->targetMode);
        if (render::Image* icon = picture(screen_names::kUiPartsLayout, screen_names::kTargetModeIcons[mode]);
            icon && icon->GetWidth() > 0)
        {
            const float scale = 26.0f / static_cast<float>(std::max(icon->GetWidth(), icon->GetHeight()));
            drawCentred(graphics, *icon, scale * open, bx, by);
        }
        // The mode's name appears only while the pointer is on the mode button.
        if (contextMenu->modeButtonAt(pointerX, pointerY))
            drawModeName(graphics, *contextMenu->tower, bx, by, true);
    }
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void TDMap::drawModeName(render::Graphics& graphics, const TDTower& tower, float x, float y, bool besideButton)
{
    if (!hud->font)
        return;
    // Beside the mode button (x, y), on the side away from the tower (the button
    // sits to its upper right), or above the button when the design area ends
    // first; for a hovered tower, centred under the point (x, y).
    mTooltipText = HUDWindow::localized(screen_names::kTargetModeStrings[static_cast<size_t>(tower.targetMode)]);
    const render::TextFit fit =
        render::FitText(*hud->font, mTooltipText, HUDWindow::placeBox(text_places::kTargetModeName));
    // The box is the text's fitted size plus 16 pixels across, and at least 26 pixels high.
    const float width = fit.width + 16.0f;
    const float height = std::max(26.0f, fit.height + 6.0f);
    const float radius = TDContextMenu::kModeButtonRadius;
    // The hovered-tower case is clamped to the 1024-by-768 design area; the beside-button case
    // below replaces it.
    float left = std::clamp(x - width * 0.5f, 0.0f, 1024.0f - width);
    float top = std::min(y, 768.0f - height);
    if (besideButton)
    {
        left = x + radius + 4.0f;
        top = y - height * 0.5f;
        // For example, a button at x 1000 with a 120-wide box would end at 1142, so the box is
        // centred above instead: clamp(940, 0, 904) gives left 904, and top is y minus 22 minus
        // the height.
        if (left + width > 1024.0f)
        {
            left = std::clamp(x - width * 0.5f, 0.0f, 1024.0f - width);
            top = y - radius - 4.0f - height;
        }
    }
    // Neither placement may start above the screen.
    top = std::max(top, 0.0f);
    graphics.SetColor(0.08f, 0.1f, 0.18f, 0.85f);
    graphics.FillRect(left, top, width, height);
    graphics.SetFont(hud->font.Get());
    graphics.SetColor(1.0f, 0.94f, 0.85f, 1.0f);
    auto d = graphics.DrawText(mTooltipText, render::FittedLayout(fit)).Transformed(fit.scale, fit.scale);
    d.Translate(left + width * 0.5f, top + height * 0.5f);
    d->alignX = 2;
    d->alignY = 2;
}

// --- Speed --------------------------------------------------------------------------

void TDMap::setGameSpeed(float speed)
{
    // The speed goes in as a level command, like every world change, and is logged only when the
    // level accepts it; the buttons refresh either way.
    if (apply(level_cmd::SetSpeed{speed}))
        base::LogClassF("HUD: game speed %g\n", speed);
    hud->refreshSpeedButtons();
}

void TDMap::togglePause()
{
    if (screenState != ScreenState::Playing)
        return;
    if (gameSpeed > 0.0f)
    {
        // The running speed is kept so that a later resume can return to 2 or 3.
        speedBeforePause = gameSpeed;
        setGameSpeed(0.0f);
        return;
    }
    // Resuming is the play button's: the tutorial's lock holds it, and only a free
    // interface returns to a fast speed.
    if (interfaceLock > 1)
        return;
    // Under lock 1 the level resumes at 1, and with a free interface at the stored speed; for
    // example, a pause from 3 resumes at 3 with lock 0 but at 1 with lock 1.
    setGameSpeed(interfaceLock == 0 && speedBeforePause > 0.0f ? speedBeforePause : 1.0f);
    tutorialEvent(screen_names::kEventGamePlay);
}

void TDMap::cycleSpeed()
{
    // The speed button's lock holds the key too.
    if (screenState != ScreenState::Playing || interfaceLock != 0)
        return;
    // Speeds step 1 to 2 to 3 and then back to 1; any other value, such as 0 while paused, goes to
    // 1.
    float next = 1.0f;
    if (gameSpeed >= 1.0f && gameSpeed < 2.0f)
        next = 2.0f;
    else if (gameSpeed >= 2.0f && gameSpeed < 3.0f)
        next = 3.0f;
    setGameSpeed(next);
}

// --- Context menu -----------------------------------------------------------------------

bool TDMap::isUnlocked(int id) const
{
    // An endless map comes after the episode's last level: what that level had.
    const int level =
        levelMode == kEndlessMode ? std::max(episodeSetup.levelCount(currentEpisode, 0) - 1, 0) : currentLevel;
    // Hardcore mode (3) unlocks every record.
    return levelMode == 3 || TDUnlocks::Contains(unlocks.unlockedBy, currentEpisode, level, id);
}

void TDMap::openTowerMenu(TDTower& tower)
{
    // The new menu replaces any menu still open or closing, without that menu's closing animation.
    // The unlock test captures this.
    contextMenu = TDContextMenu::forTower(*this, tower, [this](int id) { return isUnlocked(id); });
    playSound(screen_names::kSoundContextIn);
    tutorialEvent(screen_names::kEventTowerSelect);
    // The tutorial's own tower of the first level stands on the spot at (896, 563).
    if (tower.spot && tower.spot->x == 896.0f && tower.spot->y == 563.0f)
        tutorialEvent(tutorial_events::kTowerSelect3);
}

void TDMap::openSpotMenu(TDSpot& spot)
{
    if (spot.open)
        contextMenu = TDContextMenu::forOpenSpot(*this, spot, [this](int id) { return isUnlocked(id); });
    else
        contextMenu = TDContextMenu::forClosedSpot(spot);
    playSound(screen_names::kSoundContextIn);
    tutorialEvent(screen_names::kEventTowerSelect);
}

void TDMap::closeMenu()
{
    // The sound plays only when close starts a new close, not when the menu was already closing.
    if (contextMenu && contextMenu->close())
        playSound(screen_names::kSoundContextOut);
}

void TDMap::pressMenuButton(const TDContextMenu::MenuButton& button)
{
    TDContextMenu& menu = *contextMenu;
    switch (menu.kind)
    {
    case TDContextMenu::TowerMenu:
    case TDContextMenu::TierMenu:
        // Without a tower the case ends here; the shared closeMenu below still runs.
        if (!menu.tower)
            break;
    {
        // A tower without a spot sends -1 as its spot index, for the level to decide.
        const int32_t spot = menu.tower->spot ? spotIndex(*menu.tower->spot) : -1;
        if (button.index == 0)
        {
            // The sale deletes the tower: what the log names is taken before.
            const std::string spotName = menu.tower->spot ? menu.tower->spot->frameName : std::string();
            // The pointer is cleared before the sale so that nothing reads the deleted tower;
            // drawOverlays and cycleTargetMode check it for null.
            menu.tower = nullptr;
            if (apply(level_cmd::Sell{spot}))
            {
                base::LogClassF("HUD: tower sold on spot %s\n", spotName);
                playSound(screen_names::kSoundSellTower);
            }
        }
        else if (menu.kind == TDContextMenu::TierMenu)
            apply(level_cmd::TierStep{spot});
        else if (apply(level_cmd::Upgrade{spot, button.value}) && screenState == ScreenState::Playing)
            base::LogClassF("HUD: tower raised to level %d for %d gold\n", button.value, static_cast<int>(button.price));
        break;
    }
    case TDContextMenu::BuildMenu:
        // Success is logged only when the spot really holds a tower after the command.
        if (menu.spot && apply(level_cmd::Build{spotIndex(*menu.spot), button.value}) && menu.spot->tower)
        {
            base::LogClassF("HUD: tower %d built on spot %s\n", button.value, menu.spot->frameName);
            tutorialEvent(screen_names::kEventTowerBuilt);
        }
        break;
    case TDContextMenu::BuyMenu:
        if (menu.spot)
            apply(level_cmd::BuySpot{spotIndex(*menu.spot)});
        break;
    }
    // Every kind of press closes the menu, whether its command succeeded or not.
    closeMenu();
}

bool TDMap::cycleTargetMode()
{
    if (!contextMenu || !contextMenu->modeButton || !contextMenu->tower || !contextMenu->tower->spot)
        return false;
    TDTower& tower = *contextMenu->tower;
    const TargetMode next = nextTargetMode(tower.targetMode);
    // A refused command leaves the mode unchanged, and no sound plays.
    if (!apply(level_cmd::SetTargetMode{spotIndex(*tower.spot), next}))
        return false;
    const std::u16string_view key = screen_names::kTargetModeStrings[static_cast<size_t>(next)];
    // The key's units are narrowed one by one into bytes for the log.
    base::LogClassF("HUD: tower on spot %s targets %s\n", tower.spot->frameName,
                    std::string(key.begin(), key.end()));
    playSound(screen_names::kSoundSimple);
    return true;
}

TDSpot* TDMap::spotAt(float x, float y) const
{
    // The spot frame: a 64-pixel square centred on the spot.
    for (const auto& spot : spots)
        if (!spot->tower && std::fabs(x - spot->x) <= 32.0f && std::fabs(y - spot->y) <= 32.0f)
            return spot.get();
    return nullptr;
}

TDTower* TDMap::towerAt(float x, float y) const
{
    for (const auto& tower : towers)
        if (std::fabs(x - tower->x) <= 32.0f && y >= tower->y - 60.0f && y <= tower->y + 32.0f)
            return tower.get();
    return nullptr;
}

int TDMap::armedSpellIndex() const
{
    // armedSpell is a slot in the HUD's button list, and the button holds the spell's index in the
    // map's list; an invalid slot gives -1.
    if (hud->armedSpell < 0 || static_cast<size_t>(hud->armedSpell) >= hud->spellButtons.size())
        return -1;
    return static_cast<int>(hud->spellButtons[static_cast<size_t>(hud->armedSpell)]->spellIndex);
}

// --- Input ----------------------------------------------------------------------------

void TDMap::pointerMove(float x, float y)
{
    pointerX = x;
    pointerY = y;
    hud->mouseMove(x, y);
    if (tutorialView)
        tutorialView->pointerHook(x, y);
}

void TDMap::pointerDown(float x, float y)
{
    hud->mouseMove(x, y);
    if (tutorialView)
        tutorialView->pointerHook(x, y);
    // While playing, a press goes to the map's own handling and never to hud->mouseDown.
    if (screenState == ScreenState::Playing)
    {
        playingPointerDown(x, y);
        return;
    }
    if (screenState == ScreenState::Splash)
    {
        // The logos act on the press; its release must not count as a second click.
        splashPressPending = true;
        // Only a press on the done button leaves the splash; other presses are just swallowed.
        if (hud->top() && hud->top()->clickedName(x, y) == screen_names::kDone)
        {
            hud->closeTop();
            hud->openMainMenu();
        }
        return;
    }
    hud->mouseDown(x, y);
}

void TDMap::pointerUp(float x, float y)
{
    // The tutorial's skip button sees every click first and never consumes it.
    if (tutorialView)
        tutorialView->clickHook(x, y);
    if (splashPressPending)
    {
        splashPressPending = false;
        return;
    }
    dispatchClick(x, y);
}

void TDMap::wheel(int delta)
{
    hud->mouseWheel(delta);
}

void TDMap::charTyped(char16_t ch)
{
    hud->charTyped(ch);
    // The developer keys act on characters; F and the other shortcuts are keys.
    if (screenState == ScreenState::Playing && developerKeys)
        developerKey(ch);
}

void TDMap::keyPressed(int key)
{
    // The HUD sees every key first, then the map reacts to the same key.
    hud->keyPressed(key);
    // The arrows (the d-pad) move the pointer on every screen; the click stays the player's.
    switch (key)
    {
    // Arrow keys return at once, so they never reach the window or level handling below.
    case input::key::Up: jumpPointer(0, -1); return;
    case input::key::Down: jumpPointer(0, 1); return;
    case input::key::Left: jumpPointer(-1, 0); return;
    case input::key::Right: jumpPointer(1, 0); return;
    default: break;
    }
    // Enter is accepted under two codes, the key code and the virtual key code.
    const bool enter = key == input::key::Return || key == input::vk::Return;
    const bool escape = key == input::key::Escape;
    namespace sn = screen_names;
    // A message, a question or the name input takes the keys: keyboard and mouse take
    // one path, through its buttons.
    if (answersKeys())
    {
        if (enter)
            pressTopButton(sn::kOk);
        else if (escape && !pressTopButton(sn::kCancel))
            pressTopButton(sn::kOk);
        return;
    }
    switch (screenState)
    {
    case ScreenState::Playing:
        playingKey(key);
        break;
    case ScreenState::IngameMenu:
        if (escape)
            resumeFromIngameMenu();
        break;
    case ScreenState::Almanac:
        if (escape)
            closeAlmanac();
        break;
    case ScreenState::VictoryResult:
    case ScreenState::DefeatResult:
        // Enter goes on (the shop), Escape back to the level list.
        if (enter)
            pressTopButton(sn::kDone);
        else if (escape)
            pressTopButton(sn::kMenu);
        break;
    case ScreenState::Shop:
        // The visible one of back and continue; a locked shop answers neither.
        if (escape && !pressTopButton(sn::kBackAc))
            pressTopButton(sn::kReturnAc);
        else if (enter)
            pressTopButton(sn::kReturnAc);
        break;
    case ScreenState::UnlockMessage:
    case ScreenState::EnemyCard:
        if (enter || escape)
            pressTopButton(sn::kOk);
        break;
    default:
        break;
    }
}

void TDMap::playingKey(int key)
{
    if (key == input::CodeOfVirtualKey('T'))
    {
        // T works only while an open menu is not closing, and cycleTargetMode also needs the mode
        // button.
        if (contextMenu && contextMenu->state != TDContextMenu::Closing)
            cycleTargetMode();
    }
    else if (key == input::CodeOfVirtualKey('F'))
        cycleSpeed();
    else if (key == input::CodeOfVirtualKey('W'))
        callNextWave();
    else if (key == input::CodeOfVirtualKey('Q') || key == input::CodeOfVirtualKey('E'))
        armNextSpell(key == input::CodeOfVirtualKey('Q') ? -1 : 1);
    else if (key == input::key::Space)
        togglePause();
    else if (key == input::key::Escape)
    {
        // Escape undoes one thing at a time: the menu first, then an armed spell, and only then
        // opens the in-game menu.
        if (contextMenu)
            closeMenu();
        else if (hud->armedSpell >= 0)
            hud->armedSpell = -1;
        else
            openIngameMenu();
    }
}

bool TDMap::answersKeys() const
{
    const HUDWindow* top = hud->top();
    // Only a modal message or a modal input on top takes Enter and Escape.
    return top && (dynamic_cast<const HUDModalMessage*>(top) || dynamic_cast<const HUDModalInput*>(top));
}

bool TDMap::pressTopButton(std::u16string_view name)
{
    HUDWindow* top = hud->top();
    if (!top)
        return false;
    for (const auto& button : top->labelledButtons)
    {
        const TDFrameEntry* image = button->current();
        if (button->name != name || !button->visible || !image)
            continue;
        // The press is sent at the button's centre, shifted by its xOffset; for example, a rect at
        // x 100, 80 wide, with offset 10, is clicked at x 150.
        const float x = image->mRect.x + button->xOffset + image->mRect.width * 0.5f;
        const float y = image->mRect.y + image->mRect.height * 0.5f;
        // Sending a real press and release makes a key act exactly like a mouse click, tutorial
        // hooks and click dispatch included. True means a click was sent, not that anything
        // handled it.
        pointerDown(x, y);
        pointerUp(x, y);
        return true;
    }
    if (const TDButtonFrame* button = top->findButton(std::u16string(name)); button && button->mVisible)
    {
        const float x = button->mRect.x + button->mRect.width * 0.5f;
        const float y = button->mRect.y + button->mRect.height * 0.5f;
        pointerDown(x, y);
        pointerUp(x, y);
        return true;
    }
    return false;
}

void TDMap::openIngameMenu()
{
    // The speed is saved before pausing so that resumeFromIngameMenu can restore it.
    speedBehindWindow = gameSpeed;
    closeMenu();
    hud->armedSpell = -1;
    setGameSpeed(0.0f);
    if (tutorialView)
        tutorialView->suspend();
    hud->openIngameMenu();
}

void TDMap::unitEntered(int32_t kind, int32_t wave)
{
    // A watched play is not the player's meeting; without a profile nobody meets anything.
    if (watchingReplay || !profile)
        return;
    // The first-sight tracker gets told whether the profile already knows this kind.
    firstSight.unitEntered(kind, wave, profile->hasMetEnemy(kind));
}

void TDMap::openDueEnemyCard()
{
    if (!firstSight.waiting())
        return;
    // A card opens only with a loaded level, a free interface, no window on top and none queued.
    const bool free = levelLoaded && !watchingReplay && screenState == ScreenState::Playing && interfaceLock == 0 &&
                      !hud->top() && hud->pending.empty();
    // Once per hold: the log tells why a card did not open when its unit came.
    if (!free && !mCardHeld)
        base::LogClassF("Level %d-%d: a first-sight card waits (screen %d, tutorial lock %d, %s window open)\n",
                        currentEpisode + 1, currentLevel + 1, static_cast<int>(screenState), interfaceLock,
                        hud->top() || !hud->pending.empty() ? "a" : "no");
    mCardHeld = !free;
    // take returns the kind of the card to show, and a negative kind or one with no record opens
    // nothing.
    const int32_t kind = firstSight.take(free);
    const TDProto* record = kind >= 0 ? unitRecord(kind) : nullptr;
    if (!record)
        return;
    base::LogClassF("Level %d-%d: first sight of enemy %d\n", currentEpisode + 1, currentLevel + 1, kind);
    if (profile)
        profile->addMetEnemy(kind);
    closeMenu();
    hud->armedSpell = -1;
    hud->openEnemyCard(*record);
    if (tutorialView)
        tutorialView->suspend();
}

void TDMap::closeEnemyCard()
{
    hud->closeTop();
    screenState = ScreenState::Playing;
    base::LogClassF("Enemy card closed: the level runs on\n");
    if (tutorialView)
        tutorialView->resume();
}

void TDMap::openAlmanac()
{
    almanacReturn = screenState;
    // From the level list, that window closes and is opened again on return, instead of keeping
    // the screen state.
    if (screenState == ScreenState::LevelSelect)
        hud->closeTop();
    hud->openAlmanac();
}

void TDMap::closeAlmanac()
{
    hud->closeTop();
    if (almanacReturn == ScreenState::LevelSelect)
        hud->openLevelSelect();
    else
        screenState = almanacReturn;
}

void TDMap::resumeFromIngameMenu()
{
    hud->closeTop();
    screenState = ScreenState::Playing;
    base::LogClassF("In-game menu closed: the level runs on\n");
    setGameSpeed(speedBehindWindow);
    if (tutorialView)
        tutorialView->resume();
}

void TDMap::leaveLevel()
{
    if (tutorialView)
        tutorialView->leaveLevel();
}

void TDMap::replayKept()
{
    // While windows wait in pending, the newest one is taken as the level list; otherwise the top
    // window is.
    HUDWindow* list = !hud->pending.empty() ? hud->pending.back().get() : hud->top();
    if (auto* levels = dynamic_cast<HUDLevelSelect*>(list))
        levels->buildPlates();
}

void TDMap::focusLost()
{
    // A watched play goes on: nothing of it is the player's to lose.
    if (screenState != ScreenState::Playing || !levelLoaded || watchingReplay)
        return;
    base::LogClassF("Focus lost: level %d-%d paused behind the in-game menu\n", currentEpisode + 1, currentLevel + 1);
    openIngameMenu();
}

void TDMap::developerKey(char16_t ch)
{
    switch (ch)
    {
    case u'1':
        // Keys 1 to 3 toggle bits 1, 2 and 4 of diagnosticFlags, so they combine freely.
        diagnosticFlags ^= 1;
        break;
    case u'2':
        diagnosticFlags ^= 2;
        break;
    case u'3':
        diagnosticFlags ^= 4;
        break;
    case u'4':
        hud->refreshValues();
        break;
    // What changes the world goes in as a command, so that a replay or a save of a
    // play with developer keys still reads back the same world.
    case u'c':
        apply(level_cmd::GiveGold{100});
        break;
    case u'h':
        apply(level_cmd::SetLives{100.0f});
        break;
    case u'l':
        apply(level_cmd::EndLevel{false});
        break;
    case u'm':
        apply(level_cmd::GiveGems{1000});
        break;
    case u'r':
        // The restart is not sent as a command.
        restartLevel();
        break;
    case u'w':
        apply(level_cmd::EndLevel{true});
        break;
    default:
        break;
    }
}

// --- The level's events ------------------------------------------------------------------

bool TDMap::apply(const LevelCommand& command)
{
    const bool done = TDLevel::apply(command);
    // The events are drained after every command, so its sounds, windows and profile changes
    // happen before apply returns.
    handleLevelEvents();
    return done;
}

void TDMap::handleLevelEvents()
{
    // Each queued event goes, in order, to handleLevelEvent.
    events().drain([this](const LevelEvent& event) { handleLevelEvent(event); });
}

void TDMap::handleLevelEvent(const LevelEvent& event)
{
    namespace ev = level_event;
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            // An event of a type not listed here reaches only the view below.
            if constexpr (std::is_same_v<E, ev::Sound>)
                playSound(e.tag.text());
            else if constexpr (std::is_same_v<E, ev::Music>)
                playMusic(std::string(e.path));
            else if constexpr (std::is_same_v<E, ev::Tutorial>)
                tutorialEvent(e.name.text());
            else if constexpr (std::is_same_v<E, ev::HudRefresh>)
                refreshHud(e.item);
            else if constexpr (std::is_same_v<E, ev::LevelEnded>)
                levelEnded(e.victory);
            else if constexpr (std::is_same_v<E, ev::GemsChanged>)
                gemsChanged(e.gems);
            else if constexpr (std::is_same_v<E, ev::SpotBought>)
                spotBought(e.spot);
            else if constexpr (std::is_same_v<E, ev::GemOffer>)
                openGemConversion(e.gems);
            else if constexpr (std::is_same_v<E, ev::LevelStarted>)
                levelStarted();
            else if constexpr (std::is_same_v<E, ev::UnitEntered>)
                unitEntered(e.kind, e.wave);
        },
        event);
    // Effects, popups, beams, removed units and the level start are the view's too.
    if (viewEvents)
        viewEvents->show(event, *this);
}

void TDMap::playSound(const std::string& tag)
{
    if (soundPlayer)
        soundPlayer(tag);
}

void TDMap::playMusic(const std::string& path)
{
    if (musicPlayer)
        musicPlayer(path);
}

void TDMap::playEffect(std::string_view name, float x, float y)
{
    if (viewEvents)
        viewEvents->playEffect(name, x, y);
}

void TDMap::tutorialEvent(const std::string& name)
{
    if (tutorialListener)
        tutorialListener(name);
}

void TDMap::refreshHud(HudItem item)
{
    // Any item other than the two button kinds refreshes the displayed values.
    if (item == HudItem::PlayButtons)
        hud->refreshSpeedButtons();
    else if (item == HudItem::SpellButtons)
        hud->updateSpellButtons();
    else
        hud->refreshValues();
}

void TDMap::levelEnded(bool victory)
{
    // The menu and armed spell are dropped without animation before the result window opens.
    contextMenu.reset();
    hud->armedSpell = -1;
    // afterShopAction is set to 2 after a victory and 1 after a defeat.
    afterShopAction = victory ? 2 : 1;
    // The level's music stops at once so that the result sound is heard alone.
    playMusic(std::string());
    base::LogClassF("Level %d-%d ended: %s, gold %d, lives %d, score %d\n", currentEpisode + 1, currentLevel + 1,
                    victory ? "victory" : "defeat", stats.gold, static_cast<int>(lives), result.total());
    if (levelMode == kEndlessMode)
        base::LogClassF("Endless %d ended: waves %d, slain %d\n", currentEpisode + 1, waveManager.wavesCompleted,
                        stats.unitsSlain);
    hud->openLevelResult(victory);
}

void TDMap::spotBought(int32_t spot)
{
    // Bought once for good: the spot stays open when the level is played again.
    if (profile && spot >= 0 && static_cast<size_t>(spot) < spots.size())
        profile->addOwnedSpot(spots[static_cast<size_t>(spot)]->frameName, currentEpisode, currentLevel);
}

void TDMap::levelStarted()
{
    // Windows left from before the load close; the tutorial starts the level's steps.
    hud->closeAll();
    contextMenu.reset();
    firstSight.reset();
    if (tutorialView)
        tutorialView->resetLevel();
}

void TDMap::gemsChanged(int gemsCount)
{
    // The balance is the profile's: the shop sells from it.
    if (profile)
        profile->setGems(gemsCount);
}

void TDMap::openGemConversion(int gems)
{
    std::u16string text = HUDWindow::localized(screen_names::kConvertGemsText);
    const std::string count = std::to_string(gems);
    // Only the first "%d" is replaced, so 12 gems turn it into "12"; a text without it is shown as
    // written.
    if (const size_t at = text.find(u"%d"); at != std::u16string::npos)
        text.replace(at, 2, std::u16string(count.begin(), count.end()));
    hud->openConfirm(HUDWindow::localized(screen_names::kConvertGemsTitle), text, ScreenState::ConvertGemsDialog);
    // The conversion dialog keeps its own state: its answer goes back to the level.
    screenState = ScreenState::ConvertGemsDialog;
}

// --- Clicks ---------------------------------------------------------------------------

void TDMap::dispatchClick(float x, float y)
{
    click_dispatcher::Click click;
    click.x = x;
    click.y = y;
    // In Playing the HUD's own buttons answer; otherwise the top window.
    click.name = hud->clickedName(x, y);
    click.index = hud->hitIndex(x, y);
    bool consumed = false;
    // Each screen state may have a handler; with none, or when the handler does not consume the
    // click, the HUD gets it.
    if (click_dispatcher::Handler handler = click_dispatcher::handlerFor(screenState))
        consumed = handler(*this, click);
    if (!consumed)
    {
        hud->mouseUp(x, y);
        // Moving the HUD's pointer to (-1, -1), outside the design area, leaves no element under
        // it after the release.
        hud->mouseMove(-1.0f, -1.0f);
    }
}

int TDMap::waveMarkerAt(float x, float y) const
{
    // The marker picture (64 pixels) lies right of and below its point unless it
    // is turned to stay on screen.
    constexpr float kSize = 64.0f;
    for (size_t i = 0; i < waveHint.markers.size(); ++i)
    {
        const WaveHintMarker& marker = waveHint.markers[i];
        // For example, a marker at (1000, 50) turned left spans x 936 to 1000, and y 50 to 114
        // unless it is also turned up.
        const float left = static_cast<float>(marker.x) - (marker.extendLeft ? kSize : 0.0f);
        const float top = static_cast<float>(marker.y) - (marker.extendUp ? kSize : 0.0f);
        if (x >= left && x <= left + kSize && y >= top && y <= top + kSize)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::pair<int, int>> TDMap::comingGroup() const
{
    std::vector<std::pair<int, int>> counts;
    // A negative next-wave index counts as 0, and an index past the last wave gives an empty
    // group.
    const size_t next = static_cast<size_t>(std::max(0, waveManager.nextWaveIndex));
    if (next >= waveManager.waves.size())
        return counts;
    for (const auto& entry : waveManager.waves[next]->entries)
    {
        // Kinds are kept in order of first appearance; entries A, B, A give (A, 2) and (B, 1).
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == entry->unitId; });
        if (found == counts.end())
            counts.emplace_back(entry->unitId, 1);
        else
            ++found->second;
    }
    return counts;
}

void TDMap::drawWaveTooltip(render::Graphics& graphics)
{
    const std::vector<std::pair<int, int>> group = comingGroup();
    if (group.empty())
        return;
    constexpr float kCell = 56.0f;
    // Each unit kind gets a 56-pixel cell plus 8 pixels of margin on each side; for example, three
    // kinds make a box 184 pixels wide.
    const float width = kCell * static_cast<float>(group.size()) + 16.0f;
    float left = std::min(pointerX + 16.0f, 1024.0f - width);
    // The box sits 16 pixels right of and below the pointer, but never past the right edge or
    // below 688.
    const float top = std::min(pointerY + 16.0f, 768.0f - 80.0f);
    graphics.SetColor(0.08f, 0.1f, 0.18f, 0.85f);
    graphics.FillRect(left, top, width, 72.0f);
    left += 8.0f;
    for (const auto& [id, count] : group)
    {
        if (const TDProto* record = unitRecord(id))
            if (const render::Image* icon = recordIcon(*record); icon && icon->GetWidth() > 0)
            {
                const float scale = 40.0f / static_cast<float>(std::max(icon->GetWidth(), icon->GetHeight()));
                graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
                drawCentred(graphics, *icon, scale, left + kCell * 0.5f, top + 26.0f);
            }
        if (hud->font)
        {
            const std::string text = "x" + std::to_string(count);
            mTooltipText.assign(text.begin(), text.end());
            graphics.SetFont(hud->font.Get());
            graphics.SetColor(1.0f, 0.94f, 0.85f, 1.0f);
            auto d = graphics.DrawText(mTooltipText).Transformed(0.45f, 0.45f).Translate(left + kCell * 0.5f, top + 60.0f);
            d->alignX = 2;
            d->alignY = 2;
        }
        left += kCell;
    }
}

void TDMap::playingPointerDown(float x, float y)
{
    // The tutorial's lock leaves the wave marker to the player only at 0 and 3.
    const bool markerFree = interfaceLock == 0 || interfaceLock == 3;
    // An early call that the level refuses falls through to a normal press.
    if (markerFree && waveMarkerAt(x, y) >= 0 && apply(level_cmd::CallWave{x, y}))
    {
        base::LogClassF("HUD: wave called early\n");
        return;
    }
    // The selection command goes out for every press that reaches this point, even over the HUD or
    // an open menu.
    apply(level_cmd::SelectUnit{x, y});
    if (hud->ingameElementAt(x, y))
        return;
    if (contextMenu && contextMenu->state != TDContextMenu::Closing)
    {
        // The mode button leaves the menu open, so that a few clicks step through the modes.
        if (contextMenu->modeButtonAt(x, y))
            cycleTargetMode();
        else if (const TDContextMenu::MenuButton* button = contextMenu->buttonAt(x, y))
        {
            // The button is copied because its command's events can free the menu (levelEnded and
            // levelStarted reset it) while the press is handled.
            const TDContextMenu::MenuButton chosen = *button;
            pressMenuButton(chosen);
        }
        else
            closeMenu();
        return;
    }
    // With a spell armed, the press neither opens a menu nor selects a tower; the release will
    // cast.
    if (hud->armedSpell >= 0)
        return;
    // Towers are checked first, and spotAt skips occupied spots, so a press on a built spot always
    // opens the tower menu.
    if (TDTower* tower = towerAt(x, y))
        openTowerMenu(*tower);
    else if (TDSpot* spot = spotAt(x, y))
    {
        // The tutorial may allow a single spot.
        if (!tutorialView || tutorialView->spotAllowed(*spot))
            openSpotMenu(*spot);
    }
}

void TDMap::playingClick(float x, float y)
{
    if (hud->armedSpell >= 0 && !hud->ingameElementAt(x, y))
    {
        // The spell is disarmed after any attempt, even one the level refuses.
        if (apply(level_cmd::CastSpell{armedSpellIndex(), x, y}))
            base::LogClassF("HUD: spell %d cast at (%d, %d)\n", armedSpellIndex(), static_cast<int>(x), static_cast<int>(y));
        hud->armedSpell = -1;
        return;
    }
    // Picking up a gem ends the click, so a gem lying over a button blocks that button.
    if (apply(level_cmd::CollectGem{x, y}))
    {
        base::LogClassF("HUD: gem collected, %d gems\n", stats.gemsCount);
        return;
    }
    const std::u16string name = hud->clickedName(x, y);
    if (name.empty())
        return;
    namespace sn = screen_names;
    if (HUDSpellButton* spell = hud->spellButtonAt(x, y); spell && spell->name == name)
    {
        if (!spell->cooling)
        {
            for (size_t i = 0; i < hud->spellButtons.size(); ++i)
                if (hud->spellButtons[i].get() == spell)
                    hud->armedSpell = hud->armedSpell == static_cast<int>(i) ? -1 : static_cast<int>(i);
        }
        return;
    }
    if (name == sn::kPauseBtn)
    {
        // Pausing twice keeps the first stored speed, because 0 is never stored.
        if (gameSpeed > 0.0f)
            speedBeforePause = gameSpeed;
        setGameSpeed(0.0f);
    }
    else if (name == sn::kPlayBtn)
    {
        // Play is refused under lock 2 and above, and always resumes at speed 1.
        if (interfaceLock <= 1)
        {
            setGameSpeed(1.0f);
            tutorialEvent(sn::kEventGamePlay);
        }
    }
    else if (name == sn::kSpeedBtn)
    {
        // The speed button sets 2 directly; F uses cycleSpeed instead.
        if (interfaceLock == 0)
            setGameSpeed(2.0f);
    }
    else if (name == sn::kOptionsBtn)
        openIngameMenu();
}
