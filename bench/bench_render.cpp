// Cost of the renderer's hot path: recording images into the command stream,
// joining them into draws, and playing the stream back (into the null
// backend, which does no per-draw work), against a plain loop that only writes
// the same vertex and index bytes. Also reports the draw records per frame and
// heap allocations per image (global allocation functions are counted).
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/SVertex2D.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
using namespace render;

constexpr float kImageW = 16.0f;
constexpr float kImageH = 16.0f;

float PosX(int i)
{
    return static_cast<float>((i * 37) % 1000);
}
float PosY(int i)
{
    return static_cast<float>((i * 53) % 700);
}

struct Scene
{
    Scene()
    {
        RenderInitParam param;
        param.mWidth = 1024;
        param.mHeight = 768;
        if (render.InitRender(nullptr, param) != QR_OK)
            std::abort();
        // Playback as a device backend does it: no per-index checks.
        render.SetCheckIndices(false);
        texA = std::make_unique<TextureNull>(render);
        texB = std::make_unique<TextureNull>(render);
        QRIgnore(texA->CreateDynamic(64, 64));
        QRIgnore(texB->CreateDynamic(64, 64));
        imageA = Image(texA.get(), 16, 16);
        imageB = Image(texB.get(), 16, 16);
    }

    RenderNull render;
    std::unique_ptr<TextureNull> texA;
    std::unique_ptr<TextureNull> texB;
    Image imageA;
    Image imageB;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void RecordAndPlay(Scene& s, int images, bool alternate)
{
    QRIgnore(s.render.BeginFrame());
    {
        Graphics g(s.render);
        for (int i = 0; i < images; ++i)
            g.DrawImage(alternate && (i & 1) ? s.imageB : s.imageA).Translated(PosX(i), PosY(i));
    }
    QRIgnore(s.render.EndFrame());
    QRIgnore(s.render.Present());
    if (s.render.ExecuteCommands() != QR_OK)
        std::abort();
}

size_t DrawRecordsOfOneFrame(Scene& s, int images, bool alternate)
{
    s.render.SetLogging(true);
    s.render.ClearPlayed();
    RecordAndPlay(s, images, alternate);
    size_t draws = 0;
    for (const PlayedCommand& c : s.render.GetPlayed())
        draws += c.id == RenderCommand::DrawIndexed;
    s.render.SetLogging(false);
    s.render.ClearPlayed();
    return draws;
}

void BM_RecordAndPlay(benchmark::State& state)
{
    const int images = static_cast<int>(state.range(0));
    const bool alternate = state.range(1) != 0;
    Scene& s = GetScene();
    RecordAndPlay(s, images, alternate); // the first frame grows the stream and the caches
    const long before = bench::Allocations();
    for (auto _ : state)
        RecordAndPlay(s, images, alternate);
    const long allocations = bench::Allocations() - before;
    state.counters["images"] = images;
    state.counters["allocs_per_image"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * images);
    state.counters["draws"] = static_cast<double>(DrawRecordsOfOneFrame(s, images, alternate));
}

// The same bytes the image draw leaves in the vertex and index buffers, written
// by a plain loop.
void WriteBaseline(int images, SVertex2D* v, uint16_t* idx)
{
    const uint32_t diff = 0xFFFFFFFF;
    const uint32_t spec = 0x000000FF;
    for (int i = 0; i < images; ++i, v += 4, idx += 6)
    {
        const float x = PosX(i) - 0.5f, y = PosY(i) - 0.5f;
        v[0] = {x, y, 0.0f, 1.0f, diff, spec, 0.0f, 0.0f};
        v[1] = {x + kImageW, y, 0.0f, 1.0f, diff, spec, 1.0f, 0.0f};
        v[2] = {x + kImageW, y + kImageH, 0.0f, 1.0f, diff, spec, 1.0f, 1.0f};
        v[3] = {x, y + kImageH, 0.0f, 1.0f, diff, spec, 0.0f, 1.0f};
        const uint16_t b = static_cast<uint16_t>(i * 4);
        idx[0] = b;
        idx[1] = static_cast<uint16_t>(b + 1);
        idx[2] = static_cast<uint16_t>(b + 2);
        idx[3] = b;
        idx[4] = static_cast<uint16_t>(b + 2);
        idx[5] = static_cast<uint16_t>(b + 3);
    }
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(idx);
    benchmark::ClobberMemory();
}

void BM_Baseline(benchmark::State& state)
{
    const int images = static_cast<int>(state.range(0));
    std::vector<SVertex2D> vertices(static_cast<size_t>(images) * 4);
    std::vector<uint16_t> indices(static_cast<size_t>(images) * 6);
    for (auto _ : state)
        WriteBaseline(images, vertices.data(), indices.data());
    state.counters["images"] = images;
}

BENCHMARK(BM_Baseline)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordAndPlay)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"images", "alternate"})
    ->Unit(benchmark::kMicrosecond);

// The summary measures baseline and renderer alternately, frame by frame, and
// keeps the fastest frame of each: on a shared machine that is the figure least
// disturbed by other work, and both sides see the same conditions.
struct Figures
{
    double baselineNs = 0;
    double renderNs = 0;
    size_t draws = 0;
    double allocsPerImage = 0;
};

Figures Measure(int images, bool alternate, int frames)
{
    using Clock = std::chrono::steady_clock;
    Scene& s = GetScene();
    std::vector<SVertex2D> vertices(static_cast<size_t>(images) * 4);
    std::vector<uint16_t> indices(static_cast<size_t>(images) * 6);
    RecordAndPlay(s, images, alternate);
    WriteBaseline(images, vertices.data(), indices.data());
    Figures f;
    f.baselineNs = f.renderNs = 1e300;
    long allocations = 0;
    for (int k = 0; k < frames; ++k)
    {
        const auto t0 = Clock::now();
        WriteBaseline(images, vertices.data(), indices.data());
        const auto t1 = Clock::now();
        const long before = bench::Allocations();
        RecordAndPlay(s, images, alternate);
        allocations += bench::Allocations() - before;
        const auto t2 = Clock::now();
        f.baselineNs = std::min(f.baselineNs, std::chrono::duration<double, std::nano>(t1 - t0).count() / images);
        f.renderNs = std::min(f.renderNs, std::chrono::duration<double, std::nano>(t2 - t1).count() / images);
    }
    f.allocsPerImage = static_cast<double>(allocations) / (static_cast<double>(frames) * images);
    f.draws = DrawRecordsOfOneFrame(s, images, alternate);
    return f;
}

void PrintSummary()
{
    std::printf("\nRecord + merge + playback against the plain write loop (fastest of 300 interleaved frames):\n");
    std::printf("%-12s %7s %12s %12s %7s %6s %13s\n", "textures", "images", "base ns/img", "render ns/img", "ratio",
                "draws", "allocs/image");
    for (bool alternate : {false, true})
        for (int images : {1000, 10000})
        {
            const Figures f = Measure(images, alternate, 300);
            std::printf("%-12s %7d %12.2f %12.2f %6.2fx %6zu %13.3f\n", alternate ? "alternating" : "one", images,
                        f.baselineNs, f.renderNs, f.renderNs / f.baselineNs, f.draws, f.allocsPerImage);
        }
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
