#include "Quorrel/Core/Resource/ResourceManager.h"

namespace resource
{
ResourceManager::~ResourceManager()
{
    // Destroyers go in the order the types were first used. Resources still held
    // here are left alone: their holders were destroyed first by the singleton order.
    for (auto& destroyer : mDestroyers)
        destroyer.reset();
    mDestroyers.clear();
}
} // namespace resource
