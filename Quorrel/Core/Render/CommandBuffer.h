// The recorded command stream of a frame: records of a 4-byte id and its
// arguments, written during the frame and played back at its end. The memory
// block is kept from frame to frame; every frame writes it again from position 0.
#pragma once

#include "Quorrel/Core/File/MemoryStream.h"
#include "Quorrel/Core/Render/RenderCommand.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace render
{
// Values are stored in the machine's own byte order, which the record layout
// requires to be little-endian.
static_assert(std::endian::native == std::endian::little);

class CommandBuffer : public base::MemoryStream
{
public:
    // Bytes an object pointer takes in the stream.
    static constexpr size_t kPointerSize = 8;

    CommandBuffer() = default;

    // Grows the block to 1.5 x its capacity when that is enough, otherwise to
    // the needed size + 1024 bytes, so that a steady frame never reallocates.
    size_t Write(const void* buffer, size_t count) override
    {
        const size_t needed = GetPosition() + count;
        if (needed > GetCapacity())
        {
            const size_t grown = GetCapacity() + GetCapacity() / 2;
            Reserve(grown >= needed ? grown : needed + 1024);
        }
        return MemoryStream::Write(buffer, count);
    }

    // Appends raw bytes; false on a short write.
    bool Put(const void* data, size_t count) { return CommandBuffer::Write(data, count) == count; }

    template <class T>
    bool PutValue(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return Put(&value, sizeof(T));
    }

    bool PutPointer(const void* p) { return PutValue(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }

    // A whole record (render::record) assembled in one go: the id followed by the arguments.
    template <class T>
    bool PutRecord(const T& record)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[4 + sizeof(T)];
        const uint32_t raw = static_cast<uint32_t>(T::kId);
        std::memcpy(bytes, &raw, 4);
        const size_t size = record::ArgumentSize(record);
        if constexpr (!std::is_empty_v<T>)
            std::memcpy(bytes + 4, &record, size);
        return Put(bytes, 4 + size);
    }

    static uint64_t PointerValue(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }
    template <class T>
    static T* PointerFrom(uint64_t v)
    {
        return reinterpret_cast<T*>(static_cast<uintptr_t>(v));
    }

    // Reading back during playback; false on a short read.
    template <class T>
    bool GetValue(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        return MemoryStream::Read(&value, sizeof(T)) == sizeof(T);
    }
    template <class T>
    bool GetPointer(T*& p)
    {
        uint64_t v = 0;
        if (!GetValue(v))
            return false;
        p = PointerFrom<T>(v);
        return true;
    }

    // The arguments of a record whose id was just read; false on a short read.
    template <class T>
    bool GetRecord(T& record)
    {
        if constexpr (std::is_empty_v<T>)
            return true;
        else
        {
            auto* bytes = reinterpret_cast<unsigned char*>(&record);
            constexpr size_t head = record::HeadSize<T>();
            if (MemoryStream::Read(bytes, head) != head)
                return false;
            const size_t rest = record::ArgumentSize(record) - head;
            return rest == 0 || MemoryStream::Read(bytes + head, rest) == rest;
        }
    }

    void Rewind() { MemoryStream::Seek(0, 0); }
};
} // namespace render
