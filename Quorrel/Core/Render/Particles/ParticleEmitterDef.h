// What a ".ptc" file says about one emitter: its timeline (emission length,
// looping, warm-up, update step) and its particle types, each one drawn as
// its own list with one atlas picture. Shared, read-only, by the template and
// every instance made from it.
#pragma once

#include "Quorrel/Core/Render/Particles/ParticleTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render
{
class Image;

// A picture inside an atlas: its rectangle in pixels, and the same rectangle
// in the atlas image's 0..1 space once the picture is loaded.
struct ParticleFrame
{
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

struct ParticleTypeDef
{
    std::u16string name;
    // Index of the atlas among the file's atlases; -1 none.
    int atlas = -1;
    std::vector<ParticleFrame> frames;
    // Picture of the atlas, null when it did not load (the list is then simulated but not drawn).
    std::shared_ptr<Image> image;

    bool intense = false;     // drawn additively
    bool animate = false;     // frames play over the particle's life instead of one picked at birth
    bool alignToMotion = false; // the quad turns with the particle's velocity

    uint32_t maxParticles = 64;
    float burst = 0.0f; // particles emitted at the start of every emission period
    float rate = 0.0f;  // particles per second while emitting
    float life = 1.0f, lifeVar = 0.0f;
    float speed = 0.0f, speedVar = 0.0f;
    float direction = 0.0f; // degrees, 0 along +x, 90 down the screen
    float spread = 0.0f;    // degrees, the full opening angle around the direction
    float gravityX = 0.0f, gravityY = 0.0f;
    float damping = 0.0f; // fraction of speed lost per second, as 1 / (1 + damping dt)
    float areaWidth = 0.0f, areaHeight = 0.0f; // particles start anywhere in this box around the emitter
    float radius = 0.0f;                       // or on a ring of this radius (when above 0)
    float size = 16.0f, sizeVar = 0.0f;        // pixels, the quad's width
    float rotation = 0.0f, rotationVar = 0.0f; // degrees at birth
    float spin = 0.0f, spinVar = 0.0f;         // degrees per second

    // Over the particle's life: size and speed multipliers, colour and alpha.
    ParticleTable sizeCurve;
    ParticleTable speedCurve;
    ParticleTable alphaCurve;
    ParticleTable red, green, blue;
};

struct ParticleEmitterDef
{
    std::u16string name;
    std::u16string folder; // "" for the root, "a/b" inside folders
    float duration = 1.0f; // seconds of emission in one period
    bool loop = false;     // as authored; SetLoopMode may override it
    float warmup = 0.0f;   // seconds simulated when the emitter is brought to its start
    bool interpolation = true; // updates follow the frame time; otherwise a fixed step
    float step = 1.0f / 60.0f; // the fixed step, seconds
    std::vector<ParticleTypeDef> types;
};
} // namespace render
