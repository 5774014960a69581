// Frame time of 10,000 sprites from one texture per frame: our renderer on
// OpenGL 3.3 against SDL2's own SDL_Renderer (drivers "opengl" and "software",
// batching on), all in one run on the same display and driver. Each frame
// reads one pixel back so that it has really been drawn. 4 x 4 sprites show
// the renderers' own cost; 32 x 32 sprites are bound by filling pixels on a
// software rasteriser. Prints the median frame time of each and the ratios.
#include "Quorrel/Core/Render/GL/GLSurface.h"
#include "Quorrel/Core/Render/GL/RenderGL.h"
#include "Quorrel/Core/Render/GL/TextureGL.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSprites = 10000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Frames run untimed before measuring, in TimeFrames and as the negative rounds of PrintSummary,
// so costs of first use such as uploads and grown buffers stay out of the medians.
constexpr int kWarmUpFrames = 5;

// Sprite edge lengths that PrintSummary walks through; the first entry selects the ratio line
// against the faster SDL driver, the second the line against SDL opengl.
constexpr int kSizes[2] = {4, 32};

float PosX(int i, int size)
{
    // Steps of 37 pixels, wrapped so the sprite's right edge stays inside the window; i = 30 with
    // size 32 gives 1110 % 992 = 118.
    return static_cast<float>((i * 37) % (kWidth - size));
}
float PosY(int i, int size)
{
    // The same with steps of 53 over the height; i = 20 with size 4 gives 1060 % 764 = 296.
    return static_cast<float>((i * 53) % (kHeight - size));
}

// A round sprite with a soft edge, 0xAARRGGBB.
std::vector<uint32_t> SpritePixels(int size)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    // Centre in pixel coordinates, 15.5 for a 32 x 32 sprite and 1.5 for 4 x 4.
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Distance from the centre, scaled so that c + 0.5 maps to 1; pixel (0, 15) of a 32 x
            // 32 sprite gives sqrt(15.5² + 0.5²) / 16 ≈ 0.97.
            const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
            // Alpha falls off as 1 - d², so the centre is nearly opaque and every pixel at or
            // beyond the radius is fully transparent; d = 0.97 gives about 15.
            const uint32_t a = d >= 1.0f ? 0 : static_cast<uint32_t>(255 * (1.0f - d * d));
            // Only alpha varies; red, green and blue are the same for every pixel.
            pixels[static_cast<size_t>(y) * size + x] = (a << 24) | (0xE0u << 16) | (0x90u << 8) | 0x30u;
        }
    return pixels;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper of the two middle values; 30 iterations give v[15],
    // the 16th smallest.
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Milliseconds of processor time summed over all threads of the process, so it can exceed the
    // wall time of the same frame.
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// Times `frames` frames of `frame` after a warm-up; sets the median as a counter.
template <class F>
double TimeFrames(benchmark::State& state, F frame)
{
    // Warm-up frames run outside the state loop, so they are neither timed nor counted as
    // iterations.
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    std::vector<double> times;
    std::vector<double> cpu;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // Wall time and processor time bracket the same single frame, so each entry of times and
        // cpu belongs to one frame.
        const double cpuStart = ProcessCpuMs();
        frame();
        cpu.push_back(ProcessCpuMs() - cpuStart);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double median = Median(times);
    state.counters["median_ms"] = median;
    // Processor time of every thread (the driver rasterises on threads of its own).
    state.counters["cpu_ms"] = Median(cpu);
    return median;
}

class Window : public render::GLSurface
{
public:
    Window()
    {
        // Clears attributes left by earlier SDL windows of the run, then asks for a core 3.3
        // double-buffered context without depth or stencil.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        mWindow = SDL_CreateWindow("bench ours", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        // If the window fails, mContext stays null, MakeCurrent returns false and the scene's
        // InitRender is expected to fail.
        if (mWindow)
            mContext = SDL_GL_CreateContext(mWindow);
        if (mContext)
            SDL_GL_SetSwapInterval(0);
    }
    ~Window() override
    {
        if (mContext)
            SDL_GL_DeleteContext(mContext);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
    }
    bool MakeCurrent() override { return mContext && SDL_GL_MakeCurrent(mWindow, mContext) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(mWindow); }
    void GetDrawableSize(int& w, int& h) override { SDL_GL_GetDrawableSize(mWindow, &w, &h); }
    bool IsVisible() override { return true; }

private:
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
};

