// Recycled memory for the small objects a level makes and drops all the time
// (projectiles, modifiers): freed blocks are kept by size and handed out again, so
// that a running level stops allocating once it has seen its busiest moment.
// Single-threaded like the simulation; blocks are never given back to the system.
#pragma once

#include <cstddef>

namespace simpool
{
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
} // namespace simpool
