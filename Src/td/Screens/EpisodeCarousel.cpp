/*
 * Moves the episode row. A drag inside the band from kDragTop to kDragBottom shifts offset. On
 * release the row either moves to the neighbouring plate or slides back, and update eases offset
 * to 0 at kSettleSpeed pixels per second. The owner draws each plate at plateX with size
 * plateScale.
 */
#include "td/Screens/EpisodeCarousel.h"

#include <algorithm>
#include <cmath>

void EpisodeCarousel::changeIndex(int index)
{
    current = index;
    if (onIndexChanged)
        onIndexChanged(current);
}

void EpisodeCarousel::dragMove(float x, float y)
{
    if (state == Idle && y >= kDragTop && y <= kDragBottom)
    {
        state = Dragging;
        dragTimer = 0.0f;
        lastX = x;
        lastY = y;
        if (onDragStarted)
            onDragStarted();
    }
    if (state != Dragging)
        return;
    // Moving the pointer left makes offset positive and pulls the next plate toward the centre.
    // Past the first or last plate the pull is cancelled.
    offset += lastX - x;
    lastX = x;
    lastY = y;
    const float limit = static_cast<float>(std::max(count() - 1, 0)) * spacing;
    offset = std::clamp(offset, -limit, limit);
    if ((offset < 0.0f && current == 0) || (offset > 0.0f && current >= count() - 1))
        offset = 0.0f;
}

void EpisodeCarousel::release()
{
    if (state != Dragging)
        return;
    if (offset == 0.0f)
    {
        state = Idle;
        if (onSettled)
            onSettled();
        return;
    }
    state = offset > 0.0f ? SettlingDown : SettlingUp;
    // The plate changes when offset passes a quarter of spacing (80 when spacing is 320), or on
    // any offset within kFlickSeconds of the drag start. Shifting offset by spacing keeps the
    // drawn row in place: an offset of 100 becomes -220 on the next plate, and SettlingUp raises
    // it to 0 in about 0.28 s.
    const float quarter = spacing * 0.25f;
    const bool flick = dragTimer < kFlickSeconds;
    if (offset > quarter || (offset > 0.0f && flick))
    {
        if (current + 1 < count())
        {
            changeIndex(current + 1);
            state = SettlingUp;
            offset -= spacing;
        }
    }
    else if (offset < -quarter || (offset < 0.0f && flick))
    {
        if (current > 0)
        {
            changeIndex(current - 1);
            state = SettlingDown;
            offset += spacing;
        }
    }
}

void EpisodeCarousel::update(float dt)
{
    dragTimer += dt;
    if (state == SettlingDown)
    {
        offset -= kSettleSpeed * dt;
        if (offset <= 0.0f)
        {
            offset = 0.0f;
            state = Idle;
            if (onSettled)
                onSettled();
        }
    }
    else if (state == SettlingUp)
    {
        offset += kSettleSpeed * dt;
        if (offset >= 0.0f)
        {
            offset = 0.0f;
            state = Idle;
            if (onSettled)
                onSettled();
        }
    }
}

void EpisodeCarousel::stepLeft()
{
    if (state != Idle || current <= 0)
        return;
    if (onDragStarted)
        onDragStarted();
    current -= 1;
    state = SettlingDown;
    // The new plate starts where it was drawn before the step (512 - 320 = 192) and slides to the
    // centre.
    offset = spacing;
    if (onIndexChanged)
        onIndexChanged(current);
}

void EpisodeCarousel::stepRight()
{
    if (state != Idle || current + 1 >= count())
        return;
    if (onDragStarted)
        onDragStarted();
    current += 1;
    state = SettlingUp;
    offset = -spacing;
    if (onIndexChanged)
        onIndexChanged(current);
}

float EpisodeCarousel::plateX(int i) const
{
    return 512.0f + static_cast<float>(i - current) * spacing - offset;
}

float EpisodeCarousel::plateScale(int i) const
{
    const float d = std::fabs(plateX(i) - 512.0f);
    // Plates 120 px or more from the centre get full shrink, scale 0.55; at 60 px the scale is
    // 0.775.
    return 1.0f - shrink * (d < 120.0f ? d / 120.0f : 1.0f);
}
