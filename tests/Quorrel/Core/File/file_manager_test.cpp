/*
 * Exercises the disk side of the file-manager singleton inside a fresh temporary working folder
 * for each test. The tests cover lookup with an extension list, streams, text reading with a UTF-8
 * byte-order mark, sorted listings, folder and file operations, and a container rooted in a
 * subfolder. The fixture clears mounts on teardown, so the shared singleton carries none into the
 * next test.
 */
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using file::FileManager;
using testutil::TempFolder;

namespace
{
class FileManagerTest : public ::testing::Test
{
protected:
    // The destructor body runs before members are destroyed, so mounts are cleared while the
    // temporary folder is still the working folder.
    ~FileManagerTest() override { FileManager::Instance().ClearMounts(); }

    // The buffer is sized from GetSize, then cut to what Read returned, so a short read leaves no
    // trailing zeros.
    std::string ReadAll(base::Stream& s)
    {
        std::string out(s.GetSize(), '\0');
        out.resize(s.Read(out.data(), out.size()));
        return out;
    }

    TempFolder mDir;
    FileManager& mFm = FileManager::Instance();
};

// Extensions in priority order; the index that FindFile reports points into this array.
const std::u16string kImageExtensions[] = {u".png", u".jpg"};
} // namespace

TEST_F(FileManagerTest, FindFileTriesExtensionsInOrder)
{
    TempFolder::Write("td/data/loading.png", "PNG");
    TempFolder::Write("td/data/loading.jpg", "JPG");
    TempFolder::Write("td/data/only.jpg", "J");
    std::filesystem::create_directories("td/data/folder.png");
    TempFolder::Write("td/data/folder.jpg", "F");

    int index = -1;
    // Both loading.png and loading.jpg exist, and the first extension in the list wins, giving
    // index 0.
    auto info = mFm.FindFile(u"td/data/loading", kImageExtensions, 2, &index);
    ASSERT_TRUE(info);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(info->mName, u"loading");
    EXPECT_EQ(info->mPath, u"td/data/loading.png");
    EXPECT_EQ(info->mContainer, &mFm);
    EXPECT_FALSE(info->mInArchive);
    auto stream = info->Open();
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadAll(*stream), "PNG");

    info = mFm.FindFile(u"td/data/only", kImageExtensions, 2, &index);
    ASSERT_TRUE(info);
    EXPECT_EQ(index, 1);
    // A folder never counts as a match.
    info = mFm.FindFile(u"td/data/folder", kImageExtensions, 2, &index);
    ASSERT_TRUE(info);
    // folder.png is a directory, so the search moves on to .jpg.
    EXPECT_EQ(info->mPath, u"td/data/folder.jpg");

    info = mFm.FindFile(u"td/data/loading.jpg");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->mPath, u"td/data/loading.jpg");
    EXPECT_FALSE(mFm.FindFile(u"td/data/missing", kImageExtensions, 2, &index));
    // A folder path is found neither as a file nor as a stream.
    EXPECT_FALSE(mFm.FindFile(u"td/data"));
    EXPECT_FALSE(mFm.OpenStream(u"td/data"));
    EXPECT_FALSE(mFm.OpenStream(u"td/nothing"));

    EXPECT_TRUE(mFm.Exists(u"td/data/only", kImageExtensions, 2));
    // Without extensions the name must exist exactly as given, so the bare "only" is not found.
    EXPECT_FALSE(mFm.Exists(u"td/data/only"));
    EXPECT_TRUE(mFm.IsFolder(u"td/data"));
    EXPECT_TRUE(mFm.IsFolder(u"td/data/"));
    EXPECT_FALSE(mFm.IsFolder(u"td/data/only.jpg"));
}

TEST_F(FileManagerTest, ReadTextFileByteOrderMark)
{
    struct Case
    {
        std::string bytes;
        std::string text;
        bool mark;
    };
    // Only the full three-byte mark is stripped and reported; shorter or broken prefixes stay in
    // the text.
    const Case cases[] = {
        {"\xEF\xBB\xBFhello", "hello", true},
        {"\xEF\xBB\xBF", "", true},
        {"\xEF\xBBX", "\xEF\xBBX", false},
        {"x", "x", false},
        {"xy", "xy", false},
        {"\xEF\xBB", "\xEF\xBB", false},
        {"", "", false},
        {"abcdef", "abcdef", false},
    };
    for (const Case& c : cases)
    {
        TempFolder::Write("t.txt", c.bytes);
        // Starting the flag at the opposite of the expected value catches a call that never writes
        // it.
        bool mark = !c.mark;
        EXPECT_EQ(file::ReadTextFile(u"t.txt", &mark), c.text) << c.bytes.size();
        EXPECT_EQ(mark, c.mark) << c.bytes.size();
    }
    bool mark = true;
    // A missing file reads as empty and clears the flag.
    EXPECT_EQ(file::ReadTextFile(u"missing.txt", &mark), "");
    EXPECT_FALSE(mark);
    EXPECT_EQ(file::ReadTextFile(u"t.txt"), "abcdef");
}

