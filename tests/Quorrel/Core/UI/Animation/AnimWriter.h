// Builds animation and mesh library files in memory for the tests, byte for
// byte in the layout the readers expect.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace animtest
{
struct Bytes
{
    std::string data;
    Bytes& U32(uint32_t v)
    {
        // Least significant byte first, so 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& F32(float f)
    {
        // memcpy copies the float's bit pattern into an integer without breaking aliasing rules.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    Bytes& Str(const std::string& s)
    {
        // Strings are a 32-bit length followed by the raw characters, with no terminator.
        U32(static_cast<uint32_t>(s.size()));
        data += s;
        return *this;
    }
    Bytes& Raw(const std::string& s)
    {
        // Appends ready-made bytes with no length prefix; used to splice envelopes and items in.
        data += s;
        return *this;
    }
};

struct Key
{
    float time, value;
    // The shape defaults to 3 and all six parameters to zero.
    uint32_t shape = 3;
    float p[6] = {0, 0, 0, 0, 0, 0};
};

inline std::string Envelope(const std::vector<Key>& keys, uint32_t pre = 1, uint32_t post = 1)
{
    Bytes b;
    // The header is key count, pre behaviour and post behaviour; each key then takes 36 bytes,
    // value before time, then shape and six floats.
    b.U32(static_cast<uint32_t>(keys.size())).U32(pre).U32(post);
    for (const Key& k : keys)
    {
        b.F32(k.value).F32(k.time).U32(k.shape);
        for (float p : k.p)
            b.F32(p);
    }
    return b.data;
}

inline std::string Constant(float v)
{
    // A single key at time 0 holding v.
    return Envelope({{0.0f, v}});
}

// An item with constant channels (scale 1) unless some are given.
struct Item
{
    std::string name = "item", library = "null", mesh = "null";
    uint32_t parent = 0;
    bool color = false;
    std::string colors[4];
    std::string channels[10];
};

inline std::string ItemBytes(const Item& item)
{
    Bytes b;
    // After the parent index come two fixed words, 0 and 1, then a colour flag that decides
    // whether four colour envelopes follow.
    b.Str(item.name).Str(item.library).Str(item.mesh).U32(item.parent).U32(0).U32(1).U32(item.color ? 1 : 0);
    if (item.color)
        for (const std::string& c : item.colors)
            b.Raw(c.empty() ? Constant(1.0f) : c);
    for (int i = 0; i < 10; ++i)
        b.Raw(item.channels[i].empty() ? Constant(i >= 6 && i <= 8 ? 1.0f : 0.0f) : item.channels[i]);
    return b.data;
}

inline std::string Animation(float start, float end, const std::vector<Item>& items, const std::string& name = "a")
{
    Bytes b;
    b.Str(name).F32(start).F32(end).U32(static_cast<uint32_t>(items.size()));
    for (const Item& i : items)
        b.Raw(ItemBytes(i));
    return b.data;
}

// A library with one triangle mesh per name, all on texture "t.tga".
inline std::string Library(const std::vector<std::string>& meshes, uint32_t marker = 2011)
{
    Bytes b;
    // Three indices 0, 1, 2, then three vertices of five floats each: x = i, two zeros, 0.25 * i
    // and 0.5.
    b.U32(3).U32(0).U32(1).U32(2);
    b.U32(3);
    for (int i = 0; i < 3; ++i)
        b.F32(static_cast<float>(i)).F32(0).F32(0).F32(0.25f * i).F32(0.5f);
    b.U32(static_cast<uint32_t>(meshes.size()));
    for (const std::string& m : meshes)
        b.Str(m).Str("t.tga").U32(0).U32(3).U32(0).U32(3);
    b.U32(marker);
    return b.data;
}
} // namespace animtest
