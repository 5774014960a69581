// A lock for state shared between threads (a task's pending children, window
// creation). Recursive: a task may add children to itself from inside an update
// that already holds its own lock.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"

#include <mutex>

namespace app
{
class CriticalSection : public base::NoCopy
{
public:
    CriticalSection() = default;
    ~CriticalSection() = default;

    void Lock() { mMutex.lock(); }
    void Unlock() { mMutex.unlock(); }

private:
    std::recursive_mutex mMutex;
};

// Holds a critical section for one scope. A null section is allowed and means
// "no locking", which is how tasks created without a lock behave.
class CriticalSectionLock : public base::NoCopy
{
public:
    explicit CriticalSectionLock(CriticalSection* section) : mSection(section)
    {
        if (mSection)
            mSection->Lock();
    }
    explicit CriticalSectionLock(CriticalSection& section) : CriticalSectionLock(&section) {}
    ~CriticalSectionLock()
    {
        if (mSection)
            mSection->Unlock();
    }

private:
    CriticalSection* mSection;
};
} // namespace app
