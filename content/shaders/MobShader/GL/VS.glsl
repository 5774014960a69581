#version 330 core
// Unit sprites: the inputs of every picture (position, colour, texture
// coordinate). Proj is row-major: positions are row vectors.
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
