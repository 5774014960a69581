/*
 * Plays one group of a set: the constructor caches the set's anchor and a pointer to the group's
 * frame list, Advance moves the clock, and CurrentFrame maps the clock to a frame index and writes
 * that entry's transform, which Draw then uses.
 */
#include "td/Sprites/TDSpriteAnim.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "td/Sprites/TDResources.h"

#include <cmath>

TDSpriteAnim::TDSpriteAnim(const std::u16string& setName, const std::u16string& group)
    : TDSpriteAnim(TDResources::Instance().GetSet(setName), group)
{
}

TDSpriteAnim::TDSpriteAnim(TDSpriteSet* set, const std::u16string& group) : mSet(set), mGroup(group)
{
    if (mSet)
    {
        mSetName = mSet->mName;
        mSet->GetAnchor(mAnchorX, mAnchorY);
        // mFrames points into the set, so the set must outlive the animation; an unknown group
        // name yields the shared empty list.
        mFrames = &mSet->GetGroup(base::ToUtf8(mGroup));
    }
}

const TDSpriteSet::FrameList* TDSpriteAnim::Frames() const
{
    return mFrames;
}

int TDSpriteAnim::FrameCount() const
{
    return mFrames ? static_cast<int>(mFrames->size()) : 0;
}

void TDSpriteAnim::Advance(float dt)
{
    mTime += dt;
    // With 12 frames at 30 fps the clock resets once it reaches 0.4 s; with no frames it resets on
    // every call.
    if (mTime >= static_cast<float>(FrameCount()) / mFps)
        mTime = 0.0f;
}

TDFrameEntry* TDSpriteAnim::CurrentFrame(float x, float y, float angle)
{
    const TDSpriteSet::FrameList* frames = Frames();
    if (!frames || frames->empty())
        return nullptr;
    const float position = std::floor(mFps * mTime);
    size_t index = position > 0.0f ? static_cast<size_t>(position) : 0;
    // Clamps past the end: at 30 fps, mTime 0.45 with 12 frames gives index 13, shown as frame 11.
    if (index >= frames->size())
        index = frames->size() - 1;
    TDFrameEntry* entry = (*frames)[index].get();
    const TDFrameEntry::Rect& r = entry->mRect;
    render::Transform2D t;
    if (angle != 0.0f)
        t.RotateDegrees(angle);
    t.Translate(x + r.x + r.width * 0.5f - mAnchorX, y + r.y + r.height * 0.5f - mAnchorY);
    // The transform is written onto the shared frame entry, so the next caller's position replaces
    // it.
    entry->mTransform = t;
    return entry;
}

void TDSpriteAnim::Draw(render::Graphics& graphics, float x, float y, float angle)
{
    TDFrameEntry* entry = CurrentFrame(x, y, angle);
    if (!entry || !entry->mImage)
        return;
    auto d = graphics.DrawImage(*entry->mImage).Transformed(entry->mTransform);
    d->alignX = 2;
    d->alignY = 2;
}
