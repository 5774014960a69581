#include "td/GameWindow.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "Quorrel/Core/App/SDL/SystemLocale.h"
#include "td/Data/LocalStrings.h"
#include "td/Data/ProfileData.h"
#include "td/Data/SystemLanguage.h"
#include "td/Progress/TDTutorial.h"
#include "td/LevelSaveKeeper.h"
#include "td/ReplayRecorder.h"
#include "td/ReplayWatch.h"
#include "td/Names/MenuNames.h"
#include "td/Screens/ShopUpgrades.h"
#include "td/Screens/TDMap.h"
#include "td/Screens/TutorialView.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Sound/SoundTags.h"
#include "td/View/LevelView.h"

#include <filesystem>
#include <system_error>

GameWindow::GameWindow(render::Render* render, std::optional<StartLevel> start) : mRender(render), mStart(start) {}

GameWindow::~GameWindow()
{
    // The hints go before the map they point at; the map forwards effects to the
    // view until it goes. The tutorial outlives the window: it lets go of both first.
    TDTutorial::Instance().setHost(nullptr);
    TDTutorial::Instance().setProfile(nullptr);
    // The sound hooks point at the map and the profile about to go.
    HUDWindow::setSoundPlayer(nullptr);
    if (aux::SoundTags::Exists())
    {
        aux::SoundTags& tags = aux::SoundTags::Instance();
        tags.SetProfile(nullptr);
        base::LogClassF("Sound tags played: %s\n", tags.PlayedSummary());
    }
    // Closing the window leaves a play that still runs; a watched one gave nothing.
    if (mRecorder)
        mRecorder->close();
    if (mSaves && mMap)
        mSaves->close(*mMap);
    if (mWatch)
        mWatch->restoreProfile();
    mTutorialView.reset();
    mMap.reset();
    mView.reset();
}

QRResultEnum GameWindow::Load()
{
    SetRect({-10000.0f, -10000.0f, 20000.0f, 20000.0f});
    // The game plays without its effects when the file is missing (LoadFile logs why).
    if (mRender)
    {
        render::ParticleSystem& fx = render::ParticleSystem::Instance();
        fx.SetFolder(u"td/fx/");
        QRIgnore(fx.LoadFile(u"fx2.ptc", *mRender));
    }
    HUDWindow::setRender(mRender);
    HUDWindow::setLocalizer([](const std::u16string& key) { return LocalStrings::Instance().Get(key); });
    mView = std::make_unique<LevelView>();
    mView->setRender(mRender);
    mMap = std::make_unique<TDMap>();
    mMap->loadGameData(mRender);
    mView->setFont(mMap->hud->font.Get());
    mView->setWaveLabel([](int seconds) {
        if (seconds <= 0)
            return LocalStrings::Instance().Get(u"game_incoming");
        std::u16string text = LocalStrings::Instance().Get(u"game_nextwave");
        const std::string number = std::to_string(seconds);
        const size_t at = text.find(u"%d");
        if (at != std::u16string::npos)
            text.replace(at, 2, std::u16string(number.begin(), number.end()));
        return text;
    });
    mView->effects().setLocalizer(
        [](std::string_view key) { return LocalStrings::Instance().Get(std::u16string(key.begin(), key.end())); });
    LevelView* view = mView.get();
    mMap->drawLevel = [view](render::Graphics& graphics, const TDLevel& level) { view->draw(graphics, level); };
    mMap->viewEvents = &mView->effects();
    mMap->movePointer = movePointer;
    // The player's profiles, which the lists, the result window and the level modes
    // read and write, and the language the texts are shown in.
    mProfile = std::make_unique<ProfileData>(file::Profiles::Instance(), this, &mMap->episodeSetup);
    mMap->profile = mProfile.get();
    // Effects and music take the volumes of the profile the menus change.
    aux::SoundTags::Instance().SetProfile(mProfile.get());
    // The lists open on the difficulty the player chose last.
    onModeLoaded(mProfile->mode());
    // A first start speaks the desktop's language; the choice is stored and the
    // main menu's language button changes it from then on.
    if (!mProfile->hasLanguage())
    {
        const std::u16string code = LanguageForLocales(app::PreferredLocales(), menu_names::kLanguages);
        base::LogClassF(u"First start: language %s from the desktop's locale\n", code);
        mProfile->setLanguage(code);
    }
    mMap->languageCode = mProfile->language();
    LocalStrings::Instance().SetLanguage(mMap->languageCode);
    mMap->languageChanged = [this](const std::u16string& code) {
        mProfile->setLanguage(code);
        LocalStrings::Instance().SetLanguage(code);
        // Texts kept outside the windows follow at once.
        if (mTutorialView)
            mTutorialView->relocalize();
    };
    startTutorial();
    const std::u16string& userFolder = file::UserDataFileContainer::Instance().GetFolder();
    mRecorder = std::make_unique<ReplayRecorder>(userFolder.empty() ? std::string()
                                                                    : base::ToUtf8(userFolder) + "replays/");
    mSaves = std::make_unique<LevelSaveKeeper>(userFolder.empty() ? std::string() : base::ToUtf8(userFolder) + "saves/");
    connectReplays();
    connectSaves();
    if (mWatch)
    {
        beginWatch();
        return QR_OK;
    }
    if (mStart && mStart->episodes)
    {
        mMap->hud->openEpisodeSelect();
        return QR_OK;
    }
    if (!mStart)
    {
        // The logos first; they open the main menu.
        mMap->hud->openSplashScreens();
        return QR_OK;
    }
    const StartLevel start = *mStart;
    base::LogClassF("Starting level %d-%d in mode %d\n", start.episode, start.level, start.mode);
    // Designers and scripts go straight into play: no unlock message.
    mMap->playLevel(start.episode - 1, start.level - 1, start.mode, false);
    mView->load(*mMap);
    return QR_OK;
}

