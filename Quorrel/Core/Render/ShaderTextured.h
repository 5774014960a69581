// A shader that also samples a texture through the variable "TextureSampler":
// the built-in textured and tint programs and the game's own shaders.
#pragma once

#include "Quorrel/Core/Render/Shader.h"

namespace render
{
class ShaderTextured : public Shader
{
public:
    using Shader::Shader;
    // "Proj", then "TextureSampler".
    QRResultEnum InitVariables() override;
    QRResultEnum Release() override { return resource::ResourceManager::Instance().Remove(this); }
};
} // namespace render
