// Buffer-object helpers shared by the vertex and index buffers of the OpenGL
// backend. Data operations go through the copy-write binding point, which no
// draw state depends on (the element binding belongs to the bound vertex array).
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace render
{
namespace gl
{
// A buffer object of `bytes` bytes; 0 on failure.
GLuint CreateBufferObject(size_t bytes, bool dynamic);
// Maps the whole buffer for writing, discarding its contents.
QRResultEnum MapWhole(GLuint buffer, size_t bytes, uint8_t*& data);
QRResultEnum Unmap(GLuint buffer);
// A number no other buffer of this run has had.
uint64_t NextBufferSerial();
} // namespace gl
} // namespace render
