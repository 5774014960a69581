/*
 * Builds a RenderGL on the given surface and returns it as a plain Render.
 */
#include "Quorrel/Core/Render/GL/RenderGLFactory.h"

#include "Quorrel/Core/Render/GL/RenderGL.h"

namespace render
{
std::unique_ptr<Render> CreateRenderGL(GLSurface& surface)
{
    return std::make_unique<RenderGL>(surface);
}
} // namespace render
