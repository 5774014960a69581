// Cost of text and hit testing in the user interface: laying out and
// recording a 200-character paragraph with a shipped font (wrapped and
// justified), measuring it only, and hit-testing a tree of 1,000 layers.
// Heap allocations per paragraph are reported (global allocation functions
// are counted).
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/UI/HitTestListener.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/RectHitLayer.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace
{
// 200 characters of ordinary prose.
const std::u16string kParagraph =
    u"The towers along the river held the bridge through the night, while the scouts counted the waves and "
    u"the builders raised new walls wherever the road turned back upon itself near the old mill gates.";

// Builds a 1024 x 768 null renderer, a 512 x 256 dynamic null texture and a font parsed from a
// shipped .fnt file. Each benchmark keeps its own function-local static copy, so this runs once,
// on the benchmark's first call, and is never timed inside the loop.
struct TextSetup
{
    TextSetup()
    {
        render::RenderInitParam param;
        param.mWidth = 1024;
        param.mHeight = 768;
        QRIgnore(render.InitRender(nullptr, param));
        page = std::make_unique<render::TextureNull>(render);
        QRIgnore(page->CreateDynamic(512, 256));
        // Every page the font asks for is answered with an image over the one null texture, so no
        // page files are read. The lambda captures this, so the setup must outlive every font
        // call; the statics below live until program exit.
        render::BMFont::SetPageLoader([this](render::Render*, const std::u16string&) {
            return std::make_unique<render::Image>(page.get(), 512, 256);
        });
        // If the file is missing or Parse returns anything but QR_OK, loaded stays false and both
        // text benchmarks skip with an error instead of measuring.
        std::ifstream in(KV_SOURCE_DIR "/data/td/data/fonts/main_32_1.fnt", std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        loaded = font.Parse(xml, u"") == QR_OK;
        // A 300-pixel limit makes the 200-character paragraph break over several lines, so line
        // breaking is part of what is measured.
        layout.maxWidth = 300;
        layout.alignment = 3;
    }
    render::RenderNull render;
    std::unique_ptr<render::TextureNull> page;
    render::BMFont font;
    render::TextLayoutSettings layout;
    bool loaded = false;
};

void BM_ParagraphLayoutAndRecord(benchmark::State& state)
{
    static TextSetup setup;
    if (!setup.loaded)
    {
        state.SkipWithError("font did not load");
        return;
    }
    // Twenty paragraphs share one frame, so the cost of BeginFrame, EndFrame and ExecuteCommands
    // is spread over them in the per-paragraph time.
    constexpr int kPerFrame = 20;
    long allocations = 0;
    long paragraphs = 0;
    for (auto _ : state)
    {
        QRIgnore(setup.render.BeginFrame());
        {
            // The inner block ends the Graphics object's lifetime before EndFrame and command
            // playback run.
            render::Graphics g(setup.render);
            g.SetFont(&setup.font);
            // Only the DrawText calls are counted, so allocs/paragraph leaves out frame setup and
            // playback, although the timing includes them.
            const long before = bench::Allocations();
            for (int i = 0; i < kPerFrame; ++i)
                g.DrawText(kParagraph, setup.layout).Translated(10.0f, 20.0f * static_cast<float>(i));
            allocations += bench::Allocations() - before;
        }
        QRIgnore(setup.render.EndFrame());
        QRIgnore(setup.render.ExecuteCommands());
        paragraphs += kPerFrame;
    }
    state.SetItemsProcessed(paragraphs);
    // For example, 100 counted allocations over 20 paragraphs report 5.
    state.counters["allocs/paragraph"] = static_cast<double>(allocations) / static_cast<double>(paragraphs);
    // Seconds per paragraph, frame overhead included.
    state.counters["per paragraph"] =
        benchmark::Counter(static_cast<double>(paragraphs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParagraphLayoutAndRecord);

void BM_ParagraphMeasure(benchmark::State& state)
{
    static TextSetup setup;
    if (!setup.loaded)
    {
        state.SkipWithError("font did not load");
        return;
    }
    math::Point2 size;
    for (auto _ : state)
    {
        // Measure only computes the laid-out size and records nothing; DoNotOptimize keeps the
        // result from being discarded.
        QRIgnore(setup.font.Measure(kParagraph, setup.layout, size));
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParagraphMeasure);

// Counts every OnMouseMove it receives; all 40 panels share this one listener, so the count covers
// the whole tree.
class CountingListener : public layer::HitTestListener
{
public:
    QRResultEnum OnMouseMove(layer::HitTestParam&) override
    {
        ++hits;
        return QR_OK;
    }
    long hits = 0;
};

void BM_HitTest1000Layers(benchmark::State& state)
{
    // A root with 40 panels of 24 buttons (1,000 layers with the root), panels
    // in a 8 x 5 grid of 120 x 150 areas, buttons 4 x 6 of 30 x 25.
    layer::Layer root;
    // These vectors own the panels and buttons, while AddChild receives raw pointers, so they must
    // stay alive while the tree is hit-tested.
    std::vector<std::unique_ptr<layer::Layer>> panels;
    std::vector<std::unique_ptr<layer::RectHitLayer>> buttons;
    CountingListener listener;
    for (int p = 0; p < 40; ++p)
    {
        auto panel = std::make_unique<layer::Layer>();
        // Eight columns of 120 and five rows of 150 cover 960 x 750, less than the 1024 x 768
        // range of the points, so some points miss every panel. For p = 13: column 5, row 1,
        // position (600, 150).
        panel->SetPosition(static_cast<float>(p % 8) * 120.0f, static_cast<float>(p / 8) * 150.0f);
        panel->SetHitTestListener(&listener);
        for (int b = 0; b < 24; ++b)
        {
            // For b = 9: column 1, row 2, position (30, 50); the 28 x 23 size leaves a 2-pixel gap
            // between buttons.
            auto button = std::make_unique<layer::RectHitLayer>(static_cast<float>(b % 4) * 30.0f,
                                                                static_cast<float>(b / 4) * 25.0f, 28.0f, 23.0f);
            panel->AddChild(button.get());
            buttons.push_back(std::move(button));
        }
        root.AddChild(panel.get());
        panels.push_back(std::move(panel));
    }
    // A fixed seed gives the same 1024 points on every run, so results can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, 1024.0f), y(0.0f, 768.0f);
    std::vector<layer::MouseEvent> points;
    for (int i = 0; i < 1024; ++i)
        points.push_back(layer::OnMouseMove(x(random), y(random)));
    size_t i = 0;
    for (auto _ : state)
    {
        // Because 1024 is a power of two, & 1023 wraps the index without a division: i = 1024
        // reads point 0 again.
        QRIgnore(root.HitTest(points[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["layers"] = static_cast<double>(1 + panels.size() + buttons.size());
    // The mean number of listener calls per hit test.
    state.counters["hit share"] = static_cast<double>(listener.hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest1000Layers);
} // namespace

BENCHMARK_MAIN();
