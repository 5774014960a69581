// One particle emitter: a template kept by the ParticleSystem or an
// independent instance made from it. It runs the effect's timeline (emission
// period, looping, interruption) and simulates its particles in fixed pools
// (no allocation after creation), and draws them through DrawParticlesParam
// as one quad list per particle type.
//
// States: 0 stopped, 1 playing, 2 finishing (no new particles; the live ones
// play out, then the emitter stops by itself).
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Render/ParticleEmitterBase.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitterDef.h"
#include "Quorrel/Core/Render/Particles/ParticleRandom.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render
{
class ParticleEmitter : public ParticleEmitterBase
{
public:
    enum State
    {
        Stopped = 0,
        Playing = 1,
        Finishing = 2,
    };
    // How SetPosition treats particles already alive.
    enum PositionMode
    {
        // Live particles stay where they are; during the next update new ones
        // are spread along the way from the old position (a trail).
        MoveEmitter = 0,
        // The whole effect moves: live particles are shifted with the emitter.
        MoveWithParticles = 1,
    };

    explicit ParticleEmitter(std::shared_ptr<const ParticleEmitterDef> def, uint32_t seed = 1);
    ~ParticleEmitter() override;

    // A new, stopped instance with this emitter's settings (loop mode,
    // interpolation) and its own particles and generator.
    std::unique_ptr<ParticleEmitter> Duplicate(uint32_t seed) const;

    void SetState(int state);
    int GetState() const { return mState; }
    void Restart();
    // Asks for a restart at the next Update (in states 1 and 2).
    void RequestRestart() { mRestartRequest = true; }
    bool IsRestartRequested() const { return mRestartRequest; }

    void SetPosition(float x, float y, int mode = MoveEmitter);
    math::Point2 GetPosition() const { return mPosition; }
    // Degrees, added to the authored direction of every list (and to the
    // particles' rotation at birth).
    void SetDirection(float angle);
    float GetDirection() const { return mDirection; }
    // 0 as authored, 1 loop, 2 play once; anything else is 0.
    void SetLoopMode(int mode);
    int GetLoopMode() const { return mLoopMode; }
    // true: updates follow dt; false: each update advances by the authored step.
    void SetInterpolationMode(bool on) { mInterpolation = on; }
    bool IsInterpolationMode() const { return mInterpolation; }
    float GetUpdateTime() const { return mDef->step; }

    // dt in seconds; only in states 1 and 2.
    QRResultEnum Update(float dt);

    QRResultEnum DrawParticles(Graphics& graphics, DrawParticlesParam& payload, const DrawParam& transform) override;

    // The timeline: in its interval from the start of the effect until it has
    // ended (or was stopped); at its first interval until the first update.
    bool IsInInterval() const { return mInInterval; }
    bool IsAtInterval1() const { return mAtInterval1; }
    bool IsInterrupted() const { return mInterrupt; }
    bool IsLooping() const { return mLoopMode == 1 || (mLoopMode == 0 && mDef->loop); }
    float GetTime() const { return mTime; }

    const std::u16string& GetName() const { return mDef->name; }
    const ParticleEmitterDef& GetDef() const { return *mDef; }
    // Live particles over all lists.
    uint32_t GetParticleCount() const;
    uint32_t GetCapacity() const;
    void Seed(uint32_t seed) { mRandom.Seed(seed); }

    // The texture file name of the effect file and whether it has static atlases.
    std::u16string mTextureName;
    bool mHasStaticAtlas = false;

private:
    struct Particle
    {
        float x, y, vx, vy;
        float age, life;
        float size, rotation, spin;
        uint32_t frame;
    };
    struct Pool
    {
        std::vector<Particle> particles; // reserved to the list's maximum, never grown past it
        uint32_t live = 0;
        float emitCarry = 0.0f;
    };

    // The effect's own operations (what the state machine above drives).
    void ToInterval1();
    void Stop();
    void Clear();
    // Advances the timeline; false when the effect has ended.
    bool Advance(float dt);
    void Step(float dt);
    void Emit(const ParticleTypeDef& type, Pool& pool, uint32_t count, float dt, bool spread);

    std::shared_ptr<const ParticleEmitterDef> mDef;
    std::vector<Pool> mPools;
    ParticleRandom mRandom;
    int mState = Stopped;
    bool mRestartRequest = false;
    bool mInterrupt = false;
    bool mInInterval = false;
    bool mAtInterval1 = false;
    bool mBurstPending = false;
    bool mInterpolation = true;
    int mLoopMode = 0;
    float mTime = 0.0f;
    float mDirection = 0.0f;
    math::Point2 mPosition{0.0f, 0.0f};
    math::Point2 mPrevious{0.0f, 0.0f};
};
} // namespace render
