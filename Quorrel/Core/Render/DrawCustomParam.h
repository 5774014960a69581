// Payload of a draw of geometry the caller has already written into a vertex
// cache (lines, filled rectangles, custom meshes), indexed or not.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"
#include "Quorrel/Core/Render/RenderTypes.h"

#include <cstdint>

namespace render
{
class DrawParam;
class IndexBufferImpl;
class Shader;
class VertexBufferImpl;
class VertexFormat;

class DrawCustomParam : public GraphicsFriend
{
public:
    explicit DrawCustomParam(Graphics& graphics) : mGraphics(&graphics) {}

    // Nothing is drawn without vertices (a failed allocation leaves none).
    QRResultEnum Draw(const DrawParam& transform);

    Graphics& GetGraphics() const { return *mGraphics; }

    PrimitiveType type = PrimitiveType::TriangleList;
    // Where the vertices were written; format describes them (formats live for
    // the whole run, so a pointer stands for a copy).
    void* vertices = nullptr;
    const VertexFormat* format = nullptr;
    VertexBufferImpl* vertexBuffer = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    // Null for a non-indexed draw.
    IndexBufferImpl* indexBuffer = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Shader* shader = nullptr;
    // 0: derived from the index or vertex count.
    uint32_t primitiveCount = 0;

private:
    Graphics* mGraphics;
};
} // namespace render
