/*
 * Parses an 8-bit RGB or grayscale PSD document into PsdLayerRecord entries. A big-endian Cursor
 * checks each read against its range while the header and sections are walked. Each layer record
 * yields bounds, opacity, name and group kind. The channel data after the records is decoded, raw
 * or PackBits, into planes that are packed into one 0xAARRGGBB value per pixel. Each failure
 * clears the layers and stores a reason in mError. Sections are read through sub-cursors, so a bad
 * length stays inside its section.
 */
#include "Quorrel/Core/File/PsdReader.h"

#include "Quorrel/Core/Base/Utf.h"

#include <algorithm>
#include <cstring>

namespace file
{
namespace
{
// Big-endian cursor over a byte range; a read past the end sets the failure
// flag and yields zeros.
class Cursor
{
public:
    Cursor(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    bool Ok() const { return !mFailed; }
    size_t Pos() const { return mPos; }
    // Every advance is checked first, so mPos never passes mSize and this cannot wrap.
    size_t Left() const { return mSize - mPos; }
    const uint8_t* Here() const { return mData + mPos; }

    bool Skip(uint64_t n)
    {
        // Once the cursor has failed, every later skip fails too, so callers may check Ok once
        // after a run of reads.
        if (mFailed || n > Left())
        {
            mFailed = true;
            return false;
        }
        mPos += static_cast<size_t>(n);
        return true;
    }
    uint8_t U8()
    {
        if (!Skip(1))
            return 0;
        return mData[mPos - 1];
    }
    uint16_t U16()
    {
        if (!Skip(2))
            return 0;
        const uint8_t* p = mData + mPos - 2;
        return static_cast<uint16_t>(p[0] << 8 | p[1]);
    }
    uint32_t U32()
    {
        if (!Skip(4))
            return 0;
        const uint8_t* p = mData + mPos - 4;
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
               static_cast<uint32_t>(p[2]) << 8 | p[3];
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    bool Tag(const char* tag)
    {
        // The cursor advances 4 bytes even when the tag differs; only a lack of bytes marks it
        // failed.
        if (Left() < 4 || mFailed)
        {
            mFailed = true;
            return false;
        }
        const bool same = std::memcmp(Here(), tag, 4) == 0;
        mPos += 4;
        return same;
    }
    // A sub-cursor over the next n bytes, which this one skips.
    Cursor Sub(uint64_t n)
    {
        if (mFailed || n > Left())
        {
            mFailed = true;
            // A failed Sub gives an empty cursor, whose reads fail at once.
            return Cursor(mData, 0);
        }
        Cursor sub(mData + mPos, static_cast<size_t>(n));
        mPos += static_cast<size_t>(n);
        return sub;
    }
    void Fail() { mFailed = true; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    bool mFailed = false;
};

struct ChannelInfo
{
    int16_t id = 0;
    uint32_t length = 0;
};

// Layer names without a Unicode block: UTF-8 when they are valid UTF-8, else
// one character per byte.
std::u16string DecodeName(const std::string& bytes)
{
    // Non-ASCII bytes are kept as UTF-8 only when converting to UTF-16 and back gives the same
    // bytes. Otherwise each byte becomes the character with that code, as in Latin-1.
    bool ascii = true;
    for (unsigned char c : bytes)
        ascii = ascii && c < 0x80;
    if (!ascii)
    {
        const std::u16string wide = base::ToWide(bytes);
        if (base::ToUtf8(wide) == bytes)
            return wide;
        std::u16string latin;
        for (unsigned char c : bytes)
            latin.push_back(static_cast<char16_t>(c));
        return latin;
    }
    return std::u16string(bytes.begin(), bytes.end());
}

// PackBits: a count byte n, then n + 1 literal bytes (n < 128) or one byte
// repeated 257 - n times (n > 128); 128 is a no-op.
bool UnpackRow(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize)
{
    // Fails when the input runs out before the row is full, or when a run would overflow either
    // buffer; bytes left after a full row are ignored. For example, 0xFE 0x07 gives three bytes of
    // 7.
    size_t i = 0, o = 0;
    while (o < outSize)
    {
        if (i >= inSize)
            return false;
        const uint8_t n = in[i++];
        if (n < 128)
        {
            const size_t count = static_cast<size_t>(n) + 1;
            // i never exceeds inSize here, so inSize - i cannot wrap.
            if (count > inSize - i || count > outSize - o)
                return false;
            std::memcpy(out + o, in + i, count);
            i += count;
            o += count;
        }
        else if (n > 128)
        {
            const size_t count = 257 - static_cast<size_t>(n);
            if (i >= inSize || count > outSize - o)
                return false;
            std::memset(out + o, in[i++], count);
            o += count;
        }
    }
    return true;
}

// One channel's plane (width x height bytes) from its data block.
bool DecodeChannel(Cursor block, uint32_t width, uint32_t height, std::vector<uint8_t>& plane)
{
    // block is a copy, so reading it does not move the caller's cursor. Compression 0 is raw
    // bytes. Compression 1 is one 16-bit byte count per row, followed by the packed rows.
    const uint16_t compression = block.U16();
    if (!block.Ok())
        return false;
    const size_t area = static_cast<size_t>(width) * height;
    if (compression == 0)
    {
        // Bytes after the plane are ignored.
        if (block.Left() < area)
            return false;
        plane.assign(block.Here(), block.Here() + area);
        return true;
    }
    if (compression != 1)
        return false; // zip compressions are not written by the tools we use
    std::vector<uint16_t> counts(height);
    for (uint32_t r = 0; r < height; ++r)
        counts[r] = block.U16();
    if (!block.Ok())
        return false;
    // Each row is decoded from its own sub-cursor, so a row that is malformed cannot shift where
    // the next row starts.
    plane.assign(area, 0);
    for (uint32_t r = 0; r < height; ++r)
    {
        Cursor row = block.Sub(counts[r]);
        if (!block.Ok() || !UnpackRow(row.Here(), row.Left(), plane.data() + static_cast<size_t>(r) * width, width))
            return false;
    }
    return true;
}
} // namespace

QRResultEnum PsdReader::Read(const uint8_t* data, size_t size)
{
    mLayers.clear();
    mError.clear();
    auto fail = [this](const char* why) {
        mLayers.clear();
        mError = why;
        return QR_ERROR;
    };
    if (!data)
        return fail("no data");
    Cursor c(data, size);
    // The version check below refuses anything but 1, so the large-document variant is not read.
    if (!c.Tag("8BPS"))
        return fail("not a PSD document");
    if (c.U16() != 1)
        return fail("unsupported version");
    // Six reserved bytes.
    c.Skip(6);
    const uint16_t channels = c.U16();
    // Height comes before width in the header.
    mHeight = c.U32();
    mWidth = c.U32();
    const uint16_t depth = c.U16();
    const uint16_t mode = c.U16();
    if (!c.Ok())
        return fail("truncated header");
    // Mode 3 is RGB and mode 1 is grayscale.
    if (depth != 8 || (mode != 3 && mode != 1) || channels == 0)
        return fail("only 8-bit RGB and grayscale documents are read");
    // Each length is read before its skip, so a truncated length fails the cursor, and the Ok
    // check below catches it.
    c.Skip(c.U32()); // colour mode data
    c.Skip(c.U32()); // image resources
    const uint32_t layerAndMaskLength = c.U32();
    if (!c.Ok())
        return fail("truncated sections");
    // A zero length means a flat document: the result is OK with no layers.
    if (layerAndMaskLength == 0)
        return QR_OK; // no layers
    Cursor layerAndMask = c.Sub(layerAndMaskLength);
    if (!c.Ok())
        return fail("truncated layer section");
    const uint32_t layerInfoLength = layerAndMask.U32();
    if (!layerAndMask.Ok())
        return fail("truncated layer section");
    if (layerInfoLength == 0)
        return QR_OK;
    Cursor info = layerAndMask.Sub(layerInfoLength);
    if (!layerAndMask.Ok())
        return fail("truncated layer info");
    // A signed 16-bit count: 0xFFFD reads as -3 and gives 3 layers.
    int count = static_cast<int16_t>(info.U16());
    // A negative count says the first alpha channel is the merged transparency.
    count = std::abs(count);
    if (!info.Ok() || count > kMaxLayers)
        return fail("bad layer count");

    std::vector<std::vector<ChannelInfo>> layerChannels(static_cast<size_t>(count));
    mLayers.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        PsdLayerRecord& layer = mLayers[static_cast<size_t>(i)];
        const int32_t top = info.I32(), left = info.I32(), bottom = info.I32(), right = info.I32();
        const uint16_t channelCount = info.U16();
        // A record with more than 56 channels is refused before its channel list is read.
        if (!info.Ok() || channelCount > 56)
            return fail("bad layer record");
        auto& list = layerChannels[static_cast<size_t>(i)];
        for (uint16_t k = 0; k < channelCount; ++k)
        {
            ChannelInfo ch;
            ch.id = static_cast<int16_t>(info.U16());
            // The lengths are kept, in order, to slice the channel data that follows all records.
            ch.length = info.U32();
            list.push_back(ch);
        }
        if (!info.Tag("8BIM"))
            return fail("bad blend signature");
        info.Skip(4); // blend mode
        layer.opacity = info.U8();
        info.Skip(3); // clipping, flags, filler
        const uint32_t extraLength = info.U32();
        // A sub-cursor, so the blocks inside the extra data cannot read into the next record.
        Cursor extra = info.Sub(extraLength);
        if (!info.Ok())
            return fail("truncated layer record");
        // Computed in 64 bits, so right - left cannot overflow. Negative sizes and sides over
        // 300000 are refused before the int casts.
        const int64_t width = static_cast<int64_t>(right) - left;
        const int64_t height = static_cast<int64_t>(bottom) - top;
        if (width < 0 || height < 0 || width > 300000 || height > 300000)
            return fail("bad layer bounds");
        layer.top = top;
        layer.left = left;
        layer.width = static_cast<int>(width);
        layer.height = static_cast<int>(height);

        // Mask and blending-range blocks are skipped by their own length prefixes.
        extra.Skip(extra.U32()); // mask data
        extra.Skip(extra.U32()); // blending ranges
        const uint8_t nameLength = extra.U8();
        std::string name;
        // A name longer than what is left stays empty; the skip below then fails the cursor.
        if (extra.Ok() && nameLength <= extra.Left())
            name.assign(reinterpret_cast<const char*>(extra.Here()), nameLength);
        // The name and its length byte are padded to a multiple of 4.
        extra.Skip((static_cast<size_t>(nameLength) + 1 + 3) / 4 * 4 - 1);
        if (!extra.Ok())
            return fail("truncated layer name");
        layer.name = DecodeName(name);
        // Additional layer information blocks.
        while (extra.Left() >= 12)
        {
            const bool sig8bim = std::memcmp(extra.Here(), "8BIM", 4) == 0;
            const bool sig8b64 = std::memcmp(extra.Here(), "8B64", 4) == 0;
            // Any other signature ends the walk, and the rest of the extra data is ignored.
            if (!sig8bim && !sig8b64)
                break;
            extra.Skip(4);
            char key[4];
            std::memcpy(key, extra.Here(), 4);
            extra.Skip(4);
            const uint32_t length = extra.U32();
            Cursor block = extra.Sub(length);
            if (!extra.Ok())
                break; // a broken block ends the list; what was read stays
            if (std::memcmp(key, "luni", 4) == 0)
            {
                const uint32_t chars = block.U32();
                // A character count, then big-endian UTF-16 units. A count larger than the block
                // allows keeps the name decoded above.
                if (block.Ok() && chars <= block.Left() / 2)
                {
                    std::u16string wide;
                    for (uint32_t k = 0; k < chars; ++k)
                        wide.push_back(static_cast<char16_t>(block.U16()));
                    layer.name = wide;
                }
            }
            else if (std::memcmp(key, "lsct", 4) == 0 || std::memcmp(key, "lsdk", 4) == 0)
            {
                const uint32_t type = block.U32();
                if (block.Ok())
                {
                    // Types 1 and 2 start a group and 3 ends one. Other values leave the kind
                    // unchanged, so a later "lsct" or "lsdk" block can still set it.
                    if (type == 1 || type == 2)
                        layer.kind = PsdLayerRecord::Kind::GroupStart;
                    else if (type == 3)
                        layer.kind = PsdLayerRecord::Kind::GroupEnd;
                }
            }
        }
    }

    // Channel image data follows the records, layer by layer, channel by channel.
    for (int i = 0; i < count; ++i)
    {
        PsdLayerRecord& layer = mLayers[static_cast<size_t>(i)];
        const uint32_t w = static_cast<uint32_t>(layer.width), h = static_cast<uint32_t>(layer.height);
        const uint64_t area = static_cast<uint64_t>(w) * h;
        // Planes: red, green, blue, alpha (grayscale fills the three from one).
        std::vector<uint8_t> planes[4];
        for (const ChannelInfo& ch : layerChannels[static_cast<size_t>(i)])
        {
            // Each channel's block is sliced off info in order, even when it is not decoded, so
            // the next channel starts at the right offset.
            Cursor block = info.Sub(ch.length);
            if (!info.Ok())
                return fail("truncated channel data");
            // Empty or oversized layers still consume their channel bytes but get no pixels.
            if (area == 0 || area > kMaxLayerPixels)
                continue;
            int slot = -1;
            // Channel -1 is transparency and 0 to 2 are colour; in grayscale only channel 0 is
            // taken.
            if (ch.id == -1)
                slot = 3;
            else if (ch.id >= 0 && ch.id <= 2 && (mode == 3 || ch.id == 0))
                slot = ch.id;
            if (slot < 0)
                continue; // masks and extra channels are not used
            // Raw data needs a byte per pixel, RLE at least 2 per 128.
            if (area > static_cast<uint64_t>(ch.length) * 128)
                return fail("channel data too short");
            if (!DecodeChannel(block, w, h, planes[slot]))
                return fail("bad channel data");
        }
        if (area == 0 || area > kMaxLayerPixels)
            continue;
        // Grayscale copies its one plane into green and blue, so the packing below gives r = g =
        // b.
        if (mode == 1)
            planes[1] = planes[2] = planes[0];
        layer.pixels.assign(static_cast<size_t>(area), 0);
        for (size_t p = 0; p < area; ++p)
        {
            // A missing colour plane reads as 0, and a missing alpha as opaque 255.
            const uint32_t r = planes[0].empty() ? 0 : planes[0][p];
            const uint32_t g = planes[1].empty() ? 0 : planes[1][p];
            const uint32_t b = planes[2].empty() ? 0 : planes[2][p];
            const uint32_t a = planes[3].empty() ? 255 : planes[3][p];
            // For example, r 0x11, g 0x22, b 0x33 and a 0xFF pack to 0xFF112233.
            layer.pixels[p] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return QR_OK;
}
} // namespace file
