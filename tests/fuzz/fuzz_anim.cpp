// Feeds arbitrary bytes as an animation file and as a mesh library. What is
// accepted must be consistent (parents inside the item list and free of
// loops, meshes inside the library's arrays) and must evaluate and pose a
// layer at any time without crashing.
#include "Quorrel/Core/UI/Animation/AnimData.h"
#include "Quorrel/Core/UI/Animation/LayerAnim.h"
#include "Quorrel/Core/UI/Animation/MeshLibrary.h"
#include "Quorrel/Core/UI/Layer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    animation::AnimData anim;
    if (anim.Parse(data, size, error) == QR_OK)
    {
        const auto& items = anim.GetItems();
        const float times[] = {anim.GetStartTime(),
                               anim.GetEndTime(),
                               0.5f * (anim.GetStartTime() + anim.GetEndTime()),
                               -1e30f,
                               1e30f,
                               -3.25f,
                               7.5f,
                               std::numeric_limits<float>::quiet_NaN()};
        for (const auto& item : items)
        {
            size_t steps = 0;
            for (int32_t p = item->parent; p != animation::AnimItem::kNoParent; p = items[static_cast<size_t>(p)]->parent)
            {
                Check(p >= 0 && static_cast<size_t>(p) < items.size());
                Check(++steps <= items.size());
            }
            layer::Layer layer;
            animation::LayerAnim pose(layer, *item);
            for (float t : times)
            {
                Check(pose.Apply(t) == QR_OK);
                // Alpha and colours are clamped whatever the curves give.
                Check(layer.GetAlpha() >= 0.0f && layer.GetAlpha() <= 1.0f);
                Check(layer.GetColorR() >= 0.0f && layer.GetColorR() <= 1.0f);
            }
        }
    }
    else
    {
        Check(!error.empty() && anim.GetItems().empty());
    }

    lightwave::MeshLibrary library;
    if (library.Parse(data, size, error) == QR_OK)
    {
        for (const lightwave::Mesh& mesh : library.GetMeshes())
        {
            Check(static_cast<size_t>(mesh.firstVertex) + mesh.vertexCount <= library.GetVertices().size());
            Check(static_cast<size_t>(mesh.firstIndex) + mesh.indexCount <= library.GetIndices().size());
            Check(library.FindMesh(mesh.name) != nullptr);
        }
    }
    else
    {
        Check(library.GetMeshes().empty() && library.GetVertices().empty());
    }
    return 0;
}
