/*
 * Tests WritePng by reading the written file back byte by byte. It checks the PNG signature, the
 * IHDR fields and their CRC, the IDAT data inflated with zlib, with its per-row filter bytes and
 * pixels, and IEND at the end. It also checks that bad sizes and a missing folder are refused.
 * TempFile gives each test a fresh folder named after it.
 */
#include "Quorrel/Framework/PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
uint32_t ReadU32(const std::vector<uint8_t>& data, size_t at)
{
    // PNG stores its integers big-endian, so the first byte is the most significant.
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
}

std::filesystem::path TempFile(const char* name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Naming the folder after the running test keeps the files of different tests apart; the
    // folder is emptied first.
    auto dir = std::filesystem::temp_directory_path() / (std::string("kv_png_") + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / name;
}
} // namespace

TEST(PngWriter, WritesAReadablePicture)
{
    // 3 x 2, top row red green blue, bottom row translucent grey.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                         9, 9, 9, 128, 9, 9, 9, 128, 9, 9, 9, 128};
    const auto path = TempFile("a.png");
    ASSERT_EQ(framework::WritePng(path.string(), 3, 2, pixels), QR_OK);

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lower bound: an 8-byte signature, a 25-byte IHDR chunk (length, type, 13 data bytes, CRC),
    // and 12 bytes of framing each for IDAT and IEND.
    ASSERT_GT(file.size(), 8u + 25u + 12u + 12u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(ReadU32(file, 8), 13u);
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
    EXPECT_EQ(ReadU32(file, 16), 3u);
    EXPECT_EQ(ReadU32(file, 20), 2u);
    // Bit depth 8 and colour type 6, which is RGBA in the PNG standard.
    EXPECT_EQ(file[24], 8);
    EXPECT_EQ(file[25], 6);
    // The CRC covers the type and the data, 4 + 13 = 17 bytes from offset 12, and is stored right
    // after them at 12 + 17 = 29.
    EXPECT_EQ(ReadU32(file, 29), static_cast<uint32_t>(crc32(0, file.data() + 12, 17)));

    // 8 + 25 = 33, so IDAT must come directly after IHDR.
    const size_t idat = 33;
    EXPECT_EQ(std::string(file.begin() + idat + 4, file.begin() + idat + 8), "IDAT");
    const uint32_t length = ReadU32(file, idat);
    // Each row is one filter byte plus 3 pixels of 4 bytes, 13 bytes; two rows make 26.
    std::vector<uint8_t> raw(2 * (1 + 3 * 4));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, file.data() + idat + 8, length), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 1, raw.begin() + 13),
              std::vector<uint8_t>(pixels.begin(), pixels.begin() + 12));
    EXPECT_EQ(raw[13], 0);
    // The second row starts at 13 with its filter byte, so 14 + 3 is the alpha of its first pixel,
    // 128.
    EXPECT_EQ(raw[14 + 3], 128);
    // IEND has no data, so its type is followed only by the 4-byte CRC at the end of the file.
    EXPECT_EQ(std::string(file.end() - 8, file.end() - 4), "IEND");
}

TEST(PngWriter, RefusesMismatchedSizesAndUnwritablePaths)
{
    const std::vector<uint8_t> pixels(4 * 4, 0);
    // 16 bytes do not match 3 x 1 x 4 = 12. A 0 x 0 picture is refused too, and so is a path under
    // "d", which TempFile names but never creates.
    EXPECT_EQ(framework::WritePng(TempFile("b.png").string(), 3, 1, pixels), QR_ERROR);
    EXPECT_EQ(framework::WritePng(TempFile("c.png").string(), 0, 0, {}), QR_ERROR);
    EXPECT_EQ(framework::WritePng((TempFile("d") / "missing" / "e.png").string(), 2, 2, pixels), QR_ERROR);
}
