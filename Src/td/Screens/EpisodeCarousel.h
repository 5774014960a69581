// The swiped row of episode pictures: one plate per episode, the current index,
// the drag offset and its settling back to rest, and three callbacks (index
// changed, drag started, settled). Drawing is the owner's; this is the motion.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace render
{
class Image;
}

struct EpisodePlate
{
    render::Image* picture = nullptr;
    render::Image* lock = nullptr;
    render::Image* badge = nullptr;
    bool locked = false;
    bool isNew = false;
    std::u16string title;
};

class EpisodeCarousel
{
public:
    enum State
    {
        Idle = 0,
        Dragging = 1,
        SettlingDown = 2, // the offset falls to 0
        SettlingUp = 3,   // the offset rises to 0
    };

    static constexpr float kSettleSpeed = 800.0f;
    static constexpr float kFlickSeconds = 0.3f;
    static constexpr float kDragTop = 176.0f;
    static constexpr float kDragBottom = 574.0f;

    std::vector<EpisodePlate> plates;
    int current = 0;
    float offset = 0.0f;
    float spacing = 320.0f;
    float shrink = 0.45f;
    float dragTimer = 0.0f;
    float lastX = 0.0f;
    float lastY = 0.0f;
    int state = Idle;
    std::function<void(int)> onIndexChanged;
    std::function<void()> onDragStarted;
    std::function<void()> onSettled;

    int count() const { return static_cast<int>(plates.size()); }
    // A move of a press that began on no button.
    void dragMove(float x, float y);
    void release();
    void update(float dt);
    // The arrow buttons (only while idle): one plate to the left or right.
    void stepLeft();
    void stepRight();

    // Where plate i is drawn and how large, for the current offset.
    float plateX(int i) const;
    float plateScale(int i) const;

private:
    void changeIndex(int index);
};