void GameWindow::startTutorial()
{
    TDTutorial& tutorial = TDTutorial::Instance();
    tutorial.setLocalizer([](const std::u16string& key) { return LocalStrings::Instance().Get(key); });
    tutorial.load();
    mTutorialView = std::make_unique<TutorialView>(*mMap, tutorial);
    tutorial.setHost(mTutorialView.get());
    // The tutorial keeps its state in the current profile and is on or off from the
    // start as the profile says (the shop's step fires on the first visit by any route).
    tutorial.setProfile(mProfile.get());
    mMap->tutorialView = mTutorialView.get();
    mMap->tutorialListener = [](const std::string& name) { TDTutorial::Instance().onEvent(name); };
}

void GameWindow::WatchReplay(Replay replay)
{
    mWatch = std::make_unique<ReplayWatch>(std::move(replay));
}

void GameWindow::connectReplays()
{
    ReplayRecorder* recorder = mRecorder.get();
    mMap->replays.available = [recorder](int episode, int level, int mode) {
        return !ReplayRecorder::newest(recorder->folder(), episode, level, mode).empty();
    };
    mMap->replays.watch = [this](int episode, int level, int mode) {
        const std::string path = ReplayRecorder::newest(mRecorder->folder(), episode, level, mode);
        return !path.empty() && watchFile(path);
    };
    mMap->replays.lastPlayKept = [recorder] { return !recorder->lastFile().empty(); };
    mMap->replays.watchLastPlay = [this] {
        const std::string path = mRecorder->lastFile();
        return !path.empty() && watchFile(path);
    };
    mMap->replays.endWatch = [this] { endWatch(); };
}

void GameWindow::connectSaves()
{
    LevelSaveKeeper* saves = mSaves.get();
    mMap->saves.available = [saves](int episode, int level, int mode) {
        const std::string path = saves->pathOf(episode, level, mode);
        std::error_code failed;
        return !path.empty() && std::filesystem::exists(path, failed);
    };
    mMap->saves.resume = [this](int episode, int level, int mode) { return continueLevel(episode, level, mode); };
    mMap->saves.discard = [saves](int episode, int level, int mode) {
        std::error_code failed;
        std::filesystem::remove(saves->pathOf(episode, level, mode), failed);
    };
}

