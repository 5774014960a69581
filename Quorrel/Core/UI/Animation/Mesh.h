// A mesh of a mesh library: its name, its texture and where its vertices and
// indices lie in the library's arrays.
#pragma once

#include <cstdint>
#include <string>

namespace render
{
class Image;
}

namespace lightwave
{
struct Mesh
{
    std::string name;
    std::u16string textureName;
    render::Image* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};
} // namespace lightwave
