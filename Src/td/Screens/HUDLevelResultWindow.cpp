/*
 * Builds the level result window: the stars from the lives kept, the stored and new scores, and
 * the watch button; endless runs go to fillEndless instead. The window zooms in from scale 0, then
 * update steps through phases 1 to 4, each counting one line up from 0 to its value, and rests in
 * phase 5. Each phase restarts timer at zero and moves on once the timer passes the phase's
 * length. render applies the zoom's fade to every image before the base render.
 */
#include "td/Screens/HUDLevelResultWindow.h"

#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "td/Data/ProfileData.h"
#include "td/Names/ScreenNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/TDMap.h"

#include <algorithm>
#include <cmath>

namespace sn = screen_names;

namespace
{
std::u16string number(long long value)
{
    std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Lives times 100, floored and held between 0 and 2,000,000,000 so the int conversion cannot
// overflow. 12.5 lives give 1250, and negative lives give 0.
int lifeBonusOf(float lives)
{
    const double bonus = std::floor(static_cast<double>(lives) * 100.0);
    return bonus > 0.0 ? (bonus < 2.0e9 ? static_cast<int>(bonus) : 2000000000) : 0;
}
} // namespace

int HUDLevelResultWindow::starsFor(float lives, float maxLives)
{
    return LevelScore::StarsFor(lives, maxLives);
}

HUDLevelResultWindow::HUDLevelResultWindow(TDMap& owner, bool won) : map(owner), victory(won)
{
    loadLayout(sn::kLevelResultLayout);
    // Scale 0 and phase 0 start the zoom in update.
    scale = 0.0f;
    offsetX = 0.0f;
    offsetY = 0.0f;
    phase = 0;
    if (map.levelMode == TDLevel::kEndlessMode)
    {
        endless = true;
        fillEndless();
        showWatchButton();
        return;
    }

    // Star k shows when k < stars, so two stars light stars 0 and 1.
    const int stars = starsFor(map.lives, map.maxLives);
    for (int k = 0; k < 3; ++k)
        setImageVisible(sn::kStar + number(k), k < stars);

    ProfileData::LevelResult stored;
    if (map.profile)
        stored = map.profile->levelResult(map.currentEpisode, map.currentLevel, map.levelMode);
    storedStars = stored.stars;

    score = LevelScore::Make(map.stats, map.lives, map.maxLives, map.levelMode, victory);
    // A loss stores no stars whatever the lives, and the stored score counts 0 gems.
    score.stars = victory ? stars : 0;
    score.gems = 0;
    setText(sn::kTextGems, localized(sn::kStrGems) + u": 0");
    const int total = score.total();
    // The best is taken against the high score read before this result is stored.
    bestScore = std::max(total, stored.high);
    setText(sn::kTextBestScore, localized(sn::kStrGameBestScore) + number(bestScore));
    // Watching a replay never stores its score.
    if (map.profile && !map.watchingReplay)
        score.store(*map.profile, map.currentEpisode, map.currentLevel);
    fillStatic();
    showWatchButton();
}

bool HUDLevelResultWindow::canWatch() const
{
    // The replay callback is tested before it is called; an empty one means there is no replay to
    // watch.
    return !map.watchingReplay && map.replays.lastPlayKept && map.replays.lastPlayKept();
}

void HUDLevelResultWindow::showWatchButton()
{
    const bool kept = canWatch();
    if (TDButtonFrame* button = findButton(sn::kWatch))
        button->mVisible = kept;
    setText(sn::kTextWatch, kept ? localized(sn::kStrWatchReplay) : std::u16string());
}

void HUDLevelResultWindow::fillStatic()
{
    if (victory)
    {
        for (const char16_t* name : {sn::kBackLose, sn::kDiffictlyLose, sn::kDefeatLabel, sn::kVictoryLabel})
            setImageVisible(name, false);
        setText(sn::kTextLevelResult, localized(sn::kStrGameWin));
    }
    else
    {
        for (const char16_t* name : {sn::kBackWin, sn::kDiffictly, sn::kVictoryLabel, sn::kDefeatLabel})
            setImageVisible(name, false);
        for (int k = 0; k < 3; ++k)
            setImageVisible(sn::kStar + number(k), false);
        setImageVisible(sn::kDiffictlyLose, true);
        setText(sn::kTextLevelResult, localized(sn::kStrGameLose));
    }
    const bool hardcore = map.levelMode == 3;
    setText(sn::kTextLevelName, localized(std::u16string(hardcore ? sn::kStrEpisodeHardcore : sn::kStrEpisode) +
                                          number(map.currentEpisode)) +
                                    u" " + number(map.currentEpisode + 1) + u" - " + number(map.currentLevel + 1));
    // Only modes 0 to 2 index the difficulty name table; other modes leave the game-name text as
    // the layout has it.
    if (map.levelMode >= 0 && map.levelMode <= 2)
        setText(sn::kTextGameName, localized(sn::kStrDiff[map.levelMode]));
    // The counted lines start at 0, and update counts them up.
    setText(sn::kTextKillScore, localized(sn::kStrGameKillScore) + u"0");
    setText(sn::kTextGoldBonus, localized(sn::kStrGameComboBonus) + u"0");
    setText(sn::kTextLifeBonus, localized(sn::kStrGameLifeBonus) + u"0");
    setText(sn::kTextTotalScore, localized(sn::kStrGameTotalScore) + u"0");
    setText(sn::kTextGems, localized(sn::kStrGems) + u": " + number(map.stats.gemsCollected));
}

std::u16string HUDLevelResultWindow::counted(const char16_t* label, int finalValue) const
{
    // Counts up over the phase's first second, then holds the final value, rounded to nearest. At
    // timer 0.25 with a value of 7, the line shows trunc(1.75 + 0.5) = 2.
    const double shown = std::trunc(std::min(timer, 1.0f) * static_cast<double>(finalValue) + 0.5);
    return localized(label) + number(static_cast<long long>(shown));
}

void HUDLevelResultWindow::update(float dt)
{
    HUDWindow::update(dt);
    // The replay is written after the frame that opened the window.
    if (TDButtonFrame* button = findButton(sn::kWatch); button && !button->mVisible && canWatch())
        showWatchButton();
    const int slain = score.slain;
    const int kills = score.kills;
    const int combo = score.combo;
    const int life = lifeBonusOf(map.lives);
    switch (phase)
    {
    case 0:
        // Scale grows by 4 per second and the images fade in at 2 per second until kZoomSeconds
        // pass.
        scale += 4.0f * dt;
        drawAlpha = std::min(1.0f, 2.0f * timer);
        if (timer > kZoomSeconds)
        {
            // An endless run's lines stand from the start.
            phase = endless ? 5 : 1;
            timer = 0.0f;
        }
        break;
    case 1:
        // Phase 1 pins the window at full size and opacity, whatever the zoom reached.
        scale = 1.0f;
        offsetY = 0.0f;
        drawAlpha = 1.0f;
        // The line names the enemies slain, so it counts them; the total still
        // adds the gold they paid.
        if (slain == 0)
        {
            // With nothing slain, the line is skipped at once and keeps its 0.
            phase = 2;
            timer = 0.0f;
            break;
        }
        setText(sn::kTextKillScore, counted(sn::kStrGameKillScore, slain));
        if (timer > kCountSeconds)
        {
            phase = 2;
            timer = 0.0f;
        }
        break;
    case 2:
        if (combo == 0)
        {
            phase = 3;
            timer = 0.0f;
            break;
        }
        // The combo bonus is 10 per combo, with combos capped at 200,000,000 so the product stays
        // within int; 37 combos show 370.
        setText(sn::kTextGoldBonus, counted(sn::kStrGameComboBonus, std::min(combo, 200000000) * 10));
        if (timer > kCountSeconds)
        {
            phase = 3;
            timer = 0.0f;
        }
        break;
    case 3:
        setText(sn::kTextLifeBonus, counted(sn::kStrGameLifeBonus, life));
        if (timer > kCountSeconds)
        {
            phase = 4;
            timer = 0.0f;
        }
        break;
    case 4:
        // The total line counts up to the life bonus plus kills.
        setText(sn::kTextTotalScore, counted(sn::kStrGameTotalScore, life + kills));
        if (timer > kCountSeconds)
        {
            phase = 5;
            timer = 0.0f;
        }
        break;
    // Phase 5, and any other value, leave the texts as they are.
    default:
        break;
    }
}

void HUDLevelResultWindow::render(render::Graphics& graphics)
{
    // The zoom's fade applies to the pictures; the base render resets to white after buttons.
    for (auto& image : images)
        image->mColor.a = drawAlpha;
    HUDWindow::render(graphics);
}