// Our renderer on its own window and context.
struct OursScene
{
    explicit OursScene(int size) : size(size)
    {
        // The renderer holds the window; window is declared before render, so it is built first
        // and destroyed last.
        render = std::make_unique<render::RenderGL>(window);
        render::RenderInitParam param;
        param.mWidth = kWidth;
        param.mHeight = kHeight;
        // On failure render is reset, so Ok reports false and texture and image stay unset.
        if (render->InitRender(nullptr, param) != QR_OK)
        {
            render.reset();
            return;
        }
        texture = std::make_unique<render::TextureGL>(*render);
        const std::vector<uint32_t> pixels = SpritePixels(size);
        QRIgnore(texture->CreateFromData(size, size, render::PixelFormat::ARGB8888,
                                         reinterpret_cast<const uint8_t*>(pixels.data()), size * 4));
        image = render::Image(texture.get(), size, size);
    }
    ~OursScene()
    {
        // Another scene's context may be current, so this window's context is made current before
        // the texture and then the renderer release their objects.
        if (render)
            window.MakeCurrent();
        texture.reset();
        render.reset();
    }
    bool Ok() const { return render != nullptr; }

    void Frame()
    {
        // Other contexts of the run may have been current in between.
        window.MakeCurrent();
        QRIgnore(render->BeginFrame());
        {
            render::Graphics g(*render);
            QRIgnore(g.Clear(render::kClearColor, 0, 0, 0, 1, 1, 0));
            for (int i = 0; i < kSprites; ++i)
                g.DrawImage(image).Translated(PosX(i, size), PosY(i, size));
        }
        QRIgnore(render->EndFrame());
        QRIgnore(render->Present());
        // A failed playback aborts the whole run instead of timing a frame that drew nothing.
        if (render->ExecuteCommands() != QR_OK)
            std::abort();
        uint32_t pixel = 0;
        // Reading one pixel of the current framebuffer waits for the frame to be drawn before the
        // timer stops.
        glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
        benchmark::DoNotOptimize(pixel);
    }

    int size;
    Window window;
    std::unique_ptr<render::RenderGL> render;
    std::unique_ptr<render::TextureGL> texture;
    render::Image image;
};

