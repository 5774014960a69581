// Starts the OpenGL backend without showing its users any GL header: the
// application asks for a Render drawing into a GLSurface and never sees RenderGL.
#pragma once

#include "Quorrel/Core/Render/GL/GLSurface.h"
#include "Quorrel/Core/Render/Render.h"

#include <memory>

namespace render
{
std::unique_ptr<Render> CreateRenderGL(GLSurface& surface);
} // namespace render
