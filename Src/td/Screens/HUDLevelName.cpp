/*
 * Builds a two-line level banner from the map's episode, mode and level, and runs it through
 * fade-in, hold and fade-out phases on a countdown. The statics manage it through the map's
 * levelBanner slot. show replaces the banner with a new one, tick updates it and drops it once the
 * last phase ends, and draw renders whatever is there.
 */
#include "td/Screens/HUDLevelName.h"
#include "td/Screens/TutorialView.h"

#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "td/Names/EndlessNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Screens/TDMap.h"

namespace sn = screen_names;

namespace
{
std::u16string number(int value)
{
    std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}
} // namespace

HUDLevelName::HUDLevelName(TDMap& owner) : map(owner)
{
    const bool hardcore = map.levelMode == 3;
    line1 = localized(std::u16string(hardcore ? sn::kStrEpisodeHardcore : sn::kStrEpisode) + number(map.currentEpisode));
    line2 = map.levelMode == TDLevel::kEndlessMode ? localized(sn::kStrEndlessTitle)
                                                   : localized(sn::kStrLevelD) + u" " + number(map.currentLevel + 1);
    mLineFont = loadFont(sn::kFontMain);
}

void HUDLevelName::update(float dt)
{
    HUDWindow::update(dt);
    if (!alive)
        return;
    // Each phase counts down. When the timer passes zero the next phase starts with a fresh timer,
    // and any dt that overshot is dropped.
    phaseTimer -= dt;
    if (phaseTimer >= 0.0f)
        return;
    switch (phase)
    {
    case FadingIn:
        phase = Holding;
        phaseTimer = kHoldSeconds;
        break;
    case Holding:
        phase = FadingOut;
        phaseTimer = kFadeSeconds;
        break;
    case FadingOut:
        alive = false;
        break;
    }
}

float HUDLevelName::alpha() const
{
    switch (phase)
    {
    case FadingIn:
        // Alpha rises from 0 to 1 as the 0.5 s fade-in timer runs down, and falls from 1 to 0 over
        // the fade-out. With 0.2 s left, the fade-in gives 0.6 and the fade-out 0.4.
        return 1.0f - 2.0f * phaseTimer;
    case Holding:
        return 1.0f;
    case FadingOut:
        return 2.0f * phaseTimer;
    }
    return 0.0f;
}

void HUDLevelName::render(render::Graphics& graphics)
{
    // A negative timer means the last phase ended during this frame's update.
    if (!alive || phaseTimer < 0.0f)
        return;
    const float a = alpha();
    const struct
    {
        render::BMFont* font;
        const std::u16string* text;
        float dy;
    } lines[] = {{captionFont.Get(), &line1, -25.0f}, {mLineFont.Get(), &line2, 25.0f}};
    for (const auto& line : lines)
    {
        if (!line.font)
            continue;
        graphics.SetColor(1.0f, 1.0f, 1.0f, a);
        drawCentredText(graphics, line.font, *line.text, centreX(), (raised ? kRaisedY : centreY()) + line.dy,
                        placeBox(text_places::kLevelBanner));
    }
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void HUDLevelName::show(TDMap& map)
{
    auto banner = std::make_unique<HUDLevelName>(map);
    // A tutorial step on screen points at the middle of the map: the banner keeps clear of it.
    banner->raised = map.tutorialView && map.tutorialView->attached();
    map.levelBanner = std::move(banner);
}

void HUDLevelName::tick(TDMap& map, float dt)
{
    if (!map.levelBanner)
        return;
    map.levelBanner->update(dt);
    // Dropping the banner here is what ends it, and draw then finds nothing.
    if (!map.levelBanner->alive)
        map.levelBanner.reset();
}

void HUDLevelName::draw(TDMap& map, render::Graphics& graphics)
{
    if (map.levelBanner)
        map.levelBanner->render(graphics);
}
