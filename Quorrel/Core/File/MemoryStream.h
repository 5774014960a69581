// A growable byte buffer read and written like a file. The render command buffer
// derives from it and reads its recorded bytes in place through GetData().
#pragma once

#include "Quorrel/Core/File/Stream.h"

#include <cstring>
#include <memory>

namespace base
{
class MemoryStream : public Stream
{
public:
    MemoryStream() = default;
    // Copies the range and rewinds.
    MemoryStream(const void* data, size_t size);
    ~MemoryStream() override = default;

    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    bool IsEnd() const override { return mPosition == mSize; }
    size_t GetSize() const override { return mSize; }
    // Reads and writes inside the current size are inline: the command buffer
    // makes many small ones, which then become plain loads and stores.
    size_t Read(void* buffer, size_t count) override
    {
        if (count <= mSize - mPosition)
        {
            if (count)
                std::memcpy(buffer, mData.get() + mPosition, count);
            mPosition += count;
            return count;
        }
        return ReadSlow(buffer, count);
    }
    // Writing past the end grows the stream to position + count, keeping its contents.
    size_t Write(const void* buffer, size_t count) override
    {
        if (count <= mSize - mPosition)
        {
            if (count)
                std::memcpy(mData.get() + mPosition, buffer, count);
            mPosition += count;
            return count;
        }
        return WriteSlow(buffer, count);
    }
    int64_t Seek(int64_t offset, int origin) override;
    // With keepContents the first min(old, new) bytes survive; otherwise the contents
    // are undefined. The position is clamped to the new size.
    void Resize(size_t size, bool keepContents) override;

    unsigned char* GetData() { return mData.get(); }
    const unsigned char* GetData() const { return mData.get(); }
    size_t GetPosition() const { return mPosition; }
    size_t GetCapacity() const { return mCapacity; }
    // Keeps the storage so that a stream refilled every frame does not reallocate.
    void Reserve(size_t capacity);

private:
    size_t ReadSlow(void* buffer, size_t count);
    size_t WriteSlow(const void* buffer, size_t count);
    // Grows the storage geometrically so that many small writes stay linear overall.
    void EnsureCapacity(size_t needed, bool keepContents);

    std::unique_ptr<unsigned char[]> mData;
    size_t mCapacity = 0;
    size_t mSize = 0;
    size_t mPosition = 0;
};
} // namespace base
