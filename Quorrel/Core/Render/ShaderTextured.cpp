/*
 * Creates "Proj" through the base first, then "TextureSampler"; a program lacking either makes
 * InitVariables, and so Shader::Init, fail.
 */
#include "Quorrel/Core/Render/ShaderTextured.h"

namespace render
{
QRResultEnum ShaderTextured::InitVariables()
{
    if (QRResultEnum r = Shader::InitVariables(); r != QR_OK)
        return r;
    auto impl = mProgram->CreateTextureImpl("TextureSampler");
    if (!impl)
        return QR_ERROR;
    mTexture = mProgram->AddVariable(std::make_unique<ShaderTextureVariable>(*mProgram, std::move(impl)));
    return QR_OK;
}
} // namespace render
