/*
 * Tests the pack format: the exact bytes BuildPack writes, an Archiver answering lookups, listings
 * and streams, a pack mounted over a disk prefix of the file-manager singleton, packs built for
 * all mounts, and truncated or malformed packs. PackBytes writes the little-endian layout by hand.
 * A length-prefixed "qrpack" tag and an entry count come first, then each entry's record, then the
 * data. LoadPack writes the bytes to t.pack and reads every entry back through a new Archiver, so
 * each case sees only what survived loading.
 */
#include "Quorrel/Core/File/Archiver.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/PackBuilder.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>

using file::Archiver;
using file::FileManager;
using testutil::TempFolder;

namespace
{
// Pack bytes written by hand, so that the reader is not checked against the builder alone.
class PackBytes
{
public:
    // Stores the low 32 bits, low byte first. Negative values keep their two's-complement bytes,
    // so -1 becomes FF FF FF FF.
    PackBytes& Int32(int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    PackBytes& Raw(const std::string& s)
    {
        mBytes += s;
        return *this;
    }
    // The length counts UTF-16 units, not bytes, and each unit is written low byte first.
    PackBytes& Name(const std::u16string& name)
    {
        Int32(static_cast<int64_t>(name.size()));
        for (char16_t c : name)
        {
            mBytes.push_back(static_cast<char>(c & 0xFF));
            mBytes.push_back(static_cast<char>(c >> 8));
        }
        return *this;
    }
    // A record is the name, size, offset, one zero byte and a zero 32-bit field. A one-unit name
    // therefore takes 4 + 2 + 13 = 19 bytes.
    PackBytes& Entry(const std::u16string& name, int64_t size, int64_t offset)
    {
        Name(name);
        Int32(size).Int32(offset);
        mBytes.push_back('\0');
        return Int32(0);
    }
    // The header is always 14 bytes: the tag length 6, six tag bytes and the count.
    PackBytes& Header(int64_t count) { return Int32(6).Raw("qrpack").Int32(count); }
    const std::string& Str() const { return mBytes; }

private:
    std::string mBytes;
};

// The 7-byte buffer forces several Read calls for most entries. A zero return ends the loop.
std::string ReadAll(base::Stream& s)
{
    std::string out;
    char buf[7];
    while (size_t n = s.Read(buf, sizeof(buf)))
        out.append(buf, n);
    return out;
}

// Every entry of an archive with its contents.
std::map<std::u16string, std::string> Contents(Archiver& archive)
{
    std::map<std::u16string, std::string> out;
    for (const auto& [name, entry] : archive.GetIndex())
    {
        auto stream = archive.OpenStream(name);
        EXPECT_TRUE(stream);
        if (stream)
            out[name] = ReadAll(*stream);
    }
    return out;
}

std::map<std::u16string, std::string> LoadPack(const std::string& bytes)
{
    TempFolder::Write("t.pack", bytes);
    // The archive is built fresh from the file on every call, so cases share no index.
    Archiver archive(nullptr, u"", u"t.pack");
    archive.Load();
    return Contents(archive);
}

class PackTest : public ::testing::Test
{
protected:
    ~PackTest() override { FileManager::Instance().ClearMounts(); }
    TempFolder mDir;
    FileManager& mFm = FileManager::Instance();
};
} // namespace

TEST_F(PackTest, ByteLayouts)
{
    std::filesystem::create_directory("empty");
    // An empty folder yields only the 14-byte header with count 0.
    ASSERT_EQ(file::BuildPack(u"empty", u"empty.pack"), QR_OK);
    EXPECT_EQ(TempFolder::Read("empty.pack"), PackBytes().Header(0).Str());
    EXPECT_EQ(TempFolder::Read("empty.pack").size(), 14u);

    TempFolder::Write("one/a.txt", "hello");
    ASSERT_EQ(file::BuildPack(u"one/", u"one.pack"), QR_OK);
    const std::string one = TempFolder::Read("one.pack");
    // The header's 14 bytes plus a 27-byte record (4 + 5*2 + 13) put the data at offset 41; five
    // bytes of data make 46.
    EXPECT_EQ(one.size(), 46u);
    EXPECT_EQ(one, PackBytes().Header(1).Entry(u"a.txt", 5, 41).Raw("hello").Str());

    // Code-unit order: upper case first; nested names use "/"; data back to back.
    TempFolder::Write("two/a.txt", "aa");
    TempFolder::Write("two/B.txt", "B");
    TempFolder::Write("two/sub/c.txt", "ccc");
    ASSERT_EQ(file::BuildPack(u"two", u"two.pack"), QR_OK);
    // 14 + 27*2 + 35 = 103 is where the data starts. Offsets then follow the running sizes: 103,
    // 104, 106.
    const int64_t header = 14 + (4 + 10 + 13) * 2 + (4 + 18 + 13);
    EXPECT_EQ(TempFolder::Read("two.pack"), PackBytes()
                                                .Header(3)
                                                .Entry(u"B.txt", 1, header)
                                                .Entry(u"a.txt", 2, header + 1)
                                                .Entry(u"sub/c.txt", 3, header + 3)
                                                .Raw("Baaccc")
                                                .Str());

    // Building again replaces the pack instead of packing it into itself.
    TempFolder::Write("one/one.pack", "stale");
    ASSERT_EQ(file::BuildPack(u"one", u"one/one.pack"), QR_OK);
    EXPECT_EQ(TempFolder::Read("one/one.pack"), one);

    // A missing source folder fails, and so does an output path whose folder does not exist.
    EXPECT_EQ(file::BuildPack(u"missing", u"m.pack"), QR_ERROR);
    EXPECT_EQ(file::BuildPack(u"one", u"nofolder/x.pack"), QR_ERROR);
}

TEST_F(PackTest, ArchiveOperations)
{
    TempFolder::Write("src/b/x.txt", "xx");
    TempFolder::Write("src/b/deep/y.txt", "yyy");
    TempFolder::Write("src/a-b/z.txt", "z");
    TempFolder::Write("src/top.png", "PNG");
    TempFolder::Write("src/top.jpg", "JPG");
    ASSERT_EQ(file::BuildPack(u"src", u"src.pack"), QR_OK);

    Archiver archive(nullptr, u"td/", u"src.pack");
    archive.Load();
    EXPECT_EQ(archive.GetProblem(), "");
    EXPECT_EQ(archive.GetPath(), u"td/");
    EXPECT_TRUE(archive.IsArchive());

    const std::u16string exts[] = {u".gif", u".jpg", u".png"};
    int index = -1;
    auto info = archive.FindFile(u"top", exts, 3, &index);
    ASSERT_TRUE(info);
    // Extensions are tried in list order: .gif is absent and .jpg comes before .png, so index is
    // 1.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(info->mPath, u"top.jpg");
    EXPECT_TRUE(info->mInArchive);
    EXPECT_EQ(ReadAll(*info->Open()), "JPG");
    EXPECT_FALSE(archive.FindFile(u"TOP.png")); // exact comparison
    // A folder is not an entry, so it has no stream.
    EXPECT_FALSE(archive.OpenStream(u"b"));

    EXPECT_TRUE(archive.IsFolder(u"b"));
    EXPECT_TRUE(archive.IsFolder(u"b/deep/"));
    // Folders follow from entry names. The empty path is the root, and "a" is only a prefix of
    // "a-b", so it is not a folder.
    EXPECT_TRUE(archive.IsFolder(u""));
    EXPECT_FALSE(archive.IsFolder(u"b/x.txt"));
    EXPECT_FALSE(archive.IsFolder(u"a"));

    std::vector<std::u16string> out;
    QRIgnore(archive.ListFiles(u"b", out, true, true));
    EXPECT_EQ(out, (std::vector<std::u16string>{u"deep/y.txt", u"x.txt"}));
    out.clear();
    QRIgnore(archive.ListFiles(u"b\\", out, false, false));
    // A non-recursive, non-relative listing gives only b's direct file, with a forward slash and
    // the folder prefix.
    EXPECT_EQ(out, (std::vector<std::u16string>{u"b/x.txt"}));
    out.clear();
    QRIgnore(archive.ListFiles(u"", out, false, true));
    EXPECT_EQ(out, (std::vector<std::u16string>{u"top.jpg", u"top.png"}));
    out.clear();
    // "a-b/z.txt" sorts before "b/..." yet the folders come out in name order, once each.
    QRIgnore(archive.ListFolders(u"", out, true));
    EXPECT_EQ(out, (std::vector<std::u16string>{u"a-b", u"b"}));
    out.clear();
    QRIgnore(archive.ListFolders(u"b", out, false));
    EXPECT_EQ(out, (std::vector<std::u16string>{u"b/deep"}));

    // A stream over an entry: its size, no more, and the frame's end rule.
    auto stream = archive.OpenStream(u"b/deep/y.txt");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetSize(), 3u);
    char buf[16];
    EXPECT_EQ(stream->Read(buf, sizeof(buf)), 3u);
    EXPECT_EQ(std::string(buf, 3), "yyy");
    EXPECT_EQ(stream->Seek(0, 2), 2);
    // Entry streams take no writes: Write returns 0.
    EXPECT_EQ(stream->Write("q", 1), 0u);