// SDL's own renderer with one driver, batching on.
struct SdlScene
{
    // linear: sample the texture with linear filtering as our renderer does
    // (SDL's default is nearest, which costs less per pixel).
    SdlScene(const char* driver, int size, bool linear = false) : size(size)
    {
        SDL_GL_ResetAttributes();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, linear ? "linear" : "nearest");
        // These hints are read by SDL_CreateRenderer, so they must be set before it runs below.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        const bool gl = std::string(driver) == "opengl";
        // Only the opengl driver gets a window with SDL_WINDOW_OPENGL.
        window = SDL_CreateWindow("bench sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN | (gl ? SDL_WINDOW_OPENGL : 0));
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        SDL_RendererInfo info{};
        // SDL can fall back to another driver; comparing the name makes that an error, so a scene
        // never times a driver other than the one asked for.
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != driver)
        {
            error = std::string("no SDL renderer ") + driver + ": " + SDL_GetError();
            return;
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
        const std::vector<uint32_t> pixels = SpritePixels(size);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
        // Blending as for our renderer, so the soft edges cost the same alpha work on both sides.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~SdlScene()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }
    bool Ok() const { return texture != nullptr; }

    void Frame()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i)
        {
            const SDL_FRect dst{PosX(i, size), PosY(i, size), static_cast<float>(size), static_cast<float>(size)};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        // Same purpose as glReadPixels in OursScene: the readback waits until the frame has been
        // drawn.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    int size;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::string error;
};

void BM_Ours(benchmark::State& state)
{
    // The benchmark argument is the sprite edge length, 4 or 32 from the registrations below.
    OursScene scene(static_cast<int>(state.range(0)));
    if (!scene.Ok())
    {
        state.SkipWithError("RenderGL did not start");
        return;
    }
    // The returned median is unused here; TimeFrames has already set it as a counter.
    TimeFrames(state, [&] { scene.Frame(); });
}

void BM_SDL(benchmark::State& state, const char* driver)
{
    SdlScene scene(driver, static_cast<int>(state.range(0)));
    if (!scene.Ok())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    TimeFrames(state, [&] { scene.Frame(); });
}

void BM_SDL_OpenGL(benchmark::State& state)
{
    BM_SDL(state, "opengl");
}
void BM_SDL_Software(benchmark::State& state)
{
    BM_SDL(state, "software");
}

// Thirty timed frames per size, reported in milliseconds of wall time because the driver's work
// may not run on the benchmark thread.
BENCHMARK(BM_Ours)->Arg(4)->Arg(32)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SDL_OpenGL)->Arg(4)->Arg(32)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SDL_Software)->Arg(4)->Arg(32)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The figures that count: frames of the three renderers interleaved, so that
// other load on the machine falls on all of them alike.
void PrintSummary(int rounds)
{
    std::printf("\nMedian frame time over %d interleaved rounds, %d sprites from one texture, one pixel read back "
                "per frame:\n",
                rounds, kSprites);
    std::printf("%-7s %9s %11s %13s %18s   %s\n", "sprite", "ours ms", "SDL opengl", "SDL software",
                "SDL opengl linear", "ratio");
    for (int size : kSizes)
    {
        OursScene ours(size);
        SdlScene gl("opengl", size);
        SdlScene software("software", size);
        // A fourth scene with linear filtering, so the 32 x 32 line also compares SDL at the same
        // sampling cost as ours.
        SdlScene glLinear("opengl", size, true);
        if (!ours.Ok() || !gl.Ok() || !software.Ok() || !glLinear.Ok())
        {
            std::printf("%2dx%-4d a renderer did not start (%s%s)\n", size, size, gl.error.c_str(),
                        software.error.c_str());
            continue;
        }
        std::vector<double> t[4];
        // Rounds below zero are warm-up: every scene draws, but timed records nothing until round
        // reaches 0.
        for (int round = -kWarmUpFrames; round < rounds; ++round)
        {
            auto timed = [&](int k, auto&& frame) {
                const auto start = std::chrono::steady_clock::now();
                frame();
                if (round >= 0)
                    t[k].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            };
            // Each round draws the four scenes in the same order, so slow spells of the machine
            // fall on all of them.
            timed(0, [&] { ours.Frame(); });
            timed(1, [&] { gl.Frame(); });
            timed(2, [&] { software.Frame(); });
            timed(3, [&] { glLinear.Frame(); });
        }
        const double o = Median(t[0]), g = Median(t[1]), s = Median(t[2]), l = Median(t[3]);
        char ratio[96];
        // At 4 x 4 ours is measured against the faster of the two SDL drivers; at 32 x 32 only
        // against SDL opengl, with the linear variant added.
        if (size == kSizes[0])
            std::snprintf(ratio, sizeof(ratio), "faster SDL / ours = %.2fx (target >= 2)", std::min(g, s) / o);
        else
            std::snprintf(ratio, sizeof(ratio), "SDL opengl / ours = %.2fx (target >= 1), linear: %.2fx", g / o,
                          l / o);
        std::printf("%2dx%-4d %9.2f %11.2f %13.2f %18.2f   %s\n", size, size, o, g, s, l, ratio);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Video must be up before any benchmark, since every scene opens a window.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The interleaved summary runs after the registered benchmarks, 40 timed rounds per sprite
    // size.
    PrintSummary(40);
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
