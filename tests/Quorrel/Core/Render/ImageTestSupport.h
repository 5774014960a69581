// Helpers of the picture tests: the fixture folder, byte builders for DDS files,
// a decoder runner, a log recorder and a temporary folder.
#pragma once

#include "Quorrel/Core/Base/LogOutput.h"
#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/MemoryStream.h"
#include "Quorrel/Core/Render/ImageData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace render::test
{
inline std::filesystem::path FixturePath(const char* name)
{
    return std::filesystem::path(KV_SOURCE_DIR) / "tests/fixtures/images" / name;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A DDS file: fourCC null for 32-bit A8R8G8B8, else "DXT1", "DXT3", "DXT5" or any code.
inline std::vector<uint8_t> MakeDds(uint32_t width, uint32_t height, const char* fourCC,
                                    const std::vector<uint8_t>& data, uint32_t mips = 0)
{
    std::vector<uint8_t> out(128, 0);
    std::memcpy(out.data(), "DDS ", 4);
    PutU32(out, 4, 124);
    PutU32(out, 8, 0x1007);
    PutU32(out, 12, height);
    PutU32(out, 16, width);
    PutU32(out, 28, mips);
    PutU32(out, 76, 32);
    if (fourCC)
    {
        PutU32(out, 80, 0x4);
        std::memcpy(out.data() + 84, fourCC, 4);
    }
    else
    {
        PutU32(out, 80, 0x41);
        PutU32(out, 88, 32);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// What a decoder made of some bytes.
struct Decoded
{
    QRResultEnum load = QR_ERROR;
    QRResultEnum copy = QR_ERROR;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;
    std::string error;

    bool Opaque(uint32_t n) const { return (mask[n >> 3] >> (n & 7)) & 1; }
    // One character per pixel, rows separated by '|': '#' opaque, '.' transparent.
    std::string MaskText(uint32_t width) const
    {
        std::string text;
        for (uint32_t n = 0; n < pixels.size(); ++n)
        {
            if (n > 0 && n % width == 0)
                text += '|';
            text += Opaque(n) ? '#' : '.';
        }
        return text;
    }
};

inline Decoded Decode(ImageData& data, const std::vector<uint8_t>& bytes, std::u16string_view extension)
{
    Decoded d;
    base::MemoryStream stream(bytes.data(), bytes.size());
    d.load = data.Load(stream, extension);
    if (d.load == QR_OK)
    {
        d.pixels.assign(static_cast<size_t>(data.GetWidth()) * data.GetHeight(), 0xDEADBEEF);
        d.mask.assign(data.MaskSize(), 0);
        d.copy = data.CopyTo(data.GetWidth() * 4, reinterpret_cast<uint8_t*>(d.pixels.data()), d.mask.data());
    }
    d.error = data.GetError();
    return d;
}

// Collects what the main log receives while it lives.
class LogRecorder : public base::LogOutput
{
public:
    static std::u16string* Install()
    {
        auto recorder = std::make_unique<LogRecorder>();
        std::u16string* text = &recorder->mText;
        base::MainLog::Instance().AddTextOutput(std::move(recorder));
        return text;
    }
    void Write(std::u16string_view text) override { mText += text; }

    std::u16string mText;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_images_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // A data name of the file name inside the folder (absolute, so the file
    // manager finds it whatever its root).
    std::u16string Name(const std::string& name) const { return base::ToWide((mPath / name).string()); }

private:
    std::filesystem::path mPath;
};
} // namespace render::test
