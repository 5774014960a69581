// Drawing a level through the null renderer: what is drawn, in which order and
// where; the frames units and towers choose; health bars; spots and wave markers.
#include "ViewTestSupport.h"

#include "Quorrel/Core/Render/Texture.h"
#include "td/Sim/TDBullet.h"

#include <map>

namespace viewtest
{
namespace
{
using Strings = std::vector<std::string>;

TEST_F(ViewFixture, DrawsTheLevelInItsOrder)
{
    Load("<spot x='500' y='300'/><spot x='300' y='250'/>");
    level->waveHint.clear();
    AddUnit(1, 400, 320);          // ground, lowest on screen
    AddUnit(2, 600, 200);          // ground, highest
    AddUnit(3, 450, 150);          // flyer with a shadow
    AddTower(100, 1);              // y 250, between the two walkers
    const auto drawn = DrawLevel();
    // Background by layer order, the free spot (the built one is covered by its
    // tower), towers and walkers by y, then the flyer's shadow and the flyer.
    EXPECT_EQ((Strings{"sky", "far", "spots/s", "walkB", "turret", "walkA", "shadows/wywern_shadow", "flyer"}),
              Names(drawn));

    // A flyer over the ground stays above towers and walkers even when lower on screen.
    level->waveManager.units[2]->drawY = 900.0f;
    EXPECT_EQ((Strings{"sky", "far", "spots/s", "walkB", "turret", "walkA", "shadows/wywern_shadow", "flyer"}),
              Names(DrawLevel()));
    // A walker on a raised stretch of road is drawn with the flyers.
    level->waveManager.units[1]->upperLayer = 1.0f;
    EXPECT_EQ((Strings{"sky", "far", "spots/s", "turret", "walkA", "shadows/wywern_shadow", "walkB", "flyer"}),
              Names(DrawLevel()));
}

TEST_F(ViewFixture, UnitsAnchorMirrorFadeAndShadowPlace)
{
    Load();
    TDUnit& walker = AddUnit(1, 400, 320);
    TDUnit& flyer = AddUnit(3, 200, 100);
    walker.opacity = 0.4f; // invisible
    walker.fade = 0.5f;
    flyer.facingLeft = false;
    flyer.drawOffsetX = 3.0f; // drifting while dying
    flyer.drawOffsetY = 7.0f;
    const auto drawn = DrawLevel();
    const Drawn* w = Find(drawn, "walkA");
    ASSERT_NE(nullptr, w);
    EXPECT_FLOAT_EQ(400.0f, w->x); // the anchor (50, 30) is the frame's centre
    EXPECT_FLOAT_EQ(320.0f, w->y);
    EXPECT_NEAR(0.2f, w->alpha, 0.01f);
    EXPECT_FALSE(w->flipped); // pictures face left
    const Drawn* f = Find(drawn, "flyer");
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->flipped);
    EXPECT_FLOAT_EQ(203.0f, f->x);
    EXPECT_FLOAT_EQ(107.0f, f->y);
    const Drawn* s = Find(drawn, "shadows/wywern_shadow");
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(208.0f, s->x); // 5 px to the side it faces
    EXPECT_FLOAT_EQ(122.0f, s->y); // 15 px below
}

// The frame of each state: index floor(animTime x fps), held on the last frame; a
// captured unit shows one of its death frames unless it is an ice or stone unit.
TEST_F(ViewFixture, UnitFrameByState)
{
    Load();
    struct Case
    {
        int id;
        int32_t state;
        float animTime;
        const char* picture;
        float frameX; // 10 px per frame index
    } cases[] = {
        {1, TDUnit::Walking, 0.0f, "walkA", 0},   {1, TDUnit::Walking, 0.15f, "walkA", 10},
        {1, TDUnit::Walking, 5.0f, "walkA", 20},  {1, TDUnit::Dying, 0.25f, "deathA", 20},
        {1, TDUnit::Fading, 0.2f, "deathA", 20},  {1, TDUnit::Special, 0.1f, "specialA", 10},
        {4, TDUnit::Captured, 0.0f, "walkA", 0},
    };
    for (const Case& c : cases)
    {
        level->waveManager.units.clear();
        TDUnit& u = AddUnit(c.id, 100, 100);
        u.state = c.state;
        u.animTime = c.animTime;
        const auto drawn = DrawLevel();
        const Drawn* d = Find(drawn, c.picture);
        ASSERT_NE(nullptr, d) << c.picture << " state " << c.state;
        EXPECT_FLOAT_EQ(100.0f + c.frameX, d->x) << c.picture << " time " << c.animTime;
    }
    level->waveManager.units.clear();
    AddUnit(1, 100, 100).state = TDUnit::Captured;
    const auto first = DrawLevel();
    ASSERT_NE(nullptr, Find(first, "deathA"));
    // The frame stays the same from one frame to the next.
    EXPECT_FLOAT_EQ(Find(first, "deathA")->x, Find(DrawLevel(), "deathA")->x);
}

TEST_F(ViewFixture, HealthBarOnlyAfterAHit)
{
    Load();
    TDUnit& unit = AddUnit(1, 400, 300);
    auto rects = [&] {
        int n = 0;
        for (const Drawn& d : DrawLevel())
            n += d.name == "rect";
        return n;
    };
    EXPECT_EQ(0, rects());
    unit.takeDamage(25.0f);
    EXPECT_FLOAT_EQ(2.5f, unit.hpBarTimer);
    EXPECT_EQ(2, rects()); // frame and fill
    const auto drawn = DrawLevel();
    // The bar comes after every unit.
    EXPECT_EQ("rect", drawn.back().name);
    level->gameSpeed = 1.0f;
    unit.update(2.5f);
    EXPECT_EQ(0, rects());
    // A dying unit has no bar.
    unit.hpBarTimer = 1.0f;
    unit.state = TDUnit::Dying;
    EXPECT_EQ(0, rects());
}

// The turret frame is round(angle / 11.25) of the 32 directions.
TEST_F(ViewFixture, TowerDirectionFrames)
{
    Load();
    TDTower& tower = AddTower(100, 0);
    const struct
    {
        float angle;
        int frame;
    } cases[] = {{0, 0}, {5.6f, 0}, {5.7f, 1}, {90, 8}, {180, 16}, {348.75f, 31}, {354.4f, 0}, {-11.25f, 31}};
    for (const auto& c : cases)
    {
        tower.angle = c.angle;
        const std::vector<Drawn> drawnTurret = DrawLevel();
        const Drawn* d = Find(drawnTurret, "turret");
        ASSERT_NE(nullptr, d);
        EXPECT_FLOAT_EQ(500.0f + 10.0f * static_cast<float>(c.frame), d->x) << c.angle;
    }
}

TEST_F(ViewFixture, TowerIdleBlastAppearAndMarkers)
{
    Load();
    TDTower& tower = AddTower(110, 0);
    tower.state = TDTower::Idle;
    tower.animTime = 0.15f; // idle frames loop: 1 of 2
    EXPECT_FLOAT_EQ(510.0f, Find(DrawLevel(), "idle")->x);
    tower.animTime = 0.25f; // wrapped to 0
    EXPECT_FLOAT_EQ(500.0f, Find(DrawLevel(), "idle")->x);
    tower.state = TDTower::Firing;
    tower.animTime = 0.9f; // blast holds its last frame
    const auto firing = DrawLevel();
    EXPECT_EQ(nullptr, Find(firing, "idle"));
    EXPECT_FLOAT_EQ(520.0f, Find(firing, "blast")->x);

    tower.state = TDTower::Idle;
    tower.appear = 0.25f;
    EXPECT_NEAR(0.25f, Find(DrawLevel(), "idle")->alpha, 0.01f);

    // Blocked and weakened towers get their markers right after the tower.
    TDSpriteSet* blocked = TDResources::Instance().GetSet(u"td/disabletower");
    auto frame = std::make_unique<TDFrameEntry>();
    frame->mRect = {0, 0, 16, 8};
    frame->mImage = Image("blocked");
    blocked->GetGroup(SpriteGroup::Root).push_back(std::move(frame));
    view.load(*level); // the markers read their sets when a level loads
    tower.blocked = true;
    const Strings names = Names(DrawLevel());
    const auto at = std::find(names.begin(), names.end(), "idle");
    ASSERT_NE(names.end(), at);
    EXPECT_EQ("blocked", *(at + 1));
}

TEST_F(ViewFixture, ProjectilesShowTheShotOfTheirTowerTurned)
{
    Load();
    TDTower& tower = AddTower(110, 0);
    TDUnit& target = AddUnit(1, 700, 300);
    level->bullets.push_back(std::make_unique<TDBullet>(*level, tower, target));
    TDBullet& bullet = *level->bullets.back();
    bullet.x = 600;
    bullet.y = 280;
    bullet.drawAngle = 90.0f;
    const auto drawn = DrawLevel();
    const Drawn* shot = Find(drawn, "shot");
    ASSERT_NE(nullptr, shot);
    EXPECT_NEAR(600.0f, shot->x, 0.01f);
    EXPECT_NEAR(280.0f, shot->y, 0.01f);
    const Strings names = Names(drawn);
    EXPECT_LT(std::find(names.begin(), names.end(), "idle"), std::find(names.begin(), names.end(), "shot"));
}

TEST_F(ViewFixture, SpotFramesIconsAndBoughtSpots)
{
    Load("<spot x='101' y='201'><param name='radius_mult' value='1.5'/><param name='damage_mult' value='2'/>"
         "<param name='cost_gold' value='50'/><param name='type' value='1'/></spot><spot x='400' y='300'/>");
    ASSERT_EQ(2u, view.spotFrames().size());
    const TDFrameEntry* closed = view.spotFrame(0);
    ASSERT_NE(nullptr, closed);
    EXPECT_EQ(u"#0", closed->mName);
    // "spots/g" is 30 x 20, centred and truncated.
    EXPECT_FLOAT_EQ(86.0f, closed->mRect.x);
    EXPECT_FLOAT_EQ(191.0f, closed->mRect.y);
    EXPECT_FLOAT_EQ(30.0f, closed->mRect.width);
    // Two icons in 33-px cells centred under the frame, 25 px below its centre.
    const auto drawn = DrawLevel();
    const Drawn* radius = Find(drawn, "ui/radius_boost");
    const Drawn* power = Find(drawn, "ui/power_boost");
    ASSERT_TRUE(radius && power);
    EXPECT_FLOAT_EQ(101.0f - 16.5f, radius->x);
    EXPECT_FLOAT_EQ(101.0f + 16.5f, power->x);
    EXPECT_FLOAT_EQ(201.0f + 25.0f, radius->y);
    EXPECT_EQ("spots/g", Names(drawn)[2]);

    // Bought: the open picture (61 x 41) from the next frame on.
    level->spots[0]->imageName = TDSpot::kOpenImage;
    EXPECT_EQ("spots/s", Names(DrawLevel())[2]);
    EXPECT_FLOAT_EQ(70.0f, closed->mRect.x);
    EXPECT_FLOAT_EQ(180.0f, closed->mRect.y);
}

TEST_F(ViewFixture, WaveMarkersAndTheirLabel)
{
    Load();
    level->waveHint.clear();
    level->waveHint.addMarker(100, 200);
    level->waveHint.addMarker(2000, 750); // clamped, extends left and up
    int asked = 0;
    view.setWaveLabel([&](int seconds) {
        ++asked;
        return u"in " + base::ToWide(std::to_string(seconds));
    });
    const auto drawn = DrawLevel();
    std::vector<const Drawn*> markers;
    for (const Drawn& d : drawn)
        if (d.name == "ui/wave_hint")
            markers.push_back(&d);
    ASSERT_EQ(2u, markers.size());
    EXPECT_FLOAT_EQ(120.0f, markers[0]->x); // 40 x 20, left edge at x
    EXPECT_FLOAT_EQ(210.0f, markers[0]->y);
    EXPECT_FLOAT_EQ(1024.0f - 20.0f, markers[1]->x);
    EXPECT_FLOAT_EQ(750.0f - 10.0f, markers[1]->y);
    EXPECT_EQ("ui/wave_hint", drawn.back().name); // over everything of the map
    DrawLevel();
    EXPECT_EQ(1, asked); // the label is made again only when the number changes
}

// A restart or another level loads inside the level's update: the next draw takes
// the new artwork and spots in without a call of load.
TEST_F(ViewFixture, ALevelLoadedAgainIsTakenInByTheNextDraw)
{
    Load("<spot x='500' y='300'/><spot x='300' y='250'/>");
    level->waveHint.clear();
    EXPECT_EQ((Strings{"sky", "far", "spots/s", "spots/s"}), Names(DrawLevel()));
    level->loadLevelText(simtest::RoadLevel("<wave timeout='1000'><e id='1'/></wave>",
                                            "<li>td/data/other/bg</li><spots><spot x='10' y='20'/></spots>"),
                         "again");
    level->waveHint.clear();
    const auto drawn = DrawLevel();
    EXPECT_TRUE(view.background().empty());
    ASSERT_EQ((Strings{"spots/s"}), Names(drawn));
    EXPECT_FLOAT_EQ(10.5f, drawn[0].x); // 61 px wide, left edge truncated towards 0
    EXPECT_EQ(nullptr, view.spotFrame(1));
}

// The bottom picture covers only the cleared screen: an opaque one in plain white is
// drawn without blending; a picture with see-through pixels, a tinted or faded one,
// and every picture above the bottom one blend as usual.
TEST_F(ViewFixture, OnlyAPlainOpaqueBottomPictureIsDrawnWithoutBlending)
{
    struct Case
    {
        bool skyOpaque;
        bool farOpaque;
        float skyAlpha;
        bool skyBlends;
    } cases[] = {
        {true, true, 1.0f, false},
        {false, true, 1.0f, true},
        {true, false, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        Load();
        view.background()[0]->mImage->GetTexture()->SetOpaque(c.skyOpaque);
        view.background()[0]->mColor.a = c.skyAlpha;
        view.background()[1]->mImage->GetTexture()->SetOpaque(c.farOpaque);
        // The blend mode in force at each picture's draw. A blended picture drawn
        // first leaves the renderer blending, whatever the last frame left.
        const render::Image* before = Image("before");
        std::map<std::string, bool> blends;
        bool blending = true;
        const auto played = Frame([&](render::Graphics& g) {
            g.DrawImage(*before);
            view.draw(g, *level);
        });
        for (const render::PlayedCommand& p : played)
        {
            if (p.id == render::RenderCommand::SetBlendMode)
                blending = p.u[0] != static_cast<uint32_t>(render::BlendMode::Opaque);
            if (p.id == render::RenderCommand::DrawIndexed)
                if (auto it = names.find(static_cast<const render::Texture*>(p.texture)); it != names.end())
                    blends[it->second] = blending;
        }
        EXPECT_EQ(c.skyBlends, blends.at("sky")) << c.skyOpaque << " " << c.skyAlpha;
        EXPECT_TRUE(blends.at("far"));
        EXPECT_TRUE(blends.at("spots/s"));
    }
}

TEST_F(ViewFixture, BackgroundOfAMissingArtworkIsEmpty)
{
    Load("<spot x='500' y='300'/>", "td/data/nothing/bg");
    EXPECT_TRUE(view.background().empty());
    EXPECT_EQ("spots/s", Names(DrawLevel()).front());
}
} // namespace
} // namespace viewtest
