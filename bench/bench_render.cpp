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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace
{
std::atomic<long> gAllocations{0};
}

// The replacements below pair malloc with free, which the compiler cannot see
// through when it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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
        texA->CreateDynamic(64, 64);
        texB->CreateDynamic(64, 64);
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
    s.render.BeginFrame();
    {
        Graphics g(s.render);
        for (int i = 0; i < images; ++i)
            g.DrawImage(alternate && (i & 1) ? s.imageB : s.imageA).Translated(PosX(i), PosY(i));
    }
    s.render.EndFrame();
    s.render.Present();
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
    const long before = gAllocations.load();
    for (auto _ : state)
        RecordAndPlay(s, images, alternate);
    const long allocations = gAllocations.load() - before;
    state.counters["images"] = images;
    state.counters["allocs_per_image"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * images);
    state.counters["draws"] = static_cast<double>(DrawRecordsOfOneFrame(s, images, alternate));
}

// The same bytes the image draw leaves in the vertex and index buffers, written
// by a plain loop.
void BM_Baseline(benchmark::State& state)
{
    const int images = static_cast<int>(state.range(0));
    std::vector<SVertex2D> vertices(static_cast<size_t>(images) * 4);
    std::vector<uint16_t> indices(static_cast<size_t>(images) * 6);
    const uint32_t diff = 0xFFFFFFFF;
    const uint32_t spec = 0x000000FF;
    for (auto _ : state)
    {
        SVertex2D* v = vertices.data();
        uint16_t* idx = indices.data();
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
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.counters["images"] = images;
}

// The machine is shared: each case runs several times and the summary takes the
// fastest run of each, which is the one least disturbed by other work.
double Fastest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_Baseline)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_RecordAndPlay)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"images", "alternate"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly(true);

// Keeps what the summary needs while the console shows the usual table.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    struct Figures
    {
        double nsPerImage = 0;
        double draws = 0;
        double allocsPerImage = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min" || run.error_occurred)
                continue;
            const int images = static_cast<int>(run.counters.at("images").value);
            const double ns = run.GetAdjustedCPUTime() * ToNanoseconds(run.time_unit) / images;
            const std::string& name = run.run_name.function_name;
            int kind = 0; // 0 baseline, 1 same texture, 2 alternating
            if (name == "BM_RecordAndPlay")
                kind = run.run_name.args.find("alternate:1") != std::string::npos ? 2 : 1;
            Figures& f = mFigures[images][kind];
            f.nsPerImage = ns;
            if (auto it = run.counters.find("draws"); it != run.counters.end())
                f.draws = it->second.value;
            if (auto it = run.counters.find("allocs_per_image"); it != run.counters.end())
                f.allocsPerImage = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const
    {
        std::printf("\nimages | baseline ns/image | same texture ns/image (ratio, draws, allocs/image) | "
                    "alternating ns/image (ratio, draws, allocs/image)\n");
        for (const auto& [images, kinds] : mFigures)
        {
            auto get = [&kinds](int k) {
                auto it = kinds.find(k);
                return it != kinds.end() ? it->second : Figures();
            };
            const Figures base = get(0), same = get(1), alt = get(2);
            std::printf("%6d | %17.2f | %8.2f (%.2fx, %.0f, %.3f) | %8.2f (%.2fx, %.0f, %.3f)\n", images,
                        base.nsPerImage, same.nsPerImage, base.nsPerImage > 0 ? same.nsPerImage / base.nsPerImage : 0,
                        same.draws, same.allocsPerImage, alt.nsPerImage,
                        base.nsPerImage > 0 ? alt.nsPerImage / base.nsPerImage : 0, alt.draws, alt.allocsPerImage);
        }
    }

private:
    static double ToNanoseconds(benchmark::TimeUnit unit)
    {
        switch (unit)
        {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }

    std::map<int, std::map<int, Figures>> mFigures;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
