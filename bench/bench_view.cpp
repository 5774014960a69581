// Cost of drawing a busy level: 500 units (a fifth of them flyers with shadows,
// a third with health bars), 60 towers, the null renderer playing the frame.
// Reports microseconds per frame and heap allocations per drawn object while
// the view records the frame (it must allocate nothing per object).
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"
#include "td/Sprites/TDResources.h"
#include "td/Sprites/TDSpriteSet.h"
#include "td/View/LevelView.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>

namespace
{
constexpr int kUnits = 500;
constexpr int kTowers = 60;

// Builds everything one frame of LevelView needs without loading art: a null renderer, one 64 x 64
// texture, one 48 x 48 image, a sprite set, records from inline XML, a level, and towers and units
// placed by hand. Any setup failure aborts the process.
struct Scene
{
    Scene()
    {
        render::RenderInitParam param;
        param.mWidth = 1024;
        param.mHeight = 768;
        if (render.InitRender(nullptr, param) != QR_OK)
            std::abort();
        texture = std::make_unique<render::TextureNull>(render);
        if (texture->CreateDynamic(64, 64) != QR_OK)
            std::abort();
        image = std::make_unique<render::Image>(texture.get(), 48, 48);
        // One set with every group the view reads, 8 frames each.
        for (SpriteGroup group : {SpriteGroup::Walk, SpriteGroup::Death, SpriteGroup::Special, SpriteGroup::Rotate,
                                  SpriteGroup::Idle, SpriteGroup::Blast, SpriteGroup::Shot})
            for (int i = 0; i < (group == SpriteGroup::Rotate ? 32 : 8); ++i)
            {
                auto f = std::make_unique<TDFrameEntry>();
                f->mRect = {26.0f, 6.0f, 48.0f, 48.0f};
                f->mImage = image.get();
                set.GetGroup(group).push_back(std::move(f));
            }
        tinyxml2::XMLDocument document;
        document.Parse("<data><units><unit id='1' health='100' speed='0' cost='10' fps='12' psd='a'/>"
                       "<unit id='3' health='100' speed='0' cost='10' fps='12' air='1' psd='a'/></units>"
                       "<towers><unit type='1' id='100' cost='10' r='200' speed='300' rotating='1' fps='10'"
                       " ammoid='2000' psd='a'/></towers><ammo><unit id='2000' r='40'/></ammo></data>");
        // The callback gives every record this same sprite set and its frames. set is declared
        // before records, so members are destroyed in reverse order and records goes before the
        // set it refers to.
        records = std::make_unique<TDProtoList>(TDProtoList::BuildProtoList(
            *document.FirstChildElement("data"),
            [this](const tinyxml2::XMLElement&) { return TDProtoList::Sprite{&set, TDResources::FramesOf(set)}; }));
        level = std::make_unique<TDLevel>(*records);
        std::string spots;
        // Twelve columns 80 apart and five rows 140 apart: i = 25 sits at column 1, row 2, which
        // is (120, 360).
        for (int i = 0; i < kTowers; ++i)
            spots += "<spot x='" + std::to_string(40 + (i % 12) * 80) + "' y='" + std::to_string(80 + (i / 12) * 140) +
                     "'/>";
        // A single link from (0, 100) to (1000, 100) and a wave with one entry are enough for the
        // level to load; the drawn objects are added below.
        level->loadLevelText("<map><points><p id='0' x='0' y='100'><param name='spawn' value='1'/></p>"
                             "<p id='1' x='1000' y='100'><param name='goal' value='1'/></p></points>"
                             "<links><l sid='0' eid='1' anchor_x='500' anchor_y='100'/></links><spots>" +
                                 spots + "</spots><waves timeout='1000'><wave><e id='1'/></wave></waves></map>",
                             "bench");
        for (int i = 0; i < kTowers; ++i)
        {
            // The towers are pushed directly rather than built, so no gold is spent. appear is set
            // to 1 and angle to a spread value: i = 25 gives 425 % 360 = 65.
            level->towers.push_back(std::make_unique<TDTower>(*level, *level->towerRecord(100), *level->spots[i]));
            level->towers.back()->appear = 1.0f;
            level->towers.back()->angle = static_cast<float>(i * 17 % 360);
        }
        for (int i = 0; i < kUnits; ++i)
        {
            // A deque keeps references to earlier elements valid when it grows at the end, so each
            // unit can keep the entry it was given with entries.back().
            entries.emplace_back();
            // Every fifth unit uses record 3, which has air='1', and gets a shadow below; every
            // third unit, 167 of the 500, shows a health bar.
            auto unit = std::make_unique<TDUnit>(*level, entries.back(), *level->unitRecord(i % 5 == 0 ? 3 : 1));
            // The multipliers scatter units across the screen: i = 10 is at (970, 610).
            unit->drawX = unit->x = static_cast<float>((i * 97) % 1024);
            unit->drawY = unit->y = static_cast<float>((i * 61) % 768);
            unit->placed = true;
            unit->fade = 1.0f;
            unit->facingLeft = i % 2 == 0;
            if (i % 5 == 0)
                unit->shadowImage = "td/data/ui_parts/shadows/wywern_shadow";
            if (i % 3 == 0)
                unit->hpBarTimer = 1.0f;
            level->waveManager.units.push_back(std::move(unit));
        }
        // The view is loaded only after the level holds all its towers and units.
        view.load(*level);
    }

    render::RenderNull render;
    std::unique_ptr<render::TextureNull> texture;
    std::unique_ptr<render::Image> image;
    TDSpriteSet set;
    std::unique_ptr<TDProtoList> records;
    std::deque<TDWaveEntry> entries;
    LevelView view;
    std::unique_ptr<TDLevel> level;
};

void BM_DrawLevel(benchmark::State& state)
{
    // The scene is built before the timed loop, so only the frames are measured.
    Scene s;
    long allocations = 0;
    long frames = 0;
    for (auto _ : state)
    {
        if (s.render.BeginFrame() != QR_OK)
            state.SkipWithError("frame refused");
        {
            render::Graphics g(s.render);
            // Only view.draw is counted, so playback allocations do not appear in
            // allocs_per_object, although the time includes them.
            const long before = bench::Allocations();
            s.view.draw(g, *s.level);
            allocations += bench::Allocations() - before;
        }
        QRIgnore(s.render.EndFrame()); // playback below reports a bad stream
        QRIgnore(s.render.Present());
        if (s.render.ExecuteCommands() != QR_OK)
            state.SkipWithError("playback failed");
        ++frames;
    }
    state.counters["objects"] = kUnits + kTowers;
    // The frames check keeps the division away from zero; each frame counts 560 objects.
    state.counters["allocs_per_object"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames * (kUnits + kTowers)) : 0.0;
}
BENCHMARK(BM_DrawLevel)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
