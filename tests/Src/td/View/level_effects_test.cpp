// The effect lists the level fills through SimEvents: one-shot particle effects
// end by themselves, looping ones by handle, beams with their unit, sprite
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

TEST_F(EffectsFixture, LoopingEffectsByHandle)
{
    const int a = fx().startEffect("trail", 0, 0);
    const int b = fx().startEffect("trail", 5, 5);
    EXPECT_EQ(0, fx().startEffect("no_such_effect", 0, 0));
    ASSERT_NE(0, a);
    ASSERT_NE(a, b);
    for (int i = 0; i < 100; ++i)
        fx().advanceBeamEffects(0.05f); // loops play on
    EXPECT_EQ(2u, fx().loops().size());
    fx().moveEffect(a, 40, 50);
    EXPECT_EQ(40.0f, fx().loops()[0]->emitters[0]->GetPosition().x);
    fx().stopEffect(a);
    fx().stopEffect(a); // a spent handle does nothing
    fx().moveEffect(a, 0, 0);
    EXPECT_EQ(40.0f, fx().loops()[0]->emitters[0]->GetPosition().x);
    // The live particles play out, then the effect is gone; the other stays.
    for (int i = 0; i < 40; ++i)
        fx().advanceBeamEffects(0.05f);
    ASSERT_EQ(1u, fx().loops().size());
    EXPECT_EQ(b, fx().loops()[0]->handle);
}

TEST_F(EffectsFixture, BeamFollowsItsUnitAndEndsWithIt)
{
    TDUnit& unit = AddUnit(1, 100, 0);
    const int beam = fx().startBeam(0, 0, unit);
    ASSERT_NE(0, beam);
    const auto& segments = fx().loops()[0]->emitters;
    ASSERT_EQ(3u, segments.size()); // every 30 px of 100
    fx().advanceBeamEffects(0.01f);
    EXPECT_NEAR(100.0f / 6.0f, segments[0]->GetPosition().x, 0.01f);
    EXPECT_NEAR(90.0f, segments[0]->GetDirection(), 0.01f); // across the line
    unit.drawX = 0.0f;
    unit.drawY = 100.0f;
    fx().advanceBeamEffects(0.01f);
    EXPECT_NEAR(100.0f * 5.0f / 6.0f, segments[2]->GetPosition().y, 0.01f);
    EXPECT_NEAR(180.0f, segments[2]->GetDirection(), 0.01f);

    fx().unitRemoved(unit);
    fx().advanceBeamEffects(0.01f);
    EXPECT_TRUE(fx().loops().empty());
    // A beam stopped by its tower ends at once too.
    fx().stopEffect(fx().startBeam(0, 0, unit));
    fx().advanceBeamEffects(0.01f);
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
        heal->mGroups[""].push_back(std::move(f));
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
    fx().playEffect("build", 0, 0);
    fx().startEffect("trail", 0, 0);
    fx().goldPopup(1, 0, 0);
    view.load(*level);
    EXPECT_TRUE(fx().oneShots().empty());
    EXPECT_TRUE(fx().loops().empty());
    EXPECT_TRUE(fx().popups().empty());
}
} // namespace
} // namespace viewtest
