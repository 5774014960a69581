/*
 * Simulates pools of particles, one pool per particle type of a shared definition, and writes them
 * as textured quads. SetState, Restart and Update drive a state machine, and Update moves the
 * timeline forward through Advance, which splits time into short Steps. Each Step ages and moves
 * the live particles, then calls Emit for bursts and for rate-driven births. These births are
 * spread along the path between the previous and current emitter positions. Each pool keeps a
 * fixed-size array with its live particles packed at the front. DrawParticles writes those
 * particles into the vertex cache and the 32-bit index cache in chunks and passes each chunk to
 * the payload.
 */
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"

#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/SVertex2D.h"

#include <algorithm>
#include <cmath>

namespace render
{
namespace
{
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// A long frame is simulated in steps no longer than this, and at most this
// long in all: a stall of the program does not blow an effect apart.
constexpr float kMaxStep = 0.05f;
// For example, a 3-second stall advances the effect by only 1 second, in 20 steps of 0.05.
constexpr float kMaxAdvance = 1.0f;
// Warm-up runs in steps of this length.
constexpr float kWarmupStep = 1.0f / 30.0f;
// Quads written per cache allocation: keeps every request within the
// caches' overflow capacity (6 x 1024 indices).
constexpr uint32_t kQuadsPerChunk = 1024;

// Clamps to 0..1 and scales to 0..255, truncating; for example, 0.5 gives 127.
uint32_t Channel(float v)
{
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}
} // namespace

// Each pool's array is sized once, to its type's maxParticles. Emission never grows it: births are
// capped by the room left.
ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleEmitterDef> def, uint32_t seed)
    : mDef(std::move(def)), mRandom(seed)
{
    mInterpolation = mDef->interpolation;
    mPools.resize(mDef->types.size());
    for (size_t i = 0; i < mPools.size(); ++i)
        mPools[i].particles.resize(mDef->types[i].maxParticles);
}

ParticleEmitter::~ParticleEmitter() = default;

std::unique_ptr<ParticleEmitter> ParticleEmitter::Duplicate(uint32_t seed) const
{
    // Only the definition and the settings are copied. The copy starts with empty pools, time zero
    // and its own random seed.
    auto copy = std::make_unique<ParticleEmitter>(mDef, seed);
    copy->mInterpolation = mInterpolation;
    copy->mLoopMode = mLoopMode;
    copy->mTextureName = mTextureName;
    copy->mHasStaticAtlas = mHasStaticAtlas;
    return copy;
}

uint32_t ParticleEmitter::GetParticleCount() const
{
    uint32_t n = 0;
    for (const Pool& p : mPools)
        n += p.live;
    return n;
}

uint32_t ParticleEmitter::GetCapacity() const
{
    uint32_t n = 0;
    for (const Pool& p : mPools)
        n += static_cast<uint32_t>(p.particles.size());
    return n;
}

// ---- The state machine

void ParticleEmitter::SetState(int state)
{
    // Setting the current state again does nothing; for example, calling Playing twice does not
    // restart the effect.
    if (state == mState)
        return;
    if (state == Playing || state == Finishing)
    {
        if (mInterrupt)
            mInterrupt = false;
        // Starting from Stopped, or after the timeline has ended, begins again at interval 1. A
        // switch between Playing and Finishing in mid-effect keeps the timeline, and a pending
        // restart request is left for Update to carry out.
        if (!mRestartRequest && (mState == Stopped || !mInInterval))
            ToInterval1();
        // Finishing is playing with the interrupt set: emission stops while the live particles run
        // out.
        if (state == Finishing)
            mInterrupt = true;
        mState = state;
        return;
    }
    if (state == Stopped)
    {
        // A finishing effect keeps its particles: they are simply no longer
        // updated or drawn.
        if (mState != Finishing)
            Stop();
        mState = Stopped;
        return;
    }
    mState = state;
}

void ParticleEmitter::Restart()
{
    // Both a restart at the first interval and one in the middle of the
    // effect begin the timeline again from its start.
    ToInterval1();
    mRestartRequest = false;
    // The timeline is at its start now, so only the interrupt and the state change.
    if (mState != Playing)
    {
        mInterrupt = false;
        mState = Playing;
    }
}

