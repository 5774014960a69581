// The records of the recorded command stream. Each record is a 4-byte
// little-endian id followed by its arguments, which are exactly the bytes of
// its struct below (no padding: each size is pinned by an assertion); object
// pointers are written as 8-byte values and are valid only within the frame
// that recorded them. The writer (Render's recording), the player
// (Render::PlayRecord) and the tests' decoder all use these structs; a new
// record is one struct here, one line in QR_RENDER_RECORDS and one case in the
// player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace render
{
enum class RenderCommand : uint32_t
{
    Clear = 0,
    BeginScene = 1,
    EndScene = 2,
    Present = 3,
    SetTarget = 4,
    SetBackBuffer = 5,
    SetShader = 6,
    ShaderConstants = 7,
    SetVertexFormat = 8,
    SetVertexBuffer = 9,
    SetIndexBuffer = 10,
    SetBlendMode = 11,
    EnableScissor = 12,
    SetScissorRect = 13,
    SetDepth = 14,
    // 15 is not used.
    Draw = 16,
    DrawIndexed = 17,
    End = 18, // ends playback
};

namespace record
{
struct Clear
{
    static constexpr RenderCommand kId = RenderCommand::Clear;
    uint32_t flags;
    float color[4];
    float depth;
    uint32_t stencil;
};
struct BeginScene
{
    static constexpr RenderCommand kId = RenderCommand::BeginScene;
};
struct EndScene
{
    static constexpr RenderCommand kId = RenderCommand::EndScene;
};
struct Present
{
    static constexpr RenderCommand kId = RenderCommand::Present;
};
struct SetTarget
{
    static constexpr RenderCommand kId = RenderCommand::SetTarget;
    uint64_t texture;
};
struct SetBackBuffer
{
    static constexpr RenderCommand kId = RenderCommand::SetBackBuffer;
};
struct SetShader
{
    static constexpr RenderCommand kId = RenderCommand::SetShader;
    uint64_t program;
};
// Followed by the program's changed variables (ShaderImpl::WriteChanged): a
// u8 count, then per variable its u8 index and its value.
struct ShaderConstants
{
    static constexpr RenderCommand kId = RenderCommand::ShaderConstants;
    uint64_t program;
};
struct SetVertexFormat
{
    static constexpr RenderCommand kId = RenderCommand::SetVertexFormat;
    uint32_t format;
};
struct SetVertexBuffer
{
    static constexpr RenderCommand kId = RenderCommand::SetVertexBuffer;
    uint64_t buffer;
};
struct SetIndexBuffer
{
    static constexpr RenderCommand kId = RenderCommand::SetIndexBuffer;
    uint64_t buffer;
};
struct SetBlendMode
{
    static constexpr RenderCommand kId = RenderCommand::SetBlendMode;
    uint32_t mode;
};
struct EnableScissor
{
    static constexpr RenderCommand kId = RenderCommand::EnableScissor;
    uint8_t on;
};
// In back-buffer pixels.
struct SetScissorRect
{
    static constexpr RenderCommand kId = RenderCommand::SetScissorRect;
    int32_t x, y, width, height;
};
// "write" is on the stream only when "test" is set.
struct SetDepth
{
    static constexpr RenderCommand kId = RenderCommand::SetDepth;
    static constexpr size_t kHeadSize = 1;
    uint8_t test;
    uint8_t write;
    size_t Size() const { return test ? 2 : 1; }
};
struct Draw
{
    static constexpr RenderCommand kId = RenderCommand::Draw;
    uint32_t type, firstVertex, primitiveCount;
};
struct DrawIndexed
{
    static constexpr RenderCommand kId = RenderCommand::DrawIndexed;
    uint32_t type, indexSize, firstIndex, primitiveCount, minVertex, vertexCount;
};
struct End
{
    static constexpr RenderCommand kId = RenderCommand::End;
};

static_assert(sizeof(Clear) == 28 && sizeof(SetTarget) == 8 && sizeof(SetShader) == 8 &&
              sizeof(ShaderConstants) == 8 && sizeof(SetVertexFormat) == 4 && sizeof(SetVertexBuffer) == 8 &&
              sizeof(SetIndexBuffer) == 8 && sizeof(SetBlendMode) == 4 && sizeof(EnableScissor) == 1 &&
              sizeof(SetScissorRect) == 16 && sizeof(SetDepth) == 2 && sizeof(Draw) == 12 &&
              sizeof(DrawIndexed) == 24);

// Every record type, for code that handles them all alike (decoders).
#define QR_RENDER_RECORDS(X)                                                                                          \
    X(Clear)                                                                                                           \
    X(BeginScene)                                                                                                      \
    X(EndScene)                                                                                                        \
    X(Present)                                                                                                         \
    X(SetTarget)                                                                                                       \
    X(SetBackBuffer)                                                                                                   \
    X(SetShader)                                                                                                       \
    X(ShaderConstants)                                                                                                 \
    X(SetVertexFormat)                                                                                                 \
    X(SetVertexBuffer)                                                                                                 \
    X(SetIndexBuffer)                                                                                                  \
    X(SetBlendMode)                                                                                                    \
    X(EnableScissor)                                                                                                   \
    X(SetScissorRect)                                                                                                  \
    X(SetDepth)                                                                                                        \
    X(Draw)                                                                                                            \
    X(DrawIndexed)                                                                                                     \
    X(End)

// Bytes that are always read first; the record's Size() then tells the rest.
template <class T>
constexpr size_t HeadSize()
{
    if constexpr (std::is_empty_v<T>)
        return 0;
    else if constexpr (requires { T::kHeadSize; })
        return T::kHeadSize;
    else
        return sizeof(T);
}

// Bytes of the record's arguments on the stream.
template <class T>
constexpr size_t ArgumentSize(const T& record)
{
    if constexpr (requires { record.Size(); })
        return record.Size();
    else
        return HeadSize<T>();
}

// Calls visit(T{}) with the record type of id and returns true, or returns
// false for an id that names no record.
template <class F>
bool VisitRecordType(RenderCommand id, F&& visit)
{
    switch (id)
    {
#define QR_VISIT_RECORD(Name)                                                                                          \
    case RenderCommand::Name: visit(Name{}); return true;
        QR_RENDER_RECORDS(QR_VISIT_RECORD)
#undef QR_VISIT_RECORD
    }
    return false;
}
} // namespace record
} // namespace render
