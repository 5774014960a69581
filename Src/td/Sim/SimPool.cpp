/*
 * Recycles small blocks through one free list per 16-byte size class, with a freed block's own
 * first bytes holding the link to the next. Release must get the size that was given to Allocate,
 * so the block goes back to its own class.
 */
#include "td/Sim/SimPool.h"

#include <new>

namespace
{
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32; // blocks up to 512 bytes are recycled

struct FreeBlock
{
    FreeBlock* next;
};

FreeBlock* gFree[kClasses] = {};

std::size_t classOf(std::size_t size)
{
    return (size + kGrain - 1) / kGrain;
}
} // namespace

namespace simpool
{
void* Allocate(std::size_t size)
{
    const std::size_t index = classOf(size);
    if (index == 0 || index >= kClasses)
        return ::operator new(size);
    if (FreeBlock* block = gFree[index])
    {
        gFree[index] = block->next;
        return block;
    }
    // A new block is rounded up to its class: a request for 40 bytes is class 3 and gets a 48-byte
    // block.
    return ::operator new(index * kGrain);
}

void Release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    const std::size_t index = classOf(size);
    if (index == 0 || index >= kClasses)
    {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFree[index];
    gFree[index] = free;
}
} // namespace simpool
