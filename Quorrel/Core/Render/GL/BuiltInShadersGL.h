// GLSL texts of the three programs built into the renderer: untextured
// ("geom"), textured (colour times texture) and tinted (texture colour pulled
// towards the vertex colour by the weights in the secondary colour).
#pragma once

namespace render::gl
{
extern const char* const kGeomVertexProgram;
extern const char* const kGeomPixelProgram;
extern const char* const kTexturedVertexProgram;
extern const char* const kTexturedPixelProgram;
extern const char* const kTintVertexProgram;
extern const char* const kTintPixelProgram;
} // namespace render::gl
