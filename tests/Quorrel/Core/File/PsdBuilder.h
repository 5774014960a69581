// Writes small layered PSD documents byte by byte for the reader's tests and
// fuzz seeds: layer records (names, Unicode names, bounds, opacity, group
// dividers) and one solid colour per layer in raw or RLE channels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testutil
{
struct PsdLayerSpec
{
    // The defaults give a 4x4 opaque layer at the origin with raw channels and no divider.
    // unicodeName starts empty and is set after construction.
    PsdLayerSpec(std::string name_, int left_ = 0, int top_ = 0, int width_ = 4, int height_ = 4, int opacity_ = 255,
                 uint32_t color_ = 0xFF102030, bool rle_ = false, int section_ = -1)
        : name(std::move(name_)),
          left(left_),
          top(top_),
          width(width_),
          height(height_),
          opacity(opacity_),
          color(color_),
          rle(rle_),
          section(section_)
    {
    }

    std::string name;
    int left, top, width, height;
    int opacity;
    uint32_t color; // ARGB
    bool rle;
    // Section divider type: -1 none, 1 open group, 3 group end.
    int section;
    std::u16string unicodeName;
};

class PsdBuilder
{
public:
    // Layers bottom first, as the file stores them.
    static std::string Build(const std::vector<PsdLayerSpec>& layers, uint32_t width = 4, uint32_t height = 4)
    {
        // All numbers are big-endian. The header holds the signature, version 1, six reserved zero
        // bytes, three channels, height before width, 8 bits per channel and colour mode 3 (RGB).
        std::string out = "8BPS";
        U16(out, 1);
        out.append(6, '\0');
        U16(out, 3);
        U32(out, height);
        U32(out, width);
        U16(out, 8);
        U16(out, 3);
        U32(out, 0); // colour mode data
        U32(out, 0); // resources

        std::string info;
        // The layer info begins with the count and holds every layer record before any channel
        // data. That is why channelData is collected separately and appended after the loop.
        U16(info, static_cast<uint16_t>(layers.size()));
        std::string channelData;
        for (const PsdLayerSpec& l : layers)
        {
            // Bounds are stored as top, left, bottom, right, with bottom and right computed from
            // the size.
            U32(info, static_cast<uint32_t>(l.top));
            U32(info, static_cast<uint32_t>(l.left));
            U32(info, static_cast<uint32_t>(l.top + l.height));
            U32(info, static_cast<uint32_t>(l.left + l.width));
            U16(info, 4);
            // Channel -1 is alpha, taken from the top byte of ARGB; channels 0 to 2 take red,
            // green and blue from the lower bytes.
            const int ids[4] = {-1, 0, 1, 2};
            const int shifts[4] = {24, 16, 8, 0};
            for (int c = 0; c < 4; ++c)
            {
                const std::string data = Channel(l, static_cast<uint8_t>(l.color >> shifts[c]));
                U16(info, static_cast<uint16_t>(ids[c]));
                // Each length counts the channel's two-byte compression word as well as its
                // pixels.
                U32(info, static_cast<uint32_t>(data.size()));
                channelData += data;
            }
            // After the blend signature and mode key come the opacity and three zero bytes for
            // clipping, flags and filler.
            info += "8BIMnorm";
            info.push_back(static_cast<char>(l.opacity));
            info.append(3, '\0');
            std::string extra;
            // The extra data starts with empty mask and blending-range sections. Then comes the
            // length-prefixed name, padded so the block so far is a multiple of 4 bytes; the 8
            // leading bytes keep that equal to padding the name field.
            U32(extra, 0);
            U32(extra, 0);
            extra.push_back(static_cast<char>(l.name.size()));
            extra += l.name;
            while (extra.size() % 4 != 0)
                extra.push_back('\0');
            if (!l.unicodeName.empty())
            {
                extra += "8BIMluni";
                std::string block;
                // luni holds a count of UTF-16 units, then the units high byte first; the block's
                // byte length is written before it.
                U32(block, static_cast<uint32_t>(l.unicodeName.size()));
                for (char16_t ch : l.unicodeName)
                    U16(block, ch);
                U32(extra, static_cast<uint32_t>(block.size()));
                extra += block;
            }
            if (l.section >= 0)
            {
                extra += "8BIMlsct";
                U32(extra, 4);
                U32(extra, static_cast<uint32_t>(l.section));
            }
            U32(info, static_cast<uint32_t>(extra.size()));
            info += extra;
        }
        info += channelData;

        std::string layerAndMask;
        // The section is the length of the layer info, the layer info itself, and an empty global
        // mask; the whole section's length precedes it in the file.
        U32(layerAndMask, static_cast<uint32_t>(info.size()));
        layerAndMask += info;
        U32(layerAndMask, 0); // global mask
        U32(out, static_cast<uint32_t>(layerAndMask.size()));
        out += layerAndMask;
        // The merged image uses compression 0 and is all zeros: three planes of width*height
        // bytes.
        U16(out, 0); // composite, raw
        out.append(static_cast<size_t>(width) * height * 3, '\0');
        return out;
    }

private:
    static void U16(std::string& s, uint16_t v)
    {
        s.push_back(static_cast<char>(v >> 8));
        s.push_back(static_cast<char>(v));
    }
    static void U32(std::string& s, uint32_t v)
    {
        U16(s, static_cast<uint16_t>(v >> 16));
        U16(s, static_cast<uint16_t>(v));
    }
    static std::string Channel(const PsdLayerSpec& l, uint8_t value)
    {
        std::string s;
        if (!l.rle)
        {
            U16(s, 0);
            s.append(static_cast<size_t>(l.width) * l.height, static_cast<char>(value));
            return s;
        }
        // Every row of an RLE channel is the same, so one packed row is built, its byte count is
        // written once per row, and then the rows follow.
        U16(s, 1);
        std::string row;
        for (int left = l.width; left > 0;)
        {
            // A run of n bytes is written as 257-n followed by the value. For n=4 that is 253,
            // read as signed -3, which repeats the value 4 times. A single leftover byte gets
            // literal header 0 instead.
            const int n = left > 128 ? 128 : left;
            if (n >= 2)
                row.push_back(static_cast<char>(257 - n));
            else
                row.push_back('\0');
            row.push_back(static_cast<char>(value));
            left -= n;
        }
        for (int r = 0; r < l.height; ++r)
            U16(s, static_cast<uint16_t>(row.size()));
        for (int r = 0; r < l.height; ++r)
            s += row;
        return s;
    }
};
} // namespace testutil
