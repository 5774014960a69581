// Frame time of a busy level on the real OpenGL backend at 1366 x 768: the
// shipped data and the game's own map, view and HUD, a shipped level with
// extra build spots and waves of every ordinary unit kind, a tower on every
// spot (the kinds taking turns), a meteor and a frost spell cast again and again. Each
// frame is split into the world's ticks, recording the draws, playing them
// into GL (with the buffer swap) and glFinish.
// In the same run, frame for frame, the floor: the triangles of one captured
// frame drawn from one texture by a minimal GL loop, in one draw call for those
// the game blends and one for those it does not; and the same triangles in the
// game's own draw calls, still from one texture.
// Last line: busy level: frame F ms, ticks T ms, record R ms, gl G ms, floor L ms, ratio F/L
#include "Quorrel/Core/Base/Random.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/GL/GLSurface.h"
#include "Quorrel/Core/Render/GL/RenderGL.h"
#include "Quorrel/Core/Render/GL/VertexBufferImplGL.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/UI/GameControlHelper.h"
#include "Quorrel/Framework/ScreenSetup.h"
#include "td/Data/LocalStrings.h"
#include "td/Screens/HUDWindow.h"
#include "td/Screens/TDMap.h"
#include "td/Sim/TDUnit.h"
#include "td/View/LevelView.h"

#include <SDL.h>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr float kStep = 1.0f / 60.0f;
// Timed frames unless the command line names another number.
int kFrames = 300;
constexpr int kExtraSpots = 46;
// Twenty seconds: the last units have come out of the spawn points.
constexpr int kFillTicks = 1200;
constexpr int kUnitsPerWave = 300;
// The shipped level the scene is built on: the last of the third episode.
constexpr const char* kLevel = "td/levels_normal/level_03_06.xml";
constexpr int kEpisode = 2;
constexpr int kLevelIndex = 5;
// Its second spawn point.
constexpr int kSecondSpawn = 8;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

