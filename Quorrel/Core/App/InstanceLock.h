// Keeps a second copy of the program off a user folder: the first instance
// holds an exclusive lock on a file in the folder and listens on a local
// socket named after the folder; a later one finds the lock taken and sends
// the first one a request to show its window.
#pragma once

#include <string>

namespace app
{
class InstanceLock
{
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    enum class Result
    {
        First,     // this process owns the folder now
        Duplicate, // another process owns it and was asked to show itself
        Failed,    // the lock file cannot be made; run without the guard
    };
    Result Acquire(const std::string& folder);
    // True once for every show request that arrived since the last call.
    bool TakeShowRequest();
    void Release();

private:
    int mLockFd = -1;
    int mListenFd = -1;
};
} // namespace app
