// When a first-sight card opens: a unit of a kind the profile has not met enters
// the map, and its card is due. One card per wave start at most: the kinds that
// enter after a card of the same group wait for the next group's first unit. A
// card also waits while something with priority is on screen (the tutorial's
// locks, a menu), and opens once the screen is free again.
#pragma once

#include <cstdint>
#include <vector>

class FirstSightCards
{
public:
    FirstSightCards() { mWaiting.reserve(8); }

    // A unit of `kind` entered in the group `wave`; `met`: the profile knows it.
    void unitEntered(int32_t kind, int32_t wave, bool met);
    // The kind whose card opens now (and counts as this group's card), -1 for none;
    // `screenFree`: nothing with priority is on screen.
    int32_t take(bool screenFree);
    // A level (re)starts: nothing waits, no group has had its card.
    void reset();

    bool waiting() const { return !mWaiting.empty(); }

private:
    std::vector<int32_t> mWaiting;
    int32_t mWave = -1;
    bool mShownThisWave = false;
};
