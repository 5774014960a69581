// Shader program of the null backend: accepts every variable and, when the
// render keeps a log, records the values that playback applies.
#pragma once

#include "Quorrel/Core/Render/ShaderImpl.h"

#include <string>
#include <string_view>

namespace render
{
class RenderNull;

class ShaderImplNull : public ShaderImpl
{
public:
    ShaderImplNull(RenderNull& render, BuiltInShader kind, std::string_view vertexProgram = {},
                   std::string_view pixelProgram = {});

    std::unique_ptr<ShaderScalarVariableImpl> CreateScalarImpl(std::string_view name, int stage) override;
    std::unique_ptr<ShaderTextureVariableImpl> CreateTextureImpl(std::string_view name) override;
    bool ReadAndApply(CommandBuffer& in) override;

    // What playback last bound to "TextureSampler".
    Texture* GetBoundTexture() const { return mBoundTexture; }
    const std::string& GetVertexProgram() const { return mVertexProgram; }
    const std::string& GetPixelProgram() const { return mPixelProgram; }

private:
    friend class ShaderTextureVariableImplNull;
    friend class ShaderScalarVariableImplNull;

    RenderNull& mRenderNull;
    std::string mVertexProgram;
    std::string mPixelProgram;
    Texture* mBoundTexture = nullptr;
};
} // namespace render
