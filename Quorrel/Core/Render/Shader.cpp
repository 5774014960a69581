#include "Quorrel/Core/Render/Shader.h"

namespace render
{
Shader::Shader(Render& render) : mRender(render)
{
}

Shader::~Shader()
{
    Unload();
}

QRResultEnum Shader::Init(std::unique_ptr<ShaderImpl> program)
{
    Unload();
    if (!program)
        return QR_ERROR;
    mProgram = std::move(program);
    return InitVariables();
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
    mProjection = nullptr;
    mTexture = nullptr;
    mProgram.reset();
}
} // namespace render
