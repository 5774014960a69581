/*
 * Encodes a tightly packed 8-bit RGBA buffer as a PNG file: rows get a filter byte, the whole
 * image is compressed with zlib into one IDAT chunk between IHDR and IEND, and the bytes are
 * written in one go.
 */
#include "Quorrel/Framework/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace framework
{
namespace
{
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size)
{
    PutU32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    // The CRC covers type and data but not the length, hence start after the length; an empty IEND
    // chunk is 12 bytes.
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}
} // namespace

QRResultEnum WritePng(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba)
{
    const size_t row = static_cast<size_t>(width) * 4;
    // The buffer must be exactly width x 4 x height bytes: a 2 x 2 image needs 16.
    if (width == 0 || height == 0 || rgba.size() != row * height)
        return QR_ERROR;

    // Every row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                   rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    // compress2 shrinks packedSize to the real output length, which is what goes into IDAT rather
    // than packed.size().
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return QR_ERROR;

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, width);
    PutU32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter set, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!out)
        return QR_ERROR;
    if (std::fwrite(file.data(), 1, file.size(), out.get()) != file.size())
        return QR_ERROR;
    // release() hands the file to fclose here so its result is checked; earlier failures close it
    // through the deleter.
    return std::fclose(out.release()) == 0 ? QR_OK : QR_ERROR;
}
} // namespace framework
