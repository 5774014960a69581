/*
 * Loads a mesh library resource. DoLoad reads the whole file through the file manager and hands
 * the bytes to Parse, which fills the index, vertex and mesh arrays. DoLoad then loads each
 * distinct texture name once from the images folder beside the file and points every mesh naming
 * it at that image. Every failure in Parse, and a failed texture load, end in Clear, which also
 * serves unloading.
 */
#include "Quorrel/Core/UI/Animation/MeshLibrary.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/Stream.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/Animation/BinaryReader.h"

#include <cmath>

namespace lightwave
{
MeshLibrary::MeshLibrary() = default;
MeshLibrary::~MeshLibrary() = default;

QRResultEnum MeshLibrary::Release()
{
    return resource::ResourceManager::Instance().Remove(this);
}

void MeshLibrary::Clear()
{
    // Meshes are cleared before textures, so no Mesh is left pointing at an image that has been
    // released.
    mIndices.clear();
    mVertices.clear();
    mMeshes.clear();
    mTextures.clear();
}

const Mesh* MeshLibrary::FindMesh(const std::string& name) const
{
    // Exact-name linear search where the first of duplicate names wins; the pointer lasts until
    // the mesh array is next cleared or refilled.
    for (const Mesh& mesh : mMeshes)
        if (mesh.name == name)
            return &mesh;
    return nullptr;
}

QRResultEnum MeshLibrary::Parse(const uint8_t* data, size_t size, std::string& error)
{
    // Starting empty keeps earlier content from mixing with this file's.
    Clear();
    animation::BinaryReader in(data, size);
    // Every error path records the reason and leaves the library empty.
    auto fail = [&](const char* why) {
        error = why;
        Clear();
        return QR_ERROR;
    };
    uint32_t count = 0;
    if (!in.U32(count))
        return fail("truncated index count");
    // Each index takes 4 bytes, so the count is bounded by the remaining bytes divided by 4 before
    // the resize. Dividing instead of multiplying cannot overflow, and a corrupt count never
    // allocates a huge array.
    if (count > in.Left() / 4)
        return fail("index count beyond the end of the file");
    mIndices.resize(count);
    // Unchecked reads: the bound above guarantees enough bytes for every index.
    for (uint32_t& i : mIndices)
        in.U32(i);
    if (!in.U32(count))
        return fail("truncated vertex count");
    // A vertex is five 32-bit floats, 20 bytes.
    if (count > in.Left() / 20)
        return fail("vertex count beyond the end of the file");
    mVertices.resize(count);
    for (render::SVertex2D& v : mVertices)
    {
        float x, y, z, u, t;
        in.F32(x);
        in.F32(y);
        in.F32(z);
        in.F32(u);
        in.F32(t);
        // Position with w 1, two all-ones words, and the texture v flipped: a file t of 0.25
        // becomes 0.75.
        v = render::SVertex2D{x, y, z, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, u, 1.0f - t};
    }
    if (!in.U32(count))
        return fail("truncated mesh count");
    // A mesh takes at least two empty strings and four numbers.
    if (count > in.Left() / 24)
        return fail("mesh count beyond the end of the file");
    mMeshes.resize(count);
    for (Mesh& mesh : mMeshes)
    {
        std::string texture;
        if (!in.String(mesh.name) || !in.String(texture) || !in.U32(mesh.firstVertex) ||
            !in.U32(mesh.vertexCount) || !in.U32(mesh.firstIndex) || !in.U32(mesh.indexCount))
            return fail("truncated mesh");
        // The checks are written as start ≤ size and count ≤ size − start so no sum can overflow.
        // For example, with 10 vertices, firstVertex 8 and vertexCount 3 fail because 3 > 2.
        if (mesh.firstVertex > mVertices.size() || mesh.vertexCount > mVertices.size() - mesh.firstVertex ||
            mesh.firstIndex > mIndices.size() || mesh.indexCount > mIndices.size() - mesh.firstIndex)
            return fail("mesh beyond the library's arrays");
        // Backslashes become forward slashes, so names written with either separator reach the
        // same texture key and path.
        mesh.textureName = animation::WidenBytes(texture);
        for (char16_t& c : mesh.textureName)
            if (c == u'\\')
                c = u'/';
    }
    uint32_t marker = 0;
    if (!in.U32(marker))
        return fail("truncated end marker");
    // Either end marker is accepted; bytes after the marker are not looked at.
    if (marker != kEndMarkers[0] && marker != kEndMarkers[1])
        return fail("wrong end marker");
    return QR_OK;
}

QRResultEnum MeshLibrary::DoLoad()
{
    std::unique_ptr<base::Stream> stream = file::FileManager::Instance().OpenStream(mName);
    if (!stream)
    {
        base::LogClassF(u"Mesh library '%s': no file\n", mName);
        return QR_ERROR;
    }
    // The whole file is read into memory and must arrive in one full-size Read.
    std::vector<uint8_t> bytes(stream->GetSize());
    if (stream->Read(bytes.data(), bytes.size()) != bytes.size())
    {
        base::LogClassF(u"Mesh library '%s': short read\n", mName);
        return QR_ERROR;
    }
    std::string error;
    if (Parse(bytes.data(), bytes.size(), error) != QR_OK)
    {
        base::LogClassF(u"Mesh library '%s' refused: %s\n", mName, error);
        return QR_ERROR;
    }
    // Example: library "ui/anim/x" with texture "a/b.png" loads "ui/anim/images/a/b.png". Either
    // slash counts as a separator, and a name without one gives a path starting at "images/".
    const size_t slash = mName.find_last_of(u"/\\");
    const std::u16string folder = slash == std::u16string::npos ? std::u16string() : mName.substr(0, slash + 1);
    for (Mesh& mesh : mMeshes)
    {
        // Meshes sharing a texture name share one image, loaded once.
        auto found = mTextures.find(mesh.textureName);
        if (found == mTextures.end())
        {
            std::unique_ptr<render::Image> image;
            // Without a render the name is still recorded with a null image, and meshes using it
            // get a null texture.
            if (mRender)
                if (QRResultEnum r = mRender->LoadImage(folder + u"images/" + mesh.textureName, nullptr, image))
                {
                    base::LogClassF(u"Mesh library '%s': texture '%s' cannot be loaded\n", mName, mesh.textureName);
                    Clear();
                    return r;
                }
            found = mTextures.emplace(mesh.textureName, std::move(image)).first;
        }
        mesh.texture = found->second.get();
    }
    return QR_OK;
}

QRResultEnum MeshLibrary::DoUnLoad()
{
    Clear();
    return QR_OK;
}
} // namespace lightwave