void ParticleEmitter::SetPosition(float x, float y, int mode)
{
    // Non-finite coordinates are ignored. MoveWithParticles shifts every live particle by the same
    // delta; for example, moving from (0,0) to (10,5) shifts each by (10,5), and the trail is
    // reset. In the other mode, mPrevious keeps the old place so that the next Step spreads births
    // along the way.
    const float dx = x - mPosition.x, dy = y - mPosition.y;
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    mPosition = {x, y};
    if (mode == MoveWithParticles)
    {
        for (Pool& pool : mPools)
            for (uint32_t i = 0; i < pool.live; ++i)
            {
                pool.particles[i].x += dx;
                pool.particles[i].y += dy;
            }
        mPrevious = mPosition;
    }
    else if (mAtInterval1 || !mInInterval)
    {
        // Nothing has been emitted along a way yet: no trail from the old place.
        mPrevious = mPosition;
    }
}

void ParticleEmitter::SetDirection(float angle)
{
    // fmod keeps the sign, so -450 becomes -90.
    if (std::isfinite(angle))
        mDirection = std::fmod(angle, 360.0f);
}

void ParticleEmitter::SetLoopMode(int mode)
{
    // Any value other than 1 or 2 becomes 0.
    mLoopMode = (mode == 1 || mode == 2) ? mode : 0;
}

QRResultEnum ParticleEmitter::Update(float dt)
{
    if (mState != Playing && mState != Finishing)
        return QR_OK;
    if (mRestartRequest)
        Restart();
    // With interpolation the frame time is used. Without it, every Update advances by the
    // definition's fixed step, whatever dt is.
    const float step = mInterpolation ? dt : mDef->step;
    // Advance fails once the interval has ended, meaning emission is over and no particle remains
    // alive.
    if (!Advance(step))
    {
        if (mState != Finishing)
            Stop();
        mState = Stopped;
    }
    return QR_OK;
}

// ---- The effect

void ParticleEmitter::Clear()
{
    for (Pool& p : mPools)
    {
        p.live = 0;
        p.emitCarry = 0.0f;
    }
}

void ParticleEmitter::ToInterval1()
{
    Clear();
    mTime = 0.0f;
    mPrevious = mPosition;
    mInInterval = true;
    mBurstPending = true;
    // For example, a warmup of 0.1 runs about three steps of 1/30. The 1e-6 bound keeps float
    // residue from adding a tiny extra step.
    for (float left = mDef->warmup; left > 1e-6f; left -= kWarmupStep)
        Step(std::min(left, kWarmupStep));
    mAtInterval1 = true;
}

void ParticleEmitter::Stop()
{
    Clear();
    mTime = 0.0f;
    mInInterval = false;
    mAtInterval1 = false;
    mInterrupt = false;
}

bool ParticleEmitter::Advance(float dt)
{
    if (!mInInterval)
        return false;
    // This test is false for negative values and NaN alike, so both become zero.
    if (!(dt > 0.0f)) // also NaN
        dt = 0.0f;
    dt = std::min(dt, kMaxAdvance);
    // A zero advance leaves mAtInterval1 set, so SetPosition still moves mPrevious without leaving
    // a trail.
    if (dt > 0.0f)
        mAtInterval1 = false;
    // Steps of equal length, none longer than kMaxStep.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep)));
    const float step = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        Step(step);
    // The interval stays open while it is still emitting or any particle lives; otherwise it
    // closes.
    const bool emitting = !mInterrupt && (IsLooping() || mTime < mDef->duration);
    if (emitting || GetParticleCount() > 0)
        return true;
    mInInterval = false;
    return false;
}

