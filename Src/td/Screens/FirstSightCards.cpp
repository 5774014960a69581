/*
 * Queues unmet unit kinds once each, in arrival order. take hands out at most one card per wave; a
 * new wave number allows another card, and reset clears everything.
 */
#include "td/Screens/FirstSightCards.h"

#include <algorithm>

void FirstSightCards::unitEntered(int32_t kind, int32_t wave, bool met)
{
    if (wave != mWave)
    {
        mWave = wave;
        mShownThisWave = false;
    }
    if (!met && std::find(mWaiting.begin(), mWaiting.end(), kind) == mWaiting.end())
        mWaiting.push_back(kind);
}

int32_t FirstSightCards::take(bool screenFree)
{
    if (!screenFree || mShownThisWave || mWaiting.empty())
        return -1;
    const int32_t kind = mWaiting.front();
    mWaiting.erase(mWaiting.begin());
    mShownThisWave = true;
    return kind;
}

void FirstSightCards::reset()
{
    mWaiting.clear();
    mWave = -1;
    mShownThisWave = false;
}
