// Cost of particle effects per frame: 50 emitters with 200 live particles each
// (10,000 quads), updated with the frame time and recorded into the command
// stream on the null renderer. Reports microseconds per frame and heap
// allocations per frame after warm-up (global allocation functions are counted).
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kEmitters = 50;
constexpr uint32_t kParticles = 200;
constexpr float kDt = 1.0f / 60.0f;

struct Scene
{
    Scene()
    {
        render::RenderInitParam param;
        param.mWidth = 1024;
        param.mHeight = 768;
        // The null renderer needs no display; a failure here is a broken build.
        if (render.InitRender(nullptr, param) != QR_OK)
            std::abort();
        texture = std::make_unique<render::TextureNull>(render);
        if (texture->CreateDynamic(256, 256) != QR_OK)
            std::abort();
        image = std::make_shared<render::Image>(texture.get(), 256, 256);

        // A looping list that keeps its pool full: a burst of 200 at each start,
        // a steady rate above what dies, and curves on every channel.
        auto def = std::make_shared<render::ParticleEmitterDef>();
        def->name = u"bench";
        def->loop = true;
        def->duration = 1.0f;
        render::ParticleTypeDef t;
        t.image = image;
        t.frames.push_back(render::ParticleFrame{0, 0, 64, 64, 0.0f, 0.0f, 0.25f, 0.25f});
        t.frames.push_back(render::ParticleFrame{64, 0, 64, 64, 0.25f, 0.0f, 0.5f, 0.25f});
        t.maxParticles = kParticles;
        t.burst = kParticles;
        t.rate = 400;
        t.life = 2.0f;
        t.lifeVar = 0.5f;
        t.speed = 60;
        t.speedVar = 20;
        t.spread = 360;
        t.gravityY = 40;
        t.damping = 0.5f;
        t.size = 12;
        t.sizeVar = 4;
        t.spin = 90;
        t.spinVar = 45;
        t.intense = true;
        t.sizeCurve = render::ParticleTable::FromKeys({{0.0f, 0.2f}, {0.3f, 1.0f}, {1.0f, 0.5f}});
        t.alphaCurve = render::ParticleTable::FromKeys({{0.0f, 0.0f}, {0.1f, 1.0f}, {1.0f, 0.0f}});
        t.red = render::ParticleTable::FromKeys({{0.0f, 1.0f}, {1.0f, 0.8f}});
        t.green = render::ParticleTable::FromKeys({{0.0f, 0.9f}, {1.0f, 0.3f}});
        t.blue = render::ParticleTable::FromKeys({{0.0f, 0.5f}, {1.0f, 0.1f}});
        def->types.push_back(std::move(t));
        for (int i = 0; i < kEmitters; ++i)
        {
            emitters.push_back(std::make_unique<render::ParticleEmitter>(def, static_cast<uint32_t>(i + 1)));
            emitters.back()->SetPosition(static_cast<float>(i % 10) * 100.0f + 50.0f,
                                         static_cast<float>(i / 10) * 150.0f + 75.0f);
            emitters.back()->SetState(render::ParticleEmitter::Playing);
        }
        // Warm-up: pools full, caches and the command stream grown.
        for (int f = 0; f < 30; ++f)
            Frame();
    }

    void Update()
    {
        for (auto& e : emitters)
            QRIgnore(e->Update(kDt)); // a looping emitter has nothing to report
    }
    void Record()
    {
        // The null renderer fails only on a malformed stream, which the unit tests catch.
        QRIgnore(render.BeginFrame());
        {
            render::Graphics g(render);
            for (auto& e : emitters)
                g.DrawParticles(*e);
        }
        QRIgnore(render.EndFrame());
        QRIgnore(render.ExecuteCommands());
    }
    void Frame()
    {
        Update();
        Record();
    }
    uint32_t Live() const
    {
        uint32_t n = 0;
        for (const auto& e : emitters)
            n += e->GetParticleCount();
        return n;
    }

    render::RenderNull render;
    std::unique_ptr<render::TextureNull> texture;
    std::shared_ptr<render::Image> image;
    std::vector<std::unique_ptr<render::ParticleEmitter>> emitters;
};

void Report(benchmark::State& state, long allocations, uint32_t live)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["live particles"] = live;
    // Seconds per frame (printed with its unit, e.g. "320us").
    state.counters["per frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Particles50x200UpdateAndRecord(benchmark::State& state)
{
    static Scene scene;
    const long before = bench::Allocations();
    for (auto _ : state)
        scene.Frame();
    Report(state, bench::Allocations() - before, scene.Live());
}
BENCHMARK(BM_Particles50x200UpdateAndRecord)->Unit(benchmark::kMicrosecond);

void BM_Particles50x200UpdateOnly(benchmark::State& state)
{
    static Scene scene;
    const long before = bench::Allocations();
    for (auto _ : state)
        scene.Update();
    Report(state, bench::Allocations() - before, scene.Live());
}
BENCHMARK(BM_Particles50x200UpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_Particles50x200RecordOnly(benchmark::State& state)
{
    static Scene scene;
    const long before = bench::Allocations();
    for (auto _ : state)
        scene.Record();
    Report(state, bench::Allocations() - before, scene.Live());
}
BENCHMARK(BM_Particles50x200RecordOnly)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
