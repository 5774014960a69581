/*
 * Tests shader loading on a live OpenGL context. Each test writes VS.glsl and PS.glsl into its own
 * temporary folder, loads them with LoadShader, and checks three things: that loads of one folder
 * share a shader, that drawing with it swaps red and blue, and that broken programs fail. SetUp
 * installs an HtmlLines output on the main log, which appends every HTML log write to mHtml.
 * LogHas then searches those lines. TearDown removes the log output before the fixture and its
 * vector go away. The last test checks only the text that AddEpilogue builds around a program.
 */
#include "GLFixture.h"

#include "Quorrel/Core/Base/LogOutput.h"
#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/GL/ShaderImplGL.h"
#include "Quorrel/Core/Render/ShaderTextured.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace render::test
{
namespace
{
// Keeps a reference to a vector owned by the fixture, so it must be removed from the log (TearDown
// does this) before that vector is destroyed.
class HtmlLines : public base::LogOutput
{
public:
    explicit HtmlLines(std::vector<std::u16string>& lines) : mLines(lines) {}
    void Write(std::u16string_view text) override { mLines.emplace_back(text); }

private:
    std::vector<std::u16string>& mLines;
};

class ShaderGLTest : public GLFixture
{
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        base::MainLog::Instance().AddHtmlOutput(std::make_unique<HtmlLines>(mHtml));
        // Cleared after the output is added, so the test sees only lines written from here on.
        mHtml.clear();
        // The process id and the test name in the folder name keep parallel runs and separate
        // tests from sharing files.
        mFolder = std::filesystem::temp_directory_path() /
                  ("kv_shader_gl_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        base::MainLog::Instance().RemoveAllOutputs();
        std::filesystem::remove_all(mFolder);
        GLFixture::TearDown();
    }

    // A shader folder of the test (name ends in "/") with the given program texts.
    std::u16string WriteFolder(const std::string& name, const std::string& vs, const std::string& ps)
    {
        const auto dir = mFolder / name;
        std::filesystem::create_directories(dir);
        // An empty text writes no file, which is how a case leaves a program out (the
        // "no_pixel_file" case).
        if (!vs.empty())
            std::ofstream(dir / "VS.glsl") << vs;
        if (!ps.empty())
            std::ofstream(dir / "PS.glsl") << ps;
        return base::ToWide(dir.string() + "/");
    }

    // Both pieces must appear in the same entry, e.g. a block div that also contains "nonsense".
    bool LogHas(std::u16string_view opening, std::u16string_view text) const
    {
        for (const std::u16string& line : mHtml)
            if (line.find(opening) != std::u16string::npos && line.find(text) != std::u16string::npos)
                return true;
        return false;
    }

    std::vector<std::u16string> mHtml;
    std::filesystem::path mFolder;
};

constexpr uint32_t kBlack = Argb(255, 0, 0, 0);

const char* const kPlainVS = R"(#version 330 core
uniform mat4 Proj;
in vec4 pos;
in vec2 tutv;
out vec2 vTex;
void main() { gl_Position = pos * Proj; vTex = tutv; }
)";
const char* const kPlainPS = R"(#version 330 core
uniform sampler2D TextureSampler;
in vec2 vTex;
out vec4 fragColor;
void main() { fragColor = texture(TextureSampler, vTex).bgra; }
)";

// Loading shares one shader per folder; a shader of the test's own folder draws
// with its own program.
TEST_F(ShaderGLTest, FileShaderIsSharedAndDraws)
{
    const std::u16string folder = WriteFolder("swap", kPlainVS, kPlainPS);
    resource::Handle<ShaderTextured> a, b;
    ASSERT_EQ(QR_OK, LoadShader(*render, folder, a));
    ASSERT_EQ(QR_OK, LoadShader(*render, folder, b));
    EXPECT_EQ(a.Get(), b.Get());
    // Both handles point at one shader, so the count is 2.
    EXPECT_EQ(2, a.GetCount());

    // The test shader's .bgra swizzle turns (10, 20, 30) into (30, 20, 10) at x 0, while the copy
    // drawn without a shader at x 1 keeps the picture's own colour.
    Image& image = MakeImage(MakeSolid(1, 1, Argb(255, 10, 20, 30)));
    auto target = render->CreateRenderTarget(2, 1, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.SetShader(a.Get());
        g.DrawImage(image);
        g.SetShader(nullptr);
        g.DrawImage(image).Translated(1, 0);
    });
    EXPECT_TRUE(PixelNear(Argb(255, 30, 20, 10), ReadTarget(*target, 0, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 10, 20, 30), ReadTarget(*target, 1, 0)));
}

// A compile error fails the load and puts the compiler's message into the log
// as a block; a missing file or a missing variable fails too.
TEST_F(ShaderGLTest, BrokenShadersFailToLoad)
{
    struct Case
    {
        const char* name;
        std::string vs, ps;
        const char16_t* logged;
    };
    // Four cases: a syntax error, a missing PS.glsl, a vertex program without Proj, and a pixel
    // program without TextureSampler; the last two compile, so only "could not" is expected in the
    // log.
    const Case cases[] = {
        {"syntax", kPlainVS, "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = nonsense; }\n",
         u"nonsense"},
        {"no_pixel_file", kPlainVS, "", u"PS.glsl"},
        {"no_proj", "#version 330 core\nin vec4 pos;\nvoid main() { gl_Position = pos; }\n", kPlainPS, u"could not"},
        {"no_sampler", kPlainVS, "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n", u"could not"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mHtml.clear();
        const std::u16string folder = WriteFolder(c.name, c.vs, c.ps);
        resource::Handle<ShaderTextured> shader;
        EXPECT_EQ(QR_ERROR, LoadShader(*render, folder, shader));
        EXPECT_FALSE(shader);
        // A failed load must leave no entry under the folder's name.
        EXPECT_FALSE(resource::ResourceManager::Instance().Contains<ShaderTextured>(folder));
        EXPECT_TRUE(LogHas(u"<div class=\"block\">", c.logged));
    }
}

// The epilogue keeps the program's own line numbers in compiler messages and
// leaves a program without a version line a 3.30 one.
TEST(ShaderImplGLText, EpilogueKeepsLinesAndVersion)
{
    const std::string withVersion = ShaderImplGL::AddEpilogue("#version 330 core\nvoid main() {}\n");
    EXPECT_EQ(0u, withVersion.find("#version 330 core\n#define main qr_ProgramMain\n#line 2\nvoid main() {}"));
    const std::string without = ShaderImplGL::AddEpilogue("void main() {}");
    EXPECT_EQ(0u, without.find("#version 330 core\n#define main qr_ProgramMain\n#line 1\nvoid main() {}"));
    EXPECT_NE(std::string::npos, without.find("qr_ProgramMain();"));
}
} // namespace
} // namespace render::test
