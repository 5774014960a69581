/*
 * Compiles a GLSL vertex and pixel program into one linked GL program and gives the engine handles
 * to its uniforms. Create passes the vertex source through AddEpilogue, compiles both stages with
 * Compile, binds the fixed attribute locations and links; the compiler and linker messages reach
 * LogInfo whether or not this succeeds. Scalar variables keep the program and location, and make
 * the program current through RenderGL::UseProgram before each upload, so they can be set at any
 * time. Texture variables take the next free unit in creation order and only record a TextureGL
 * pointer; BindTextures binds those textures at draw time. Prepare sends the pixel adjustment only
 * when it differs from the last value sent to this program.
 */
#include "Quorrel/Core/Render/GL/ShaderImplGL.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Render/GL/RenderGL.h"
#include "Quorrel/Core/Render/GL/TextureGL.h"
#include "Quorrel/Core/Render/GL/VertexBufferImplGL.h"

#include <cstring>
#include <vector>

namespace render
{
namespace
{
// The compiler's or linker's messages, logged in a block when there are any.
void LogInfo(const std::string& text)
{
    // Strips trailing newlines, carriage returns, spaces and NULs, including the terminator the
    // info-log copy leaves at the end; a log made only of these characters is not written.
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ' || text[end - 1] == 0))
        --end;
    if (end > 0)
        base::LogBlockF("%s\n", std::string_view(text.data(), end));
}

std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL_INFO_LOG_LENGTH counts the terminating NUL, so 0 or 1 means there is no message.
    if (length <= 1)
        return {};
    // Sized to include that NUL; LogInfo strips it again.
    std::string text(static_cast<size_t>(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text;
}

GLuint Compile(GLenum stage, const std::string& source)
{
    // Returns 0 both when no shader object can be made and when compiling fails, so callers test
    // only for 0; a shader that fails to compile is deleted here.
    GLuint shader = glCreateShader(stage);
    if (!shader)
        return 0;
    const char* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log is written even when compiling succeeds, so warnings are shown too.
    LogInfo(ShaderLog(shader));
    if (ok != GL_TRUE)
    {
        // Only vertex and fragment stages are compiled here, so any stage other than
        // GL_VERTEX_SHADER is reported as the pixel program.
        base::LogClassF("RenderGL: the %s program does not compile\n",
                        stage == GL_VERTEX_SHADER ? "vertex" : "pixel");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

class ShaderScalarVariableImplGL : public ShaderScalarVariableImpl
{
public:
    ShaderScalarVariableImplGL(RenderGL& render, GLuint program, GLint location)
        : mRender(render), mProgram(program), mLocation(location)
    {
    }

    void SetMatrix(const math::Matrix4& value) override
    {
        // glUniform calls write to the program in use, so the owning program is made current
        // first; UseProgram skips the GL call when it already is.
        mRender.UseProgram(mProgram);
        // Row-major data given transposed: the program sees the matrix the engine
        // built and multiplies row vectors by it.
        glUniformMatrix4fv(mLocation, 1, GL_TRUE, &value.m[0][0]);
    }
    void SetFloat4(const math::Point4& value) override
    {
        mRender.UseProgram(mProgram);
        glUniform4f(mLocation, value.x, value.y, value.z, value.w);
    }

private:
    RenderGL& mRender;
    GLuint mProgram;
    GLint mLocation;
};

class ShaderTextureVariableImplGL : public ShaderTextureVariableImpl
{
public:
    ShaderTextureVariableImplGL(ShaderImplGL& program, int unit) : mProgram(program), mUnit(unit) {}

    // Only records the texture, which is taken to be a TextureGL of this backend; nothing is bound
    // until BindTextures runs for the program.
    void SetTexture(Texture* texture) override { mProgram.mUnitTextures[mUnit] = static_cast<TextureGL*>(texture); }

private:
    ShaderImplGL& mProgram;
    int mUnit;
};

std::string ShaderImplGL::AddEpilogue(std::string_view vertexProgram)
{
    // The program's own main runs first; then the position moves by half a
    // pixel (the engine puts pixel centres on whole coordinates and shifts
    // vertices by -0.5 for that) and is flipped vertically inside render targets.
    std::string out;
    out.reserve(vertexProgram.size() + 512);
    size_t bodyStart = 0;
    int nextLine = 1;
    // GLSL requires #version before any other statement, so the text up to and including that line
    // is copied ahead of the #define. For example, with "#version 330 core\nvoid main(){...}",
    // bodyStart is 18 and one newline is counted, so nextLine becomes 2.
    const size_t version = vertexProgram.find("#version");
    if (version != std::string_view::npos)
    {
        const size_t eol = vertexProgram.find('\n', version);
        bodyStart = eol == std::string_view::npos ? vertexProgram.size() : eol + 1;
        out.append(vertexProgram.substr(0, bodyStart));
        // A source that ends right after #version gets a newline, so the #define starts on its own
        // line.
        if (eol == std::string_view::npos)
            out += '\n';
        for (size_t i = 0; i < bodyStart; ++i)
            if (vertexProgram[i] == '\n')
                ++nextLine;
    }
    else
    {
        // Without a #version line, the program is compiled as GLSL 3.30 core.
        out += "#version 330 core\n";
    }
    // Renaming main lets the epilogue define the real entry point, which calls the program's own
    // main. The #line directive renumbers the following lines so compiler messages point at lines
    // of the given source.
    out += "#define main qr_ProgramMain\n#line " + std::to_string(nextLine) + "\n";
    out.append(vertexProgram.substr(bodyStart));
    // #undef comes before the wrapper so its main is not renamed. The offsets are scaled by w, so
    // after the perspective divide x moves by exactly qr_PixelAdjust.x in normalised coordinates;
    // y moves by .y and is then multiplied by .z, so 1 leaves it and -1 mirrors it.
    out += "\n#undef main\nuniform vec3 qr_PixelAdjust;\nvoid main()\n{\n    qr_ProgramMain();\n"
           "    gl_Position.xy = vec2(gl_Position.x + qr_PixelAdjust.x * gl_Position.w,\n"
           "                          (gl_Position.y + qr_PixelAdjust.y * gl_Position.w) * qr_PixelAdjust.z);\n}\n";
    return out;
}

std::unique_ptr<ShaderImplGL> ShaderImplGL::Create(RenderGL& render, BuiltInShader kind,
                                                   std::string_view vertexProgram, std::string_view pixelProgram)
{
    // An empty program on either side gives null before any GL call is made.
    if (vertexProgram.empty() || pixelProgram.empty())
        return nullptr;
    // Clears any error flag left by earlier calls, so the check after linking sees only errors
    // raised by this creation.
    render.CheckError(nullptr);
    GLuint vs = Compile(GL_VERTEX_SHADER, AddEpilogue(vertexProgram));
    if (!vs)
        return nullptr;
    GLuint ps = Compile(GL_FRAGMENT_SHADER, std::string(pixelProgram));
    if (!ps)
    {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    if (!program)
    {
        glDeleteShader(vs);
        glDeleteShader(ps);
        return nullptr;
    }
    glAttachShader(program, vs);
    glAttachShader(program, ps);
    // These bindings take effect only when linking, so they come before glLinkProgram. They tie
    // the named inputs to the locations that VertexBufferImplGL uses.
    glBindAttribLocation(program, VertexBufferImplGL::kPositionLocation, "pos");
    glBindAttribLocation(program, VertexBufferImplGL::kDiffuseLocation, "diff");
    glBindAttribLocation(program, VertexBufferImplGL::kSpecularLocation, "spec");
    glBindAttribLocation(program, VertexBufferImplGL::kTexCoordLocation, "tutv");
    glBindAttribLocation(program, VertexBufferImplGL::kNormalLocation, "norm");
    glLinkProgram(program);
    // A linked program keeps its executable, so the shader objects are detached and deleted
    // whether or not linking succeeded.
    glDetachShader(program, vs);
    glDetachShader(program, ps);
    glDeleteShader(vs);
    glDeleteShader(ps);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    LogInfo(ProgramLog(program));
    // A failed link, or any GL error raised since the clearing call, makes creation fail.
    if (ok != GL_TRUE || !render.CheckError("shader program creation"))
    {
        base::LogClassF("RenderGL: the shader programs do not link\n");
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderImplGL>(new ShaderImplGL(render, kind, program));
}

ShaderImplGL::ShaderImplGL(RenderGL& render, BuiltInShader kind, GLuint program)
    : ShaderImpl(render, kind), mRenderGL(render), mProgram(program)
{
    // Prepare skips the upload when this is -1.
    mAdjustLocation = glGetUniformLocation(mProgram, kAdjustUniform);
}

ShaderImplGL::~ShaderImplGL()
{
    if (mProgram)
    {
        // Unbinds whichever program is current, through RenderGL, so its record of the current
        // program cannot keep a deleted name that GL may later hand out again.
        mRenderGL.UseProgram(0);
        glDeleteProgram(mProgram);
    }
}

std::unique_ptr<ShaderScalarVariableImpl> ShaderImplGL::CreateScalarImpl(std::string_view name, int stage)
{
    // Uniforms are shared by both stages of a GLSL program.
    (void)stage;
    // The copy gives GL a NUL-terminated name. A negative location means the program has no active
    // uniform by that name, so null is returned.
    const GLint location = glGetUniformLocation(mProgram, std::string(name).c_str());
    if (location < 0)
        return nullptr;
    return std::make_unique<ShaderScalarVariableImplGL>(mRenderGL, mProgram, location);
}

std::unique_ptr<ShaderTextureVariableImpl> ShaderImplGL::CreateTextureImpl(std::string_view name)
{
    const GLint location = glGetUniformLocation(mProgram, std::string(name).c_str());
    // Units are never given back, so the Nth texture variable created gets unit N-1. An unknown
    // name and running out of units both give null.
    if (location < 0 || mTextureUnits >= RenderGL::kMaxTextureUnits)
        return nullptr;
    const int unit = mTextureUnits++;
    // The sampler's unit is a uniform of the program, so the program is made current and the unit
    // is set once here.
    mRenderGL.UseProgram(mProgram);
    glUniform1i(location, unit);
    return std::make_unique<ShaderTextureVariableImplGL>(*this, unit);
}

void ShaderImplGL::Prepare(const float adjust[3])
{
    mRenderGL.UseProgram(mProgram);
    // Uniforms belong to each program, so each program keeps its own copy of the last adjustment
    // and skips the upload when the bytes are the same.
    if (mAdjustLocation >= 0 && std::memcmp(adjust, mAdjust, sizeof(mAdjust)) != 0)
    {
        std::memcpy(mAdjust, adjust, sizeof(mAdjust));
        glUniform3fv(mAdjustLocation, 1, mAdjust);
    }
}

void ShaderImplGL::BindTextures()
{
    // Only units handed out by CreateTextureImpl are touched; a unit with no texture gets 0.
    for (int unit = 0; unit < mTextureUnits; ++unit)
        mRenderGL.BindTexture(unit, mUnitTextures[unit] ? mUnitTextures[unit]->GetName() : 0);
}
} // namespace render
