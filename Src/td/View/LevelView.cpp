/*
 * Draws one frame of a tower-defence level from the simulation's state and keeps the pictures that
 * drawing needs. The background layers come from the level's image container, and there is one
 * SpotFrame per spot; load builds these, and draw rebuilds them itself when the art folder or the
 * spots differ. prepare opens the shared pictures and the effects' animations once. draw then
 * refills the reused lists of towers, ground units and upper units, sorts each by y with a
 * sequence number as tie-break, and paints back to front: background, spots, selection marker,
 * ground list, bullets, upper shadows, upper units, health bars gathered while units were drawn,
 * gems, effects, popups and wave markers.
 */
#include "td/View/LevelView.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Font.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "Quorrel/Core/Render/Texture.h"
#include "td/Data/TDProto.h"
#include "td/Names/TextPlaces.h"
#include "td/Sim/TDBullet.h"
#include "td/Sim/TDCrystallSpecial.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDSpell.h"
#include "td/Sim/TDSpot.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"
#include "td/Sprites/TDResources.h"
#include "td/Sprites/TDSpriteSet.h"
#include "td/View/TMobShader.h"
#include "td/View/ViewPictures.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rotating towers have this many direction frames per full turn; drawTower wraps the rounded angle
// step into 0..31.
constexpr float kDirections = 32.0f;

// The frame of a group at an animation time: floor(time x fps), held on the last
// frame (or wrapped round for looping animations).
const TDFrameEntry* FrameAt(const TDSpriteSet::FrameList& frames, float time, float fps, bool wrap)
{
    // An empty group yields null, and callers then skip drawing.
    if (frames.empty())
        return nullptr;
    // A zero or negative fps, or a time that makes time x fps infinite or NaN, holds the first
    // frame. Example: time 0.35 s at 20 fps gives position 7.
    const float position = (fps > 0.0f && std::isfinite(time * fps)) ? std::floor(time * fps) : 0.0f;
    // Negative positions become 0, and the cap of one million keeps the cast to size_t in range.
    size_t index = position > 0.0f ? static_cast<size_t>(std::min(position, 1.0e6f)) : 0;
    // Continuing the example with 5 frames: wrapped, 7 % 5 picks frame 2; held, min(7, 4) picks
    // the last frame, 4.
    index = wrap ? index % frames.size() : std::min(index, frames.size() - 1);
    return frames[index].get();
}

// Draws a frame so that the set's anchor lies on (x, y), like TDSpriteAnim: the
// frame keeps its place in the layout relative to the anchor, and turns about
// its own centre. Mirrored frames are placed on the other side of the anchor.
void DrawFrame(render::Graphics& g, const TDSpriteSet& set, const TDFrameEntry& frame, float x, float y,
               float angle, bool mirrored)
{
    if (!frame.mImage)
        return;
    float ax = 0.0f, ay = 0.0f;
    set.GetAnchor(ax, ay);
    // The offset runs from the anchor to the frame's centre in the layout: a frame at x 10, width
    // 40, with the anchor at x 30 gives ox 0, so its centre lands right on x.
    const float ox = frame.mRect.x + frame.mRect.width * 0.5f - ax;
    const float oy = frame.mRect.y + frame.mRect.height * 0.5f - ay;
    // Mirroring flips the horizontal offset as well as the image, so a mirrored frame sits at the
    // mirror place about the anchor.
    const float cx = mirrored ? x - ox : x + ox;
    const float cy = y + oy;
    if (angle != 0.0f)
    {
        // Rotate first, then translate: the image turns about its own centre before it moves to
        // (cx, cy).
        render::Transform2D t;
        t.RotateDegrees(angle);
        t.Translate(cx, cy);
        auto d = g.DrawImage(*frame.mImage).Transformed(t);
        d->alignX = 2;
        d->alignY = 2;
        d->flipX = mirrored;
        return;
    }
    auto d = g.DrawImage(*frame.mImage).Translated(cx, cy);
    d->alignX = 2;
    d->alignY = 2;
    d->flipX = mirrored;
}

// Uses the same alignment DrawFrame gives frames, so (x, y) is the image's centre.
void DrawCentred(render::Graphics& g, const render::Image& image, float x, float y)
{
    auto d = g.DrawImage(image).Translated(x, y);
    d->alignX = 2;
    d->alignY = 2;
}

