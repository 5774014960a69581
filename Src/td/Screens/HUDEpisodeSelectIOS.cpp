/*
 * Shows the episodes as a carousel of plates built from the layout and the profile's progress.
 * Each plate has its chapter picture and a new badge, and an unavailable plate gets a lock plus
 * either the stars it needs or a coming-soon note. The carousel turns when dragged across empty
 * space or through the arrow buttons. Its callbacks retitle the screen, show or hide the arrows,
 * and fade the play button out during a drag and back in once it settles. hitIndex answers a click
 * on play or on the resting middle plate with that episode's index when it is available, and -1
 * otherwise. render draws the plates clipped, then the badge words, buttons and texts.
 */
#include "td/Screens/HUDEpisodeSelectIOS.h"

#include "Quorrel/Core/Base/TextFormat.h"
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
std::u16string number(int value)
{
    std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// The middle picture answers a click while the carousel rests.
constexpr float kPickLeft = 323.0f, kPickRight = 701.0f, kPickTop = 201.0f, kPickBottom = 569.0f;
// The vertical centre of every plate and its title; the badge sits 180 x scale above it.
constexpr float kCentreY = 384.0f;
} // namespace

HUDEpisodeSelectIOS::HUDEpisodeSelectIOS(TDMap& owner) : map(owner)
{
    loadLayout(sn::kEpisodeSelectLayout);
    // The menus' piece goes on (or starts again after a level, whose music stopped
    // at its end).
    map.playMusic(sn::kMenuMusic);
    // The lock and badge entries are made once, and every plate points at their images instead of
    // holding its own.
    mLock = makeEntry(sn::kPlatesLock, true);
    mBadge = makeEntry(sn::kPlatesNew, true);
    // The plates keep what progress reports at construction.
    const SelectProgress progress(map.profile, map.episodeSetup);

    const int count = static_cast<int>(map.episodeSetup.episodes.size());
    for (int a = 1; a <= count; ++a)
    {
        const int e = a - 1;
        EpisodePlate plate;
        // Picture names count from 1 while the episode index e counts from 0, so episode 0 uses
        // the name ending in 1.
        const std::u16string pictureName = sn::kPlatesChapter + number(a);
        // A picture missing from the layout leaves the plate without one. mPictures holds the
        // entries whose images the plates point at.
        auto picture = layout && layout->FindInfo(pictureName) ? makeEntry(pictureName, true) : nullptr;
        plate.picture = picture ? picture->mImage : nullptr;
        mPictures.push_back(std::move(picture));
        if (progress.isEpisodeAvailable(e))
            plate.isNew = progress.isEpisodeNew(e);
        else
        {
            plate.locked = true;
            // With no levels in mode 0, a negative count shows the coming-soon text and zero shows
            // no title. Otherwise the title names the stars needed to unlock.
            if (progress.levelCount(e, 0) <= 0)
                plate.title = progress.levelCount(e, 0) < 0 ? localized(sn::kStrComingSoon) : std::u16string();
            else
                plate.title = (TextFormat(localized(sn::kStrUnlockEpisodeText)) % progress.starsRequired(e)).Result();
        }
        plate.lock = plate.locked && mLock ? mLock->mImage : nullptr;
        plate.badge = plate.isNew && mBadge ? mBadge->mImage : nullptr;
        carousel.plates.push_back(std::move(plate));
    }
    // Starts on the profile's last episode, clamped to the list. Without a profile that is 0, and
    // with no episodes the bound max(count - 1, 0) keeps it at 0.
    const int last = map.profile ? map.profile->lastEpisode() : 0;
    carousel.current = std::clamp(last, 0, std::max(count - 1, 0));
    carousel.onIndexChanged = [this](int index) {
        showTitle(index);
        refreshArrows();
    };
    // A drag fades the play button out, unless it is already fully hidden.
    carousel.onDragStarted = [this] {
        if (playFade != Hidden)
            playFade = FadingOut;
    };
    carousel.onSettled = [this] { playFade = FadingIn; };

    showTitle(carousel.current);
    setText(sn::kTextCaption, localized(sn::kStrEpisodesCaption));
    setText(sn::kTextStars, number(progress.totalStars(-1)));
    refreshArrows();
}

HUDEpisodeSelectIOS::~HUDEpisodeSelectIOS() = default;

void HUDEpisodeSelectIOS::showTitle(int index)
{
    const bool hardcore = map.levelMode == SelectProgress::kHardcore;
    // The text key is the episode (or hardcore episode) prefix followed by the carousel index.
    setText(sn::kTextLevelName, localized(std::u16string(hardcore ? sn::kStrEpisodeHardcore : sn::kStrEpisode) + number(index)));
}

void HUDEpisodeSelectIOS::refreshArrows()
{
    // The arrows hide at the ends: left shows from the second plate on, and right shows up to the
    // second-to-last. With one plate neither shows.
    if (TDButtonFrame* left = findButton(sn::kArrowLeft))
        left->mVisible = carousel.current > 0;
    if (TDButtonFrame* right = findButton(sn::kArrowRight))
        right->mVisible = carousel.current < carousel.count() - 1;
}

