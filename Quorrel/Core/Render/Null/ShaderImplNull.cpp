/*
 * Shader program of the null backend, whose variables write the values that playback applies into
 * the render's log. ReadAndApply first opens a ShaderConstants record through BeginPlayedConstants
 * and only then lets the base class apply the constants. Each variable's setter then appends a
 * PlayedConstant to that record, or drops the value when AddPlayedConstant returns nullptr.
 * Texture variables also store their texture on the program, and RenderNull reads it back as the
 * texture of each draw.
 */
#include "Quorrel/Core/Render/Null/ShaderImplNull.h"

#include "Quorrel/Core/Render/Null/RenderNull.h"

namespace render
{
class ShaderScalarVariableImplNull : public ShaderScalarVariableImpl
{
public:
    ShaderScalarVariableImplNull(ShaderImplNull& program, std::string_view name) : mProgram(program), mName(name) {}

    void SetMatrix(const math::Matrix4& value) override
    {
        if (PlayedConstant* c = mProgram.mRenderNull.AddPlayedConstant(mName, PlayedConstant::Kind::Matrix))
            c->matrix = value;
    }
    void SetFloat4(const math::Point4& value) override
    {
        if (PlayedConstant* c = mProgram.mRenderNull.AddPlayedConstant(mName, PlayedConstant::Kind::Float4))
            c->value = value;
    }

private:
    ShaderImplNull& mProgram;
    std::string mName;
};

class ShaderTextureVariableImplNull : public ShaderTextureVariableImpl
{
public:
    ShaderTextureVariableImplNull(ShaderImplNull& program, std::string_view name) : mProgram(program), mName(name) {}

    void SetTexture(Texture* texture) override
    {
        // The texture is stored before logging is consulted, so draws still see it through
        // GetBoundTexture when logging is off.
        mProgram.mBoundTexture = texture;
        if (PlayedConstant* c = mProgram.mRenderNull.AddPlayedConstant(mName, PlayedConstant::Kind::Texture))
            c->texture = texture;
    }

private:
    ShaderImplNull& mProgram;
    std::string mName;
};

ShaderImplNull::ShaderImplNull(RenderNull& render, BuiltInShader kind, std::string_view vertexProgram,
                               std::string_view pixelProgram)
    : ShaderImpl(render, kind), mRenderNull(render), mVertexProgram(vertexProgram), mPixelProgram(pixelProgram)
{
}

std::unique_ptr<ShaderScalarVariableImpl> ShaderImplNull::CreateScalarImpl(std::string_view name, int stage)
{
    (void)stage;
    return std::make_unique<ShaderScalarVariableImplNull>(*this, name);
}

std::unique_ptr<ShaderTextureVariableImpl> ShaderImplNull::CreateTextureImpl(std::string_view name)
{
    return std::make_unique<ShaderTextureVariableImplNull>(*this, name);
}

bool ShaderImplNull::ReadAndApply(CommandBuffer& in)
{
    // The record must be opened before the base class applies any constant; otherwise the
    // constants would have no record to join.
    mRenderNull.BeginPlayedConstants(this);
    return ShaderImpl::ReadAndApply(in);
}
} // namespace render
