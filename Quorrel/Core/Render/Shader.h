// A shader as the engine uses it: a backend program plus the variables the
// engine sets on it, here the projection ("Proj"). The built-in untextured
// program is a plain Shader.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/ShaderImpl.h"

#include <memory>

namespace render
{
class Render;
class Texture;

class Shader : public base::NoCopy
{
public:
    explicit Shader(Render& render);
    virtual ~Shader();

    // Takes the program and creates the variables on it.
    QRResultEnum Init(std::unique_ptr<ShaderImpl> program);
    // Creates "Proj" in the vertex stage; fails when the program lacks it.
    virtual QRResultEnum InitVariables();

    ShaderImpl* GetProgram() const { return mProgram.get(); }
    // The matrix must live until the frame has been played.
    void SetProjection(const math::Matrix4* projection)
    {
        if (mProjection)
            mProjection->Set(projection);
    }
    // Shaders without a texture variable ignore it.
    void SetTexture(Texture* texture)
    {
        if (mTexture)
            mTexture->Set(texture);
    }
    ShaderTextureVariable* GetTextureVariable() const { return mTexture; }
    ShaderScalarPointer* GetProjectionVariable() const { return mProjection; }

    // Deletes the program and its variables.
    void Unload();

protected:
    Render& mRender;
    std::unique_ptr<ShaderImpl> mProgram;
    const char* mProjectionName = "Proj";
    ShaderScalarPointer* mProjection = nullptr;
    // Set by ShaderTextured.
    ShaderTextureVariable* mTexture = nullptr;
};
} // namespace render
