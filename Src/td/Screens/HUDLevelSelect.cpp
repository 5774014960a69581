/*
 * Sets up and runs the level list. The constructor settles the mode, loads the layout and places
 * or hides the hardcore switch by progress. It then builds the tabs, the level plates and the
 * endless plate, and only then stores the new visited count. buildPlates derives each plate's
 * state, picture, size and grid place from SelectProgress and starts the glow on the next level;
 * mouseDown runs it again when a tab changes the mode. For pointer input the eye comes first:
 * eyeAt beats the plate under it in both hitIndex and clickedName. update eases the hover scale,
 * and render draws each plate's background, glow, number, stars, eye and badges in that order.
 */
#include "td/Screens/HUDLevelSelect.h"

#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "td/Data/ProfileData.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/SelectProgress.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/TDMap.h"

#include <algorithm>

namespace sn = screen_names;

namespace
{
// Widens each char of the decimal text, which is plain ASCII, so 42 becomes u"42" and -3 becomes
// u"-3".
std::u16string number(int value)
{
    std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// The shared spot for the locked and unlocked hardcore buttons; the hardcore "new" badge is placed
// from it too.
constexpr float kHardcoreButtonX = 857.0f;
constexpr float kHardcoreButtonY = 448.0f;
// Distance between the centres of neighbouring stars under a plate.
constexpr float kStarStep = 33.0f;

// Scales the image by s and moves it to (cx, cy); every plate picture, star, eye and badge is
// drawn through this.
void drawCentred(render::Graphics& graphics, render::Image& image, float cx, float cy, float s = 1.0f)
{
    auto d = graphics.DrawImage(image).Transformed(s, s);
    d.Translate(cx, cy);
    d->alignX = 2;
    d->alignY = 2;
}

} // namespace

HUDLevelSelect::HUDLevelSelect(TDMap& owner) : map(owner)
{
    // Back from an endless run: the list shows the difficulty the player chose.
    if (map.levelMode == TDLevel::kEndlessMode)
        map.levelMode = map.profileMode;
    loadLayout(sn::kLevelSelectLayout);
    map.playMusic(sn::kMenuMusic);
    // Read after the endless mode has been swapped back, so an endless run never counts as
    // hardcore here.
    hardcore = map.levelMode == SelectProgress::kHardcore;
    const int episode = map.currentEpisode;
    const SelectProgress progress(map.profile, map.episodeSetup);

    // The episode number is appended to the key before localizing, so episode 2 looks up the key
    // with "2" added.
    title = localized(std::u16string(hardcore ? sn::kStrEpisodeHardcore : sn::kStrEpisode) + number(episode));
    mTitleFont = loadFont(hardcore ? sn::kFontMain : sn::kFontCaption);

    TDButtonFrame* locked = findButton(sn::kLockedD);
    TDButtonFrame* unlocked = findButton(sn::kUnlockedD);
    TDButtonFrame* upgrade = findButton(sn::kUpgrade);
    // A negative count from levelCount is taken as zero hardcore levels.
    const int hardcoreLevels = std::max(progress.levelCount(episode, SelectProgress::kHardcore), 0);
    // Hardcore hides all three buttons; an episode without hardcore levels hides only the switch
    // and keeps the upgrade button; otherwise exactly one of locked or unlocked shows.
    if (hardcore)
    {
        for (TDButtonFrame* button : {locked, unlocked, upgrade})
            if (button)
                button->mVisible = false;
    }
    else if (hardcoreLevels == 0)
    {
        for (TDButtonFrame* button : {locked, unlocked})
            if (button)
                button->mVisible = false;
    }
    else
    {
        const bool open = progress.isHardcoreUnlocked(episode);
        for (TDButtonFrame* button : {locked, unlocked})
            if (button)
            {
                // Shows unlocked when hardcore is open and locked when it is not; both sit on the
                // same spot, so one replaces the other.
                button->mVisible = (button == unlocked) == open;
                button->mRect.x = kHardcoreButtonX;
                button->mRect.y = kHardcoreButtonY;
            }
        // The badge shows while fewer hardcore levels have been visited than the episode has.
        if (map.profile && map.profile->visitedCount(episode, SelectProgress::kHardcore) < hardcoreLevels)
        {
            hardcoreBadge = true;
            hardcoreBadgeX = kHardcoreButtonX + 50.0f;
            hardcoreBadgeY = kHardcoreButtonY - 20.0f;
        }
    }
    if (!hardcore)
        setImageVisible(sn::kSkulls, false);
    setText(sn::kTextGems, number(map.profile ? map.profile->gems() : 0));

    if (!hardcore)
    {
        // Three tabs, labelled by the tab key with "0", "1" and "2" added, all enabled.
        tabBar.build(layout.get(), {std::u16string(sn::kStrLevelTab) + u"0", std::u16string(sn::kStrLevelTab) + u"1",
                                    std::u16string(sn::kStrLevelTab) + u"2"},
                     {true, true, true});
        // A mode outside 0..2 selects the nearest tab.
        tabBar.select(std::clamp(map.levelMode, 0, 2));
    }

    // All three normal tabs share one visited count, kept under mode 0.
    const int mode = hardcore ? SelectProgress::kHardcore : 0;
    // Read before the count is stored below, so plates from the old count on are "new" only on
    // this opening.
    visitedBefore = map.profile ? map.profile->visitedCount(episode, mode) : 0;
    buildPlates();
    buildEndlessPlate();
    // "new" badges show on the first visit only.
    if (map.profile)
        map.profile->setVisitedCount(episode, mode, std::max(progress.levelCount(episode, map.levelMode), 0));
}

HUDLevelSelect::~HUDLevelSelect() = default;

// Looks in the cache by name first, so each picture is made once. Otherwise it makes an entry only
// when the layout knows the name, and returns nullptr when it does not. The entry stays owned by
// mPictures, so the returned pointer lives as long as the window.
render::Image* HUDLevelSelect::picture(const std::u16string& name)
{
    for (const auto& entry : mPictures)
        if (entry->mName == name)
            return entry->mImage;
    if (!layout || !layout->FindInfo(name))
        return nullptr;
    auto entry = makeEntry(name, true);
    if (!entry)
        return nullptr;
    render::Image* image = entry->mImage;
    mPictures.push_back(std::move(entry));
    return image;
}

void HUDLevelSelect::buildPlates()
{
    plates.clear();
    const int episode = map.currentEpisode;
    const int mode = map.levelMode;
    const SelectProgress progress(map.profile, map.episodeSetup);
    // A negative count builds no plates.
    const int count = std::max(progress.levelCount(episode, mode), 0);
    const int highest = progress.highestUnlockedLevel(episode, mode);
    for (int i = 0; i < count; ++i)
    {
        LevelPlate plate;
        plate.level = i;
        plate.available = progress.isLevelAvailable(episode, i, mode);
        plate.stars = progress.stars(episode, i, mode);
        plate.completed = plate.stars > 0;
        // Three or more stars pick the super plate; an unwon plate is open or locked by
        // availability.
        if (plate.completed)
            plate.backgroundName = plate.stars >= 3 ? sn::kPlateSuper : sn::kPlateComplete;
        else
            plate.backgroundName = plate.available ? sn::kPlateIncomplete : sn::kPlateLocked;
        plate.background = picture(plate.backgroundName);
        const base::ImageInfo* info = layout ? layout->FindInfo(plate.backgroundName) : nullptr;
        // Without layout info the plate is 0 by 0, so no pointer hit can land on it.
        plate.width = info ? static_cast<int>(info->mWidth) : 0;
        plate.height = info ? static_cast<int>(info->mHeight) : 0;
        // With 7 columns, level index 9 falls in column 2 of row 1: x = 77 + 260 = 337 and y = 188
        // + 130 = 318.
        plate.x = kLeft + kStep * (i % kColumns);
        plate.y = kTop + kStep * (i / kColumns);
        // Only the highest unlocked level can glow, and only while it is unwon, so at most one
        // plate is highlighted.
        plate.highlighted = i == highest && !plate.completed;
        // With visitedBefore 5, open plates from index 5 on carry the badge.
        plate.isNew = plate.available && i >= visitedBefore;
        plate.showNumber = plate.available && plate.stars < 3;
        // The replay and save queries are callables that may be empty; each is tested before it is
        // called.
        plate.replay = plate.available && map.replays.available && map.replays.available(episode, i, mode);
        plate.saved = plate.available && map.saves.available && map.saves.available(episode, i, mode);
        plates.push_back(std::move(plate));
    }
    // The level to play next glows.
    plateEffects.clear();
    for (const LevelPlate& plate : plates)
        if (plate.highlighted)
            plateEffects.start(sn::kActiveLevelEffect, plate.x + plate.width * 0.5f, plate.y + plate.height * 0.5f);
}

// Returns the first plate in list order whose eye circle holds the point. Only plates with a
// replay count. For a point 15 right and 14 below an eye's centre, 225 + 196 = 421 is within 21
// squared = 441, so it hits.
int HUDLevelSelect::eyeAt(float x, float y) const
{
    // The eye's picture is a round button; its circle answers.
    constexpr float kRadius = 21.0f;
    for (const LevelPlate& plate : plates)
    {
        const float dx = x - eyeX(plate);
        const float dy = y - eyeY(plate);
        if (plate.replay && dx * dx + dy * dy <= kRadius * kRadius)
            return plate.level;
    }
    return -1;
}

std::u16string HUDLevelSelect::clickedName(float x, float y)
{
    // Tested before the buttons, so a click on an eye plays the click sound and answers as watch
    // even over a button.
    if (eyeAt(x, y) >= 0)
    {
        playSound(sn::kSoundSimple);
        return sn::kWatch;
    }
    return HUDWindow::clickedName(x, y);
}

int HUDLevelSelect::hitIndex(float x, float y) const
{
    // The eye answers before its plate. Plate bounds are strict, so a point on an edge misses, and
    // locked plates answer too.
    if (const int eye = eyeAt(x, y); eye >= 0)
        return eye;
    for (const LevelPlate& plate : plates)
        if (x > plate.x && x < plate.x + plate.width && y > plate.y && y < plate.y + plate.height)
            return plate.level;
    const LevelPlate& e = endlessPlate;
    if (hasEndlessPlate && x > e.x && x < e.x + e.width && y > e.y && y < e.y + e.height)
        return kEndlessIndex;
    return -1;
}

// Adds the window's buttons and the tabs, then the centre of each open plate, the centre of each
// eye, and the endless plate's centre when it is open; locked plates are not targets.
void HUDLevelSelect::addPointerTargets(PointerTargets& out) const
{
    HUDWindow::addPointerTargets(out);
    tabBar.addPointerTargets(out);
    for (const LevelPlate& plate : plates)
    {
        if (plate.available)
            out.push_back({static_cast<float>(plate.x) + static_cast<float>(plate.width) * 0.5f,
                           static_cast<float>(plate.y) + static_cast<float>(plate.height) * 0.5f});
        if (plate.replay)
            out.push_back({eyeX(plate), eyeY(plate)});
    }
    if (hasEndlessPlate && endlessPlate.available)
        out.push_back({static_cast<float>(endlessPlate.x) + static_cast<float>(endlessPlate.width) * 0.5f,
                       static_cast<float>(endlessPlate.y) + static_cast<float>(endlessPlate.height) * 0.5f});
}

void HUDLevelSelect::mouseMove(float x, float y)
{
    HUDWindow::mouseMove(x, y);
    // Only open plates take hover, so locked plates keep hover false and never shrink.
    for (LevelPlate& plate : plates)
        if (plate.available)
            plate.hover = x > plate.x && x < plate.x + plate.width && y > plate.y && y < plate.y + plate.height;
    if (LevelPlate& e = endlessPlate; hasEndlessPlate && e.available)
        e.hover = x > e.x && x < e.x + e.width && y > e.y && y < e.y + e.height;
    tabBar.hover(x, y);
}

void HUDLevelSelect::mouseDown(float x, float y)
{
    HUDWindow::mouseDown(x, y);
    // Hardcore has no tabs, so only the base window handles the press.
    if (hardcore)
        return;
    const int tab = tabBar.hitTab(x, y);
    if (tab < 0)
        return;
    // The chosen tab is written to the map, to its profile mode and to the profile, so the next
    // opening starts on it, before both plate sets are rebuilt.
    map.levelMode = tab;
    map.profileMode = tab;
    if (map.profile)
        map.profile->setMode(tab);
    playSound(sn::kSoundSimple);
    buildPlates();
    buildEndlessPlate();
}

void HUDLevelSelect::update(float dt)
{
    HUDWindow::update(dt);
    for (LevelPlate& plate : plates)
        plate.scale = plate.hover ? std::max(0.9f, plate.scale - 0.5f * dt) : std::min(1.0f, plate.scale + dt);
    LevelPlate& e = endlessPlate;
    e.scale = e.hover ? std::max(0.9f, e.scale - 0.5f * dt) : std::min(1.0f, e.scale + dt);
    tabBar.update(dt);
    plateEffects.update(dt);
    // Event flag 0 marks the hardcore description as shown. It is set before the message opens, so
    // the message opens only once per profile.
    if (hardcore && map.profile && !map.profile->eventFlag(0))
    {
        map.profile->setEventFlag(0);
        map.hud->openMessage(localized(sn::kHardcoreTitle), localized(sn::kStrHardcoreDescMessage), map.screenState);
    }
}

void HUDLevelSelect::render(render::Graphics& graphics)
{
    HUDWindow::render(graphics);
    // The title is centred in the episode placeholder's box.
    if (const TDFrameEntry* place = findPlaceholder(sn::kTextEpisode))
    {
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        HUDWindow::drawCentredText(graphics, mTitleFont.Get(), title, place->mRect.x + place->mRect.width * 0.5f,
                                   place->mRect.y + place->mRect.height * 0.5f,
                                   render::MakeTextBox(place->mRect.width, place->mRect.height));
    }
    render::Image* badge = picture(sn::kPlateNew);
    render::BMFont* small = font.Get();
    const std::u16string newText = localized(sn::kStrEpisodeSelectNew);
    const render::TextBox newBadge = placeBox(text_places::kLevelNewBadge);
    const std::u16string continueText = localized(sn::kStrContinueBadge);
    const render::TextBox continueBadge = placeBox(text_places::kLevelContinueBadge);
    // Uses the spot worked out in the constructor: 50 right of and 20 above the switch.
    if (hardcoreBadge && badge)
    {
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        const float bx = hardcoreBadgeX + badge->GetWidth() * 0.5f;
        const float by = hardcoreBadgeY + badge->GetHeight() * 0.5f;
        drawCentred(graphics, *badge, bx, by);
        HUDWindow::drawCentredText(graphics, small, newText, bx, by, newBadge);
    }
    tabBar.render(graphics);

    render::Image* starsPlate = picture(sn::kStarsPlate);
    render::Image* star = picture(sn::kStarsPlateStar);
    render::Image* eye = picture(sn::kPlateEye);
    render::BMFont* numberFont = captionFont.Get();
    for (const LevelPlate& plate : plates)
    {
        const float cx = plate.x + plate.width * 0.5f;
        const float cy = plate.y + plate.height * 0.5f;
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        if (plate.background)
            drawCentred(graphics, *plate.background, cx, cy, plate.scale);
        // The glow is drawn between the background and the number, so the number stays on top.
        if (plate.highlighted)
            plateEffects.draw(graphics);
        if (plate.showNumber)
        {
            // The next level's number is drawn green, and the colour is reset to white right
            // after.
            if (plate.highlighted)
                graphics.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
            HUDWindow::drawCentredText(graphics, numberFont, number(plate.level + 1), cx, cy,
                                       render::MakeTextBox(170.0f * plate.scale, 0.0f, plate.scale));
            graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        }
        if (plate.completed && starsPlate)
        {
            const float pw = static_cast<float>(starsPlate->GetWidth());
            const float ph = static_cast<float>(starsPlate->GetHeight());
            // The star plate's centre sits 16 below the plate's bottom, less half its own height.
            const float py = plate.y + plate.height + 16.0f - ph * 0.5f;
            drawCentred(graphics, *starsPlate, cx, py);
            if (star)
            {
                // The row of three is centred on the little plate.
                const float sw = static_cast<float>(star->GetWidth());
                // The left edge of a row of three stars that is 2 × 33 + sw wide. With pw 120 and
                // sw 30 the row is 96 wide, so the star centres are cx − 33, cx and cx + 33.
                const float left = cx - pw * 0.5f + (pw - (2.0f * kStarStep + sw)) * 0.5f;
                // Draws no more than three stars, however many are stored.
                for (int k = 0; k < std::min(plate.stars, 3); ++k)
                    drawCentred(graphics, *star, left + kStarStep * static_cast<float>(k) + sw * 0.5f, py);
            }
        }
        if (plate.replay && eye)
            drawCentred(graphics, *eye, eyeX(plate), eyeY(plate));
        if (plate.saved && badge)
        {
            // At the plate's foot, clear of the "New!" corner and the eye.
            const float by = plate.y + plate.height - badge->GetHeight() * 0.5f;
            // The Continue badge reuses the "new" picture, scaled down by kContinueBadgeScale.
            drawCentred(graphics, *badge, cx, by, text_places::kContinueBadgeScale);
            HUDWindow::drawCentredText(graphics, small, continueText, cx, by, continueBadge);
        }
        if (plate.isNew && badge)
        {
            const float bx = plate.x + 50.0f + badge->GetWidth() * 0.5f;
            const float by = plate.y - 20.0f + badge->GetHeight() * 0.5f;
            drawCentred(graphics, *badge, bx, by);
            HUDWindow::drawCentredText(graphics, small, newText, bx, by, newBadge);
        }
    }
    // The endless plate is drawn after the grid, and the colour is left white for whatever draws
    // next.
    renderEndlessPlate(graphics);
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}
