// The effect lists the level's events fill: one-shot particle effects end by
// themselves, looping ones by the level's handle, beams with their unit, sprite
// animations when their last frame is reached, popups after 2.5 seconds.
#include "ViewTestSupport.h"

#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"

#include <fstream>

namespace viewtest
{
namespace
{
class EffectsFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        std::ofstream(temp.Path() / "fx.ptc") << R"(<ptc>
  <emitter name="build" duration="0.2"><particles burst="3" life="0.3" max="3"/></emitter>
  <emitter name="trail" duration="1" loop="1"><particles rate="20" life="0.5" max="20"/></emitter>
  <emitter name="beam_tele" duration="1" loop="1"><particles rate="20" life="0.3" max="20"/></emitter>
</ptc>)";
        system.SetFolder(base::ToWide(temp.Path().string() + "/"));
        ASSERT_EQ(QR_OK, system.LoadFile(u"fx", render));
        Load();
    }
    void TearDown() override
    {
        ViewFixture::TearDown();
        system.Clear();
    }
    LevelEffects& fx() { return view.effects(); }
    // What the level reported, handed to the effects as the level controller does.
    void ShowLevelEvents()
    {
        level->events().drain([&](const LevelEvent& event) { fx().show(event, *level); });
    }

    render::ParticleSystem& system = render::ParticleSystem::Instance();
};

TEST_F(EffectsFixture, OneShotEffectsEndByThemselves)
{
    fx().playEffect("build", 10, 20);
    fx().playEffect("no_such_effect", 10, 20);
    fx().playEffect("", 10, 20);
    ASSERT_EQ(1u, fx().oneShots().size());
    EXPECT_EQ(10.0f, fx().oneShots()[0]->emitters[0]->GetPosition().x);
    // A paused world (step 0) keeps it.
    fx().advanceEffects(0.0f);
    EXPECT_EQ(1u, fx().oneShots().size());
    float t = 0.0f;
    while (!fx().oneShots().empty() && t < 5.0f)
    {
        fx().advanceEffects(0.05f);
        t += 0.05f;
    }
    EXPECT_TRUE(fx().oneShots().empty());
    EXPECT_GT(t, 0.2f);
    EXPECT_LT(t, 1.0f);
}

TEST_F(EffectsFixture, LoopingEffectsByTheLevelsHandle)
{
    const int a = level->events().startEffect("trail", 0, 0);
    const int b = level->events().startEffect("trail", 5, 5);
    const int unknown = level->events().startEffect("no_such_effect", 0, 0);
    ShowLevelEvents();
    ASSERT_NE(0, a);
    ASSERT_NE(a, b);
    fx().moveEffect(unknown, 1, 1); // an effect that never showed: nothing happens
    fx().stopEffect(unknown);
    for (int i = 0; i < 100; ++i)
        fx().advanceBeamEffects(0.05f, *level); // loops play on
    EXPECT_EQ(2u, fx().loops().size());
    fx().moveEffect(a, 40, 50);
    EXPECT_EQ(40.0f, fx().loops()[0]->emitters[0]->GetPosition().x);
    fx().stopEffect(a);
    fx().stopEffect(a); // a spent handle does nothing
    fx().moveEffect(a, 0, 0);
    EXPECT_EQ(40.0f, fx().loops()[0]->emitters[0]->GetPosition().x);
    // The live particles play out, then the effect is gone; the other stays.
    for (int i = 0; i < 40; ++i)
        fx().advanceBeamEffects(0.05f, *level);
    ASSERT_EQ(1u, fx().loops().size());
    EXPECT_EQ(b, fx().loops()[0]->handle);
}

