// A read-only window (offset, size) into a file stream; a pack archive hands one
// out for each packed file.
#pragma once

#include "Quorrel/Core/Base/MaybeOwned.h"
#include "Quorrel/Core/File/FileStream.h"

#include <memory>

namespace base
{
class FrameStream : public Stream
{
public:
    // Takes ownership of inner when owns is true.
    FrameStream(FileStream* inner, int64_t offset, size_t size, bool owns);
    ~FrameStream() override;

    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;

    bool IsEnd() const override { return mPosition == mSize; }
    size_t GetSize() const override { return mSize; }
    size_t Read(void* buffer, size_t count) override;
    // The slice is read-only: nothing is written.
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, int origin) override;

    int64_t GetOffset() const { return mOffset; }
    size_t GetPosition() const { return mPosition; }

private:
    MaybeOwned<FileStream> mInner;
    int64_t mOffset = 0;
    size_t mSize = 0;
    size_t mPosition = 0;
};
} // namespace base
