/*
 * Builds the enemy card from a prototype record. The layout's caption, about and counter texts
 * come from localized keys made from the record's id, and a stats line shows its health, speed and
 * lives cost. Rendering draws the base window first, then the unit in the layout's picture
 * placeholder, animated by the window timer through drawUnit. drawUnit and its frame lookup are
 * static, so they need no card instance.
 */
#include "td/Screens/HUDEnemyCard.h"

#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "td/Data/TDProto.h"
#include "td/Names/AlmanacNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Sprites/TDSpriteSet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace an = almanac_names;

namespace
{
// Replaces the first "%d" in the localized text with n's decimal digits. A text without "%d" comes
// back unchanged, and any second "%d" stays as it is.
std::u16string withNumber(const char16_t* key, int n)
{
    std::u16string text = HUDWindow::localized(key);
    const std::string digits = std::to_string(n);
    if (const size_t at = text.find(u"%d"); at != std::u16string::npos)
        text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
    return text;
}

// Returns null when the record has no sprite. A walk frame may come back without an image, which
// drawUnit checks.
const TDFrameEntry* frameAt(const TDProto& record, float time)
{
    if (!record.sprite)
        return nullptr;
    const TDSpriteSet::FrameList& walk = record.sprite->GetGroup(SpriteGroup::Walk);
    if (!walk.empty())
    {
        // The walk at its own pace; 12 frames a second where the sheet gives none.
        const float fps = record.fps > 0.0f ? record.fps : 12.0f;
        // The frame index comes from elapsed time and wraps over the walk. At 1.3 s and 12 fps,
        // 15.6 truncates to 15, and with 8 walk frames 15 % 8 gives frame 7. Negative times stay
        // on frame 0.
        const size_t at = static_cast<size_t>(std::max(0.0f, time * fps)) % walk.size();
        return walk[at].get();
    }
    // Without a walk, this returns the first frame with an image among these groups, tried in this
    // order, and the time plays no part.
    for (const char* group : {"", "idle", "rotate", "f_00"})
        for (const auto& frame : record.sprite->GetGroup(group))
            if (frame && frame->mImage)
                return frame.get();
    return nullptr;
}
} // namespace

HUDEnemyCard::HUDEnemyCard(const TDProto& record) : record(record)
{
    loadLabelledLayout(an::kCardLayout);
    setText(screen_names::kTextCaption, kindText(an::kUnitPrefix, record.id, an::kNameSuffix));
    setText(an::kAbout, kindText(an::kUnitPrefix, record.id, an::kAboutSuffix));
    setText(an::kCounter, kindText(an::kUnitPrefix, record.id, an::kCounterSuffix));
    setText(an::kStats, statsLine(record));
}

std::u16string HUDEnemyCard::kindText(const char* prefix, int id, const char* suffix)
{
    // The key is built from the record id: id 7 gives prefix + "7" + suffix, which is then
    // localized.
    const std::string key = prefix + std::to_string(id) + suffix;
    return localized(std::u16string(key.begin(), key.end()));
}

std::u16string HUDEnemyCard::statsLine(const TDProto& record)
{
    return withNumber(an::kStrHealth, static_cast<int>(record.health)) + u"   " +
           withNumber(an::kStrSpeed, static_cast<int>(record.speed)) + u"   " +
           withNumber(an::kStrLives, static_cast<int>(record.strength));
}

void HUDEnemyCard::drawUnit(render::Graphics& graphics, const TDProto& record, float time, float cx, float cy,
                            float width, float height, float maxScale, bool silhouette)
{
    const TDFrameEntry* frame = frameAt(record, time);
    const TDFrameEntry* first = frameAt(record, 0.0f);
    // The frame at time 0 sets scale and centre for all frames. A missing frame, a current frame
    // without an image or a first frame with no area draws nothing, which also keeps the divisions
    // below off zero.
    if (!frame || !frame->mImage || !first || first->mRect.width <= 0.0f || first->mRect.height <= 0.0f)
        return;
    // One scale and one centre for every frame (the first's), so that the walk does
    // not wobble with the frames' own sizes.
    const float s = std::min({maxScale, width / first->mRect.width, height / first->mRect.height});
    // This is how far this frame's centre lies from the first's, scaled by s when translating. For
    // the scale itself: with a 200 x 100 box, a 50 x 80 first frame and maxScale 3, s = min(3, 4,
    // 1.25) = 1.25.
    const float dx = (frame->mRect.x + frame->mRect.width * 0.5f) - (first->mRect.x + first->mRect.width * 0.5f);
    const float dy = (frame->mRect.y + frame->mRect.height * 0.5f) - (first->mRect.y + first->mRect.height * 0.5f);
    // The silhouette is a dark, mostly opaque tint over the whole picture.
    if (silhouette)
        graphics.SetColor(0.05f, 0.04f, 0.08f, 0.85f);
    else
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    {
        // The draw is recorded when its object leaves this scope, with the colour set now.
        auto d = graphics.DrawImage(*frame->mImage).Transformed(s, s).Translate(cx + dx * s, cy + dy * s);
        d->alignX = 2;
        d->alignY = 2;
    }
    // Back to white, so draws recorded after this one are not tinted.
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

std::u16string HUDEnemyCard::clickedName(float x, float y)
{
    // The base name is empty when no button was hit, and only that case plays the plain click
    // sound here.
    if (HUDWindow::clickedName(x, y).empty())
        playSound(screen_names::kSoundSimple);
    // Every click, on a button or not, answers as OK.
    return screen_names::kOk;
}

void HUDEnemyCard::render(render::Graphics& graphics)
{
    HUDWindow::render(graphics);
    // The unit fills 90% of the picture placeholder, is scaled up at most threefold, and walks on
    // the window timer.
    if (const TDFrameEntry* box = findPlaceholder(an::kPicture))
        drawUnit(graphics, record, timer, box->mRect.x + box->mRect.width * 0.5f, box->mRect.y + box->mRect.height * 0.5f,
                 box->mRect.width * 0.9f, box->mRect.height * 0.9f, 3.0f);
}
