#include "Quorrel/Core/File/FileStream.h"
#include "Quorrel/Core/File/FrameStream.h"
#include "Quorrel/Core/File/MemoryStream.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using base::FileStream;
using base::FrameStream;
using base::MemoryStream;
using base::Stream;

namespace
{
struct SeekCase
{
    int64_t start;
    int64_t offset;
    int origin;
    int64_t expected;
};

// A 10-byte stream: origin 2 counts from the last byte, results clamp to [0, 10].
const SeekCase kSeekCases[] = {
    {0, 0, 2, 9},
    {0, 5, 2, 10},
    {0, 1, 2, 10},
    {0, -3, 2, 6},
    {0, -20, 2, 0},
    {0, 4, 0, 4},
    {0, 11, 0, 10},
    {0, -1, 0, 0},
    {4, 3, 1, 7},
    {4, -5, 1, 0},
    {4, 100, 1, 10},
    {4, LLONG_MAX, 1, 10},
    {4, LLONG_MIN, 1, 0},
    {4, LLONG_MIN, 2, 0},
    {4, 2, 7, 4}, // unknown origin keeps the position
};

std::string ReadAll(Stream& s, size_t chunk = 3)
{
    std::string out;
    std::vector<char> buf(chunk);
    while (size_t n = s.Read(buf.data(), buf.size()))
        out.append(buf.data(), n);
    return out;
}
} // namespace

TEST(MemoryStreamTest, SeekTable)
{
    const char bytes[] = "0123456789";
    MemoryStream s(bytes, 10);
    for (const SeekCase& c : kSeekCases)
    {
        s.Seek(c.start, 0);
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.expected) << c.start << " " << c.offset << " " << c.origin;
        EXPECT_EQ(static_cast<int64_t>(s.GetPosition()), c.expected);
    }
    MemoryStream empty;
    EXPECT_EQ(empty.Seek(0, 2), 0);
    EXPECT_TRUE(empty.IsEnd());
}

TEST(MemoryStreamTest, ReadStopsAtEndAndWriteGrows)
{
    MemoryStream s("abcdef", 6);
    EXPECT_EQ(s.GetPosition(), 0u);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 4), 4u);
    EXPECT_EQ(s.Read(buf, 8), 2u);
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_TRUE(s.IsEnd());
    EXPECT_EQ(s.Read(buf, 8), 0u);

    // Overwrite the tail and run past the end: contents before the position are kept.
    s.Seek(4, 0);
    EXPECT_EQ(s.Write("XYZW", 4), 4u);
    EXPECT_EQ(s.GetSize(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.GetData()), 8), "abcdXYZW");

    // Many small writes: geometric growth, all bytes present.
    MemoryStream grow;
    for (int i = 0; i < 10000; ++i)
    {
        const unsigned char b = static_cast<unsigned char>(i);
        ASSERT_EQ(grow.Write(&b, 1), 1u);
    }
    ASSERT_EQ(grow.GetSize(), 10000u);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(grow.GetData()[i], static_cast<unsigned char>(i));
}

TEST(MemoryStreamTest, Resize)
{
    MemoryStream s("abcdefgh", 8);
    s.Seek(7, 0);
    s.Resize(3, true);
    EXPECT_EQ(s.GetSize(), 3u);
    EXPECT_EQ(s.GetPosition(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.GetData()), 3), "abc");
    s.Resize(1000, true);
    EXPECT_EQ(s.GetSize(), 1000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.GetData()), 3), "abc");
    s.Resize(5, false);
    EXPECT_EQ(s.GetSize(), 5u);
    EXPECT_EQ(s.GetPosition(), 3u);
}

