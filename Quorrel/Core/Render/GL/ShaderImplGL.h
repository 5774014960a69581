// A GLSL program pair of the OpenGL backend. Vertex inputs are named after the
// vertex elements ("pos", "diff", "spec", "tutv") and bound to the locations
// of VertexBufferImplGL; "Proj" and other matrices are given row-major, so a
// program writes `position * Proj` exactly as the engine's row-vector matrices
// read. Every vertex program gets a small epilogue that turns the engine's
// pixel-centre convention (pixel centres on whole coordinates) into OpenGL's
// and draws render targets upside down, so that their row 0 is the top row.
#pragma once

#include "Quorrel/Core/Render/ShaderImpl.h"

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace render
{
class RenderGL;

class ShaderImplGL : public ShaderImpl
{
public:
    // Name of the epilogue's uniform: (2 / width, ...) see RenderGL::UpdatePixelAdjust.
    static constexpr const char* kAdjustUniform = "qr_PixelAdjust";

    // Compiles and links; null (with the compiler's messages in the log) on failure.
    static std::unique_ptr<ShaderImplGL> Create(RenderGL& render, BuiltInShader kind, std::string_view vertexProgram,
                                                std::string_view pixelProgram);
    ~ShaderImplGL() override;

    std::unique_ptr<ShaderScalarVariableImpl> CreateScalarImpl(std::string_view name, int stage) override;
    std::unique_ptr<ShaderTextureVariableImpl> CreateTextureImpl(std::string_view name) override;

    GLuint GetProgram() const { return mProgram; }
    // Makes the program current and gives it the adjustment of the current target.
    void Prepare(const float adjust[3]);
    // Binds every texture of the program's samplers to their units.
    void BindTextures();

    // The vertex program with the epilogue added (exposed for tests).
    static std::string AddEpilogue(std::string_view vertexProgram);

private:
    friend class ShaderTextureVariableImplGL;

    ShaderImplGL(RenderGL& render, BuiltInShader kind, GLuint program);

    RenderGL& mRenderGL;
    GLuint mProgram = 0;
    GLint mAdjustLocation = -1;
    float mAdjust[3] = {0.0f, 0.0f, 0.0f};
    int mTextureUnits = 0;
    // The texture given to each unit by the last ShaderConstants record.
    class TextureGL* mUnitTextures[8] = {};
};
} // namespace render