    // Each stream has its own handle, so a pack removed later only fails new opens.
    std::filesystem::remove("src.pack");
    EXPECT_EQ(stream->Seek(0, 0), 0);
    EXPECT_EQ(ReadAll(*stream), "yyy");
    EXPECT_FALSE(archive.OpenStream(u"b/x.txt"));
}

TEST_F(PackTest, MountFallsBackToDiskUntilThePackExists)
{
    TempFolder::Write("td/towers.csv", "disk towers");
    TempFolder::Write("td/only_on_disk.csv", "disk only");
    TempFolder::Write("other/x.txt", "other");
    mFm.AddMount(u"td", u"td.pack");
    // The prefix is stored with a trailing "/".
    EXPECT_EQ(mFm.GetMounts().begin()->first, u"td/");

    // No pack: the disk answers.
    EXPECT_EQ(file::ReadTextFile(u"td/towers.csv"), "disk towers");
    auto info = mFm.FindFile(u"td/towers.csv");
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->mInArchive);

    // Pack the folder, then change the disk: the archive answers alone.
    TempFolder::Write("packsrc/towers.csv", "packed towers");
    TempFolder::Write("packsrc/data/loading.png", "PNG");
    ASSERT_EQ(file::BuildPack(u"packsrc", u"td.pack"), QR_OK);

    // Once the pack exists, the found entry's path is relative to the pack, and its container
    // reports the mount prefix.
    info = mFm.FindFile(u"td/towers.csv");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->mInArchive);
    EXPECT_EQ(info->mPath, u"towers.csv");
    EXPECT_EQ(info->mContainer->GetPath(), u"td/");
    EXPECT_EQ(file::ReadTextFile(u"td/towers.csv"), "packed towers");
    auto direct = mFm.OpenStream(u"td/towers.csv");
    ASSERT_TRUE(direct);
    EXPECT_EQ(ReadAll(*direct), "packed towers");
    // Files that exist only on disk under the prefix are hidden while the pack exists.
    EXPECT_FALSE(mFm.Exists(u"td/only_on_disk.csv"));
    EXPECT_EQ(file::ReadTextFile(u"td/only_on_disk.csv"), "");
    EXPECT_TRUE(mFm.IsFolder(u"td/data"));
    EXPECT_TRUE(mFm.Exists(u"other/x.txt")); // outside every prefix

    std::vector<std::u16string> out;
    ASSERT_EQ(mFm.ListFiles(u"td", out, true, false), QR_OK);
    // A non-relative listing under the mount gives archive entries with the mount prefix put back.
    EXPECT_EQ(out, (std::vector<std::u16string>{u"td/data/loading.png", u"td/towers.csv"}));
    out.clear();
    ASSERT_EQ(mFm.ListFolders(u"td/", out, true), QR_OK);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"data"}));

    // A rebuilt pack is read again, not served from the old index.
    TempFolder::Write("packsrc/towers.csv", "rebuilt, longer towers");
    ASSERT_EQ(file::BuildPack(u"packsrc", u"td.pack"), QR_OK);
    // The longer contents show that the index was read again; the old sizes and offsets are not
    // reused.
    EXPECT_EQ(file::ReadTextFile(u"td/towers.csv"), "rebuilt, longer towers");

    // The pack goes away: the disk answers again.
    std::filesystem::remove("td.pack");
    EXPECT_EQ(file::ReadTextFile(u"td/only_on_disk.csv"), "disk only");
}