TEST(StreamTest, CopyFrom)
{
    std::string big(Stream::kCopyBufferSize * 2 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    MemoryStream source(big.data(), big.size());
    source.Seek(100, 0);

    // -1 rewinds and copies everything.
    MemoryStream all;
    EXPECT_EQ(all.CopyFrom(source, -1), big.size());
    EXPECT_EQ(0, std::memcmp(all.GetData(), big.data(), big.size()));

    // A count copies from the current position, at most to the end.
    source.Seek(10, 0);
    MemoryStream part;
    EXPECT_EQ(part.CopyFrom(source, 5), 5u);
    EXPECT_EQ(0, std::memcmp(part.GetData(), big.data() + 10, 5));
    source.Seek(-3, 2); // three bytes before the last one: four left
    MemoryStream tail;
    EXPECT_EQ(tail.CopyFrom(source, 1000), 4u);

    // A frame stream takes nothing: the copy stops instead of spinning.
    FrameStream frame(nullptr, 0, 0, false);
    EXPECT_EQ(frame.CopyFrom(source, -1), 0u);
}

TEST(FileStreamTest, DispositionsAndAccess)
{
    testutil::TempFolder dir;
    FileStream s;
    EXPECT_EQ(s.Open(u"missing.bin", 0, 2), QR_ERROR);
    EXPECT_EQ(s.GetSize(), 0u);
    EXPECT_EQ(s.Close(), QR_ERROR);

    ASSERT_EQ(s.Open(u"f.bin", 1, 1), QR_OK);
    EXPECT_EQ(s.Write("hello world", 11), 11u);
    EXPECT_EQ(s.GetSize(), 11u);
    EXPECT_EQ(s.Close(), QR_OK);

    EXPECT_EQ(s.Open(u"f.bin", 1, 1), QR_ERROR); // create new: exists
    ASSERT_EQ(s.Open(u"f.bin", 0, 2), QR_OK);
    EXPECT_FALSE(s.IsEnd());
    EXPECT_EQ(s.Seek(0, 2), 11);  // the real end
    EXPECT_EQ(s.Seek(-5, 2), 6);
    EXPECT_EQ(s.Seek(-100, 1), 6); // a failed move keeps the position
    EXPECT_EQ(s.Write("x", 1), 0u); // read-only
    EXPECT_EQ(ReadAll(s), "world");
    QRIgnore(s.Close());

    ASSERT_EQ(s.Open(u"f.bin", 2, 0), QR_OK); // always create truncates
    EXPECT_EQ(s.GetSize(), 0u);
    QRIgnore(s.Close());

    std::filesystem::create_directory("folder");
    EXPECT_EQ(s.Open(u"folder", 0, 2), QR_ERROR);
    EXPECT_EQ(s.Open(u"f.bin", 3, 2), QR_ERROR);
    EXPECT_EQ(s.Open(u"f.bin", 0, 3), QR_ERROR);
}

TEST(FrameStreamTest, SliceReadSeekAndNoWrite)
{
    testutil::TempFolder dir;
    testutil::TempFolder::Write("p.bin", "xxxxx0123456789yyy");
    auto* inner = new FileStream();
    ASSERT_EQ(inner->Open(u"p.bin", 0, 2), QR_OK);
    FrameStream frame(inner, 5, 10, true);

    EXPECT_EQ(frame.GetSize(), 10u);
    EXPECT_EQ(ReadAll(frame), "0123456789");
    EXPECT_TRUE(frame.IsEnd());
    EXPECT_EQ(frame.Write("zz", 2), 0u);

    for (const SeekCase& c : kSeekCases)
    {
        frame.Seek(c.start, 0);
        EXPECT_EQ(frame.Seek(c.offset, c.origin), c.expected) << c.start << " " << c.offset << " " << c.origin;
    }
    frame.Seek(0, 2);
    char last = 0;
    EXPECT_EQ(frame.Read(&last, 4), 1u);
    EXPECT_EQ(last, '9');

    // Moving the shared file handle in between does not disturb the frame.
    frame.Seek(3, 0);
    inner->Seek(0, 0);
    char two[2];
    ASSERT_EQ(frame.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "34");

    // A slice running past the end of the file yields what is there.
    auto* shortInner = new FileStream();
    ASSERT_EQ(shortInner->Open(u"p.bin", 0, 2), QR_OK);
    FrameStream past(shortInner, 15, 10, true);
    EXPECT_EQ(ReadAll(past), "yyy");
}
