// Plays one group of a sprite set as a looping animation, placing each frame
// so that the set's anchor point lies on the given position.
#pragma once

#include "td/Sprites/TDSpriteSet.h"

#include <string>

namespace render
{
class Graphics;
}

class TDSpriteAnim
{
public:
    // The set comes from TDResources::GetSet; the group is a group name
    // (empty: the root group).
    TDSpriteAnim(const std::u16string& setName, const std::u16string& group);
    // A set at hand (tests, tools).
    TDSpriteAnim(TDSpriteSet* set, const std::u16string& group);

    int FrameCount() const;
    // Wraps to 0 once the whole group has been shown.
    void Advance(float dt);
    // The current frame with its transform set for (x, y) and angle (degrees);
    // none for an empty group.
    TDFrameEntry* CurrentFrame(float x, float y, float angle);
    // The current frame's picture, centred, through its transform.
    void Draw(render::Graphics& graphics, float x, float y, float angle);

    TDSpriteSet* mSet = nullptr;
    std::u16string mGroup;
    float mTime = 0.0f;
    float mAnchorX = 50.0f;
    float mAnchorY = 30.0f;
    std::u16string mSetName;
    float mFps = 30.0f;

private:
    const TDSpriteSet::FrameList* Frames() const;
    const TDSpriteSet::FrameList* mFrames = nullptr;
};
