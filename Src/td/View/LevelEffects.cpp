/*
 * Keeps the view-side effects of a level: one-shot particle effects, looped effects and beams that
 * the simulation addresses by handle, sprite animations, text or icon popups, and a few shared
 * marker sprites. show routes each LevelEvent to one handler, which adds to one of the lists. Each
 * list is aged and pruned only by its own advance method, and the draw methods paint the lists.
 * The markers and popup icons exist only after prepare; until then they are null and their
 * advances are skipped. A LevelStarted event empties every list because handles count from 1
 * again.
 */
#include "td/View/LevelEffects.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"
#include "td/View/ViewPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace
{
// Lists are kept in place: finished entries are removed in one pass.
template <class T, class Dead>
void RemoveDead(std::vector<T>& list, Dead dead)
{
    // Keeps the survivors in their order, so the drawing order stays the order of creation.
    list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
}

std::u16string SetName(std::string_view name)
{
    // The simulation names its own sets with "td/" ("td/mob_dot") and spell
    // visuals by their sheet's "psd" text ("spells/meteor").
    if (name.starts_with("td/"))
        return base::ToWide(name);
    // A name without the prefix gets it: "spells/meteor" becomes "td/spells/meteor", while
    // "td/mob_dot" is used as it is.
    return u"td/" + base::ToWide(name);
}
} // namespace

float LevelEffects::Popup::alpha() const
{
    // Fully opaque until the last kPopupFade seconds, then falls linearly: with half of kPopupFade
    // left the alpha is 0.5, and past kPopupSeconds it clamps to 0.
    const float left = kPopupSeconds - time;
    return std::clamp(left / kPopupFade, 0.0f, 1.0f);
}

float LevelEffects::Popup::rise() const
{
    // Grows linearly from 0 to kPopupRise over the popup's life and then stays there. Drawing
    // subtracts it from y, so the popup moves up.
    return kPopupRise * std::clamp(time / kPopupSeconds, 0.0f, 1.0f);
}

LevelEffects::LevelEffects()
{
    // Room is reserved so that the usual number of effects does not reallocate during play; the
    // lists still grow past it.
    mOneShots.reserve(64);
    mLoops.reserve(64);
    mSprites.reserve(32);
    mPopups.reserve(32);
}

LevelEffects::~LevelEffects() = default;

void LevelEffects::prepare()
{
    mSelection = std::make_unique<TDSpriteAnim>(u"td/enemy_spot", u"");
    mBlocked = std::make_unique<TDSpriteAnim>(u"td/disabletower", u"");
    mDebuff = std::make_unique<TDSpriteAnim>(u"td/tower_debuff", u"");
    // Only the debuff marker gets an explicit frame rate; the other markers keep whatever
    // TDSpriteAnim gives them.
    mDebuff->mFps = kTowerMarkerFps;
    mGem = std::make_unique<TDSpriteAnim>(u"td/crystall", u"");
    mMoneyIcon = view::FindPicture("ui/money");
    // popup checks mImmuneIcon before using it and falls back to the localized text when it is
    // null.
    mImmuneIcon = view::FindPicture("ui/immune");
}

void LevelEffects::clear()
{
    mOneShots.clear();
    mLoops.clear();
    mSprites.clear();
    mPopups.clear();
}

std::u16string LevelEffects::localize(std::string_view key) const
{
    // Without a localizer the key itself is shown, converted to UTF-16.
    if (mLocalize)
        return mLocalize(key);
    return base::ToWide(key);
}

TDParticle* LevelEffects::findLoop(int handle) const
{
    // Handle 0 means no loop. stopEffect sets a spent loop's handle to 0, so a search for 0 must
    // never find it.
    if (handle == 0)
        return nullptr;
    for (const auto& p : mLoops)
        if (p->handle == handle)
            return p.get();
    return nullptr;
}

void LevelEffects::show(const LevelEvent& event, const TDLevel& level)
{
    namespace ev = level_event;
    // Each event kind goes to exactly one handler; a kind not tested in this chain does nothing.
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ev::Effect>)
                playEffect(e.name, e.x, e.y);
            else if constexpr (std::is_same_v<E, ev::TurnedEffect>)
                playTurnedEffect(e.name, e.x, e.y, e.degrees);
            else if constexpr (std::is_same_v<E, ev::LoopStart>)
                startEffect(e.handle, e.name, e.x, e.y);
            else if constexpr (std::is_same_v<E, ev::LoopMove>)
                moveEffect(e.handle, e.x, e.y);
            else if constexpr (std::is_same_v<E, ev::LoopStop>)
                stopEffect(e.handle);
            else if constexpr (std::is_same_v<E, ev::SpriteEffect>)
                spriteEffect(e.name, e.x, e.y);
            else if constexpr (std::is_same_v<E, ev::GoldPopup>)
                goldPopup(e.amount, e.x, e.y);
            else if constexpr (std::is_same_v<E, ev::Popup>)
                popup(e.type, e.text, e.x, e.y);
            else if constexpr (std::is_same_v<E, ev::BeamStart>)
            {
                // The unit may have gone in a later tick of the same frame.
                if (const TDUnit* unit = level.unitById(e.unitId))
                    startBeam(e.handle, e.x, e.y, *unit);
            }
            else if constexpr (std::is_same_v<E, ev::UnitRemoved>)
                unitRemoved(e.unitId);
            else if constexpr (std::is_same_v<E, ev::LevelStarted>)
                clear(); // the handles count from 1 again
        },
        event);
}

