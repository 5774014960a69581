#include "Quorrel/Core/App/Thread.h"

#include "Quorrel/Core/App/TimerLocal.h"

#include <system_error>

namespace app
{
ThreadPriority ThreadPriorityFromIndex(int index)
{
    if (index < static_cast<int>(ThreadPriority::Idle) || index > static_cast<int>(ThreadPriority::Realtime))
        return ThreadPriority::Normal;
    return static_cast<ThreadPriority>(index);
}

Thread::Thread(bool autoDelete, bool stopWhenChildrenDone, bool keepsParentAlive, bool withLock)
    : ThreadBase(autoDelete, stopWhenChildrenDone, keepsParentAlive, withLock)
{
}

Thread::~Thread()
{
    Join();
    // Destroyed from its own loop: nothing can wait for it, so let it end alone.
    if (mOsThread.joinable())
        mOsThread.detach();
}

QRResultEnum Thread::Start(ThreadPriority priority)
{
    if (mOsThread.joinable())
        return QR_ERROR;
    SetPriority(priority);
    try
    {
        mOsThread = std::thread([this] { QRIgnore(Run()); }); // a thread's loop ends its life
    }
    catch (const std::system_error&)
    {
        return QR_ERROR;
    }
    return QR_OK;
}

void Thread::Join()
{
    if (mOsThread.joinable() && mOsThread.get_id() != std::this_thread::get_id())
        mOsThread.join();
}

QRResultEnum Thread::Run()
{
    TimerLocal timer;
    timer.Start();
    while (!(mFinished && !HasChildren()))
    {
        ++mIterations;
        timer.Tick();
        // A failed update does not end the loop: the thread runs until it is finished.
        if (!IsSuspended())
            QRIgnore(Update(FrameDelta(timer.GetDelta())));
    }
    return QR_OK;
}
} // namespace app
