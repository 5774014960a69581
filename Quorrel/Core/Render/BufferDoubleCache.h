// Per-format store of dynamic buffers that the frame's geometry is written
// into: one main buffer, then overflow buffers created on demand and kept for
// the rest of the run. Every frame refills them from the start.
#pragma once

#include "Quorrel/Core/Render/BufferDoubleCacheBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace render
{
class Render;

// Where allocated elements live: the buffer and the index of the first element.
template <class Impl>
struct BufferPlacement
{
    Impl* buffer = nullptr;
    uint32_t first = 0;
};

// BufferT is VertexBuffer<V> or IndexBuffer<I>.
template <class BufferT>
class BufferDoubleCache : public BufferDoubleCacheBase
{
public:
    using Element = typename BufferT::Element;
    using Impl = typename BufferT::Impl;
    using Placement = BufferPlacement<Impl>;

    BufferDoubleCache(Render& render, uint32_t mainCapacity, uint32_t overflowCapacity)
        : mRender(render), mMainCapacity(mainCapacity), mOverflowCapacity(overflowCapacity)
    {
    }

    // Creates the main buffer.
    QRResultEnum Init() { return mMain.buffer.Create(mRender, mMainCapacity, true); }

    QRResultEnum BeginFrame() override
    {
        if (mInFrame)
            return QR_ERROR;
        mInFrame = true;
        mScanStart = 0;
        mScanBelow = 0;
        UpdateScanBuffer();
        return QR_OK;
    }

    QRResultEnum EndFrame() override
    {
        if (!mInFrame)
            return QR_ERROR;
        mInFrame = false;
        QRResultEnum result = Unlock(mMain);
        for (auto& slot : mOverflow)
            if (QRResultEnum r = Unlock(*slot); r != QR_OK && result == QR_OK)
                result = r;
        return result;
    }

    // A write pointer to count consecutive elements of one buffer and their
    // placement. Fails outside a frame and when no buffer can take them: the
    // main buffer first, then the overflow slots in creation order, then a new
    // overflow slot unless count exceeds the overflow capacity.
    QRResultEnum Allocate(uint32_t count, Element*& out, Placement& where)
    {
        // The usual cases, kept small enough to inline: the locked main buffer has
        // room, or else the overflow slot the last search stopped at has. (Buffers
        // are locked only inside a frame: EndFrame unlocks them all.) The slow
        // path hands its answer back by value, so that out and where can stay in
        // registers on the fast one.
        Impl* b = mMain.buffer.Get();
        if (!b || b->GetFree() < count)
            b = count >= mScanBelow ? mScanBuffer : nullptr;
        if (b && b->IsLocked() && b->GetFree() >= count)
        {
            where.buffer = b;
            out = reinterpret_cast<Element*>(b->Take(count, where.first));
            return QR_OK;
        }
        const Taken taken = AllocateSlow(count);
        if (taken.result != QR_OK)
            return taken.result;
        out = taken.out;
        where = taken.where;
        return QR_OK;
    }

    bool IsInFrame() const { return mInFrame; }
    uint32_t GetMainCapacity() const { return mMainCapacity; }
    uint32_t GetOverflowCapacity() const { return mOverflowCapacity; }
    size_t GetOverflowCount() const { return mOverflow.size(); }
    Impl* GetMainBuffer() const { return mMain.buffer.Get(); }
    Impl* GetOverflowBuffer(size_t i) const { return mOverflow[i]->buffer.Get(); }

private:
    // Only one buffer per slot is ever written and drawn, so the second buffer
    // of the pair is not created.
    struct Slot
    {
        BufferT buffer;
    };

    struct Taken
    {
        QRResultEnum result = QR_ERROR;
        Element* out = nullptr;
        Placement where;
    };

    [[gnu::noinline]] Taken AllocateSlow(uint32_t count)
    {
        if (!mInFrame)
            return {};
        if (Impl* main = mMain.buffer.Get(); main && main->GetFree() >= count)
            return Take(*main, count);
        // Room only shrinks within a frame, so slots already found too full for
        // at least this many elements need not be looked at again.
        const size_t slots = mOverflow.size();
        size_t i = count >= mScanBelow ? mScanStart : 0;
        while (i < slots && mOverflow[i]->buffer.Get()->GetFree() < count)
            ++i;
        if (count >= mScanBelow || i >= mScanStart)
        {
            mScanStart = i;
            mScanBelow = count;
            UpdateScanBuffer();
        }
        if (i < slots)
            return Take(*mOverflow[i]->buffer.Get(), count);
        if (count > mOverflowCapacity)
            return {};
        auto slot = std::make_unique<Slot>();
        if (slot->buffer.Create(mRender, mOverflowCapacity, true) != QR_OK)
            return {};
        mOverflow.push_back(std::move(slot));
        UpdateScanBuffer();
        return Take(*mOverflow.back()->buffer.Get(), count);
    }

    static Taken Take(Impl& buffer, uint32_t count)
    {
        Taken taken;
        if (!buffer.IsLocked() && buffer.Lock() != QR_OK)
            return taken;
        taken.where.buffer = &buffer;
        taken.out = reinterpret_cast<Element*>(buffer.Take(count, taken.where.first));
        taken.result = QR_OK;
        return taken;
    }

    void UpdateScanBuffer()
    {
        mScanBuffer = mScanStart < mOverflow.size() ? mOverflow[mScanStart]->buffer.Get() : nullptr;
    }

    static QRResultEnum Unlock(Slot& slot)
    {
        Impl* b = slot.buffer.Get();
        if (b && b->IsLocked())
            return b->Unlock();
        return QR_OK;
    }

    Render& mRender;
    bool mInFrame = false;
    uint32_t mMainCapacity;
    uint32_t mOverflowCapacity;
    Slot mMain;
    std::vector<std::unique_ptr<Slot>> mOverflow;
    // Every overflow slot before mScanStart has fewer than mScanBelow free elements.
    size_t mScanStart = 0;
    uint32_t mScanBelow = 0;
    // The buffer of overflow slot mScanStart, null past the last slot.
    Impl* mScanBuffer = nullptr;
};

// Builds the vertex cache of a registered format.
class BufferDoubleCacheCreator
{
public:
    virtual ~BufferDoubleCacheCreator() = default;
    virtual std::unique_ptr<BufferDoubleCacheBase> Create(Render& render, uint32_t mainCapacity,
                                                          uint32_t overflowCapacity, QRResultEnum& result) const = 0;
};

template <class BufferT>
class BufferDoubleCacheCreatorConcrete : public BufferDoubleCacheCreator
{
public:
    std::unique_ptr<BufferDoubleCacheBase> Create(Render& render, uint32_t mainCapacity, uint32_t overflowCapacity,
                                                  QRResultEnum& result) const override
    {
        auto cache = std::make_unique<BufferDoubleCache<BufferT>>(render, mainCapacity, overflowCapacity);
        result = mainCapacity > 0 ? cache->Init() : QR_OK;
        return cache;
    }
};
} // namespace render
