/*
 * Registers each buffer with its render for its whole life and guards the backend lock, refusing a
 * second Lock or an Unlock without one.
 */
#include "Quorrel/Core/Render/Buffer.h"

#include "Quorrel/Core/Render/Render.h"

namespace render
{
Buffer::Buffer(Render& render, uint32_t elementSize, uint32_t capacity, bool dynamic)
    : mRender(render), mElementSize(elementSize), mCapacity(capacity), mDynamic(dynamic)
{
    mRender.RegisterBuffer(this);
}

Buffer::~Buffer()
{
    mRender.UnregisterBuffer(this);
}

QRResultEnum Buffer::Lock()
{
    if (mLockedData)
        return QR_ERROR;
    uint8_t* data = nullptr;
    // A backend that reports success but yields no pointer still fails, and the buffer stays
    // unlocked.
    if (DoLock(data) != QR_OK || !data)
        return QR_ERROR;
    mLockedData = data;
    mHandedOut = 0;
    return QR_OK;
}

QRResultEnum Buffer::Unlock()
{
    if (!mLockedData)
        return QR_ERROR;
    mLockedData = nullptr;
    mHandedOut = 0;
    return DoUnlock();
}
} // namespace render
