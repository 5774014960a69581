// A shader as the engine uses it: a backend program plus the variables the
// engine sets on it, here the projection ("Proj"). The built-in untextured
// program is a plain Shader. Shaders of the game are resources named by their
// folder, which holds the program texts "VS.glsl" and "PS.glsl"; LoadShader
// shares them through the resource manager.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/ShaderImpl.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/Resource/Resource.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <memory>
#include <string_view>

namespace render
{
class Render;
class Texture;

class Shader : public resource::Resource
{
public:
    // The program texts inside a shader folder.
    static constexpr std::u16string_view kVertexFile = u"VS.glsl";
    static constexpr std::u16string_view kPixelFile = u"PS.glsl";

    // A shader resource; the render is given before loading (SetRender).
    Shader() = default;
    // A built-in shader of the render.
    explicit Shader(Render& render);
    ~Shader() override;

    void SetRender(Render& render) { mRender = &render; }
    Render* GetRender() const { return mRender; }

    // Takes the program and creates the variables on it.
    QRResultEnum Init(std::unique_ptr<ShaderImpl> program);
    // The resource's naming Init, which the one above would hide.
    using resource::Resource::Init;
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

    // Deletes the program and its variables (subclasses forget their own too).
    virtual void Unload();

    // ---- Resource ----
    QRResultEnum Release() override { return resource::ResourceManager::Instance().Remove(this); }
    // Reads the folder's "VS.glsl" and "PS.glsl", lets the render build the
    // program and creates the variables. A missing file, a compile error or a
    // missing variable fails with 1.
    QRResultEnum DoLoad() override;
    QRResultEnum DoUnLoad() override;

protected:
    Render* mRender = nullptr;
    std::unique_ptr<ShaderImpl> mProgram;
    const char* mProjectionName = "Proj";
    ShaderScalarPointer* mProjection = nullptr;
    // Set by ShaderTextured.
    ShaderTextureVariable* mTexture = nullptr;
};

// The shader of type T kept under folder (a name ending in "/"), loaded with
// render on first use. On failure out is left as it was and nothing is kept.
template <class T>
QRResultEnum LoadShader(Render& render, std::u16string_view folder, resource::Handle<T>& out)
{
    resource::Handle<T> handle = resource::ResourceManager::Instance().Get<T>(folder);
    if (!handle)
        return QR_ERROR;
    if (!handle->IsLoaded())
    {
        handle->SetRender(render);
        if (QRResultEnum r = handle->Load(); r != QR_OK)
            return r;
    }
    out = std::move(handle);
    return QR_OK;
}
} // namespace render
