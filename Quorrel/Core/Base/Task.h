// A node of the update tree that the main loop drives once per frame. A task
// starts on its first update, updates its children in the order they were
// added, then itself, and is removed by its parent once it has finished and
// has no children left.
#pragma once

#include "Quorrel/Core/Base/CriticalSection.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <memory>
#include <vector>

namespace base
{
class Task : public NoCopy
{
public:
    // autoDelete: the parent deletes this task when it removes it.
    // stopWhenChildrenDone: stop as soon as no child keeps this task alive.
    // keepsParentAlive: while a child, hold a stopWhenChildrenDone parent open.
    // withLock: guard the pending children so that other threads may add children.
    Task(bool autoDelete, bool stopWhenChildrenDone, bool keepsParentAlive, bool withLock);
    // Children are not deleted here: their owners (or, for autoDelete children,
    // the parent's removal) take care of them.
    virtual ~Task();

    // One frame of this task and its subtree. The first error met is returned
    // unchanged and ends this frame's update of the subtree.
    QRResultEnum Update(float dt);
    // Stops every child (depth first, in order), then this task.
    void Stop();
    // The child joins at the next children pass boundary and updates from the
    // next frame on, after all older children.
    bool AddChild(Task* task);

    bool IsFinished() const { return mFinished; }
    bool IsStopRequested() const { return mStopRequested; }
    bool IsStarted() const { return mStarted; }
    bool IsAutoDelete() const { return mAutoDelete; }
    bool KeepsParentAlive() const { return mKeepsParentAlive; }
    bool StopsWhenChildrenDone() const { return mStopWhenChildrenDone; }
    // Merged and pending children both count: a task with a pending child is
    // never removed, so the child cannot be lost.
    bool HasChildren() const;
    const std::vector<Task*>& GetChildren() const { return mChildren; }

protected:
    virtual QRResultEnum OnStart() { return QR_OK; }
    virtual QRResultEnum OnUpdate(float /*dt*/) { return QR_OK; }
    // The default finishes at once; a task that needs more frames to shut down
    // leaves mFinished clear and sets it later itself.
    virtual void OnStop() { mFinished = true; }

    QRResultEnum UpdateChildren(float dt);
    // For a task going away whose children are all still alive: deletes the
    // autoDelete children it holds (stopped ones no update has removed yet, and
    // pending ones), which nobody else would delete.
    void DeleteAutoDeleteChildren();

    bool mStopRequested = false;
    bool mFinished = false;
    std::vector<Task*> mChildren;
    std::vector<Task*> mPendingChildren;
    bool mStopWhenChildrenDone;
    bool mAutoDelete;
    bool mKeepsParentAlive;
    bool mStarted = false;
    std::unique_ptr<app::CriticalSection> mLock;

private:
    bool CanBeRemoved() const;
    void MergePendingChildren();
};
} // namespace base
