// Little-endian reads from a byte block for the animation and mesh library
// files; every read checks what is left, so that a truncated file or a count
// larger than the file fails cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace animation
{
class BinaryReader
{
public:
    BinaryReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    size_t Left() const { return mSize - mPos; }
    bool U32(uint32_t& v)
    {
        if (Left() < 4)
            return false;
        v = static_cast<uint32_t>(mData[mPos]) | static_cast<uint32_t>(mData[mPos + 1]) << 8 |
            static_cast<uint32_t>(mData[mPos + 2]) << 16 | static_cast<uint32_t>(mData[mPos + 3]) << 24;
        mPos += 4;
        return true;
    }
    bool F32(float& v)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    // A u32 byte length, then the bytes.
    bool String(std::string& s)
    {
        uint32_t length;
        if (!U32(length) || length > Left())
            return false;
        s.assign(reinterpret_cast<const char*>(mData + mPos), length);
        mPos += length;
        return true;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// 8-bit names of the files (one byte, one character).
inline std::u16string WidenBytes(const std::string& s)
{
    std::u16string out;
    out.reserve(s.size());
    for (unsigned char c : s)
        out.push_back(static_cast<char16_t>(c));
    return out;
}
} // namespace animation
