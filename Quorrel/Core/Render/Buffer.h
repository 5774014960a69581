// Backend-independent part of a device vertex or index buffer: element size,
// capacity, the lock and the count of elements handed out since the lock.
// Dynamic buffers are filled front to back once per frame through a cache.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <cstddef>
#include <cstdint>

namespace render
{
class Render;

class Buffer : public base::NoCopy
{
public:
    // Registers with the render so that the backend can find it on device loss.
    Buffer(Render& render, uint32_t elementSize, uint32_t capacity, bool dynamic);
    virtual ~Buffer();

    Render& GetRender() const { return mRender; }
    uint32_t GetElementSize() const { return mElementSize; }
    uint32_t GetCapacity() const { return mCapacity; }
    bool IsDynamic() const { return mDynamic; }
    bool IsLocked() const { return mLockedData != nullptr; }
    uint32_t GetHandedOut() const { return mHandedOut; }
    uint32_t GetFree() const { return mCapacity - mHandedOut; }

    // Locks the whole buffer, discarding its contents; nothing is handed out yet.
    // Fails when already locked or when the backend cannot lock.
    QRResultEnum Lock();
    // Fails when not locked.
    QRResultEnum Unlock();

    // Hands out count consecutive elements of the locked buffer: their write
    // pointer and the index of the first. The caller has checked GetFree().
    uint8_t* Take(uint32_t count, uint32_t& first)
    {
        first = mHandedOut;
        uint8_t* p = mLockedData + static_cast<size_t>(mHandedOut) * mElementSize;
        mHandedOut += count;
        return p;
    }

    // Device loss and reset; only dynamic buffers live in memory that is lost.
    virtual void ReleaseDevice() {}
    virtual QRResultEnum RecreateDevice() { return QR_OK; }

protected:
    virtual QRResultEnum DoLock(uint8_t*& data) = 0;
    virtual QRResultEnum DoUnlock() = 0;

private:
    Render& mRender;
    uint32_t mElementSize;
    uint32_t mCapacity;
    bool mDynamic;
    uint8_t* mLockedData = nullptr;
    uint32_t mHandedOut = 0;
};
} // namespace render