float Clamp01(float v)
{
    // NaN or infinity becomes 0, which draws fully transparent instead of passing a bad alpha on.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Upper list: flyers and units on a raised stretch of road.
bool IsUpper(const TDUnit& unit)
{
    // A unit without a record counts as upper only by its upperLayer.
    return (unit.record && unit.record->air) || unit.upperLayer != 0.0f;
}
} // namespace

// Reserved once, so the per-frame lists usually keep their capacity and do not reallocate as
// objects are added.
LevelView::LevelView()
{
    mGround.reserve(256);
    mUpper.reserve(64);
    mBars.reserve(256);
}

// Defined here, where ImageContainer and the other owned types are complete, as deleting through
// their unique_ptr members requires.
LevelView::~LevelView() = default;

// ---------------------------------------------------------------- loading

void LevelView::SortFrames(std::vector<std::unique_ptr<TDFrameEntry>>& frames)
{
    // Stable, so entries with equal mOrder keep their list order.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto& a, const auto& b) { return a->mOrder < b->mOrder; });
}

// Effects are cleared before prepare, so nothing from the last level survives. Resetting
// mLabelSeconds to -1 makes the next wave hint ask for its label again. The shadow lookups are
// dropped and found again on demand, while the pictures in mLoaded stay.
void LevelView::load(const TDLevel& level)
{
    mEffects.clear();
    prepare();
    mShadows.clear();
    mLabelSeconds = -1;
    loadBackground(level);
    buildSpots(level);
}

void LevelView::prepare()
{
    // Sets mPrepared so draw does not prepare again; this runs from load or, when there was no
    // load, from the first draw.
    mEffects.prepare();
    mPrepared = true;
    mWaveHint = view::FindPicture(WaveHint::kImage);
    mShadowGem = view::FindPicture("shadows/money_shadow");
    // Lobbed bullets all draw from this one set, whatever their record.
    mLobSet = TDResources::Instance().GetSet(u"td/tower3_1b");
}

void LevelView::loadBackground(const TDLevel& level)
{
    mBackground.clear();
    mBackgroundFolder.reset();
    // The folder name is stored before any early return. draw reloads when the name differs, so an
    // empty or failed folder is not retried every frame.
    mArtFolder = level.levelArtFolder;
    if (level.levelArtFolder.empty())
        return;
    // Without setFiles, the file manager singleton is the source.
    file::FileContainer& files = mFiles ? *mFiles : static_cast<file::FileContainer&>(file::FileManager::Instance());
    mBackgroundFolder = file::OpenImageContainer(files, base::ToWide(level.levelArtFolder));
    // With no layers the background stays empty, and only a log line tells why.
    if (!mBackgroundFolder || mBackgroundFolder->LayerCount() == 0)
    {
        base::LogClassF("The level artwork %s has no layers\n", level.levelArtFolder);
        return;
    }
    for (size_t i = 0; i < mBackgroundFolder->LayerCount(); ++i)
    {
        const base::ImageInfo* info = mBackgroundFolder->LayerAt(i);
        if (!info)
            continue;
        auto entry = std::make_unique<TDFrameEntry>();
        entry->mVisible = true;
        entry->mName = info->mName;
        entry->mRect = {info->mX, info->mY, info->mWidth, info->mHeight};
        // The layer index becomes the order key that SortFrames sorts by.
        entry->mOrder = info->mLayerIndex;
        // Without a render, for a layer without a picture, or after a failed load, the entry keeps
        // its rectangle with a null image, which drawBackground skips.
        if (mRender && info->mHasPicture)
        {
            std::unique_ptr<render::Image> image;
            if (mRender->LoadImage(info->mName, mBackgroundFolder.get(), image) == QR_OK)
            {
                // The entry owns its image through mOwnedImage; mImage is the raw pointer that
                // drawing uses.
                entry->mImage = image.get();
                entry->mOwnedImage = std::move(image);
            }
        }
        mBackground.push_back(std::move(entry));
    }
    SortFrames(mBackground);
}