bool GameWindow::continueLevel(int episode, int level, int mode)
{
    const std::string path = mSaves->pathOf(episode, level, mode);
    LevelSave save;
    std::string error;
    bool resumed = false;
    if (LevelSaveKeeper::load(path, save))
    {
        // The tutorial cannot pick up in the middle of a play: it stays out of this one.
        mMap->tutorialView = nullptr;
        mMap->tutorialListener = nullptr;
        mTutorialOff = true;
        mMap->playLevel(save.play.episode, save.play.level, save.play.mode, false);
        // Saved on other sheets or another level file, the play would go on otherwise.
        if (ReplayDataHash(save.play.levelFile) != save.play.dataHash)
            error = "the game's data changed since the level was saved";
        else
            resumed = ResumeLevel(*mMap, save, file::ReadTextFile(base::ToWide(save.play.levelFile)), error);
        // The catch-up's sounds, effects, popups and profile writes happened in the
        // first play already (its gems are in the profile).
        mMap->events().clear();
        if (!resumed)
        {
            std::error_code failed;
            std::filesystem::rename(path, path + ".bad", failed);
            base::LogClassF("The save cannot be continued and is kept as %s.bad: %s\n", path, error);
        }
    }
    if (!resumed)
    {
        restoreTutorialAfterContinue();
        mMap->hud->closeAll();
        mMap->hud->openLevelSelect();
        mMap->hud->openMessage(HUDWindow::localized(screen_names::kStrContinueCaption),
                               HUDWindow::localized(screen_names::kStrSaveBroken), ScreenState::LevelSelect);
        return false;
    }
    if (mProfile)
        mMap->takeGemBalance(mProfile->gems());
    // It waits for the player: play or Space goes on at the saved speed.
    mMap->speedBeforePause = save.speed > 0.0f ? save.speed : 1.0f;
    mMap->setGameSpeed(0.0f);
    // The counter shows the gold at once instead of rolling up to it.
    mMap->stats.displayedGold = mMap->stats.gold;
    mMap->hud->rebuildSpellButtons();
    mMap->hud->refreshValues();
    mMap->hud->refreshSpeedButtons();
    mView->load(*mMap);
    base::LogClassF("Level %d-%d continued at tick %lld\n", save.play.episode + 1, save.play.level + 1,
                    static_cast<long long>(mMap->tickCount()));
    return true;
}

void GameWindow::restoreTutorialAfterContinue()
{
    if (!mTutorialOff || !mTutorialView)
        return;
    mTutorialOff = false;
    mMap->tutorialView = mTutorialView.get();
    mMap->tutorialListener = [](const std::string& name) { TDTutorial::Instance().onEvent(name); };
}

bool GameWindow::watchFile(const std::string& path)
{
    Replay replay;
    std::string error;
    if (!LoadReplayFile(path, replay, error))
    {
        base::LogClassF("Cannot watch the replay: %s\n", error);
        return false;
    }
    base::LogClassF("Watching %s\n", path);
    mWatch = std::make_unique<ReplayWatch>(std::move(replay));
    beginWatch();
    return true;
}

void GameWindow::beginWatch()
{
    if (mRecorder)
        mRecorder->close();
    mMap->watchingReplay = true;
    // The tutorial's steps change a level from outside its commands.
    mMap->tutorialView = nullptr;
    mMap->tutorialListener = nullptr;
    mWatch->start(*mMap);
    mView->load(*mMap);
}

void GameWindow::endWatch()
{
    if (!mWatch)
        return;
    mWatch->restoreProfile();
    mMap->setTickListener(nullptr);
    mMap->maxTicksPerFrame = TDLevel::kMaxTicksPerFrame;
    mWatch.reset();
    mMap->watchingReplay = false;
    base::LogClassF("The replay is left: level list\n");
    if (mTutorialView)
    {
        mMap->tutorialView = mTutorialView.get();
        mMap->tutorialListener = [](const std::string& name) { TDTutorial::Instance().onEvent(name); };
        TDTutorial::Instance().reloadFromProfile();
    }
    // The balance the lists show is the profile's again.
    onGemsLoaded(mProfile->gems());
    mMap->hud->closeAll();
    mMap->hud->openLevelSelect();
}

int GameWindow::levelMode() const
{
    return mMap ? mMap->levelMode : 0;
}

bool GameWindow::windowFullscreen() const
{
    return isFullscreen && isFullscreen();
}