class Window : public render::GLSurface
{
public:
    explicit Window(const char* title)
    {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        mWindow = SDL_CreateWindow(title, 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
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
    bool Ok() const { return mContext != nullptr; }
    bool MakeCurrent() override { return mContext && SDL_GL_MakeCurrent(mWindow, mContext) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(mWindow); }
    void GetDrawableSize(int& w, int& h) override { SDL_GL_GetDrawableSize(mWindow, &w, &h); }
    bool IsVisible() override { return true; }

private:
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
};

// A corner of a captured triangle: logical position and texture coordinate.
struct Corner
{
    float x, y, u, v;
};

// The game's renderer that can hand out the triangles of one frame as it plays them.
class CapturingRenderGL : public render::RenderGL
{
public:
    using RenderGL::RenderGL;

    bool capture = false;
    // Triangles drawn with blending, and without.
    std::vector<Corner> corners;
    std::vector<Corner> opaqueCorners;
    // Every draw in playing order: its corners, and whether it blends.
    std::vector<Corner> ordered;
    std::vector<std::pair<size_t, bool>> orderedDraws;
    size_t draws = 0;
    size_t skipped = 0;
    // Pixels covered, in screens of 1366 x 768: with blending on and off.
    double blendedScreens = 0.0;
    double opaqueScreens = 0.0;

    QRResultEnum DrawIndexedPrimitive(render::PrimitiveType type, uint32_t indexSize, uint32_t firstIndex,
                                      uint32_t primitiveCount, uint32_t minVertex, uint32_t vertexCount) override
    {
        const QRResultEnum r =
            RenderGL::DrawIndexedPrimitive(type, indexSize, firstIndex, primitiveCount, minVertex, vertexCount);
        if (capture && r == QR_OK)
            Capture(type, indexSize, firstIndex, primitiveCount, minVertex, vertexCount, true);
        return r;
    }
    QRResultEnum DrawPrimitive(render::PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount) override
    {
        const QRResultEnum r = RenderGL::DrawPrimitive(type, firstVertex, primitiveCount);
        if (capture && r == QR_OK)
            Capture(type, 0, 0, primitiveCount, firstVertex, primitiveCount * 3, false);
        return r;
    }

private:
    // Reads the bound buffers back (only on the capture frame, which is not timed).
    void Capture(render::PrimitiveType type, uint32_t indexSize, uint32_t firstIndex, uint32_t primitiveCount,
                 uint32_t minVertex, uint32_t vertexCount, bool indexed)
    {
        ++draws;
        if (type != render::PrimitiveType::TriangleList)
        {
            ++skipped;
            return;
        }
        using render::VertexBufferImplGL;
        GLint vbo = 0, stride = 0, uvOn = 0, ebo = 0;
        void* posOffset = nullptr;
        void* uvOffset = nullptr;
        glGetVertexAttribiv(VertexBufferImplGL::kPositionLocation, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &vbo);
        glGetVertexAttribiv(VertexBufferImplGL::kPositionLocation, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribPointerv(VertexBufferImplGL::kPositionLocation, GL_VERTEX_ATTRIB_ARRAY_POINTER, &posOffset);
        glGetVertexAttribiv(VertexBufferImplGL::kTexCoordLocation, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &uvOn);
        if (uvOn)
            glGetVertexAttribPointerv(VertexBufferImplGL::kTexCoordLocation, GL_VERTEX_ATTRIB_ARRAY_POINTER, &uvOffset);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &ebo);
        if (vbo == 0 || stride <= 0 || (indexed && ebo == 0))
        {
            ++skipped;
            return;
        }
        const size_t n = static_cast<size_t>(primitiveCount) * 3;
        std::vector<uint32_t> indices(n);
        if (indexed)
        {
            std::vector<uint8_t> raw(n * indexSize);
            glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(ebo));
            glGetBufferSubData(GL_COPY_READ_BUFFER, static_cast<GLintptr>(firstIndex) * indexSize,
                               static_cast<GLsizeiptr>(raw.size()), raw.data());
            for (size_t i = 0; i < n; ++i)
                indices[i] = indexSize == 2 ? reinterpret_cast<const uint16_t*>(raw.data())[i]
                                            : reinterpret_cast<const uint32_t*>(raw.data())[i];
        }
        else
        {
            for (size_t i = 0; i < n; ++i)
                indices[i] = minVertex + static_cast<uint32_t>(i);
        }
        std::vector<uint8_t> vertices(static_cast<size_t>(vertexCount) * stride);
        glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(vbo));
        glGetBufferSubData(GL_COPY_READ_BUFFER, static_cast<GLintptr>(minVertex) * stride,
                           static_cast<GLsizeiptr>(vertices.size()), vertices.data());
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        const bool blended = glIsEnabled(GL_BLEND);
        std::vector<Corner>& out = blended ? corners : opaqueCorners;
        const size_t first = out.size();
        const size_t pos = reinterpret_cast<uintptr_t>(posOffset);
        const size_t uv = reinterpret_cast<uintptr_t>(uvOffset);
        for (uint32_t index : indices)
        {
            if (index < minVertex || index >= minVertex + vertexCount)
                continue;
            const uint8_t* v = vertices.data() + static_cast<size_t>(index - minVertex) * stride;
            Corner c{};
            std::memcpy(&c.x, v + pos, sizeof(float));
            std::memcpy(&c.y, v + pos + sizeof(float), sizeof(float));
            if (uvOn)
            {
                std::memcpy(&c.u, v + uv, sizeof(float));
                std::memcpy(&c.v, v + uv + sizeof(float), sizeof(float));
            }
            out.push_back(c);
        }
        ordered.insert(ordered.end(), out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
        orderedDraws.emplace_back(out.size() - first, blended);
        double area = 0.0;
        for (size_t i = first; i + 2 < out.size(); i += 3)
        {
            const Corner& a = out[i];
            const Corner& b = out[i + 1];
            const Corner& c = out[i + 2];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
        (blended ? blendedScreens : opaqueScreens) += area / (static_cast<double>(kWidth) * kHeight);
    }
};

// The floor: the captured triangles, one texture, one blended draw call.
class Floor
{
public:
    Floor(const std::vector<Corner>& opaque, const std::vector<Corner>& blended, float viewLeft)
        : mWindow("bench floor"), mOpaque(opaque.size())
    {
        mCorners = opaque;
        mCorners.insert(mCorners.end(), blended.begin(), blended.end());
        Init(viewLeft);
    }
    // The same triangles in the game's order and draw calls (still one texture):
    // tells the cost of the calls from the cost of the textures.
    Floor(const std::vector<Corner>& ordered, std::vector<std::pair<size_t, bool>> draws, float viewLeft)
        : mWindow("bench floor split"), mCorners(ordered), mDraws(std::move(draws))
    {
        Init(viewLeft);
    }
    void Init(float viewLeft)
    {
        if (!mWindow.Ok() || !mWindow.MakeCurrent())
            return;
        const char* vs = "#version 330 core\n"
                         "layout(location = 0) in vec2 pos; layout(location = 1) in vec2 uv;\n"
                         "uniform vec2 scale; uniform vec2 offset; out vec2 tuv;\n"
                         "void main() { gl_Position = vec4(pos * scale + offset, 0.0, 1.0); tuv = uv; }\n";
        const char* fs = "#version 330 core\n"
                         "in vec2 tuv; uniform sampler2D tex; out vec4 color;\n"
                         "void main() { color = texture(tex, tuv); }\n";
        mProgram = glCreateProgram();
        for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}})
        {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(mProgram, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(mProgram);
        glUseProgram(mProgram);
        // Logical x from viewLeft, y downwards, to clip space.
        glUniform2f(glGetUniformLocation(mProgram, "scale"), 2.0f / kWidth, -2.0f / kHeight);
        glUniform2f(glGetUniformLocation(mProgram, "offset"), -1.0f - 2.0f * viewLeft / kWidth, 1.0f);
        glUniform1i(glGetUniformLocation(mProgram, "tex"), 0);

        constexpr int kSize = 256;
        std::vector<uint32_t> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels[static_cast<size_t>(y) * kSize + x] = (static_cast<uint32_t>((x ^ y) & 0xFF) << 24) | 0x00C08040u;
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

        glGenVertexArrays(1, &mVao);
        glBindVertexArray(mVao);
        glGenBuffers(1, &mBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(2 * sizeof(float)));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glViewport(0, 0, kWidth, kHeight);
        mOk = glGetError() == GL_NO_ERROR;
    }
    ~Floor()
    {
        if (!mWindow.MakeCurrent())
            return;
        glDeleteBuffers(1, &mBuffer);
        glDeleteVertexArrays(1, &mVao);
        glDeleteTextures(1, &mTexture);
        glDeleteProgram(mProgram);
    }
    bool Ok() const { return mOk; }
    size_t Triangles() const { return mCorners.size() / 3; }

    // Uploads the vertices as a frame's stream would, draws, swaps, waits.
    void Frame()
    {
        mWindow.MakeCurrent();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCorners.size() * sizeof(Corner)), mCorners.data(),
                     GL_STREAM_DRAW);
        if (mDraws.empty())
        {
            // What the game draws without blending (the background) first, then the rest in one call.
            glDisable(GL_BLEND);
            if (mOpaque > 0)
                glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mOpaque));
            glEnable(GL_BLEND);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(mOpaque), static_cast<GLsizei>(mCorners.size() - mOpaque));
        }
        size_t at = 0;
        for (const auto& [count, blended] : mDraws)
        {
            if (blended)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(at), static_cast<GLsizei>(count));
            at += count;
        }
        mWindow.SwapBuffers();
        glFinish();
    }

