/*
 * Tracks singletons and deletes them in dependency order. Each SingletoneBase registers itself on
 * construction, either in a given registry or in the process registry, which Process creates
 * lazily along with an atexit handler. At teardown, Order swaps entries until each stands before
 * its dependencies, and DestroyAll deletes from the front.
 */
#include "Quorrel/Core/Base/Singletone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace base
{
namespace
{
SingletoneRegistry* gProcessRegistry = nullptr;

void TearDownProcessRegistry()
{
    SingletoneRegistry* registry = gProcessRegistry;
    if (!registry)
        return;
    registry->DestroyAll();
    // The global stays set throughout DestroyAll, so singletons created by destructors still
    // register here and get deleted. Clearing it before delete lets a later Process call start a
    // fresh registry.
    gProcessRegistry = nullptr;
    delete registry;
}
} // namespace

SingletoneBase::SingletoneBase()
{
    SingletoneRegistry::Process().Register(this);
}

SingletoneBase::SingletoneBase(SingletoneRegistry& registry)
{
    registry.Register(this);
}

SingletoneBase::~SingletoneBase() = default;

SingletoneRegistry::~SingletoneRegistry()
{
    DestroyAll();
}

SingletoneRegistry& SingletoneRegistry::Process()
{
    if (!gProcessRegistry)
    {
        gProcessRegistry = new SingletoneRegistry();
        std::atexit(TearDownProcessRegistry);
    }
    return *gProcessRegistry;
}

void SingletoneRegistry::Register(SingletoneBase* singletone)
{
    mEntries.push_back(singletone);
}

void SingletoneRegistry::AddDependency(SingletoneBase* dependent, SingletoneBase* dependency)
{
    mExplicit.emplace_back(dependent, dependency);
}

bool SingletoneRegistry::SwapIfBefore(SingletoneBase* dependent, SingletoneBase* dependency)
{
    auto dependentAt = std::find(mEntries.begin(), mEntries.end(), dependent);
    auto dependencyAt = std::find(mEntries.begin(), mEntries.end(), dependency);
    // Nothing moves when either entry is unregistered or the dependency already stands later.
    // Example: [A, B] with A depending on B stays as it is, while [B, A] becomes [A, B].
    if (dependentAt == mEntries.end() || dependencyAt == mEntries.end() || dependencyAt > dependentAt)
        return false;
    if (dependencyAt == dependentAt)
        return false;
    std::iter_swap(dependentAt, dependencyAt);
    return true;
}

void SingletoneRegistry::Order()
{
    // Swap passes until nothing moves. A dependency cycle is a programming
    // error; the pass limit keeps it from hanging the exit.
    const size_t maxPasses = mEntries.size() * mEntries.size() + 1;
    for (size_t pass = 0; pass < maxPasses; ++pass)
    {
        bool swapped = false;
        for (size_t i = 0; i < mEntries.size(); ++i)
        {
            SingletoneBase* singletone = mEntries[i];
            for (SingletoneBase* dependency : singletone->GetDependencies())
                swapped |= SwapIfBefore(singletone, dependency);
        }
        for (const auto& [dependent, dependency] : mExplicit)
            swapped |= SwapIfBefore(dependent, dependency);
        if (!swapped)
            return;
    }
    std::fputs("Singleton dependency cycle: teardown order is not guaranteed\n", stderr);
}

void SingletoneRegistry::DestroyAll()
{
    Order();
    while (!mEntries.empty())
    {
        SingletoneBase* first = mEntries.front();
        mEntries.erase(mEntries.begin());
        // Pairs naming the deleted entry are dropped, so that no pair keeps a pointer to a deleted
        // singleton.
        std::erase_if(mExplicit, [first](const auto& pair) { return pair.first == first || pair.second == first; });
        delete first;
    }
}
} // namespace base