TEST_F(EffectsFixture, BeamFollowsItsUnitAndEndsWithIt)
{
    TDUnit& unit = AddUnit(1, 100, 0);
    fx().startBeam(4, 0, 0, unit);
    ASSERT_EQ(1u, fx().loops().size());
    EXPECT_EQ(4, fx().loops()[0]->handle);
    const auto& segments = fx().loops()[0]->emitters;
    ASSERT_EQ(3u, segments.size()); // every 30 px of 100
    fx().advanceBeamEffects(0.01f, *level);
    EXPECT_NEAR(100.0f / 6.0f, segments[0]->GetPosition().x, 0.01f);
    EXPECT_NEAR(90.0f, segments[0]->GetDirection(), 0.01f); // across the line
    unit.drawX = 0.0f;
    unit.drawY = 100.0f;
    fx().advanceBeamEffects(0.01f, *level);
    EXPECT_NEAR(100.0f * 5.0f / 6.0f, segments[2]->GetPosition().y, 0.01f);
    EXPECT_NEAR(180.0f, segments[2]->GetDirection(), 0.01f);

    fx().unitRemoved(unit.id + 1); // another unit's removal leaves it be
    fx().advanceBeamEffects(0.01f, *level);
    ASSERT_EQ(1u, fx().loops().size());
    fx().unitRemoved(unit.id);
    fx().advanceBeamEffects(0.01f, *level);
    EXPECT_TRUE(fx().loops().empty());
    // A beam stopped by its tower ends at once too.
    fx().startBeam(5, 0, 0, unit);
    fx().stopEffect(5);
    fx().advanceBeamEffects(0.01f, *level);
    EXPECT_TRUE(fx().loops().empty());
}

TEST_F(EffectsFixture, ABeamWhoseUnitGoesBeforeTheDrainIsDroppedSafely)
{
    // A tower captures a unit in one tick of a frame, and the unit dies in a later
    // tick of the same frame: when the frame's events are shown, the unit is gone.
    TDUnit& caught = AddUnit(1, 100, 0);
    const int32_t caughtId = caught.id;
    level->events().startBeam(0, 0, caughtId);
    level->forgetUnit(caught);
    level->waveManager.units.pop_back();
    ShowLevelEvents();
    EXPECT_TRUE(fx().loops().empty());

    // A shown beam whose unit leaves the world without a word ends with the next step.
    TDUnit& held = AddUnit(1, 100, 0);
    level->events().startBeam(0, 0, held.id);
    ShowLevelEvents();
    ASSERT_EQ(1u, fx().loops().size());
    level->waveManager.units.pop_back();
    fx().advanceBeamEffects(0.01f, *level);
    EXPECT_TRUE(fx().loops().empty());
}

TEST_F(EffectsFixture, SpriteEffectsPlayOnceAndFade)
{
    TDSpriteSet* heal = TDResources::Instance().GetSet(u"td/mob_heal");
    for (int i = 0; i < 10; ++i)
    {
        auto f = std::make_unique<TDFrameEntry>();
        f->mRect = {42, 26, 16, 8};
        f->mImage = Image("heal" + std::to_string(i));
        heal->GetGroup(SpriteGroup::Root).push_back(std::move(f));
    }
    fx().spriteEffect("td/mob_heal", 300, 200);
    fx().spriteEffect("td/nothing_here", 300, 200); // no frames: not kept
    ASSERT_EQ(1u, fx().sprites().size());
    const std::vector<Drawn> drawnFirst = DrawLevel();
    const Drawn* first = Find(drawnFirst, "heal0");
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(300.0f, first->x);
    EXPECT_FLOAT_EQ(1.0f, first->alpha);
    // 10 frames at 20 per second: fading over the last 0.2 s, gone after 0.45 s.
    for (int i = 0; i < 4; ++i)
        fx().advanceSpriteEffects(0.1f);
    const auto late = DrawLevel();
    ASSERT_FALSE(fx().sprites().empty());
    const Drawn* fading = Find(late, "heal8");
    ASSERT_NE(nullptr, fading);
    EXPECT_NEAR(0.5f, fading->alpha, 0.02f);
    fx().advanceSpriteEffects(0.06f);
    EXPECT_TRUE(fx().sprites().empty());
}