const render::Image* LevelView::pictureByPath(const std::string& name)
{
    // Shared view pictures win; next the name cache is searched linearly; only then is a load
    // tried.
    if (const render::Image* found = view::FindPicture(name))
        return found;
    for (const auto& [loadedName, image] : mLoaded)
        if (loadedName == name)
            return image.get();
    std::unique_ptr<render::Image> image;
    if (mRender)
        QRIgnore(mRender->LoadImage(base::ToWide(name), nullptr, image));
    // A picture that does not load is remembered as missing too.
    mLoaded.emplace_back(name, std::move(image));
    // Returns null for a name that failed to load. Because the null entry is cached, later calls
    // return null without loading again.
    return mLoaded.back().second.get();
}

const render::Image* LevelView::shadowPicture(const std::string& name)
{
    // A small name-to-pointer list in front of pictureByPath, cleared on load.
    for (const auto& [shadowName, image] : mShadows)
        if (shadowName == name)
            return image;
    mShadows.emplace_back(name, pictureByPath(name));
    return mShadows.back().second;
}

void LevelView::setSpotImage(SpotFrame& s, const TDSpot& spot)
{
    s.x = spot.x;
    s.y = spot.y;
    s.imageName = spot.imageName;
    s.frame.mName = base::ToWide(spot.frameName);
    // Spot pictures live in the interface sets ("spots/s" in "td/spots"), else "td/ui".
    TDFrameEntry* picture = view::FindPictureFrame(spot.imageName);
    // If both lookups fail, the frame has no image and is sized as a plain spot.
    if (!picture)
        picture = TDResources::Instance().FindFrame(u"td/ui", u"", base::ToWide(spot.imageName));
    s.frame.mImage = picture ? picture->mImage : nullptr;
    // Without a picture, the frame is kSpotSize square (60 by 60), so it still has a click area.
    const float w = s.frame.mImage ? static_cast<float>(s.frame.mImage->GetWidth()) : kSpotSize;
    const float h = s.frame.mImage ? static_cast<float>(s.frame.mImage->GetHeight()) : kSpotSize;
    int left = 0, top = 0;
    // The spot decides the frame's top-left from this size.
    spot.frameRect(w, h, left, top);
    s.frame.mRect = {static_cast<float>(left), static_cast<float>(top), w, h};
    s.icons.clear();
    // Marker icons are placed relative to the frame's centre: a 60-pixel frame at left 100, top
    // 200 centres at (130, 230).
    const float cx = s.frame.mRect.x + w / 2.0f;
    const float cy = s.frame.mRect.y + h / 2.0f;
    for (size_t i = 0; i < spot.markerIcons.size(); ++i)
    {
        SpotFrame::Icon icon;
        icon.image = pictureByPath(spot.markerIcons[i]);
        // markerIconCenter writes icon i's centre into icon.x and icon.y.
        spot.markerIconCenter(i, cx, cy, icon.x, icon.y);
        s.icons.push_back(icon);
    }
}

void LevelView::buildSpots(const TDLevel& level)
{
    // Spot frames carry no order key of their own (0 for all), so sorting them as
    // the background is sorted keeps the file order: frame i is spot i.
    mSpots.clear();
    // One SpotFrame per level spot, in the same order, so index i of mSpots is level.spots[i].
    for (const auto& spot : level.spots)
    {
        auto s = std::make_unique<SpotFrame>();
        s->frame.mVisible = true;
        setSpotImage(*s, *spot);
        mSpots.push_back(std::move(s));
    }
}

void LevelView::syncSpots(const TDLevel& level)
{
    // A different count means spots were added or removed, so everything is rebuilt instead of
    // matched.
    if (mSpots.size() != level.spots.size())
    {
        buildSpots(level);
        return;
    }
    for (size_t i = 0; i < mSpots.size(); ++i)
    {
        const TDSpot& spot = *level.spots[i];
        SpotFrame& s = *mSpots[i];
        // Only the place and image name are compared; a change in frameName alone does not rebuild
        // the frame.
        if (s.x != spot.x || s.y != spot.y || s.imageName != spot.imageName)
            setSpotImage(s, spot);
    }
}

const TDFrameEntry* LevelView::spotFrame(size_t index) const
{
    // An index out of range gives null.
    return index < mSpots.size() ? &mSpots[index]->frame : nullptr;
}

// ---------------------------------------------------------------- drawing

void LevelView::SortItems(std::vector<Item>& items)
{
    // Not a stable sort (that one takes a buffer): equal y keep list order by seq.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.y < b.y || (a.y == b.y && a.seq < b.seq); });
}