const TDButtonFrame* HUDEpisodeSelectIOS::buttonAt(float x, float y) const
{
    // Returns the first visible button, in list order, whose rectangle holds the point, edges
    // included. Hidden buttons are passed over, so a press on a hidden arrow counts as a press on
    // nothing and starts a drag.
    for (const auto& button : buttons)
    {
        const TDFrameEntry::Rect& r = button->mRect;
        if (button->mVisible && x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
            return button.get();
    }
    return nullptr;
}

void HUDEpisodeSelectIOS::update(float dt)
{
    HUDWindow::update(dt);
    carousel.update(dt);
    // The play button fades at 4 per second, a full fade in a quarter second, and clamps at each
    // end, where the state settles to Hidden or Visible.
    if (playFade == FadingOut)
    {
        playAlpha -= 4.0f * dt;
        if (playAlpha <= 0.0f)
        {
            playAlpha = 0.0f;
            playFade = Hidden;
        }
    }
    else if (playFade == FadingIn)
    {
        playAlpha += 4.0f * dt;
        if (playAlpha >= 1.0f)
        {
            playAlpha = 1.0f;
            playFade = Visible;
        }
    }
    // At alpha 0 the play button is invisible, so buttonAt no longer finds it.
    if (TDButtonFrame* play = findButton(sn::kPlay))
    {
        play->mColor.a = playAlpha;
        play->mVisible = playAlpha > 0.0f;
    }
}

void HUDEpisodeSelectIOS::mouseMove(float x, float y)
{
    HUDWindow::mouseMove(x, y);
    // Only a press that began on no visible button drags the carousel, so pressing a button and
    // moving does not turn it.
    if (pressed && pressOnNothing)
        carousel.dragMove(x, y);
}

void HUDEpisodeSelectIOS::mouseDown(float x, float y)
{
    HUDWindow::mouseDown(x, y);
    pressed = true;
    pressOnNothing = buttonAt(x, y) == nullptr;
}

void HUDEpisodeSelectIOS::mouseUp(float x, float y)
{
    HUDWindow::mouseUp(x, y);
    // Releasing such a press lets the carousel settle; both flags clear on every release.
    if (pressed && pressOnNothing)
        carousel.release();
    pressed = false;
    pressOnNothing = false;
}

int HUDEpisodeSelectIOS::hitIndex(float x, float y) const
{
    const TDButtonFrame* button = buttonAt(x, y);
    const std::u16string name = button ? button->mName : std::u16string();
    const bool idle = carousel.state == EpisodeCarousel::Idle;
    // Play, or a click on empty space inside the middle picture's box while the carousel rests,
    // picks the current episode. A locked episode gives -1.
    if (name == sn::kPlay || (name.empty() && idle && x >= kPickLeft && x <= kPickRight && y >= kPickTop && y <= kPickBottom))
    {
        const SelectProgress progress(map.profile, map.episodeSetup);
        return progress.isEpisodeAvailable(carousel.current) ? carousel.current : -1;
    }
    // The arrows turn the carousel; hitIndex is asked once per click.
    auto& self = const_cast<HUDEpisodeSelectIOS&>(*this);
    // The arrows step only while idle, so clicks during a turn or a drag do nothing. The
    // const_cast lets this const query move the carousel.
    if (idle && name == sn::kArrowLeft)
        self.carousel.stepLeft();
    else if (idle && name == sn::kArrowRight)
        self.carousel.stepRight();
    return -1;
}

void HUDEpisodeSelectIOS::render(render::Graphics& graphics)
{
    renderImages(graphics);

    // Plates are clipped to this band, so those sliding past the sides are cut at its edges.
    graphics.SetClipRect({40.0f, 0.0f, 940.0f, 768.0f});
    render::BMFont* caption = captionFont.Get();
    for (int i = 0; i < carousel.count(); ++i)
    {
        const EpisodePlate& plate = carousel.plates[i];
        const float x = carousel.plateX(i);
        // Plates further out than this are skipped, as they are surely off screen.
        if (x < -400.0f || x > 1424.0f)
            continue;
        const float s = carousel.plateScale(i);
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        // The lock is drawn over the picture, both at the plate's scale.
        for (render::Image* picture : {plate.picture, plate.lock})
            if (picture)
            {
                auto d = graphics.DrawImage(*picture).Transformed(s, s);
                d.Translate(x, kCentreY);
                d->alignX = 2;
                d->alignY = 2;
            }
        if (!plate.title.empty() && caption)
        {
            constexpr text_places::Box kBox = text_places::kEpisodeTitle;
            drawCentredText(graphics, caption, plate.title, x, kCentreY,
                            render::MakeTextBox(kBox.width * s, kBox.height * s, kBox.scale * s));
        }
        if (plate.badge)
        {
            // The badge sits 128 x scale right of the plate centre (320 x 0.4) and 180 x scale
            // above kCentreY. At scale 1 that is x + 128 and y 204, and the badge word below uses
            // the same point.
            const float bx = x + 320.0f * 0.4f * s;
            const float by = kCentreY - 180.0f * s;
            auto d = graphics.DrawImage(*plate.badge).Transformed(s, s);
            d.Translate(bx, by);
            d->alignX = 2;
            d->alignY = 2;
        }
    }
    graphics.ResetClip();
    // The badges' word, drawn unclipped over its badge.
    if (render::BMFont* small = font.Get())
        for (int i = 0; i < carousel.count(); ++i)
        {
            if (!carousel.plates[i].badge)
                continue;
            const float x = carousel.plateX(i);
            const float s = carousel.plateScale(i);
            graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            constexpr text_places::Box kBox = text_places::kEpisodeNewBadge;
            drawCentredText(graphics, small, localized(sn::kStrEpisodeSelectNew), x + 320.0f * 0.4f * s,
                            kCentreY - 180.0f * s, render::MakeTextBox(kBox.width * s, kBox.height * s, kBox.scale * s));
        }

    // Buttons draw with their own alpha, so the play button follows playAlpha.
    for (auto& button : buttons)
        if (button->mVisible)
        {
            graphics.SetColor(1.0f, 1.0f, 1.0f, button->mColor.a);
            button->Draw(graphics, scale);
        }
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    drawTexts(graphics);
}