void ParticleEmitter::Step(float dt)
{
    const bool looping = IsLooping();
    const bool emitting = !mInterrupt && (looping || mTime < mDef->duration);
    // The share of this step that lies inside the emission period.
    const float emitTime = looping ? dt : std::clamp(mDef->duration - mTime, 0.0f, dt);

    for (size_t k = 0; k < mPools.size(); ++k)
    {
        const ParticleTypeDef& type = mDef->types[k];
        Pool& pool = mPools[k];
        // Move and age the live particles; the dead are replaced by the last live one.
        const float damp = type.damping > 0.0f ? 1.0f / (1.0f + type.damping * dt) : 1.0f;
        for (uint32_t i = 0; i < pool.live;)
        {
            Particle& p = pool.particles[i];
            p.age += dt;
            if (p.age >= p.life)
            {
                // This swap-remove does not keep particle order. i is not advanced, so the
                // particle moved into the slot is still aged in this same step.
                p = pool.particles[--pool.live];
                continue;
            }
            p.vx = (p.vx + type.gravityX * dt) * damp;
            p.vy = (p.vy + type.gravityY * dt) * damp;
            // The speed curve scales the displacement only; the stored velocity stays unchanged.
            const float speed = type.speedCurve.At(p.age / p.life);
            p.x += p.vx * speed * dt;
            p.y += p.vy * speed * dt;
            p.rotation += p.spin * dt;
            ++i;
        }
        if (!emitting)
            continue;
        // A burst is born at the start of the step, the rest spread over it.
        const auto room = [&pool] { return static_cast<float>(pool.particles.size() - pool.live); };
        if (mBurstPending)
            Emit(type, pool, static_cast<uint32_t>(std::min(type.burst, room())), dt, false);
        // The fraction is carried over between steps; for example, rate 10 over 0.05-second steps
        // adds 0.5 each time, so one particle is born every second step.
        pool.emitCarry += type.rate * emitTime;
        const float whole = std::floor(pool.emitCarry);
        pool.emitCarry -= whole;
        Emit(type, pool, static_cast<uint32_t>(std::min(whole, room())), dt, true);
    }
    mBurstPending = false;
    mTime += dt;
    mPrevious = mPosition;
    // A looping timeline wraps and arms the next burst; for example, duration 2 with mTime 2.03
    // becomes 0.03.
    if (looping && !mInterrupt && mTime >= mDef->duration)
    {
        mTime = std::fmod(mTime, mDef->duration);
        mBurstPending = true;
    }
}

void ParticleEmitter::Emit(const ParticleTypeDef& type, Pool& pool, uint32_t count, float dt, bool spread)
{
    const uint32_t frames = static_cast<uint32_t>(type.frames.size());
    for (uint32_t j = 0; j < count; ++j)
    {
        // Spread over the step: the particle born earlier in the step has
        // already moved, and was born nearer the emitter's old position.
        const float f = spread ? (static_cast<float>(j) + 1.0f) / static_cast<float>(count) : 0.0f;
        const float age = (1.0f - f) * dt;
        Particle& p = pool.particles[pool.live++];
        float x = mPrevious.x + (mPosition.x - mPrevious.x) * f;
        float y = mPrevious.y + (mPosition.y - mPrevious.y) * f;
        if (type.radius > 0.0f)
        {
            const float a = mRandom.Unit() * 360.0f * kDegrees;
            x += std::cos(a) * type.radius;
            y += std::sin(a) * type.radius;
        }
        x += mRandom.Signed() * type.areaWidth * 0.5f;
        y += mRandom.Signed() * type.areaHeight * 0.5f;
        const float angle = (type.direction + mDirection + mRandom.Signed() * type.spread * 0.5f) * kDegrees;
        const float speed = type.speed + mRandom.Signed() * type.speedVar;
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        // The 0.01 floor keeps life positive, so age / life stays finite here and in
        // DrawParticles.
        p.life = std::max(0.01f, type.life + mRandom.Signed() * type.lifeVar);
        p.size = std::max(0.0f, type.size + mRandom.Signed() * type.sizeVar);
        p.rotation = type.rotation + mDirection + mRandom.Signed() * type.rotationVar;
        p.spin = type.spin + mRandom.Signed() * type.spinVar;
        p.frame = frames > 1 ? mRandom.Next() % frames : 0;
        p.age = age;
        // A particle born earlier in the step has already moved along its velocity for its age.
        p.x = x + p.vx * age;
        p.y = y + p.vy * age;
    }
}

// ---- Drawing