TEST_F(PackTest, BuildPacksForMountsInPrefixOrder)
{
    TempFolder::Write("a/1.txt", "1");
    TempFolder::Write("b/2.txt", "22");
    mFm.AddMount(u"b/", u"b.pack");
    // Prefixes are given out of order and with either separator, and each mounted folder is packed
    // into its own file.
    mFm.AddMount(u"a\\", u"a.pack");
    ASSERT_EQ(file::BuildPacksForMounts(), QR_OK);
    // The packs are checked by loading them back, not byte by byte.
    EXPECT_EQ(LoadPack(TempFolder::Read("a.pack")), (std::map<std::u16string, std::string>{{u"1.txt", "1"}}));
    EXPECT_EQ(LoadPack(TempFolder::Read("b.pack")), (std::map<std::u16string, std::string>{{u"2.txt", "22"}}));
    EXPECT_EQ(file::ReadTextFile(u"b/2.txt"), "22");

    // The first failure stops the run: "a" fails, "b" is not rebuilt.
    std::filesystem::remove("b.pack");
    // Adding "a" again gives the "a/" prefix a pack path inside a missing folder; "a/" sorts
    // before "b/", so it is built first.
    mFm.AddMount(u"a", u"missing-folder/a.pack");
    EXPECT_EQ(file::BuildPacksForMounts(), QR_ERROR);
    EXPECT_FALSE(std::filesystem::exists("b.pack"));
}

