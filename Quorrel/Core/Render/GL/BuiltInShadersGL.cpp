/*
 * GLSL 3.30 sources for the built-in shader pairs. Every vertex program multiplies the position as
 * a row vector by Proj (pos * Proj), so the matrix is applied transposed relative to Proj * pos.
 * Each one passes the diffuse colour on, and the textured and tint programs also pass the tutv
 * coordinate.
 */
#include "Quorrel/Core/Render/GL/BuiltInShadersGL.h"

namespace render::gl
{
// Takes a three-component position and sets w to 1; the textured programs take a full vec4.
const char* const kGeomVertexProgram = R"(#version 330 core
uniform mat4 Proj;
in vec3 pos;
in vec4 diff;
out vec4 vColor;
void main()
{
    gl_Position = vec4(pos, 1.0) * Proj;
    vColor = diff;
}
)";

const char* const kGeomPixelProgram = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vColor;
}
)";

const char* const kTexturedVertexProgram = R"(#version 330 core
uniform mat4 Proj;
in vec4 pos;
in vec4 diff;
in vec2 tutv;
out vec4 vColor;
out vec2 vTex;
void main()
{
    gl_Position = pos * Proj;
    vColor = diff;
    vTex = tutv;
}
)";

const char* const kTexturedPixelProgram = R"(#version 330 core
uniform sampler2D TextureSampler;
in vec4 vColor;
in vec2 vTex;
out vec4 fragColor;
void main()
{
    fragColor = vColor * texture(TextureSampler, vTex);
}
)";

// The secondary colour carries the tint weights: green is the weight of the
// vertex colour, blue the weight of the texture colour.
const char* const kTintVertexProgram = R"(#version 330 core
uniform mat4 Proj;
in vec4 pos;
in vec4 diff;
in vec4 spec;
in vec2 tutv;
out vec4 vColor;
out vec2 vTex;
out vec2 vTint;
void main()
{
    gl_Position = pos * Proj;
    vColor = diff;
    vTex = tutv;
    vTint = vec2(spec.g, spec.b);
}
)";

// For example, spec.g 1 and spec.b 0 gives the pure vertex colour, and 0 and 1 the pure texture
// colour. Alpha is always texture alpha times vertex alpha, whatever the weights.
const char* const kTintPixelProgram = R"(#version 330 core
uniform sampler2D TextureSampler;
in vec4 vColor;
in vec2 vTex;
in vec2 vTint;
out vec4 fragColor;
void main()
{
    vec4 t = texture(TextureSampler, vTex);
    fragColor = vec4(t.rgb * vTint.y + vColor.rgb * vTint.x, t.a * vColor.a);
}
)";
} // namespace render::gl
