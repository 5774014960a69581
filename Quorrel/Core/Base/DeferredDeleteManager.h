// Collects objects to delete and deletes them together at a safe point of the
// frame, in the order they were queued.
#pragma once

#include "Quorrel/Core/Base/DeferredDeletable.h"

#include <vector>

namespace base
{
class DeferredDeleteManager
{
public:
    DeferredDeleteManager() = default;
    DeferredDeleteManager(const DeferredDeleteManager&) = delete;
    DeferredDeleteManager& operator=(const DeferredDeleteManager&) = delete;
    // Does not flush: the queued objects may still refer to the owner being
    // destroyed, so owners call Flush() while everything is intact.
    ~DeferredDeleteManager() = default;

    // Takes ownership. Null and an object already waiting are ignored, so an
    // object that asks twice is deleted once.
    void Queue(DeferredDeletable* object);
    // Deletes everything queued, in queueing order. Objects queued by those
    // destructors are deleted in the same flush, after the others.
    void Flush();

    bool IsEmpty() const { return mQueue.empty(); }

private:
    std::vector<DeferredDeletable*> mQueue;
    bool mFlushing = false;
};
} // namespace base
