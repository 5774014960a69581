/*
 * Checks the path string helpers against a table of inputs, then folder-chain creation in a
 * temporary working folder.
 */
#include "Quorrel/Core/File/FilePath.h"
#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace file;

namespace
{
struct PathCase
{
    std::u16string name;
    std::u16string folder;
    std::u16string fileName;
    std::u16string title;
    std::u16string extension;
    std::u16string stripped;
    std::u16string forward;
    std::u16string normalized;
};

// The rows fix these rules. Either slash separates. The extension starts at the last dot of the
// file name, so ".hidden" is all extension with an empty title. Normalizing ends a folder in
// exactly one "/" but keeps any inner "//". Empty input stays empty.
const PathCase kCases[] = {
    {u"a/b\\c.d.png", u"a/b\\", u"c.d.png", u"c.d", u".png", u"a/b\\c.d.png", u"a/b/c.d.png", u"a/b/c.d.png/"},
    {u"a.b/c", u"a.b/", u"c", u"c", u"", u"a.b/c", u"a.b/c", u"a.b/c/"},
    {u"C:\\Users\\x\\", u"C:\\Users\\x\\", u"", u"", u"", u"C:\\Users\\x", u"C:/Users/x/", u"C:/Users/x/"},
    {u"", u"", u"", u"", u"", u"", u"", u""},
    {u"/\\/", u"/\\/", u"", u"", u"", u"", u"///", u"/"},
    {u"plain", u"", u"plain", u"plain", u"", u"plain", u"plain", u"plain/"},
    {u".hidden", u"", u".hidden", u"", u".hidden", u".hidden", u".hidden", u".hidden/"},
    {u"td//data//", u"td//data//", u"", u"", u"", u"td//data", u"td//data//", u"td//data/"},
};
} // namespace

TEST(FilePathTest, HelperTable)
{
    for (const PathCase& c : kCases)
    {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(GetFolder(c.name), c.folder);
        EXPECT_EQ(GetFileName(c.name), c.fileName);
        EXPECT_EQ(GetFileTitle(c.name), c.title);
        EXPECT_EQ(GetExtension(c.name), c.extension);
        EXPECT_EQ(StripTrailingSeparators(c.name), c.stripped);
        EXPECT_EQ(ToForwardSlashes(c.name), c.forward);
        EXPECT_EQ(NormalizeFolder(c.name), c.normalized);
    }
}

TEST(FilePathTest, CreateFolderChain)
{
    testutil::TempFolder dir;
    // Mixed separators and a trailing separator are accepted, and every missing level is created.
    EXPECT_EQ(CreateFolderChain(u"a/b\\c/"), QR_OK);
    EXPECT_TRUE(std::filesystem::is_directory("a/b/c"));
    EXPECT_EQ(CreateFolderChain(u"a/b/c"), QR_OK); // existing folders are fine
    // An empty path succeeds without doing anything.
    EXPECT_EQ(CreateFolderChain(u""), QR_OK);

    const std::string absolute = (dir.Path() / "x" / "y").string();
    // Absolute paths work as well as paths relative to the working folder.
    EXPECT_EQ(CreateFolderChain(std::u16string(absolute.begin(), absolute.end())), QR_OK);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "x" / "y"));

    // A file in the way stops the chain.
    testutil::TempFolder::Write("a/file", "x");
    EXPECT_EQ(CreateFolderChain(u"a/file/d"), QR_ERROR);
    EXPECT_FALSE(std::filesystem::exists("a/file/d"));
}
