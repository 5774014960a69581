/*
 * Builds a usable shader in steps: DoLoad reads the folder's two program texts and the render
 * compiles them. Init then takes the program and calls the virtual InitVariables, so a subclass
 * adds its own variables after "Proj". Any failing step leaves the shader with no program.
 */
#include "Quorrel/Core/Render/Shader.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "Quorrel/Core/Render/Render.h"

namespace render
{
Shader::Shader(Render& render) : mRender(&render)
{
}

Shader::~Shader()
{
    Unload();
}

QRResultEnum Shader::Init(std::unique_ptr<ShaderImpl> program)
{
    // Dropping the old program first lets Init be called again, and leaves nothing behind when
    // program is null.
    Unload();
    if (!program)
        return QR_ERROR;
    mProgram = std::move(program);
    if (QRResultEnum r = InitVariables(); r != QR_OK)
    {
        Unload();
        return r;
    }
    return QR_OK;
}

QRResultEnum Shader::InitVariables()
{
    if (!mProgram)
        return QR_ERROR;
    auto impl = mProgram->CreateScalarImpl(mProjectionName, 0);
    if (!impl)
        return QR_ERROR;
    mProjection = mProgram->AddVariable(std::make_unique<ShaderScalarPointer>(*mProgram, std::move(impl)));
    return QR_OK;
}

void Shader::Unload()
{
    // The program's list owns these variables, so the pointers are cleared with the program and
    // never point into a freed list.
    mProjection = nullptr;
    mTexture = nullptr;
    mProgram.reset();
}

QRResultEnum Shader::DoLoad()
{
    if (!mRender)
        return QR_ERROR;
    const std::string vertex = file::ReadTextFile(mName + std::u16string(kVertexFile));
    const std::string pixel = file::ReadTextFile(mName + std::u16string(kPixelFile));
    if (vertex.empty() || pixel.empty())
    {
        // When both texts are empty, only the vertex file is named.
        base::LogBlockF(u"Shader '%s': missing or empty %s\n", mName,
                        vertex.empty() ? kVertexFile : kPixelFile);
        return QR_ERROR;
    }
    if (QRResultEnum r = Init(mRender->CreateShader(vertex, pixel)); r != QR_OK)
    {
        base::LogBlockF(u"Shader '%s' could not be created\n", mName);
        return r;
    }
    return QR_OK;
}

QRResultEnum Shader::DoUnLoad()
{
    Unload();
    return QR_OK;
}
} // namespace render
