// A mesh library file: shared index and vertex arrays and named meshes, each
// with a texture loaded from the "images" folder beside the library. The
// dialog animations bind items to these meshes; nothing draws them.
#pragma once

#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Resource/Resource.h"
#include "Quorrel/Core/UI/Animation/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace render
{
class Image;
class Render;
}

namespace lightwave
{
class MeshLibrary : public resource::Resource
{
public:
    static constexpr uint32_t kEndMarkers[2] = {2011, 2012};

    MeshLibrary();
    ~MeshLibrary() override;

    QRResultEnum Release() override;
    QRResultEnum DoLoad() override;
    QRResultEnum DoUnLoad() override;

    // Reads the file's bytes (no textures). On failure the library is empty
    // and the reason is in `error`.
    QRResultEnum Parse(const uint8_t* data, size_t size, std::string& error);
    void Clear();

    void SetRender(render::Render* render) { mRender = render; }
    const Mesh* FindMesh(const std::string& name) const;
    const std::vector<Mesh>& GetMeshes() const { return mMeshes; }
    const std::vector<uint32_t>& GetIndices() const { return mIndices; }
    const std::vector<render::SVertex2D>& GetVertices() const { return mVertices; }

private:
    std::vector<uint32_t> mIndices;
    std::vector<render::SVertex2D> mVertices;
    std::vector<Mesh> mMeshes;
    std::map<std::u16string, std::unique_ptr<render::Image>> mTextures;
    render::Render* mRender = nullptr;
};
} // namespace lightwave
