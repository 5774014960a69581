// The particle system: finding files, templates by name, atlas pictures
// through the renderer, the modes it gives to what it loads, and instances.
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "../ImageTestSupport.h"
#include "ParticleFixture.h"

#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <fstream>

namespace render::test
{
namespace
{
using State = ParticleEmitter::State;

// Works against the process-wide ParticleSystem, so each test points it at a fresh temporary
// folder holding atlas.png and clears it again in TearDown.
class ParticleSystemTest : public ParticleFixture
{
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        // The static installs the recorder once per process; the string it returns gathers log
        // text and is emptied at the start of each test.
        static std::u16string* recorded = LogRecorder::Install();
        log = recorded;
        log->clear();
        // atlas.png is the picture kFile's first atlas names; no missing.png is written, so the
        // second atlas gets no picture.
        std::filesystem::copy_file(FixturePath("alpha_thresholds.png"), folder.Path() / "atlas.png");
        system.SetFolder(base::ToWide(folder.Path().string()));
    }
    void TearDown() override
    {
        // Without Clear the singleton would carry this test's templates and atlases into the next
        // test.
        system.Clear();
        ParticleFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the text bytes unchanged, including the non-XML bytes used below.
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
    }

    TempFolder folder;
    ParticleSystem& system = ParticleSystem::Instance();
    std::u16string* log = nullptr;
};

// Two atlases, the second without a file on disk; spark uses the 2 x 4 pixel frame "half", whole
// names no frame and so spans the whole picture, and ghost sits two folders deep on the missing
// atlas.
const char* kFile = R"(<ptc>
  <atlas file="atlas.png"><frame name="half" x="0" y="0" w="2" h="4"/></atlas>
  <atlas file="missing.png"/>
  <folder name="a">
    <emitter name="spark" loop="1"><particles atlas="0" frames="half" rate="100" life="1" speed="50" spread="360"/></emitter>
    <folder name="b"><emitter name="ghost"><particles atlas="1" rate="100"/></emitter></folder>
  </folder>
  <emitter name="whole"><particles atlas="0" burst="1" life="5"/></emitter>
</ptc>)";

TEST_F(ParticleSystemTest, LoadsEmittersOfEveryFolderWithTheirAtlases)
{
    Write("fx.ptc", kFile);
    std::vector<std::u16string> names;
    ASSERT_EQ(QR_OK, system.LoadFile(u"fx", render, &names)); // ".ptc" is tried second
    // Names come back in document order, nested folders included.
    EXPECT_EQ((std::vector<std::u16string>{u"spark", u"ghost", u"whole"}), names);
    EXPECT_EQ(3u, system.GetTemplateCount());
    // The missing atlas still takes index 1, holding null, so the atlas indices the file uses stay
    // in place.
    ASSERT_EQ(2u, system.GetAtlasCount());
    ASSERT_NE(nullptr, system.GetAtlas(0));
    EXPECT_EQ(nullptr, system.GetAtlas(1));
    EXPECT_NE(std::u16string::npos, log->find(u"atlas picture 'missing.png' is missing")) << base::ToUtf8(*log);

    // Frames in pixels became texture coordinates of the loaded picture.
    const ParticleEmitter* spark = system.GetTemplate(u"spark");
    ASSERT_NE(nullptr, spark);
    const Image& atlas = *system.GetAtlas(0);
    const ParticleFrame& f = spark->GetDef().types[0].frames[0];
    // Pixels are divided by the picture's size: were it 8 wide, the 2-pixel-wide frame would end
    // at u1 = 0.25.
    EXPECT_FLOAT_EQ(2.0f / static_cast<float>(atlas.GetWidth()), f.u1);
    EXPECT_FLOAT_EQ(4.0f / static_cast<float>(atlas.GetHeight()), f.v1);
    const ParticleFrame& w = system.GetTemplate(u"whole")->GetDef().types[0].frames[0];
    // A whole-picture frame ends at u1 = 1 and gets the picture's pixel width once the picture is
    // loaded.
    EXPECT_EQ(1.0f, w.u1);
    EXPECT_EQ(static_cast<float>(atlas.GetWidth()), w.width);
    EXPECT_EQ(u"atlas.png", spark->mTextureName);
    EXPECT_TRUE(spark->mHasStaticAtlas);

    // The emitter whose picture is missing plays but draws nothing.
    std::unique_ptr<ParticleEmitter> ghost = system.CreateEmitter(u"ghost");
    ASSERT_NE(nullptr, ghost);
    ghost->SetState(State::Playing);
    QRIgnore(ghost->Update(0.1f));
    EXPECT_GT(ghost->GetParticleCount(), 0u);
    auto played = Frame([&](Graphics& g) { g.DrawParticles(*ghost); });
    EXPECT_TRUE(Only(played, RenderCommand::DrawIndexed).empty());
}