void LevelView::draw(render::Graphics& g, const TDLevel& level)
{
    // A level started from the menus comes without a load: the shared pictures too.
    if (!mPrepared)
        prepare();
    // Comparing names lets a restart into another level swap its artwork here, without load.
    if (level.levelArtFolder != mArtFolder)
        loadBackground(level);
    // Runs before drawSpots, which indexes level.spots by the mSpots index and so needs the two
    // lists to be the same length.
    syncSpots(level);

    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    drawBackground(g);
    drawSpots(g, level);

    // The marker is drawn before towers and units, so they cover it.
    if (level.selectedUnit && mEffects.selectionMarker())
        mEffects.selectionMarker()->Draw(g, level.selectedUnit->drawX, level.selectedUnit->drawY, 0.0f);

    mGround.clear();
    mUpper.clear();
    mBars.clear();
    // seq grows across both lists, towers first, so ties in y put towers before units, each in the
    // level's list order.
    uint32_t seq = 0;
    for (const auto& tower : level.towers)
        mGround.push_back({tower->y, seq++, tower.get(), true});
    for (const auto& unit : level.waveManager.units)
    {
        // Inactive or unplaced units are not drawn at all, so they get no health bar either.
        if (!unit->active || !unit->placed)
            continue;
        // Units sort by their drawn foot position, offset included, while towers sort by their
        // plain y.
        Item item{unit->drawY + unit->drawOffsetY, seq++, unit.get(), false};
        (IsUpper(*unit) ? mUpper : mGround).push_back(item);
    }
    SortItems(mGround);
    SortItems(mUpper);

    // The mob shader stays on for units and is switched off around each tower, which draws without
    // it.
    if (mMobShader)
        g.SetShader(mMobShader);
    for (const Item& item : mGround)
    {
        if (item.tower)
        {
            if (mMobShader)
                g.SetShader(nullptr);
            drawTower(g, *static_cast<const TDTower*>(item.object));
            if (mMobShader)
                g.SetShader(mMobShader);
        }
        else
            drawUnit(g, *static_cast<const TDUnit*>(item.object), false);
    }
    if (mMobShader)
        g.SetShader(nullptr);
    // Restores the textured mode once the custom shader is off, before bullets draw.
    g.SetShaderMode(render::ShaderMode::Textured);

    // Bullets go over every ground object and under flyers.
    drawBullets(g, level);

    // Every shadow of the upper list first, so that no shadow covers a flyer.
    for (const Item& item : mUpper)
    {
        const TDUnit& unit = *static_cast<const TDUnit*>(item.object);
        if (unit.shadowImage.empty())
            continue;
        if (const render::Image* shadow = shadowPicture(unit.shadowImage))
        {
            g.SetColor(1.0f, 1.0f, 1.0f, Clamp01(unit.fade * unit.opacity));
            // The shadow moves kShadowSide (5) to the side the unit faces and kShadowBelow (15)
            // down, and fades with the unit.
            const float side = unit.facingLeft ? -kShadowSide : kShadowSide;
            DrawCentred(g, *shadow, unit.drawX + unit.drawOffsetX + side, unit.drawY + unit.drawOffsetY + kShadowBelow);
        }
    }
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (mMobShader)
        g.SetShader(mMobShader);
    for (const Item& item : mUpper)
        drawUnit(g, *static_cast<const TDUnit*>(item.object), true);
    if (mMobShader)
        g.SetShader(nullptr);
    g.SetShaderMode(render::ShaderMode::Textured);
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);

    // drawUnit collected the bars for both lists; drawing them now puts them above every unit.
    drawBars(g);
    drawGems(g, level);
    // The effects draw in this order: sprite animations, then particles, then popups over both.
    mEffects.drawSprites(g);
    mEffects.drawParticles(g);
    mEffects.drawPopups(g, mFont);
    // Wave markers draw last, over everything else in the level.
    drawWaveHints(g, level);
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void LevelView::drawBackground(render::Graphics& g)
{
    // first marks the lowest layer actually drawn: the first visible entry with an image, in
    // sorted order.
    bool first = true;
    for (const auto& entry : mBackground)
    {
        if (!entry->mVisible || !entry->mImage)
            continue;
        // The bottom picture covers only the cleared screen: an opaque one in plain
        // white needs no blending, which saves a read of every pixel behind it.
        const render::Texture* texture = entry->mImage->GetTexture();
        const bool plain = first && texture && texture->IsOpaque() && entry->mColor.r == 1.0f &&
                           entry->mColor.g == 1.0f && entry->mColor.b == 1.0f && entry->mColor.a == 1.0f;
        first = false;
        // The previous blend mode is restored after each entry, whether or not it was changed.
        const render::BlendMode blend = g.GetBlendMode();
        if (plain)
            g.SetBlendMode(render::BlendMode::Opaque);
        g.SetColor(entry->mColor.r, entry->mColor.g, entry->mColor.b, entry->mColor.a);
        g.DrawImage(*entry->mImage).Translated(entry->mRect.x, entry->mRect.y);
        g.SetBlendMode(blend);
    }
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void LevelView::drawSpots(render::Graphics& g, const TDLevel& level)
{
    for (size_t i = 0; i < mSpots.size(); ++i)
    {
        const SpotFrame& s = *mSpots[i];
        // The tower stands in the spot's place; the frame shows again when it is sold.
        if (!level.spots[i]->tower && s.frame.mVisible && s.frame.mImage)
            g.DrawImage(*s.frame.mImage).Translated(s.frame.mRect.x, s.frame.mRect.y);
        // Icons draw even when a tower stands on the spot.
        for (const SpotFrame::Icon& icon : s.icons)
            if (icon.image)
                DrawCentred(g, *icon.image, icon.x, icon.y);
    }
}

void LevelView::drawUnit(render::Graphics& g, const TDUnit& unit, bool withShadow)
{
    (void)withShadow;
    const TDProto* record = unit.record;
    const TDSpriteSet* set = record ? record->sprite : nullptr;
    if (!set)
        return;
    // Ice and stone units keep their walk animation when captured, instead of a death frame.
    const bool heldStill = record->ice || record->stone;
    SpriteGroup group = SpriteGroup::Walk;
    switch (unit.state)
    {
    case TDUnit::Dying:
    case TDUnit::Fading: group = SpriteGroup::Death; break;
    case TDUnit::Special: group = SpriteGroup::Special; break;
    case TDUnit::Captured: group = heldStill ? SpriteGroup::Walk : SpriteGroup::Death; break;
    default: break;
    }
    const TDSpriteSet::FrameList& frames = set->GetGroup(group);
    // With no frames in the chosen group, nothing is drawn, not even the bar.
    if (frames.empty())
        return;
    const TDFrameEntry* frame = nullptr;
    if (unit.state == TDUnit::Captured && !heldStill)
    {
        // A captured unit shows one frame of its death, picked once per unit.
        const auto key = reinterpret_cast<uintptr_t>(&unit) / alignof(TDUnit);
        // The address, divided by the alignment to drop its always-zero low bits, is scrambled by
        // a fixed multiplier, so the same unit at the same address gets the same frame on each
        // draw.
        frame = frames[(key * 2654435761u) % frames.size()].get();
    }
    else
        frame = FrameAt(frames, unit.animTime, record->fps, false);
    if (!frame || !frame->mImage)
        return;

    const float x = unit.drawX + unit.drawOffsetX;
    const float y = unit.drawY + unit.drawOffsetY;
    const float alpha = Clamp01(unit.fade * unit.opacity);
    if (mMobShader)
    {
        // A short white flash after a hit, a blue tint while held.
        const float flash = Clamp01((unit.hpBarTimer - 2.3f) / 0.2f) * 0.6f;
        if (flash > 0.0f)
            mMobShader->SetColor2({1.0f, 1.0f, 1.0f, flash});
        else if (unit.slow > 0.0f)
            mMobShader->SetColor2({0.45f, 0.7f, 1.0f, 0.4f});
        else
            mMobShader->SetColor2({0.0f, 0.0f, 0.0f, 0.0f});
    }
    g.SetColor(1.0f, 1.0f, 1.0f, alpha);
    // The pictures face left: a unit facing right is mirrored.
    DrawFrame(g, *set, *frame, x, y, 0.0f, !unit.facingLeft);
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);

    // Only living units with a running bar timer get a bar, queued for drawBars.
    if (unit.hpBarTimer > 0.0f && unit.isAlive())
    {
        float ax = 0.0f, ay = 0.0f;
        set->GetAnchor(ax, ay);
        // top is the frame's top edge on screen: its layout y relative to the anchor, added to the
        // unit's position. The bar sits 6 pixels above it.
        const float top = y + frame->mRect.y - ay;
        const float max = unit.maxHealth();
        // A zero or negative maximum gives an empty bar instead of a division by it.
        const float fraction = max > 0.0f ? Clamp01(unit.hp / max) : 0.0f;
        mBars.push_back({x, top - 6.0f, fraction});
    }
}

