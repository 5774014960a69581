// Ids of the records in the recorded command stream. Each record is a 4-byte
// little-endian id followed by its arguments; object pointers are written as
// 8-byte values and are valid only within the frame that recorded them.
#pragma once

#include <cstdint>

namespace render
{
enum class RenderCommand : uint32_t
{
    Clear = 0,           // u32 flags, 4 x float colour, float depth, u32 stencil
    BeginScene = 1,      //
    EndScene = 2,        //
    Present = 3,         //
    SetTarget = 4,       // texture pointer
    SetBackBuffer = 5,   //
    SetShader = 6,       // program pointer
    ShaderConstants = 7, // program pointer, then the program's changed variables
    SetVertexFormat = 8, // u32 format id
    SetVertexBuffer = 9, // buffer pointer
    SetIndexBuffer = 10, // buffer pointer
    SetBlendMode = 11,   // u32 mode
    EnableScissor = 12,  // bool (1 byte)
    SetScissorRect = 13, // 4 x i32: x, y, width, height in back-buffer pixels
    SetDepth = 14,       // bool test; when test is true, bool write
    // 15 is not used.
    Draw = 16,           // u32 type, u32 first vertex, u32 primitive count
    DrawIndexed = 17,    // u32 type, u32 index size, u32 first index, u32 primitive count,
                         // u32 minimum vertex index, u32 vertex count
    End = 18,            // ends playback
};
} // namespace render