void LevelEffects::playEffect(std::string_view name, float x, float y)
{
    playTurnedEffect(name, x, y, 0.0f);
}

void LevelEffects::playTurnedEffect(std::string_view name, float x, float y, float degrees)
{
    if (name.empty())
        return;
    auto emitter = render::ParticleSystem::Instance().CreateEmitter(base::ToWide(name));
    if (!emitter)
        return;
    emitter->SetLoopMode(2); // once, whatever the file says
    emitter->SetPosition(x, y);
    // A zero or non-finite angle leaves the emitter's own direction untouched.
    if (degrees != 0.0f && std::isfinite(degrees))
        emitter->SetDirection(degrees);
    emitter->SetState(render::ParticleEmitter::Playing);
    auto effect = std::make_unique<TDParticle>();
    effect->emitters.push_back(std::move(emitter));
    // A one-shot has no handle, so no later event can move or stop it; it lives until its
    // particles die out.
    mOneShots.push_back(std::move(effect));
}

void LevelEffects::startEffect(int handle, std::string_view name, float x, float y)
{
    // A loop under handle 0 could never be found by findLoop, so it is not started.
    if (name.empty() || handle == 0)
        return;
    auto emitter = render::ParticleSystem::Instance().CreateEmitter(base::ToWide(name));
    if (!emitter)
        return;
    emitter->SetLoopMode(1);
    emitter->SetPosition(x, y);
    emitter->SetState(render::ParticleEmitter::Playing);
    auto effect = std::make_unique<TDParticle>();
    effect->emitters.push_back(std::move(emitter));
    // Kept under its handle in mLoops so that later LoopMove and LoopStop events can reach it.
    effect->handle = handle;
    mLoops.push_back(std::move(effect));
}

void LevelEffects::moveEffect(int handle, float x, float y)
{
    if (TDParticle* p = findLoop(handle))
        p->moveTo(x, y);
}

void LevelEffects::stopEffect(int handle)
{
    TDParticle* p = findLoop(handle);
    if (!p)
        return;
    // The handle is spent; the live particles play out and the effect then ends.
    p->handle = 0;
    // Beams end through end() and other loops through finish(); either way advanceBeamEffects
    // drops them once alive() turns false.
    if (auto* beam = dynamic_cast<TDBeamParticle*>(p))
        beam->end();
    else
        p->finish();
}

void LevelEffects::startBeam(int handle, float x, float y, const TDUnit& unit)
{
    if (handle == 0)
        return;
    auto beam = std::make_unique<TDBeamParticle>(TDBeamParticle::kEffect, x, y, unit);
    // A beam with no emitter is not kept, so its handle is never found and later events for it do
    // nothing.
    if (beam->emitters.empty())
        return;
    beam->handle = handle;
    mLoops.push_back(std::move(beam));
}

void LevelEffects::unitRemoved(int32_t unitId)
{
    // Passed to every beam in mLoops; loops that are not beams are skipped.
    for (auto& p : mLoops)
        if (auto* beam = dynamic_cast<TDBeamParticle*>(p.get()))
            beam->unitGone(unitId);
}

void LevelEffects::spriteEffect(std::string_view name, float x, float y)
{
    if (name.empty())
        return;
    auto sprite = std::make_unique<TDAnimatedSprite>(SetName(name));
    if (sprite->mAnim->FrameCount() == 0)
        return; // nothing to show
    sprite->mX = x;
    sprite->mY = y;
    // Shown from its first frame: the delay only holds effects back when set.
    sprite->mDelay = -1.0e-6f;
    mSprites.push_back(std::move(sprite));
}

