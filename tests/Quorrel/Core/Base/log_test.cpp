/*
 * Tests base::Log and its outputs. A Log sends each LogMessage first to HTML outputs, wrapped in a
 * div carrying the decoration's class, and then to text outputs as bare text. Adding a text output
 * announces the log. Destroying the log closes HTML outputs with a footer and text outputs with a
 * final line, deleting each output. MainLog is the process-wide log used by the LogF helpers, and
 * InitLogFile attaches a UTF-8 HTML file. The last test runs a whole process to check what remains
 * on disk after exit.
 */
#include "Quorrel/Core/Base/Log.h"
#include "Quorrel/Core/Base/LogDebugOutput.h"
#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/LogUtf8File.h"
#include "Quorrel/Core/Base/MainLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Records every Write call, tagged with the output's name, into a shared list.
class RecordingOutput : public base::LogOutput
{
public:
    RecordingOutput(std::vector<std::u16string>& calls, std::u16string tag) : mCalls(calls), mTag(std::move(tag)) {}
    // Recording the deletion lets the tests check when the log destroys each output relative to
    // its final writes.
    ~RecordingOutput() override { mCalls.push_back(mTag + u" deleted"); }
    void Write(std::u16string_view text) override { mCalls.push_back(mTag + u":" + std::u16string(text)); }

private:
    std::vector<std::u16string>& mCalls;
    std::u16string mTag;
};

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test and the process id so separate runs do not share files; cleared
        // before use so stale files cannot satisfy a check.
        mFolder = fs::temp_directory_path() / (std::string("kv_log_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    static std::string ReadAll(const fs::path& path)
    {
        // Binary mode keeps the bytes exactly as written, with no newline translation.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::u16string WideFolder() const { return mFolder.u16string() + u"/"; }

    fs::path mFolder;
    std::vector<std::u16string> mCalls;
};

// Expected opening bytes of log.html, compared byte for byte against the file.
const std::string kHead =
    "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\"><meta "
    "http-equiv=Content-Language content=ru><style>\n"
    "body {font-family:verdana;}\n"
    "hr { size:1px;color:000000 }\n"
    "div.error { border-width:0 0 0 0px;border-style:solid;border-color:FF0000;color:AA0000;background:#CCCCCC;"
    "font-weight:bold;padding-bottom:0px; }\n"
    "span.info { color:000000; }\n"
    "div.block { border-width:1px;border-style:solid;border-color:000000;padding:3px;margin-bottom:5px; }\n"
    "div.blockhead { border-width:0px;padding:3px; font-weight:bold ;color:000000;background:#DDDDDD;}\n"
    "</style></head>\n"
    "<body>\n";
} // namespace

TEST_F(LogTest, FramesDecorationsAndOrderOfOutputs)
{
    {
        base::Log log;
        log.AddTextOutput(std::make_unique<RecordingOutput>(mCalls, u"debug"));
        // No HTML output yet: the text output gets the bare message.
        base::LogMessage(base::LogDecoration::Class(), u"first %d\n", log) % 1;
        log.AddHtmlOutput(std::make_unique<RecordingOutput>(mCalls, u"html1"));
        log.AddHtmlOutput(std::make_unique<RecordingOutput>(mCalls, u"html2"));
        base::LogMessage(base::LogDecoration::Block(), u"Trying to Load already loaded resource '%s'.\n", log) % u"ui/x";
        base::LogMessage(base::LogDecoration::Class(), "a %d b %d c", log) % 5;
        base::LogMessage(base::LogDecoration::Class(u"error"), u"x", log);
    }
    const std::u16string head(base::Log::kHtmlHead);
    // Trace: the text output gets the announcement when added, then the first message alone, then
    // each later message after both HTML outputs. A format with two %d and one argument leaves the
    // second blank. On destruction each HTML output gets the footer and is deleted before the next
    // one, and the text output goes last.
    std::vector<std::u16string> expected = {
        u"debug:log initialized\n",
        u"debug:first 1\n",
        u"html1:" + head,
        u"html2:" + head,
        u"html1:<div class=\"block\">Trying to Load already loaded resource 'ui/x'.\n</div>",
        u"html2:<div class=\"block\">Trying to Load already loaded resource 'ui/x'.\n</div>",
        u"debug:Trying to Load already loaded resource 'ui/x'.\n",
        u"html1:<div class=\"\">a 5 b  c</div>",
        u"html2:<div class=\"\">a 5 b  c</div>",
        u"debug:a 5 b  c",
        u"html1:<div class=\"error\">x</div>",
        u"html2:<div class=\"error\">x</div>",
        u"debug:x",
        u"html1:</body></html>",
        u"html1 deleted",
        u"html2:</body></html>",
        u"html2 deleted",
        u"debug:log terminated\n",
        u"debug deleted",
    };
    EXPECT_EQ(mCalls, expected);
}

TEST_F(LogTest, VariadicStatementsAndEmptyLog)
{
    base::Log log;
    // No outputs at all: formatting still consumes the arguments quietly.
    base::LogMessage(base::LogDecoration::Block(), u"%s %d %g", log) % "a" % 1 % 2.5f;
    log.AddTextOutput(std::make_unique<RecordingOutput>(mCalls, u"t"));
    base::MainLog& main = base::MainLog::Instance();
    main.AddTextOutput(std::make_unique<RecordingOutput>(mCalls, u"main"));
    // The LogF helpers write to MainLog only, so the local output t receives nothing after its
    // announcement. RemoveAllOutputs sends the closing line and deletes the output.
    base::LogClassF(u"new td point (%g, %g)#%d!", 1.5f, -2.0f, 7);
    // A narrow format may take a UTF-16 string argument.
    base::LogBlockF("%s\n", std::u16string(u"compiler says"));
    base::LogF(base::LogDecoration::Class(), u"link loaded!");
    main.RemoveAllOutputs();
    EXPECT_EQ(mCalls, (std::vector<std::u16string>{u"t:log initialized\n", u"main:log initialized\n",
                                                    u"main:new td point (1.5, -2)#7!", u"main:compiler says\n",
                                                    u"main:link loaded!", u"main:log terminated\n", u"main deleted"}));
}

TEST_F(LogTest, FileIsCompleteAfterEveryMessage)
{
    base::Log log;
    std::u16string path = base::InitLogFile(WideFolder(), log);
    // The returned path is the given folder followed by log.html.
    EXPECT_EQ(path, WideFolder() + u"log.html");
    // The file is UTF-8, so é appears in the expected bytes as its two-byte UTF-8 form.
    base::LogMessage(base::LogDecoration::Class(), u"caf\u00e9 %d\n", log) % 1;
    // Still open: the bytes must already be on disk.
    EXPECT_EQ(ReadAll(mFolder / "log.html"), kHead + "<div class=\"\">caf\xc3\xa9 1\n</div>");
}

TEST_F(LogTest, FileThatCannotBeCreatedIsSilent)
{
    base::Log log;
    log.AddTextOutput(std::make_unique<RecordingOutput>(mCalls, u"debug"));
    // A path in a missing folder leaves the file closed; Write on it then does nothing and does
    // not throw.
    base::LogUtf8File broken(WideFolder() + u"missing/folder/log.html");
    EXPECT_FALSE(broken.IsOpen());
    broken.Write(u"nothing");
    std::u16string path = base::InitLogFile(WideFolder() + u"missing", log);
    base::LogMessage(base::LogDecoration::Class(), u"still logging\n", log);
    EXPECT_EQ(mCalls.back(), u"debug:still logging\n");
    // Entry 0 is the announcement. Entry 1 reports the chosen path even though the file could not
    // be made, and no folder is created for it.
    EXPECT_EQ(mCalls[1], u"debug:" + path + u"(0): Html log file\n");
    EXPECT_FALSE(fs::exists(mFolder / "missing"));
}

// A whole run of the process: debug output first, then the log file, messages,
// and a normal exit that tears the singletons down.
TEST_F(LogTest, MainLogFilesAfterNormalExit)
{
    const fs::path debugPath = mFolder / "debug.txt";
    const std::u16string folder = WideFolder();
    // EXPECT_EXIT runs the block in a child process. std::exit runs static destructors, which
    // close MainLog and write the footer and closing line that the parent then reads back.
    EXPECT_EXIT(
        {
            std::FILE* debug = std::fopen(debugPath.c_str(), "wb");
            base::MainLog::Instance().AddTextOutput(std::make_unique<base::LogDebugOutput>(debug));
            base::InitLogFile(folder);
            base::LogBlockF(u"Trying to Load already loaded resource '%s'.\n", u"ui/x");
            base::LogClassF(u"Layers count: %d\n", 3);
            base::LogClassF(u"no line break");
            base::LogClassF(u"next");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    EXPECT_EQ(ReadAll(mFolder / "log.html"),
              kHead +
                  "<div class=\"block\">Trying to Load already loaded resource 'ui/x'.\n</div>"
                  "<div class=\"\">Layers count: 3\n</div>"
                  "<div class=\"\">no line break</div><div class=\"\">next</div>"
                  "</body></html>");
    const std::string logPath = (mFolder / "log.html").string();
    // The debug file gets bare text, so messages without a line break run together, as in no line
    // breaknext.
    EXPECT_EQ(ReadAll(debugPath), "log initialized\n" + logPath +
                                      "(0): Html log file\n"
                                      "Trying to Load already loaded resource 'ui/x'.\n"
                                      "Layers count: 3\n"
                                      "no line breaknext"
                                      "log terminated\n");
}