TEST_F(PackTest, TruncationAtEveryByte)
{
    TempFolder::Write("src/B.txt", "bee");
    TempFolder::Write("src/a.txt", "hello");
    // In code-unit order "B" < "a" < "dup", so the empty file is last, and its offset equals the
    // file length.
    TempFolder::Write("src/dup/c.txt", "");
    ASSERT_EQ(file::BuildPack(u"src", u"full.pack"), QR_OK);
    const std::string full = TempFolder::Read("full.pack");
    const std::map<std::u16string, std::string> all = {{u"B.txt", "bee"}, {u"a.txt", "hello"}, {u"dup/c.txt", ""}};
    ASSERT_EQ(LoadPack(full), all);

    // Every strict prefix of the pack is loaded, from empty up to one byte short.
    for (size_t length = 0; length < full.size(); ++length)
    {
        const auto got = LoadPack(full.substr(0, length));
        // Whatever survives is complete and correct. The empty last entry starts at the
        // very end of the file, so any cut loses at least that one.
        EXPECT_LT(got.size(), all.size()) << length;
        for (const auto& [name, text] : got)
            EXPECT_EQ(all.at(name), text) << length;
    }
}

TEST_F(PackTest, MalformedPacks)
{
    const std::string data = "0123456789";
    struct Case
    {
        const char* what;
        std::string bytes;
        std::map<std::u16string, std::string> expected;
    };
    // The header's 14 bytes plus one record with a one-unit name: data starts at offset 33.
    const int64_t oneEntryHeader = 14 + 4 + 2 + 13;
    // Offsets are absolute file positions. In "negative size dropped", entry b reads byte 0, the
    // tag length 6, hence "\x06". In "offset past end dropped", 14 + 2*19 = 52 is the data's start
    // after two one-unit records.
    const Case cases[] = {
        {"empty file", "", {}},
        {"wrong tag length", PackBytes().Int32(7).Raw("qrpack!").Int32(0).Str(), {}},
        {"huge tag length", PackBytes().Int32(INT32_MAX).Raw("qrpack").Int32(0).Str(), {}},
        {"negative tag length", PackBytes().Int32(-6).Raw("qrpack").Int32(0).Str(), {}},
        {"negative count", PackBytes().Header(-1).Entry(u"a", 1, oneEntryHeader).Raw(data).Str(), {}},
        {"huge count keeps what is there",
         PackBytes().Header(INT32_MAX).Entry(u"a", 2, oneEntryHeader).Raw(data).Str(),
         {{u"a", "01"}}},
        {"negative name length", PackBytes().Header(1).Int32(-1).Raw(data).Str(), {}},
        {"huge name length", PackBytes().Header(1).Int32(INT32_MAX).Raw(data).Str(), {}},
        {"negative size dropped",
         PackBytes().Header(2).Entry(u"a", -1, 0).Entry(u"b", 1, 0).Str(),
         {{u"b", std::string(1, '\x06')}}},
        {"negative offset dropped", PackBytes().Header(1).Entry(u"a", 1, -1).Raw(data).Str(), {}},
        {"offset past end dropped",
         PackBytes().Header(2).Entry(u"a", 1, 1000).Entry(u"b", 10, 14 + 2 * 19).Raw(data).Str(),
         {{u"b", data}}},
        {"offset plus size overflows", PackBytes().Header(1).Entry(u"a", INT32_MAX, INT32_MAX).Raw(data).Str(), {}},
        {"data one byte short", PackBytes().Header(1).Entry(u"a", 11, oneEntryHeader).Raw(data).Str(), {}},
        {"first of duplicate names wins",
         PackBytes().Header(2).Entry(u"a", 2, 14 + 2 * 19).Entry(u"a", 3, 14 + 2 * 19 + 2).Raw(data).Str(),
         {{u"a", "01"}}},
        {"zero-length name and entry",
         PackBytes().Header(1).Entry(u"", 0, 0).Str(),
         {{u"", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadPack(c.bytes), c.expected) << c.what;

    // A wrong tag in any byte gives an empty archive.
    const std::string good = PackBytes().Header(1).Entry(u"a", 2, oneEntryHeader).Raw("ok").Str();
    ASSERT_EQ(LoadPack(good).size(), 1u);
    // XOR with 0x20 changes any of the first ten bytes (the tag length and the tag letters), and
    // each such flip must leave the archive empty.
    for (size_t i = 0; i < 10; ++i)
    {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_TRUE(LoadPack(bad).empty()) << i;
    }

    // Missing pack file: an empty archive that says why.
    Archiver missing(nullptr, u"", u"no.pack");
    missing.Load();
    EXPECT_TRUE(missing.GetIndex().empty());
    EXPECT_FALSE(missing.GetProblem().empty());
}