void LevelEffects::goldPopup(int amount, float x, float y)
{
    Popup p;
    p.type = PopupType::Gold;
    // An amount of 15 gives the text "+ 15". kGoldLift starts the popup above the given point,
    // because a smaller y is drawn higher.
    p.text = u"+ " + base::ToWide(std::to_string(amount));
    p.icon = mMoneyIcon;
    p.x = x;
    p.y = y - kGoldLift;
    // Placed before it is added, so the new popup is never compared with itself.
    placePopup(p);
    mPopups.push_back(std::move(p));
}

void LevelEffects::popup(PopupType type, std::string_view text, float x, float y)
{
    Popup p;
    p.type = type;
    p.x = x;
    p.y = y;
    // The immune popup shows only its icon; without that icon it falls back to the localized text
    // like the other popup types.
    if (type == PopupType::Immune && mImmuneIcon)
        p.icon = mImmuneIcon;
    else
        p.text = localize(text);
    placePopup(p);
    mPopups.push_back(std::move(p));
}

void LevelEffects::placePopup(Popup& p) const
{
    // Popups born at one place (two upgrade lines, two kills on one spot) would
    // be drawn on each other: the new one starts a line above any popup still
    // near its start. Both then rise at the same pace and keep the gap.
    for (size_t pass = 0; pass <= mPopups.size(); ++pass)
    {
        bool moved = false;
        for (const Popup& other : mPopups)
        {
            // Compared at the other popup's drawn height, not its starting height, so a popup that
            // has already risen away no longer pushes the new one.
            const float otherY = other.y - other.rise();
            if (std::abs(other.x - p.x) < kPopupNear && std::abs(otherY - p.y) < kPopupLine)
            {
                p.y = otherY - kPopupLine;
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

void LevelEffects::advanceSelection(float dt)
{
    // The selection sprite is null before prepare.
    if (mSelection)
        mSelection->Advance(dt);
}

void LevelEffects::advanceEffects(float s)
{
    // Only one-shots and popups are aged here. Loops and beams are aged in advanceBeamEffects, and
    // sprites in advanceSpriteEffects.
    for (auto& p : mOneShots)
        p->update(s);
    RemoveDead(mOneShots, [](const std::unique_ptr<TDParticle>& p) { return !p->alive(); });
    for (Popup& p : mPopups)
        p.time += s;
    // A popup is removed at kPopupSeconds, when its alpha has reached 0.
    RemoveDead(mPopups, [](const Popup& p) { return p.time >= kPopupSeconds; });
}

void LevelEffects::advanceSpriteEffects(float s)
{
    for (auto& sprite : mSprites)
        sprite->Update(s);
    RemoveDead(mSprites, [](const std::unique_ptr<TDAnimatedSprite>& sp) { return !sp->IsAlive(); });
    if (mBlocked)
        mBlocked->Advance(s);
    if (mDebuff)
        mDebuff->Advance(s);
    if (mGem)
        mGem->Advance(s);
}

void LevelEffects::advanceBeamEffects(float s, const TDLevel& level)
{
    for (auto& p : mLoops)
    {
        if (auto* beam = dynamic_cast<TDBeamParticle*>(p.get()); beam && beam->following())
            beam->follow(level.unitById(beam->unitId()));
        p->update(s);
    }
    // Stopped loops stay in the list until their particles have died out.
    RemoveDead(mLoops, [](const std::unique_ptr<TDParticle>& p) { return !p->alive(); });
}

void LevelEffects::drawSprites(render::Graphics& graphics)
{
    for (auto& sprite : mSprites)
        sprite->Draw(graphics);
}

void LevelEffects::drawParticles(render::Graphics& graphics)
{
    // Loops are drawn first, so one-shots appear on top of them.
    for (auto& p : mLoops)
        p->draw(graphics);
    for (auto& p : mOneShots)
        p->draw(graphics);
}

void LevelEffects::drawPopups(render::Graphics& graphics, render::FontBase* font)
{
    for (const Popup& p : mPopups)
    {
        const float a = p.alpha();
        if (a <= 0.0f)
            continue;
        graphics.SetColor(1.0f, 1.0f, 1.0f, a);
        const float y = p.y - p.rise();
        float x = p.x;
        if (p.icon)
        {
            // An icon alone is placed at x; next to text it is moved 4 units left with a different
            // horizontal alignment, and the text is drawn from x.
            auto d = graphics.DrawImage(*p.icon).Translated(p.text.empty() ? x : x - 4.0f, y);
            d->alignX = p.text.empty() ? 2 : 1;
            d->alignY = 2;
        }
        // Text needs a font; without one, only the icon is drawn.
        if (font && !p.text.empty())
        {
            auto d = graphics.DrawText(p.text).Translated(x, y);
            d->font = font;
            d->alignX = p.icon ? 0 : 2;
            d->alignY = 2;
        }
    }
    // The colour is reset so that later drawing is not faded by the last popup's alpha.
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}
