// Process-wide objects created on first access and destroyed at exit by the
// registry, each one before every singleton it depends on.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"

#include <utility>
#include <vector>

namespace base
{
class SingletoneRegistry;

class SingletoneBase : public NoCopy
{
public:
    // Registers in the process registry (created on first use, torn down at exit).
    SingletoneBase();
    // Registers in the given registry instead; used by tests and tools.
    explicit SingletoneBase(SingletoneRegistry& registry);
    virtual ~SingletoneBase();

    // Singletons that must outlive this one.
    virtual std::vector<SingletoneBase*> GetDependencies() { return {}; }
};

class SingletoneRegistry : public NoCopy
{
public:
    SingletoneRegistry() = default;
    ~SingletoneRegistry();

    // The process-wide registry. Creating it installs the exit handler that tears it down.
    static SingletoneRegistry& Process();

    void Register(SingletoneBase* singletone);
    // A dependency the dependent does not report itself.
    void AddDependency(SingletoneBase* dependent, SingletoneBase* dependency);

    // Reorders so that every singleton stands before the singletons it depends on;
    // otherwise construction order is kept.
    void Order();
    // Orders, then deletes the entries first to last. A singleton created while
    // tearing down is appended and deleted as well.
    void DestroyAll();

    const std::vector<SingletoneBase*>& Entries() const { return mEntries; }

private:
    bool SwapIfBefore(SingletoneBase* dependent, SingletoneBase* dependency);

    std::vector<SingletoneBase*> mEntries;
    std::vector<std::pair<SingletoneBase*, SingletoneBase*>> mExplicit;
};

// Creates the instance of T on first access. Specialise for a type whose
// instance is a derived class (the application creates the game).
template <class T>
T* CreateSingletone()
{
    return new T();
}

template <class T>
class Singletone : public SingletoneBase
{
public:
    static T& Instance()
    {
        if (!sInstance)
            sInstance = CreateSingletone<T>();
        return *sInstance;
    }
    static bool Exists() { return sInstance != nullptr; }

protected:
    Singletone() = default;
    // Forgets the instance when the registry deletes it, so that a late access
    // creates a new object instead of touching a deleted one.
    ~Singletone() override
    {
        if (static_cast<Singletone<T>*>(sInstance) == this)
            sInstance = nullptr;
    }

private:
    static inline T* sInstance = nullptr;
};
} // namespace base