QRResultEnum ParticleEmitter::DrawParticles(Graphics& graphics, DrawParticlesParam& payload, const DrawParam&)
{
    // A stopped or ended emitter draws nothing, even when a stop during Finishing has left
    // particles in the pools.
    if (mState == Stopped || !mInInterval)
        return QR_OK;
    Render& render = graphics.GetRender();
    Render::VertexCache2D* vertexCache = render.GetVertexCache2D();
    Render::IndexCache32* indexCache = render.GetIndexCache32();
    if (!vertexCache || !indexCache)
        return QR_ERROR;
    const BlendMode savedBlend = graphics.GetBlendMode();
    const math::Point4& tint = graphics.GetColor();
    QRResultEnum result = QR_OK;

    for (size_t k = 0; k < mPools.size() && result == QR_OK; ++k)
    {
        const ParticleTypeDef& type = mDef->types[k];
        const Pool& pool = mPools[k];
        // A type with no image, no texture or no frames is skipped without an error.
        if (pool.live == 0 || !type.image || !type.image->GetTexture() || type.frames.empty())
            continue;
        const Image& image = *type.image;
        const bool atlas = image.IsAtlas();
        // Frame UVs are mapped into the atlas region as u * scale + offset.
        const float us = atlas ? image.GetAtlasUScale() : 1.0f, uo = atlas ? image.GetAtlasUOffset() : 0.0f;
        const float vs = atlas ? image.GetAtlasVScale() : 1.0f, vo = atlas ? image.GetAtlasVOffset() : 0.0f;
        const uint32_t frames = static_cast<uint32_t>(type.frames.size());
        graphics.SetBlendMode(type.intense ? BlendMode::Additive : BlendMode::Alpha);

        // For example, 2500 live particles are written as chunks of 1024, 1024 and 452 quads.
        for (uint32_t first = 0; first < pool.live && result == QR_OK; first += kQuadsPerChunk)
        {
            const uint32_t quads = std::min(kQuadsPerChunk, pool.live - first);
            SVertex2D* v = nullptr;
            uint32_t* idx = nullptr;
            Render::VertexCache2D::Placement vertexPlace;
            Render::IndexCache32::Placement indexPlace;
            // After a failed allocation the non-OK result also ends the outer loop, and the blend
            // mode is still restored below.
            if ((result = vertexCache->Allocate(quads * 4, v, vertexPlace)) != QR_OK)
                break;
            if ((result = indexCache->Allocate(quads * 6, idx, indexPlace)) != QR_OK)
                break;
            for (uint32_t q = 0; q < quads; ++q)
            {
                const Particle& p = pool.particles[first + q];
                const float a = p.age / p.life;
                // With animation on, the frame follows the life fraction; for example, 4 frames at
                // a = 0.6 give frame 2. The min keeps a value near 1 within range.
                const uint32_t frameIndex =
                    type.animate ? std::min(frames - 1, static_cast<uint32_t>(a * static_cast<float>(frames)))
                                 : p.frame;
                const ParticleFrame& fr = type.frames[frameIndex];
                const float half = p.size * type.sizeCurve.At(a) * 0.5f;
                const float aspect = fr.width > 0.0f ? fr.height / fr.width : 1.0f;
                float angle = p.rotation * kDegrees;
                if (type.alignToMotion && (p.vx != 0.0f || p.vy != 0.0f))
                    angle += std::atan2(p.vy, p.vx);
                const float c = std::cos(angle), s = std::sin(angle);
                const float hx = half, hy = half * aspect;
                // Corners (-hx,-hy), (hx,-hy), (hx,hy), (-hx,hy) turned by the angle.
                const float ax = c * hx, ay = s * hx, bx = -s * hy, by = c * hy;
                const uint32_t colour = (Channel(type.alphaCurve.At(a) * tint.w) << 24) |
                                        (Channel(type.red.At(a) * tint.x) << 16) |
                                        (Channel(type.green.At(a) * tint.y) << 8) | Channel(type.blue.At(a) * tint.z);
                const float u0 = fr.u0 * us + uo, u1 = fr.u1 * us + uo;
                const float v0 = fr.v0 * vs + vo, v1 = fr.v1 * vs + vo;
                SVertex2D* o = v + q * 4;
                o[0] = {p.x - ax - bx, p.y - ay - by, 0.0f, 1.0f, colour, 0xFFFFFFFFu, u0, v0};
                o[1] = {p.x + ax - bx, p.y + ay - by, 0.0f, 1.0f, colour, 0xFFFFFFFFu, u1, v0};
                o[2] = {p.x + ax + bx, p.y + ay + by, 0.0f, 1.0f, colour, 0xFFFFFFFFu, u1, v1};
                o[3] = {p.x - ax + bx, p.y - ay + by, 0.0f, 1.0f, colour, 0xFFFFFFFFu, u0, v1};
                // The indices are offset by where the vertex cache placed this chunk, and each
                // quad is drawn as two triangles, (0,1,2) and (0,2,3).
                const uint32_t b = vertexPlace.first + q * 4;
                uint32_t* i = idx + q * 6;
                i[0] = b;
                i[1] = b + 1;
                i[2] = b + 2;
                i[3] = b;
                i[4] = b + 2;
                i[5] = b + 3;
            }
            result = payload.SubmitList(v, quads, vertexPlace, indexPlace, image.GetTexture());
        }
    }
    // The caller's blend mode is restored whether or not a chunk failed.
    graphics.SetBlendMode(savedBlend);
    return result;
}
} // namespace render
