#version 330 core
// The unit's picture times its colour, pulled towards color2 by color2's alpha
// (hit flash, freeze tint); the picture's alpha stays.
uniform sampler2D TextureSampler;
uniform vec4 color2;
in vec4 vColor;
in vec2 vTex;
out vec4 fragColor;
void main()
{
    vec4 c = vColor * texture(TextureSampler, vTex);
    fragColor = vec4(mix(c.rgb, color2.rgb, color2.a), c.a);
}
