/*
 * Holds sample lists keyed by (link index, lane offset) in a std::map, whose entries keep their
 * addresses until clear removes them; store and lookup hand out pointers into it. read parses the
 * binary cache file into the map through a bounds-checked Reader. write emits the same layout, so
 * lanes sampled at run time can be saved and read back. Every word of the file is a little-endian
 * 32-bit value.
 */
#include "td/Sim/PathCache.h"

#include "Quorrel/Core/Base/LogMessage.h"

#include <cmath>
#include <cstring>

void PathCache::clear()
{
    mLanes.clear();
}

const std::vector<LinkSample>* PathCache::lookup(int32_t linkIndex, int32_t lane) const
{
    auto found = mLanes.find({linkIndex, lane});
    return found == mLanes.end() ? nullptr : &found->second;
}

const std::vector<LinkSample>* PathCache::store(int32_t linkIndex, int32_t lane, std::vector<LinkSample> samples)
{
    // operator[] creates the slot or reuses an existing one, so storing the same (link, lane)
    // twice replaces the samples in place and returns the same pointer.
    std::vector<LinkSample>& slot = mLanes[{linkIndex, lane}];
    slot = std::move(samples);
    return &slot;
}

namespace
{
// Reads little-endian words from a byte range without ever going past its end.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : mBytes(bytes) {}

    bool u32(uint32_t& value)
    {
        // mOffset never passes the size, so this subtraction cannot wrap.
        if (mBytes.size() - mOffset < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(mBytes.data() + mOffset);
        value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                static_cast<uint32_t>(p[3]) << 24;
        mOffset += 4;
        return true;
    }
    bool f32(float& value)
    {
        uint32_t bits;
        if (!u32(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // Whether `count` items of `size` bytes can still follow.
    bool fits(uint64_t count, uint64_t size) const { return count <= (mBytes.size() - mOffset) / size; }
    bool skip(uint64_t bytes)
    {
        if (bytes > mBytes.size() - mOffset)
            return false;
        mOffset += static_cast<size_t>(bytes);
        return true;
    }
    bool atEnd() const { return mOffset == mBytes.size(); }

private:
    std::string_view mBytes;
    size_t mOffset = 0;
};

void putU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putF32(std::string& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(out, bits);
}

// A sample is five 32-bit words: reserved, normalX, normalY, x and y.
constexpr uint64_t kSampleBytes = 20;
} // namespace

bool PathCache::read(std::string_view bytes, int32_t linkCount, std::string& reason)
{
    // Starting empty and clearing on each failure means a rejected file never leaves lanes of
    // earlier records behind.
    clear();
    Reader in(bytes);
    uint32_t recordCount = 0;
    if (!in.u32(recordCount))
    {
        reason = "no record count";
        return false;
    }
    // A record takes at least 12 bytes: a lying count is caught before any work.
    if (!in.fits(recordCount, 12))
    {
        reason = "record count beyond the file's size";
        return false;
    }
    // A record is a link index, a pair count with 8-byte pairs that are skipped, a lane count,
    // then lanes of a signed offset, a sample count and the samples.
    for (uint32_t record = 0; record < recordCount; ++record)
    {
        uint32_t linkIndex = 0, pairCount = 0, laneCount = 0;
        // Each count is checked against the bytes left before it is used; a lane takes at least 8
        // bytes, so fits(laneCount, 8) rejects a count the file cannot hold.
        if (!in.u32(linkIndex) || !in.u32(pairCount) || !in.fits(pairCount, 8) || !in.skip(uint64_t(pairCount) * 8) ||
            !in.u32(laneCount) || !in.fits(laneCount, 8))
        {
            reason = "record " + std::to_string(record) + " is truncated";
            clear();
            return false;
        }
        const bool knownLink = linkIndex < static_cast<uint32_t>(linkCount < 0 ? 0 : linkCount);
        if (!knownLink)
            base::LogClassF("path cache: record %d names link %s, the level has %d links; skipped\n", int(record),
                            std::to_string(linkIndex), int(linkCount));
        for (uint32_t lane = 0; lane < laneCount; ++lane)
        {
            uint32_t offsetBits = 0, sampleCount = 0;
            if (!in.u32(offsetBits) || !in.u32(sampleCount) || !in.fits(sampleCount, kSampleBytes))
            {
                reason = "lane " + std::to_string(lane) + " of record " + std::to_string(record) + " is truncated";
                clear();
                return false;
            }
            // The offset is stored as the bit pattern of a signed int, so lanes on either side
            // keep their sign.
            const auto offset = static_cast<int32_t>(offsetBits);
            if (!knownLink || sampleCount < 2)
            {
                if (knownLink)
                    base::LogClassF("path cache: link %d lane %d has %d samples; skipped\n", int(linkIndex), int(offset),
                                    int(sampleCount));
                // fits has already shown these bytes are there; skipping them keeps the reader on
                // the start of the next lane.
                in.skip(uint64_t(sampleCount) * kSampleBytes);
                continue;
            }
            std::vector<LinkSample> samples(sampleCount);
            bool finite = true;
            for (LinkSample& sample : samples)
            {
                // These reads are unchecked because fits(sampleCount, kSampleBytes) already
                // passed.
                in.u32(sample.reserved);
                in.f32(sample.normalX);
                in.f32(sample.normalY);
                in.f32(sample.x);
                in.f32(sample.y);
                finite = finite && std::isfinite(sample.normalX) && std::isfinite(sample.normalY) && std::isfinite(sample.x) &&
                         std::isfinite(sample.y);
            }
            // A list holding any non-finite value is dropped whole; the reader has already moved
            // past it.
            if (!finite)
            {
                base::LogClassF("path cache: link %d lane %d has a sample that is not a number; skipped\n", int(linkIndex),
                                int(offset));
                continue;
            }
            store(static_cast<int32_t>(linkIndex), offset, std::move(samples));
        }
    }
    // Trailing bytes mean the layout was not followed, so the whole file is rejected.
    if (!in.atEnd())
    {
        reason = "bytes after the last record";
        clear();
        return false;
    }
    return true;
}

std::string PathCache::write() const
{
    std::string out;
    // Lanes are grouped by link; both maps are ordered, so links come in ascending index and each
    // link's lanes in ascending offset.
    std::map<int32_t, std::vector<const std::pair<const std::pair<int32_t, int32_t>, std::vector<LinkSample>>*>> byLink;
    for (const auto& entry : mLanes)
        byLink[entry.first.first].push_back(&entry);
    putU32(out, static_cast<uint32_t>(byLink.size()));
    for (const auto& [linkIndex, entries] : byLink)
    {
        putU32(out, static_cast<uint32_t>(linkIndex));
        putU32(out, 0); // pair table, unused by the game
        putU32(out, static_cast<uint32_t>(entries.size()));
        for (const auto* entry : entries)
        {
            putU32(out, static_cast<uint32_t>(entry->first.second));
            putU32(out, static_cast<uint32_t>(entry->second.size()));
            for (const LinkSample& sample : entry->second)
            {
                putU32(out, sample.reserved);
                putF32(out, sample.normalX);
                putF32(out, sample.normalY);
                putF32(out, sample.x);
                putF32(out, sample.y);
            }
        }
    }
    return out;
}