private:
    Window mWindow;
    std::vector<Corner> mCorners;
    std::vector<std::pair<size_t, bool>> mDraws;
    size_t mOpaque = 0;
    GLuint mProgram = 0, mTexture = 0, mVao = 0, mBuffer = 0;
    bool mOk = false;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped level with kExtraSpots more spots on a grid and its waves replaced
// by two groups of every unit kind of the records, ground and air.
std::string BusyLevel(const TDProtoList& records)
{
    tinyxml2::XMLDocument document;
    const std::string text = ReadFile(kLevel);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return {};
    tinyxml2::XMLElement* map = document.FirstChildElement("map");
    tinyxml2::XMLElement* spots = map ? map->FirstChildElement("spots") : nullptr;
    tinyxml2::XMLElement* waves = map ? map->FirstChildElement("waves") : nullptr;
    if (!spots || !waves)
        return {};
    for (int i = 0; i < kExtraSpots; ++i)
    {
        tinyxml2::XMLElement* spot = spots->InsertNewChildElement("spot");
        spot->SetAttribute("x", -120 + (i % 10) * 135);
        spot->SetAttribute("y", 60 + (i / 10) * 150 + (i % 2) * 40);
    }
    std::vector<int> kinds;
    for (const auto& r : records)
        // Not the bosses, and none that stop or hide from towers: every tower fires.
        if (r->type == 0 && r->health < 1000 && r->sprite && !r->blocktower && !r->debufftower && !r->invisible &&
            !r->invisibleArea)
            kinds.push_back(r->id);
    if (kinds.empty())
        return {};
    // Two groups that start together, one from each spawn point, eight abreast.
    waves->DeleteChildren();
    waves->SetAttribute("timeout", 0);
    for (int w = 0; w < 2; ++w)
    {
        tinyxml2::XMLElement* wave = waves->InsertNewChildElement("wave");
        wave->SetAttribute("timeout", 0);
        wave->SetAttribute("spawn", w == 0 ? -1 : kSecondSpawn);
        if (w == 1)
            wave->SetAttribute("linked", 0);
        for (int i = 0; i < kUnitsPerWave; ++i)
        {
            tinyxml2::XMLElement* unit = wave->InsertNewChildElement("unit");
            unit->SetAttribute("id", kinds[static_cast<size_t>(w * kUnitsPerWave + i) % kinds.size()]);
            unit->SetAttribute("x", (i / 8) * 12);
            unit->SetAttribute("y", -30 - (i % 8) * 10);
        }
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

size_t LiveUnits(const TDLevel& level)
{
    return level.waveManager.units.size();
}

int Run()
{
    // The data folder of the source tree, as the game finds it.
    const std::filesystem::path data = std::filesystem::path(KV_SOURCE_DIR) / "data";
    if (file::FileManager::Instance().SetWorkingFolder(base::ToWide(data.generic_string() + "/")) != QR_OK)
    {
        std::fprintf(stderr, "no data folder %s\n", data.c_str());
        return 1;
    }
    std::filesystem::current_path(data);

    framework::ScreenSetup setup;
    app::MonitorInfo monitor;
    monitor.width = monitor.workWidth = kWidth;
    monitor.height = monitor.workHeight = kHeight;
    monitor.primary = true;
    framework::ComputeScreenSetup(monitor, framework::LogicalScreen{}, false, setup);

    Window window("bench frame");
    if (!window.Ok())
    {
        std::fprintf(stderr, "no GL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    auto render = std::make_unique<CapturingRenderGL>(window);
    render::RenderInitParam param;
    param.mWidth = setup.clientWidth;
    param.mHeight = setup.clientHeight;
    param.mUseOrtho = false;
    math::Matrix4 ortho;
    render->BuildOrthoProjection(static_cast<float>(setup.clientWidth), static_cast<float>(setup.clientHeight), 0.0f,
                                 ortho);
    param.mProjection = setup.transform * ortho;
    param.mScaleX = setup.inverseScale[0];
    param.mScaleY = setup.inverseScale[1];
    param.mOffsetX = setup.inverseOffset[0];
    param.mOffsetY = setup.inverseOffset[1];
    if (render->InitRender(nullptr, param) != QR_OK || setup.useRenderTarget)
    {
        std::fprintf(stderr, "the renderer did not start at %dx%d\n", kWidth, kHeight);
        return 1;
    }

    // What the game window sets up before its map (GameWindow::Load).
    render::ParticleSystem& fx = render::ParticleSystem::Instance();
    fx.SetFolder(u"td/fx/");
    QRIgnore(fx.LoadFile(u"fx2.ptc", *render));
    gui::GameControlHelper::SetRender(render.get());
    render::BMFont::SetDefaultRender(render.get());
    HUDWindow::setRender(render.get());
    HUDWindow::setLocalizer([](const std::u16string& key) { return LocalStrings::Instance().Get(key); });
    auto view = std::make_unique<LevelView>();
    view->setRender(render.get());
    auto map = std::make_unique<TDMap>();
    map->loadGameData(render.get());
    view->setFont(map->hud->font.Get());
    view->setWaveLabel([](int) { return LocalStrings::Instance().Get(u"game_incoming"); });
    view->effects().setLocalizer(
        [](std::string_view key) { return LocalStrings::Instance().Get(std::u16string(key.begin(), key.end())); });
    LevelView* v = view.get();
    map->drawLevel = [v](render::Graphics& graphics, const TDLevel& level) { v->draw(graphics, level); };
    map->viewEvents = &view->effects();
    // Nothing is heard: the bench measures pictures.
    map->soundPlayer = nullptr;
    map->musicPlayer = nullptr;

    // The level as the player starts it, then the busy version of it; the same
    // play in every run.
    SeedRandom(1);
    map->playLevel(kEpisode, kLevelIndex, 1, false);
    const std::string busy = BusyLevel(map->records());
    if (busy.empty())
    {
        std::fprintf(stderr, "%s cannot be made busy\n", kLevel);
        return 1;
    }
    map->loadLevelText(busy, "busy");
    map->handleLevelEvents();
    view->load(*map);

    namespace lc = level_cmd;
    const float castX[2] = {480.0f, 700.0f};
    const float castY[2] = {460.0f, 640.0f};
    auto cast = [&](int frame) {
        // The meteor and the frost spell, again every second and a half.
        if (frame % 90 != 0)
            return;
        (void)map->apply(lc::ReadySpells{});
        (void)map->apply(lc::CastSpell{0, castX[(frame / 90) % 2], castY[(frame / 90) % 2]});
        (void)map->apply(lc::CastSpell{1, castX[(frame / 90 + 1) % 2], castY[(frame / 90 + 1) % 2]});
    };

    auto tick = [&] { map->tick(kStep); };
    auto record = [&] {
        QRIgnore(render->BeginFrame());
        {
            render::Graphics g(*render);
            QRIgnore(g.Clear(render::kClearColor, 0, 0, 0, 1, 1, 0));
            map->draw(g);
        }
        QRIgnore(render->EndFrame());
        QRIgnore(render->Present());
    };
    auto play = [&] {
        if (render->ExecuteCommands() != QR_OK)
            std::abort();
        glFinish();
    };

    // The waves come in until the road is full; the level is not lost to the units
    // that reach the goal meanwhile.
    map->maxLives = map->lives = 1e6f;
    int frame = 0;
    while (frame < 7200 && (frame < kFillTicks || LiveUnits(*map) < 500))
    {
        // The next wave is called as soon as its marker shows.
        map->callNextWave();
        tick();
        ++frame;
    }
    // Then every spot gets a tower, the kinds taking turns, and the towers rise and
    // open fire for a second.
    std::printf("road filled after %d ticks: %zu units\n", frame, LiveUnits(*map));
    (void)map->apply(lc::GiveGold{10000000});
    const int kinds[] = {101, 111, 121, 131, 161, 171, 141};
    for (size_t i = 0; i < map->spots.size(); ++i)
        (void)map->apply(lc::Build{static_cast<int32_t>(i), kinds[i % std::size(kinds)]});
    for (int k = 0; k < 60; ++k, ++frame)
    {
        cast(frame);
        window.MakeCurrent();
        tick();
        record();
        play();
    }

        // The floor from one frame's triangles.
    window.MakeCurrent();
    tick();
    record();
    render->capture = true;
    play();
    render->capture = false;
    const size_t drawCalls = render->draws, skipped = render->skipped;
    const double blendedScreens = render->blendedScreens, opaqueScreens = render->opaqueScreens;
    Floor floor(render->opaqueCorners, render->corners, setup.viewLeft);
    Floor split(render->ordered, render->orderedDraws, setup.viewLeft);
    if (!floor.Ok() || !split.Ok())
    {
        std::fprintf(stderr, "the floor's GL loop did not start\n");
        return 1;
    }

    std::vector<double> frameMs, tickMs, recordMs, glMs, cpuMs, floorMs, splitMs;
    double units = 0, bullets = 0, particles = 0, popups = 0;
    for (int k = 0; k < kFrames; ++k, ++frame)
    {
        cast(frame);
        window.MakeCurrent();
        const double cpu0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        tick();
        const auto t1 = Clock::now();
        record();
        const auto t2 = Clock::now();
        const double cpu1 = ThreadCpuMs();
        play();
        const auto t3 = Clock::now();
        floor.Frame();
        const auto t4 = Clock::now();
        split.Frame();
        splitMs.push_back(Ms(t4, Clock::now()));
        tickMs.push_back(Ms(t0, t1));
        recordMs.push_back(Ms(t1, t2));
        glMs.push_back(Ms(t2, t3));
        frameMs.push_back(Ms(t0, t3));
        cpuMs.push_back(cpu1 - cpu0);
        floorMs.push_back(Ms(t3, t4));
        units += static_cast<double>(LiveUnits(*map));
        bullets += static_cast<double>(map->bullets.size());
        size_t live = 0;
        for (const auto& p : view->effects().oneShots())
            live += p ? 1 : 0;
        particles += static_cast<double>(live + view->effects().loops().size());
        popups += static_cast<double>(view->effects().popups().size());
    }
    const double n = kFrames;
    std::printf("scene: %s with %d more spots, %zu towers, on average %.0f units, %.0f shots, %.0f particle effects, "
                "%.0f popups\n",
                kLevel, kExtraSpots, map->towers.size(), units / n, bullets / n, particles / n, popups / n);
    std::printf("captured frame: %zu draw calls (%zu not triangle lists), %zu triangles for the floor\n", drawCalls,
                skipped, floor.Triangles());
    std::printf("pixels drawn: %.2f screens blended, %.2f opaque\n", blendedScreens, opaqueScreens);
    std::printf("floor in the game's %zu draw calls, one texture: %.2f ms\n", drawCalls, Median(splitMs));
    std::printf("medians of %d frames at %dx%d: CPU of ticks + record %.2f ms\n", kFrames, kWidth, kHeight,
                Median(cpuMs));
    const double f = Median(frameMs), l = Median(floorMs);
    std::printf("busy level: frame %.2f ms, ticks %.2f ms, record %.2f ms, gl %.2f ms, floor %.2f ms, ratio %.2f\n", f,
                Median(tickMs), Median(recordMs), Median(glMs), l, l > 0 ? f / l : 0.0);
    map.reset();
    view.reset();
    render::ParticleSystem::Instance().Clear();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kFrames = std::max(1, std::atoi(argv[1]));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const int result = Run();
    SDL_Quit();
    return result;
}
