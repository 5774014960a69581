// A task tree driven by its own loop. Run() is the loop: it ticks a frame
// timer and updates the tree until the root has finished and has no children.
// The application calls Run() on the main thread; Start() runs it on a new OS
// thread instead.
#pragma once

#include "Quorrel/Core/App/ThreadBase.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <thread>

namespace app
{
enum class ThreadPriority
{
    Idle,
    BelowNormal,
    Normal,
    AboveNormal,
    High,
    Realtime,
};

// Levels by their order above; any other value is Normal.
ThreadPriority ThreadPriorityFromIndex(int index);

class Thread : public ThreadBase
{
public:
    Thread(bool autoDelete, bool stopWhenChildrenDone, bool keepsParentAlive, bool withLock);
    // Waits for a started OS thread. Call Join() from the derived class's
    // destructor (or earlier): by the time this one runs, the loop may no
    // longer call the derived class's functions.
    ~Thread() override;

    // Runs Run() on a new OS thread. Fails if one is already running or the
    // system cannot create it.
    virtual QRResultEnum Start(ThreadPriority priority = ThreadPriority::Normal);
    // The loop. Update errors end only that iteration's update; the loop goes on.
    virtual QRResultEnum Run();
    // Recorded only: every level runs at the process's own scheduling
    // priority, since raising it needs privileges a game does not have.
    virtual void SetPriority(ThreadPriority priority) { mPriority = priority; }
    ThreadPriority GetPriority() const { return mPriority; }

    // Waits until a thread started by Start() has left Run().
    void Join();
    // Number of iterations Run() has made, suspended ones included.
    unsigned long long GetIterations() const { return mIterations; }

protected:
    // While true the loop keeps ticking its timer but does not update the tree.
    virtual bool IsSuspended() const { return false; }
    // The step handed to Update for a measured frame time; fixed-step runs
    // replace it.
    virtual float FrameDelta(float measured) { return measured; }

private:
    std::thread mOsThread;
    ThreadPriority mPriority = ThreadPriority::Normal;
    unsigned long long mIterations = 0;
};
} // namespace app
