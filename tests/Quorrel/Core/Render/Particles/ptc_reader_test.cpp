// Reading ".ptc" files: the format's keys, and outside input that is broken,
// hostile or merely sloppy, which is logged and clamped, never trusted.
#include "../ImageTestSupport.h"

#include "Quorrel/Core/Render/Particles/PtcReader.h"

#include <string>

namespace render::test
{
namespace
{
// One parse outcome: the reader's result, what it filled in, and the log text produced during that
// call alone.
struct Read
{
    QRResultEnum result;
    PtcFile file;
    std::string log;
};

// The recorder is installed once; clearing the log before and after keeps each call's lines apart,
// and "t.ptc" is the name the reader puts in its messages.
Read Parse(const std::string& text)
{
    static std::u16string* log = LogRecorder::Install();
    log->clear();
    Read r;
    r.result = PtcReader::Read(text.data(), text.size(), u"t.ptc", r.file);
    r.log = base::ToUtf8(*log);
    log->clear();
    return r;
}

std::string Wrap(const std::string& particles, const std::string& emitter = "name=\"e\"")
{
    return "<ptc version=\"1\"><atlas file=\"a.png\"><frame name=\"f\" x=\"8\" y=\"0\" w=\"8\" h=\"4\"/></atlas>"
           "<emitter " +
           emitter + "><particles atlas=\"0\" frames=\"f\" " + particles + "</particles></emitter></ptc>";
}

TEST(PtcReaderTest, ReadsFoldersEmittersListsAndCurves)
{
    // The atlas comes after the emitters and "a, b" has a space after the comma, yet both frames
    // resolve. At 0.5 size lies halfway between 0.5 and 1.5, alpha hits its middle key of 1, and
    // red is halfway from 1 to 0.
    const Read r = Parse(R"(<?xml version="1.0"?>
<ptc version="1">
  <folder name="tower">
    <emitter name="build" duration="0.5" loop="1" warmup="0.25" interpolation="0" step="0.02">
      <particles name="dust" atlas="0" frames="a, b" intense="1" animate="1" max="50" burst="10" rate="40"
                 life="0.8" life_var="0.1" speed="90" direction="-90" spread="60" gravity_y="100" size="12">
        <size>0:0.5 1:1.5</size>
        <alpha>0:0 0.5:1 1:0</alpha>
        <color>0:#ff0000 1:#0000ff</color>
      </particles>
    </emitter>
    <folder name="inner"><emitter name="deep"><particles atlas="0" max="5"/></emitter></folder>
  </folder>
  <atlas file="fx.png"><frame name="a" x="0" y="0" w="16" h="16"/><frame name="b" x="16" y="0" w="16" h="8"/></atlas>
</ptc>)");
    ASSERT_EQ(QR_OK, r.result) << r.log;
    // Problem lines start with "Particles", so none appearing means the file was read without
    // complaint.
    EXPECT_EQ(std::string::npos, r.log.find("Particles")) << r.log;
    ASSERT_EQ(1u, r.file.atlases.size());
    EXPECT_EQ(u"fx.png", r.file.atlases[0].file);
    ASSERT_EQ(2u, r.file.emitters.size());
    const ParticleEmitterDef& e = *r.file.emitters[0];
    EXPECT_EQ(u"build", e.name);
    EXPECT_EQ(u"tower", e.folder);
    // Nested folder names are joined with '/'.
    EXPECT_EQ(u"tower/inner", r.file.emitters[1]->folder);
    EXPECT_FLOAT_EQ(0.5f, e.duration);
    EXPECT_TRUE(e.loop);
    EXPECT_FALSE(e.interpolation);
    EXPECT_FLOAT_EQ(0.02f, e.step);
    EXPECT_FLOAT_EQ(0.25f, e.warmup);
    ASSERT_EQ(1u, e.types.size());
    const ParticleTypeDef& t = e.types[0];
    EXPECT_TRUE(t.intense);
    EXPECT_TRUE(t.animate);
    EXPECT_EQ(50u, t.maxParticles);
    EXPECT_FLOAT_EQ(-90.0f, t.direction);
    ASSERT_EQ(2u, t.frames.size());
    // Frames stay in pixels here; the system turns them into texture coordinates once the picture
    // is loaded.
    EXPECT_EQ(16.0f, t.frames[1].x);
    EXPECT_EQ(8.0f, t.frames[1].height);
    EXPECT_FLOAT_EQ(1.0f, t.sizeCurve.At(0.5f));
    EXPECT_FLOAT_EQ(1.0f, t.alphaCurve.At(0.5f));
    EXPECT_FLOAT_EQ(0.5f, t.red.At(0.5f));
    EXPECT_FLOAT_EQ(1.0f, t.blue.At(1.0f));
    // No frames named: the whole picture (width 0 until its size is known).
    EXPECT_EQ(0.0f, r.file.emitters[1]->types[0].frames[0].width);
}

TEST(PtcReaderTest, NotAParticleFileIsRefused)
{
    // Empty input, plain text, another root element and a truncated tag must all fail.
    for (const char* text : {"", "not xml at all", "<font/>", "<ptc><emitter"})
    {
        SCOPED_TRACE(text);
        const Read r = Parse(text);
        EXPECT_EQ(QR_ERROR, r.result);
        EXPECT_NE(std::string::npos, r.log.find("t.ptc")) << r.log;
    }
}

// Each bad value is logged with the file and its line and replaced by a sound one.
TEST(PtcReaderTest, BadValuesAreClampedWithALogLine)
{
    struct Case
    {
        const char* attributes;
        const char* logged;
        std::function<void(const ParticleTypeDef&)> check;
    };
    // The checks show the rule: a value that is not a number falls back to a default (rate 0, life
    // 1, size 16, so "12px" is refused whole), one out of range is clamped to its bound (rate
    // 100000, life 0.01, max kMaxParticlesPerType), and burst is held to max, 500 with max 10
    // giving 10.
    const Case cases[] = {
        {"rate=\"nan\">", "'rate' of <particles> is not a number", [](auto& t) { EXPECT_EQ(0.0f, t.rate); }},
        {"rate=\"1e30\">", "'rate' of <particles> is out of range", [](auto& t) { EXPECT_EQ(100000.0f, t.rate); }},
        {"life=\"-4\">", "'life' of <particles> is out of range", [](auto& t) { EXPECT_EQ(0.01f, t.life); }},
        {"life=\"inf\">", "'life' of <particles> is not a number", [](auto& t) { EXPECT_EQ(1.0f, t.life); }},
        {"max=\"99999999\">", "'max' of <particles> is out of range",
         [](auto& t) { EXPECT_EQ(PtcReader::kMaxParticlesPerType, t.maxParticles); }},
        {"size=\"12px\">", "'size' of <particles> is not a number", [](auto& t) { EXPECT_EQ(16.0f, t.size); }},
        {"burst=\"500\" max=\"10\">", "'burst' of <particles> is out of range",
         [](auto& t) { EXPECT_EQ(10.0f, t.burst); }},
        {"colour=\"red\">", "unknown key 'colour' on <particles>", [](auto&) {}},
        {"intense=\"maybe\">", "'intense' of <particles> is not 0 or 1", [](auto& t) { EXPECT_FALSE(t.intense); }},
        {"><size></size>", "<size> has no keys", [](auto& t) { EXPECT_EQ(1.0f, t.sizeCurve.At(0.5f)); }},
        {"><alpha>0:1 x 1:nan</alpha>", "key 'x' of <alpha> is not time:value",
         [](auto& t) { EXPECT_EQ(1.0f, t.alphaCurve.At(1.0f)); }},
        {"><color>0:red</color>", "key '0:red' of <color> is not time:#rrggbb", [](auto&) {}},
        {"><sparkle/>", "unknown element <sparkle> in <particles>", [](auto&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // A curve keeps its readable keys: '0:1' survives 'x' and '1:nan', so alpha is still 1 at
        // the end, and an empty <size> reads 1.
        const Read r = Parse(Wrap(c.attributes));
        ASSERT_EQ(QR_OK, r.result);
        EXPECT_NE(std::string::npos, r.log.find(c.logged)) << r.log;
        EXPECT_NE(std::string::npos, r.log.find("Particles 't.ptc', line 1")) << r.log;
        ASSERT_EQ(1u, r.file.emitters.size());
        ASSERT_EQ(1u, r.file.emitters[0]->types.size());
        c.check(r.file.emitters[0]->types[0]);
    }
}

TEST(PtcReaderTest, EmitterLevelProblems)
{
    // duration 0 is raised to 0.01 and a step of nan falls back to 1/60; speed is a particles key,
    // so on the emitter it is unknown.
    Read r = Parse(Wrap(">", "name=\"e\" duration=\"0\" step=\"nan\" speed=\"3\""));
    EXPECT_NE(std::string::npos, r.log.find("'duration' of <emitter> is out of range")) << r.log;
    EXPECT_NE(std::string::npos, r.log.find("unknown key 'speed' on <emitter>")) << r.log;
    EXPECT_FLOAT_EQ(0.01f, r.file.emitters.at(0)->duration);
    EXPECT_FLOAT_EQ(1.0f / 60.0f, r.file.emitters.at(0)->step);

    // Without a name an emitter cannot be asked for: left out.
    r = Parse(Wrap(">", "duration=\"1\""));
    EXPECT_TRUE(r.file.emitters.empty());
    EXPECT_NE(std::string::npos, r.log.find("<emitter> without a name")) << r.log;

    // A list naming an atlas or a frame the file lacks is kept (simulated) but has no picture.
    r = Parse("<ptc><emitter name=\"e\"><particles atlas=\"3\"/><particles/></emitter></ptc>");
    ASSERT_EQ(2u, r.file.emitters.at(0)->types.size());
    EXPECT_EQ(-1, r.file.emitters[0]->types[0].atlas);
    EXPECT_NE(std::string::npos, r.log.find("names atlas 3, which the file does not have")) << r.log;
    EXPECT_NE(std::string::npos, r.log.find("<particles> has no atlas")) << r.log;
    r = Parse("<ptc><atlas file=\"a.png\"/><emitter name=\"e\"><particles atlas=\"0\" frames=\"nope\"/></emitter></ptc>");
    EXPECT_NE(std::string::npos, r.log.find("frame 'nope' is not in atlas 0")) << r.log;
}

// Counts are capped however the file asks: lists per emitter, particles per
// emitter, curve keys; a flood of problems is logged in a bounded number of lines.
TEST(PtcReaderTest, CountsAreCapped)
{
    std::string lists;
    // Twenty lists of 4096 each: the first two reach the 8192 per-emitter limit and the rest are
    // dropped.
    for (int i = 0; i < 20; ++i)
        lists += "<particles atlas=\"0\" max=\"4096\"/>";
    Read r = Parse("<ptc><atlas file=\"a.png\"/><emitter name=\"e\">" + lists + "</emitter></ptc>");
    const ParticleEmitterDef& e = *r.file.emitters.at(0);
    EXPECT_EQ(2u, e.types.size()); // 4096 + 4096 fill the emitter's 8192
    uint32_t total = 0;
    for (const ParticleTypeDef& t : e.types)
        total += t.maxParticles;
    EXPECT_EQ(PtcReader::kMaxParticlesPerEmitter, total);
    EXPECT_NE(std::string::npos, r.log.find("more than 8192 particles")) << r.log;

    std::string keys;
    // A hundred keys against a limit of 32.
    for (int i = 0; i < 100; ++i)
        keys += "0." + std::to_string(i) + ":1 ";
    r = Parse(Wrap("><size>" + keys + "</size>"));
    EXPECT_NE(std::string::npos, r.log.find("<size> has more than 32 keys")) << r.log;

    std::string junk;
    // With one problem each, 200 unknown elements against 160 not shown means 40 lines were
    // written.
    for (int i = 0; i < 200; ++i)
        junk += "<junk/>";
    r = Parse("<ptc>" + junk + "</ptc>");
    EXPECT_NE(std::string::npos, r.log.find("160 more problems not shown")) << r.log;

    std::string deep;
    // Forty nested folders exceed the depth of 32, so the emitter inside them is not read.
    for (int i = 0; i < 40; ++i)
        deep += "<folder name=\"f\">";
    deep += "<emitter name=\"deep\"><particles/></emitter>";
    for (int i = 0; i < 40; ++i)
        deep += "</folder>";
    r = Parse("<ptc>" + deep + "</ptc>");
    EXPECT_TRUE(r.file.emitters.empty());
    EXPECT_NE(std::string::npos, r.log.find("folders nested deeper than 32")) << r.log;
}
} // namespace
} // namespace render::test