TEST_F(FileManagerTest, ListingIsSortedAndFollowsOptions)
{
    // Created out of order; the listing must not depend on the file system.
    for (const char* name : {"root/z.txt", "root/B/y.txt", "root/a.txt", "root/B/A/x.txt", "root/c/w.txt"})
        TempFolder::Write(name, "1");
    std::filesystem::create_directories("root/empty");

    std::vector<std::u16string> out;
    // The listing is recursive and relative. Order is by code unit, so "B/..." comes before
    // "a.txt", and "B/A/x.txt" before "B/y.txt".
    ASSERT_EQ(mFm.ListFiles(u"root", out, true, true), QR_OK);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"B/A/x.txt", u"B/y.txt", u"a.txt", u"c/w.txt", u"z.txt"}));

    out.clear();
    // Backslashes and a trailing separator are accepted. Non-relative names use forward slashes
    // and carry the folder prefix.
    ASSERT_EQ(mFm.ListFiles(u"root\\B\\", out, true, false), QR_OK);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"root/B/A/x.txt", u"root/B/y.txt"}));

    out = {u"kept"};
    // Listing appends to the output instead of clearing it, and a non-recursive listing skips
    // files in subfolders.
    ASSERT_EQ(mFm.ListFiles(u"root/", out, false, true), QR_OK);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"kept", u"a.txt", u"z.txt"}));

    out.clear();
    ASSERT_EQ(mFm.ListFolders(u"root", out, true), QR_OK);
    // Only immediate child folders are listed, empty ones included.
    EXPECT_EQ(out, (std::vector<std::u16string>{u"B", u"c", u"empty"}));
    out.clear();
    ASSERT_EQ(mFm.ListFolders(u"root", out, false), QR_OK);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"root/B", u"root/c", u"root/empty"}));

    out.clear();
    ASSERT_EQ(mFm.ListFolders(u"", out, true), QR_OK); // the working folder
    EXPECT_EQ(out, (std::vector<std::u16string>{u"root"}));

    // A missing folder, or a file passed as a folder, returns QR_ERROR.
    EXPECT_EQ(mFm.ListFiles(u"nowhere", out, true, true), QR_ERROR);
    EXPECT_EQ(mFm.ListFolders(u"root/a.txt", out, true), QR_ERROR);
}

TEST_F(FileManagerTest, FolderAndFileOperations)
{
    EXPECT_EQ(mFm.CreateFolder(u"made"), QR_OK);
    // Creating an existing folder fails, and so does creating one whose parent is missing.
    EXPECT_EQ(mFm.CreateFolder(u"made"), QR_ERROR);
    EXPECT_EQ(mFm.CreateFolder(u"no/parent"), QR_ERROR);

    TempFolder::Write("made/f.txt", "x");
    EXPECT_EQ(mFm.DeleteFile(u"made"), QR_ERROR); // folders are not files
    EXPECT_EQ(mFm.DeleteFile(u"made/f.txt"), QR_OK);
    EXPECT_EQ(mFm.DeleteFile(u"made/f.txt"), QR_ERROR);

    TempFolder::Write("made/g.txt", "inside");
    // After the change, relative reads resolve inside "made".
    ASSERT_EQ(mFm.SetWorkingFolder(u"made"), QR_OK);
    EXPECT_EQ(file::ReadTextFile(u"g.txt"), "inside");
    EXPECT_EQ(mFm.SetWorkingFolder(u"missing"), QR_ERROR);
    EXPECT_EQ(mFm.GetPath(), u"");
}

TEST_F(FileManagerTest, RootedContainerResolvesAgainstItsRoot)
{
    TempFolder::Write("user/profiles.xml", "<p/>");
    // A rooted container reports its root with a trailing "/" and resolves names and listings
    // against it, so listed names carry no root prefix.
    file::FileManagerDisk user(u"user");
    EXPECT_EQ(user.GetPath(), u"user/");
    EXPECT_TRUE(user.Exists(u"profiles.xml"));
    auto stream = user.OpenStream(u"profiles.xml");
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadAll(*stream), "<p/>");
    std::vector<std::u16string> out;
    ASSERT_EQ(user.ListFiles(u"", out, true, false), QR_OK);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"profiles.xml"}));
}
