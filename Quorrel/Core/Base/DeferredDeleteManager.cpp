#include "Quorrel/Core/Base/DeferredDeleteManager.h"

#include <algorithm>

namespace base
{
void DeferredDeleteManager::Queue(DeferredDeletable* object)
{
    if (!object || std::find(mQueue.begin(), mQueue.end(), object) != mQueue.end())
        return;
    mQueue.push_back(object);
}

void DeferredDeleteManager::Flush()
{
    // A destructor that flushes again is served by the loop already running.
    if (mFlushing)
        return;
    mFlushing = true;
    // By index, because destructors may queue more objects (growing the
    // vector). Each slot is cleared before its delete, so an address reused by
    // a new object queued during the flush is not mistaken for a waiting one.
    for (std::size_t i = 0; i < mQueue.size(); ++i)
    {
        DeferredDeletable* object = mQueue[i];
        mQueue[i] = nullptr;
        delete object;
    }
    mQueue.clear();
    mFlushing = false;
}
} // namespace base