TEST_F(EffectsFixture, PopupsRiseFadeAndGo)
{
    fx().goldPopup(15, 100, 200);
    fx().popup(PopupType::Immune, "immune", 50, 60);
    fx().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRange", 70, 80);
    ASSERT_EQ(3u, fx().popups().size());
    EXPECT_EQ(u"+ 15", fx().popups()[0].text);
    EXPECT_TRUE(fx().popups()[1].text.empty()); // the "ui/immune" icon alone
    EXPECT_NE(nullptr, fx().popups()[1].icon);
    EXPECT_EQ(u"towerUpgradeInfoRange", fx().popups()[2].text); // no localizer: the key

    const std::vector<Drawn> drawnImmune = DrawLevel();

    const Drawn* immune = Find(drawnImmune, "ui/immune");
    ASSERT_NE(nullptr, immune);
    EXPECT_FLOAT_EQ(60.0f, immune->y);
    EXPECT_FLOAT_EQ(1.0f, immune->alpha);
    fx().advanceEffects(2.0f);
    immune = nullptr;
    const auto later = DrawLevel();
    immune = Find(later, "ui/immune");
    ASSERT_NE(nullptr, immune);
    EXPECT_NEAR(0.5f, immune->alpha, 0.01f);  // fading over the last second
    EXPECT_NEAR(60.0f - 24.0f, immune->y, 0.01f); // risen 30 px over 2.5 s
    fx().advanceEffects(0.5f);
    EXPECT_TRUE(fx().popups().empty());

    fx().setLocalizer([](std::string_view key) { return u"<" + base::ToWide(key) + u">"; });
    fx().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRof", 0, 0);
    EXPECT_EQ(u"<towerUpgradeInfoRof>", fx().popups()[0].text);
}

TEST_F(EffectsFixture, PopupsBornTogetherStaggerInsteadOfStacking)
{
    constexpr float line = LevelEffects::kPopupLine;
    // Two upgrade lines of one tower, two kills paying on one spot, a coin over a
    // gem dropped at the kill, and a popup far away that stays where it is born.
    fx().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRange", 300, 300);
    fx().popup(PopupType::TowerUpgrade, "towerUpgradeInfoDamage", 300, 300);
    fx().goldPopup(5, 500, 400);
    fx().goldPopup(5, 505, 402);
    fx().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRof", 700, 300);
    const auto& p = fx().popups();
    ASSERT_EQ(5u, p.size());
    EXPECT_FLOAT_EQ(300.0f, p[0].y);
    EXPECT_FLOAT_EQ(300.0f - line, p[1].y);
    EXPECT_FLOAT_EQ(400.0f - LevelEffects::kGoldLift, p[2].y);
    EXPECT_LE(p[3].y, p[2].y - line);
    EXPECT_FLOAT_EQ(300.0f, p[4].y);

    // A third line while the first two rise goes above both of them.
    fx().advanceEffects(0.5f);
    fx().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRof", 300, 300);
    const float risen = p[0].rise();
    EXPECT_LE(p.back().y, 300.0f - risen - 2.0f * line + 0.01f);
}

TEST_F(EffectsFixture, LevelLoadClearsEveryList)
{
    for (int restart = 0; restart < 2; ++restart)
    {
        fx().playEffect("build", 0, 0);
        fx().startEffect(1, "trail", 0, 0);
        fx().goldPopup(1, 0, 0);
        // The view's own load, and the level's report that it loaded again (its
        // handles count from 1 again).
        if (restart == 0)
            view.load(*level);
        else
            fx().show(level_event::LevelStarted{}, *level);
        EXPECT_TRUE(fx().oneShots().empty());
        EXPECT_TRUE(fx().loops().empty());
        EXPECT_TRUE(fx().popups().empty());
    }
}
} // namespace
} // namespace viewtest