void LevelView::drawBars(render::Graphics& g)
{
    for (const Bar& bar : mBars)
    {
        // Floored so the bar sits on whole pixels; the dark backing is one pixel wider on each
        // side.
        const float left = std::floor(bar.x - kBarWidth / 2.0f);
        g.SetColor(0.0f, 0.0f, 0.0f, 0.7f);
        g.FillRect(left - 1.0f, bar.y - 1.0f, kBarWidth + 2.0f, kBarHeight + 2.0f);
        // Green when whole, through yellow to red.
        g.SetColor(std::min(1.0f, 2.0f * (1.0f - bar.fraction)), std::min(1.0f, 2.0f * bar.fraction), 0.0f, 1.0f);
        // An empty bar shows only the backing.
        if (bar.fraction > 0.0f)
            g.FillRect(left, bar.y, kBarWidth * bar.fraction, kBarHeight);
    }
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void LevelView::drawTower(render::Graphics& g, const TDTower& tower)
{
    const TDProto& record = tower.currentRecord();
    // Takes the current record's sprite first, else the base record's; with neither, only the
    // markers draw.
    const TDSpriteSet* set = record.sprite ? record.sprite : (tower.record ? tower.record->sprite : nullptr);
    // The tower fades in through alpha as appear rises.
    g.SetColor(1.0f, 1.0f, 1.0f, Clamp01(tower.appear));
    if (set)
    {
        const TDFrameEntry* frame = nullptr;
        if (record.rotating)
        {
            const TDSpriteSet::FrameList& frames = set->GetGroup(SpriteGroup::Rotate);
            if (!frames.empty())
            {
                // Example: an angle of minus one step stays -1 through fmod and then wraps to 31.
                // With fewer than 32 frames, the index clamps to the last one.
                const float step = std::isfinite(tower.angle) ? std::round(tower.angle / TDTower::kFrameAngle) : 0.0f;
                long index = static_cast<long>(std::fmod(step, kDirections));
                if (index < 0)
                    index += static_cast<long>(kDirections);
                frame = frames[std::min(static_cast<size_t>(index), frames.size() - 1)].get();
            }
        }
        else
        {
            // Firing and discharging play Blast once, held on its last frame; an empty Blast group
            // falls back to the looping Idle group.
            const bool blasting = tower.state == TDTower::Firing || tower.state == TDTower::Discharging;
            if (blasting)
                frame = FrameAt(set->GetGroup(SpriteGroup::Blast), tower.animTime, record.fps, false);
            if (!frame)
                frame = FrameAt(set->GetGroup(SpriteGroup::Idle), tower.animTime, record.fps, true);
        }
        if (frame)
            DrawFrame(g, *set, *frame, tower.x, tower.y, 0.0f, false);
    }
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Markers draw at full opacity after the colour reset, whatever the tower's appear value.
    if (tower.blocked && mEffects.blockedMarker())
        mEffects.blockedMarker()->Draw(g, tower.x, tower.y, 0.0f);
    if (tower.debuffed && mEffects.debuffMarker())
        mEffects.debuffMarker()->Draw(g, tower.x, tower.y, 0.0f);
}

void LevelView::drawBullets(render::Graphics& g, const TDLevel& level)
{
    for (const auto& bullet : level.bullets)
    {
        // Spells are bullets too, but they are not drawn here.
        if (!bullet->alive || dynamic_cast<const TDSpell*>(bullet.get()))
            continue;
        const TDSpriteSet* set = bullet->lobbed ? mLobSet : (bullet->record ? bullet->record->sprite : nullptr);
        if (!set)
            continue;
        // Lobbed shots run at 20 fps on the lob set's Root group; the others use their record's
        // fps, or 30 when it is zero or less. A non-null set for a non-lobbed bullet means its
        // record is non-null.
        const float fps = bullet->lobbed ? 20.0f : (bullet->record->fps > 0.0f ? bullet->record->fps : 30.0f);
        const SpriteGroup group = bullet->lobbed ? SpriteGroup::Root : SpriteGroup::Shot;
        const TDFrameEntry* frame = FrameAt(set->GetGroup(group), bullet->animTime, fps, true);
        if (frame)
            DrawFrame(g, *set, *frame, bullet->x, bullet->y, bullet->drawAngle, false);
    }
}

void LevelView::drawGems(render::Graphics& g, const TDLevel& level)
{
    TDSpriteAnim* anim = mEffects.gemAnim();
    for (const auto& gem : level.gems)
    {
        if (!gem->alive)
            continue;
        // The shadow stays at the gem's start point instead of following it, and is hidden while
        // the gem is collected.
        if (mShadowGem && gem->state != TDCrystallSpecial::Collecting)
            DrawCentred(g, *mShadowGem, gem->startX, gem->startY);
        if (anim)
            anim->Draw(g, gem->x, gem->y, 0.0f);
    }
}

void LevelView::drawWaveLabel(render::Graphics& g, float centreX, float markerTop, float markerBottom)
{
    // Under the marker (over it near the bottom edge), on a dark plate, fitted to
    // its box and kept inside the design area whatever side of the map the road
    // enters from.
    constexpr text_places::Box kBox = text_places::kWaveLabel;
    constexpr float kMargin = 4.0f;
    // The text is fitted into the wave label box; the plate adds 12 pixels across and 4 down.
    const render::TextFit fit = render::FitText(*mFont, mLabel, render::MakeTextBox(kBox.width, kBox.height, kBox.scale));
    const float plateW = fit.width + 12.0f;
    const float plateH = fit.height + 4.0f;
    // Example: a plate 100 wide with its centre at x 10 clamps to 54, so the plate starts 4 pixels
    // in from the left; the right limit is 1024 less the same amount.
    const float x = std::clamp(centreX, kMargin + plateW * 0.5f, 1024.0f - kMargin - plateW * 0.5f);
    const float below = markerBottom + kMargin;
    // The plate goes below the marker when it fits above 768, else above the marker's top.
    const float y = below + plateH <= 768.0f ? below : markerTop - kMargin - plateH;
    g.SetColor(0.08f, 0.1f, 0.18f, 0.75f);
    g.FillRect(x - plateW * 0.5f, y, plateW, plateH);
    g.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Scaled by the fit's scale, then centred on x and on the plate's middle.
    auto d = g.DrawText(mLabel, render::FittedLayout(fit)).Transformed(fit.scale, fit.scale);
    d.Translate(x, y + plateH * 0.5f);
    d->font = mFont;
    d->alignX = 2;
    d->alignY = 2;
}

void LevelView::drawWaveHints(render::Graphics& g, const TDLevel& level)
{
    if (!level.waveHint.shown())
        return;
    // The label text is rebuilt only when the whole-second count changes or setWaveLabel has reset
    // mLabelSeconds.
    const int seconds = level.waveHintSecondsLeft();
    if (seconds != mLabelSeconds && mWaveLabel)
    {
        mLabel = mWaveLabel(seconds);
        mLabelSeconds = seconds;
    }
    const float w = mWaveHint ? static_cast<float>(mWaveHint->GetWidth()) : 0.0f;
    const float h = mWaveHint ? static_cast<float>(mWaveHint->GetHeight()) : 0.0f;
    for (const WaveHintMarker& m : level.waveHint.markers)
    {
        // extendLeft and extendUp make the marker's point its right or bottom edge instead of its
        // left or top.
        const float left = m.extendLeft ? static_cast<float>(m.x) - w : static_cast<float>(m.x);
        const float top = m.extendUp ? static_cast<float>(m.y) - h : static_cast<float>(m.y);
        if (mWaveHint)
            g.DrawImage(*mWaveHint).Translated(left, top);
        // The label needs a font, a label function and non-empty text; the marker picture does not
        // need them.
        if (mFont && mWaveLabel && !mLabel.empty())
            drawWaveLabel(g, left + w * 0.5f, top, top + h);
    }
}
