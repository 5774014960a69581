#include "td/Data/LocalStrings.h"

#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/PackBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class LocalStringsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep the folder apart from other tests and other runs.
        // remove_all clears anything an earlier run left there.
        mFolder = fs::temp_directory_path() / ("kv_strings_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "td");
        mPreviousFolder = fs::current_path();
    }
    void TearDown() override
    {
        // Tests change into the folder and the strings path is relative, so the previous directory
        // is restored before the folder is deleted.
        fs::current_path(mPreviousFolder);
        fs::remove_all(mFolder);
    }

    fs::path StringsPath() const { return mFolder / "td" / "strings.csv"; }
    void WriteStrings(const std::string& bytes) const { std::ofstream(StringsPath(), std::ios::binary) << bytes; }
    std::string ReadStrings() const
    {
        std::ifstream in(StringsPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path mFolder;
    fs::path mPreviousFolder;
};
} // namespace

TEST(LocalStringsParse, Grammar)
{
    const LocalStrings::Table table = LocalStrings::Parse("\xEF\xBB\xBF"
                                                          "key;text\r\n"
                                                          "hello;Hello world;extra\r\n"
                                                          "  \tpadded \t;  Both ends \t\r\n"
                                                          "\r\n"
                                                          "   \n"
                                                          "lonely\r\n"
                                                          "empty;\n"
                                                          ";no key\n"
                                                          "dup;first\n"
                                                          "caf\xc3\xa9;\xe2\x82\xac 5\n"
                                                          "bad\xff;x\n"
                                                          "dup;second");
    // The header line is an ordinary entry and a third field is dropped. Spaces and tabs are
    // trimmed at both ends, and blank lines vanish. A line without a semicolon gets empty text,
    // and an empty key is kept. The later duplicate wins, and an invalid byte becomes U+FFFD.
    const LocalStrings::Table expected = {
        {u"key", u"text"},   {u"hello", u"Hello world"}, {u"padded", u"Both ends"}, {u"lonely", u""},
        {u"empty", u""},     {u"", u"no key"},           {u"dup", u"second"},       {u"caf\u00e9", u"\u20ac 5"},
        {u"bad\ufffd", u"x"},
    };
    EXPECT_EQ(table, expected);
    EXPECT_TRUE(LocalStrings::Parse("").empty());
    // A byte order mark and whitespace-only lines yield nothing.
    EXPECT_TRUE(LocalStrings::Parse("\xEF\xBB\xBF \r\n\t\n").empty());
}

TEST(LocalStringsParse, LineBreakEscapes)
{
    struct Case
    {
        std::u16string_view text;
        std::u16string_view expected;
    };
    for (const Case& c : {
             // Only backslash followed by n is expanded; any other backslash stays. A backslash
             // does not escape another one, so backslash backslash n becomes a backslash and a
             // line break.
             Case{u"Line one\\nLine two", u"Line one\nLine two"},
             Case{u"\\", u"\\"},
             Case{u"a\\", u"a\\"},
             Case{u"\\x\\n", u"\\x\n"},
             Case{u"\\\\n", u"\\\n"},
             Case{u"\\n\\n", u"\n\n"},
         })
        EXPECT_EQ(LocalStrings::ExpandEscapes(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST_F(LocalStringsTest, LookupThroughTheFileManagerAndAppendOfMissingKeys)
{
    WriteStrings("\xEF\xBB\xBFgame_caption;Kingdom\\nDefense\r\nlast;no line break");
    fs::current_path(mFolder);
    LocalStrings& strings = LocalStrings::Instance();
    strings.Reload();
    EXPECT_EQ(strings.GetAppendPath(), u"td/strings.csv");

    EXPECT_EQ(strings.Get(u"game_caption"), u"Kingdom\nDefense");
    EXPECT_EQ(strings.Get(u"last"), u"no line break");
    // Asking twice for the same missing key writes it only once. Keys are written in UTF-8 with
    // CRLF endings.
    EXPECT_EQ(strings.Get(u"missing_\u00e9"), u"???");
    EXPECT_EQ(strings.Get(u"missing_\u00e9"), u"???");
    EXPECT_EQ(strings.Get(u"other"), u"???");
    // The last line keeps its text: the file gets a line break before the first new key.
    EXPECT_EQ(ReadStrings(), "\xEF\xBB\xBFgame_caption;Kingdom\\nDefense\r\nlast;no line break\r\n"
                             "missing_\xc3\xa9;???\r\nother;???\r\n");

    // Read back, the appended keys are ordinary entries.
    strings.Reload();
    EXPECT_EQ(strings.GetTable().at(u"missing_\u00e9"), u"???");
    EXPECT_EQ(strings.GetTable().at(u"last"), u"no line break");
}

TEST_F(LocalStringsTest, UnwritableOrMissingFileIsNotAnError)
{
    fs::current_path(mFolder);
    LocalStrings& strings = LocalStrings::Instance();
    strings.Reload();
    EXPECT_TRUE(strings.GetTable().empty());
    EXPECT_EQ(strings.Get(u"game_caption"), u"???");
    // A missing file is not appended to, so a lookup cannot create it.
    EXPECT_FALSE(fs::exists(StringsPath())) << "the file must never be created";

    // A folder where the file should be cannot be opened for writing either.
    fs::create_directory(StringsPath());
    EXPECT_FALSE(LocalStrings::AppendMissingKey(StringsPath().u16string(), u"key"));

    // Keys that could not be read back as one entry are not written.
    fs::remove(StringsPath());
    WriteStrings("a;b\n");
    strings.Reload();
    EXPECT_EQ(strings.Get(u"two\nlines"), u"???");
    EXPECT_EQ(strings.Get(u"semi;colon"), u"???");
    EXPECT_EQ(ReadStrings(), "a;b\n");
}

// A pack mounted on "td/" that has no strings table: the table is empty, and
// the disk file (which the game did not read) is never written to.
TEST_F(LocalStringsTest, TableFromAPackNeverWritesTheDiskFile)
{
    WriteStrings("game_caption;Kingdom\r\n");
    fs::create_directories(mFolder / "packsrc");
    std::ofstream(mFolder / "packsrc" / "towers.csv") << "x";
    fs::current_path(mFolder);
    file::FileManager& files = file::FileManager::Instance();
    // The pack holds only towers.csv, so mounting it on td hides the disk strings file from the
    // game.
    ASSERT_EQ(QR_OK, file::BuildPack(u"packsrc", u"td.pack"));
    files.AddMount(u"td", u"td.pack");
    LocalStrings& strings = LocalStrings::Instance();
    strings.Reload();
    // When the table comes from the pack there is no append path, so missing keys are written
    // nowhere.
    EXPECT_TRUE(strings.GetAppendPath().empty());
    EXPECT_EQ(strings.Get(u"game_caption"), u"???");
    // The file manager is a singleton, so the mount is removed here to keep it from reaching later
    // tests.
    files.ClearMounts();
    EXPECT_EQ(ReadStrings(), "game_caption;Kingdom\r\n");
}
