// A one-shot (or looping) animation of a sprite set's root group on the map:
// it may start after a delay, follows a unit when told to, fades out over its
// last 0.2 seconds and dies when its last frame has been reached.
#pragma once

#include "td/Sprites/TDSprite.h"
#include "td/Sprites/TDSpriteAnim.h"

#include <memory>
#include <string>
#include <vector>

// Whatever a sprite can follow (a unit): its draw position this frame.
class TDSpriteFollowTarget
{
public:
    virtual ~TDSpriteFollowTarget() = default;
    virtual void GetDrawPosition(float& x, float& y) const = 0;
};

class TDAnimatedSprite : public TDSprite
{
public:
    explicit TDAnimatedSprite(const std::u16string& setName);
    // A set at hand (tests, tools).
    explicit TDAnimatedSprite(TDSpriteSet* set);

    bool IsAlive() const override { return mAlive; }
    void Update(float dt) override;
    void Draw(render::Graphics& graphics) override;
    // Hands the current frame to the list of frames drawn with the map objects.
    void Enqueue() override;

    // The list Enqueue appends to (the map's, while a level runs).
    static void SetFrameQueue(std::vector<TDFrameEntry*>* queue) { sQueue = queue; }

    float mTime = 0.0f;
    std::unique_ptr<TDSpriteAnim> mAnim;
    bool mLoop = false;
    // Shown only once it has dropped below 0.
    float mDelay = 0.0f;
    const TDSpriteFollowTarget* mFollow = nullptr;

private:
    static inline std::vector<TDFrameEntry*>* sQueue = nullptr;
};