TEST_F(ParticleSystemTest, MissingFilesFailAndLaterNamesReplaceEarlierOnes)
{
    EXPECT_EQ(QR_ERROR, system.LoadFile(u"nothing", render));
    EXPECT_NE(std::u16string::npos, log->find(u"no file 'nothing'")) << base::ToUtf8(*log);
    // Bytes that are not XML fail the load rather than giving an empty file.
    Write("junk.ptc", "\x01\x02 not xml");
    EXPECT_EQ(QR_ERROR, system.LoadFile(u"junk.ptc", render));

    Write("one.ptc", "<ptc><emitter name=\"x\" duration=\"1\"><particles max=\"1\"/></emitter></ptc>");
    Write("two.ptc", "<ptc><emitter name=\"x\" duration=\"2\"><particles max=\"1\"/></emitter></ptc>");
    ASSERT_EQ(QR_OK, system.LoadFile(u"one.ptc", render));
    // Both files define "x"; the later load wins, so its duration is 2.
    ASSERT_EQ(QR_OK, system.LoadFile(u"two.ptc", render));
    EXPECT_EQ(2.0f, system.GetTemplate(u"x")->GetDef().duration);
    EXPECT_EQ(nullptr, system.CreateEmitter(u"X")); // names are case-sensitive
}

TEST_F(ParticleSystemTest, ModesGivenToLoadedEmittersAndSeededInstances)
{
    Write("fx.ptc", kFile);
    struct Case
    {
        // interpolation and loop are the system modes set before loading; the expect fields are
        // what an instance of spark then reports.
        int interpolation, loop;
        bool expectInterpolation;
        int expectLoop;
    };
    // Interpolation 1 or 0 leaves spark interpolating and 2 turns it off; the loop mode reaches
    // the instance as given.
    for (const Case c : {Case{1, 0, true, 0}, Case{2, 1, false, 1}, Case{0, 2, true, 2}})
    {
        system.Clear();
        system.SetInterpolationMode(c.interpolation);
        system.SetLoopMode(c.loop);
        ASSERT_EQ(QR_OK, system.LoadFile(u"fx.ptc", render));
        std::unique_ptr<ParticleEmitter> e = system.CreateEmitter(u"spark");
        EXPECT_EQ(c.expectInterpolation, e->IsInterpolationMode()); // "spark" does not say: on
        EXPECT_EQ(c.expectLoop, e->GetLoopMode());
        EXPECT_EQ(State::Stopped, e->GetState());
    }
    // Puts interpolation 1 and loop 0 back before the seed checks below.
    system.SetInterpolationMode(1);
    system.SetLoopMode(0);

    // The same seed gives the same sequence of instances.
    auto count = [&] {
        // Resetting the seed to 5 before creating a and b makes each call produce the same pair,
        // while a and b get different generator states, so their boxes differ.
        system.SetSeed(5);
        std::unique_ptr<ParticleEmitter> a = system.CreateEmitter(u"spark"), b = system.CreateEmitter(u"spark");
        a->SetState(State::Playing);
        b->SetState(State::Playing);
        QRIgnore(a->Update(0.3f));
        QRIgnore(b->Update(0.3f));
        math::BoundingBox boxA, boxB;
        Frame([&](Graphics& g) {
            g.DrawParticles(*a)->outBoxBefore = &boxA;
            g.DrawParticles(*b)->outBoxBefore = &boxB;
        });
        // Two box edges per instance serve as a fingerprint of where its particles went.
        return std::vector<float>{boxA.minX, boxA.maxY, boxB.minX, boxB.maxY};
    };
    const std::vector<float> first = count(), second = count();
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[2]); // two instances do not share a generator state
}

// Instances keep what they draw with when the system forgets its templates.
TEST_F(ParticleSystemTest, InstancesOutliveClear)
{
    Write("fx.ptc", kFile);
    ASSERT_EQ(QR_OK, system.LoadFile(u"fx.ptc", render));
    // The instance is made before Clear; afterwards the template is gone but the instance still
    // draws with its atlas.
    std::unique_ptr<ParticleEmitter> e = system.CreateEmitter(u"whole");
    system.Clear();
    EXPECT_EQ(nullptr, system.CreateEmitter(u"whole"));
    e->SetState(State::Playing);
    QRIgnore(e->Update(0.1f));
    auto played = Frame([&](Graphics& g) { g.DrawParticles(*e); });
    EXPECT_EQ(1u, Only(played, RenderCommand::DrawIndexed).size());
}
} // namespace
} // namespace render::test
