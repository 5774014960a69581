/*
 * Plays a sprite animation at a fixed 20 frames a second, either looping or ending once, with a
 * start delay and a fade over the last 0.2 seconds.
 */
#include "td/Sprites/TDAnimatedSprite.h"

#include "Quorrel/Core/Render/Graphics.h"

#include <algorithm>

TDAnimatedSprite::TDAnimatedSprite(const std::u16string& setName)
    : mAnim(std::make_unique<TDSpriteAnim>(setName, std::u16string()))
{
    mAnim->mFps = 20.0f;
}

TDAnimatedSprite::TDAnimatedSprite(TDSpriteSet* set) : mAnim(std::make_unique<TDSpriteAnim>(set, std::u16string()))
{
    mAnim->mFps = 20.0f;
}

void TDAnimatedSprite::Update(float dt)
{
    mTime += dt;
    mDelay -= dt;
    const float frames = static_cast<float>(mAnim->FrameCount());
    // With 10 frames the end is reached once mTime passes 0.45 s; a loop then takes off the whole
    // 0.5 s length.
    if (frames - 1.0f < mTime * mAnim->mFps)
    {
        if (mLoop)
        {
            mTime -= frames / mAnim->mFps;
            mDelay = 0.0f;
        }
        else
        {
            mAlive = false;
        }
    }
    if (mDelay <= 0.0f)
        mAnim->Advance(dt);
}

void TDAnimatedSprite::Draw(render::Graphics& graphics)
{
    const float total = static_cast<float>(mAnim->FrameCount()) / mAnim->mFps;
    // At mTime 0.4 of a 0.5 s animation the alpha is 0.5; the colour is reset after drawing.
    if (total - mTime < 0.2f)
        graphics.SetColor(1.0f, 1.0f, 1.0f, std::max(0.0f, (total - mTime) / 0.2f));
    if (mDelay < 0.0f)
    {
        float x = mX, y = mY;
        if (mFollow)
            mFollow->GetDrawPosition(x, y);
        mAnim->Draw(graphics, x, y, 0.0f);
    }
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void TDAnimatedSprite::Enqueue()
{
    if (TDFrameEntry* frame = mAnim->CurrentFrame(mX, mY, 0.0f); frame && sQueue)
        sQueue->push_back(frame);
}
