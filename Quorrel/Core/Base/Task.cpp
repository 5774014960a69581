#include "Quorrel/Core/Base/Task.h"

#include <algorithm>

namespace base
{
Task::Task(bool autoDelete, bool stopWhenChildrenDone, bool keepsParentAlive, bool withLock)
    : mStopWhenChildrenDone(stopWhenChildrenDone),
      mAutoDelete(autoDelete),
      mKeepsParentAlive(keepsParentAlive),
      mLock(withLock ? std::make_unique<app::CriticalSection>() : nullptr)
{
}

Task::~Task() = default;

bool Task::HasChildren() const
{
    if (!mChildren.empty())
        return true;
    app::CriticalSectionLock lock(mLock.get());
    return !mPendingChildren.empty();
}

bool Task::CanBeRemoved() const
{
    return mFinished && !HasChildren();
}

QRResultEnum Task::Update(float dt)
{
    if (CanBeRemoved())
        return QR_OK;

    if (!mStarted)
    {
        mStarted = true;
        if (QRResultEnum result = OnStart())
            return result;
    }

    if (QRResultEnum result = UpdateChildren(dt))
        return result;

    if (QRResultEnum result = OnUpdate(dt))
        return result;

    app::CriticalSectionLock lock(mLock.get());
    if (!mStopRequested && mPendingChildren.empty() && mStopWhenChildrenDone &&
        std::none_of(mChildren.begin(), mChildren.end(), [](const Task* child) { return child->mKeepsParentAlive; }))
    {
        Stop();
    }
    return QR_OK;
}

void Task::MergePendingChildren()
{
    app::CriticalSectionLock lock(mLock.get());
    if (mPendingChildren.empty())
        return;
    mChildren.insert(mChildren.end(), mPendingChildren.begin(), mPendingChildren.end());
    mPendingChildren.clear();
}

QRResultEnum Task::UpdateChildren(float dt)
{
    // Children added since the last pass (from this task's own update, from a
    // task updated after it, or between frames) join now, so that every child
    // starts updating in the frame after it was added.
    MergePendingChildren();

    // Indexing instead of iterators: nothing below may reorder mChildren while
    // a child runs (additions go to the pending list), but an index stays
    // valid even if a child's update reads the list.
    for (std::size_t i = 0; i < mChildren.size(); ++i)
    {
        if (QRResultEnum result = mChildren[i]->Update(dt))
            return result;
    }

    // Children added by the children themselves during this pass.
    MergePendingChildren();

    // Take the removed children out of the list before deleting any of them, so
    // that a destructor that reaches back into this task sees a consistent list.
    auto firstRemoved = std::stable_partition(mChildren.begin(), mChildren.end(),
                                              [](const Task* child) { return !child->CanBeRemoved(); });
    if (firstRemoved != mChildren.end())
    {
        std::vector<Task*> removed(firstRemoved, mChildren.end());
        mChildren.erase(firstRemoved, mChildren.end());
        for (Task* child : removed)
        {
            if (child->mAutoDelete)
                delete child;
        }
    }
    return QR_OK;
}

void Task::DeleteAutoDeleteChildren()
{
    MergePendingChildren();
    std::vector<Task*> children;
    children.swap(mChildren);
    for (Task* child : children)
    {
        if (child->mAutoDelete)
            delete child;
        else
            mChildren.push_back(child);
    }
}

void Task::Stop()
{
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->Stop();
    mStopRequested = true;
    OnStop();
}

bool Task::AddChild(Task* task)
{
    if (!task)
        return true;
    app::CriticalSectionLock lock(mLock.get());
    mPendingChildren.push_back(task);
    return true;
}
} // namespace base