void GameWindow::onGemsLoaded(int /*gems*/)
{
    // The level's counter starts from the profile's balance (and the upgrades are the profile's).
    if (mMap)
    {
        ShopUpgrades::forMap(*mMap);
        mMap->hud->refreshValues();
    }
}

void GameWindow::onModeLoaded(int mode)
{
    if (!mMap)
        return;
    mMap->profileMode = mode;
    mMap->levelMode = mode;
}

void GameWindow::onTutorialReload()
{
    TDTutorial::Instance().reloadFromProfile();
}

void GameWindow::onProfileDeleted(const std::u16string& name)
{
    if (mSaves)
        mSaves->setAside(name);
}

void GameWindow::onProfileRenamed(const std::u16string& from, const std::u16string& to)
{
    if (mSaves)
        mSaves->follow(from, to);
}

void GameWindow::switchScreenMode()
{
    if (toggleScreenMode)
        toggleScreenMode();
}

QRResultEnum GameWindow::OnTick(widget::Widget& /*widget*/, float dt)
{
    if (mMap && mWatch)
        mWatch->beforeFrame(*mMap);
    if (mMap)
        mMap->tick(dt);
    // A watched play is not the player's: nothing is recorded or saved, the tutorial waits.
    // A play left for the level list is written after the list opened: it shows the eye now.
    if (mMap && mRecorder && !mWatch && mRecorder->observe(*mMap))
        mMap->replayKept();
    if (mMap && mSaves && !mWatch)
        mSaves->observe(*mMap);
    if (mMap && mTutorialOff && !(mMap->levelLoaded && mMap->drawsMap()))
        restoreTutorialAfterContinue();
    if (mTutorialView && !mWatch)
        mTutorialView->update(dt);
    return QR_OK;
}

void GameWindow::Draw(render::Graphics& graphics)
{
    if (mMap)
    {
        mMap->draw(graphics);
        if (mMap->showsSidePictures())
            drawSidePictures(graphics);
        if (mWatch)
            mWatch->drawLabel(graphics, mMap->hud->font.Get());
    }
    BaseBoard::Draw(graphics);
}

void GameWindow::drawSidePictures(render::Graphics& graphics) const
{
    // The menus are as wide as the design area: the wall pictures fill the rest of
    // a wide screen, the left one ending where the design area starts.
    constexpr float kDesignWidth = 1024.0f;
    constexpr float kDesignHeight = 768.0f;
    if (!mSideLeft || !mSideRight || mSideLeft->GetHeight() == 0 || mSideRight->GetHeight() == 0)
        return;
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    const float leftScale = kDesignHeight / static_cast<float>(mSideLeft->GetHeight());
    const float rightScale = kDesignHeight / static_cast<float>(mSideRight->GetHeight());
    {
        auto draw = graphics.DrawImage(*mSideLeft);
        draw->alignX = 1;
        draw.Transformed(leftScale, leftScale).Translate(0.0f, 0.0f);
    }
    graphics.DrawImage(*mSideRight).Transformed(rightScale, rightScale).Translate(kDesignWidth, 0.0f);
}

bool GameWindow::HandleInput(const widget::InputEvent& event)
{
    if (!mMap)
        return false;
    // A replay plays by itself: the watcher may only pause and change the speed, or
    // leave it with Escape.
    if (mWatch && event.kind == widget::InputEvent::Kind::KeyDown && event.key == input::key::Escape)
    {
        endWatch();
        return true;
    }
    if (mWatch && !mWatch->letsThrough(event, *mMap))
        return true;
    using Kind = widget::InputEvent::Kind;
    const float x = event.pos.x;
    const float y = event.pos.y;
    switch (event.kind)
    {
    case Kind::MouseMove:
    case Kind::MouseDrag:
        mMap->pointerMove(x, y);
        return true;
    case Kind::MouseDown:
    case Kind::MouseDoubleClick:
        if (event.button == 1)
            mMap->pointerDown(x, y);
        return true;
    case Kind::MouseUp:
        if (event.button == 1)
            mMap->pointerUp(x, y);
        return true;
    case Kind::MouseWheel:
        mMap->wheel(event.delta);
        return true;
    case Kind::KeyDown:
        mMap->keyPressed(event.key);
        return true;
    case Kind::Char:
        mMap->charTyped(event.character);
        return true;
    default:
        return false;
    }
}
