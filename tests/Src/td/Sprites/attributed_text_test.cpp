/*
 * Checks AttributedText: Build splits a line at characters registered with SetImage into string
 * and image chunks, the width adds up the chunk widths from an AttributedTextMetrics (or from a
 * font when drawing), and LayoutChunks and Draw place the chunks one after another with the line
 * centred on its origin. The first two tests measure with fixed widths; the fixture test draws
 * through a tiny bitmap font and reads back the emitted vertices.
 */
#include "td/Sprites/AttributedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Pictures are only passed around by address here, so stand-ins will do.
const int kCoinObject = 0;
// Two separate objects, so kCoin and kGem have different addresses; only these pointers are
// compared, never dereferenced.
const int kGemObject = 0;
const render::Image* const kCoin = reinterpret_cast<const render::Image*>(&kCoinObject);
const render::Image* const kGem = reinterpret_cast<const render::Image*>(&kGemObject);

// Every character 10 pixels wide; the coin 16 and the gem 24.
class FixedMetrics : public AttributedTextMetrics
{
public:
    float StringWidth(std::u16string_view text) const override { return 10.0f * static_cast<float>(text.size()); }
    // Any image other than kCoin is measured as 24 pixels.
    float ImageWidth(const render::Image* image) const override { return image == kCoin ? 16.0f : 24.0f; }
};

// "s:text" for a string chunk, "i:coin" or "i:gem" for an image chunk.
std::vector<std::string> Describe(const AttributedText& text)
{
    std::vector<std::string> out;
    for (const auto& chunk : text.GetChunks())
    {
        if (auto* string = dynamic_cast<const AttributedStringChunk*>(chunk.get()))
            out.push_back("s:" + std::string(string->mString.begin(), string->mString.end()));
        else if (auto* image = dynamic_cast<const AttributedImageChunk*>(chunk.get()))
            out.push_back(image->mImage == kCoin ? "i:coin" : "i:gem");
    }
    return out;
}
} // namespace

TEST(AttributedText, BuildCutsTextAtRegisteredCharacters)
{
    FixedMetrics metrics;
    AttributedText text;
    text.SetMetrics(&metrics);
    text.SetImage(u'$', kCoin);
    text.SetImage(u'#', kGem);

    struct Case
    {
        std::u16string_view text;
        std::vector<std::string> chunks;
    };
    for (const Case& c : {
             // A string chunk closes every build, empty if the text ends on an image ("12$" gives
             // "12", coin, ""); between or before images no empty string chunk appears, and empty
             // text gives a single empty string chunk.
             Case{u"12$", {"s:12", "i:coin", "s:"}},
             Case{u"$", {"i:coin", "s:"}},
             Case{u"", {"s:"}},
             Case{u"plain", {"s:plain"}},
             Case{u"$$5#x", {"i:coin", "i:coin", "s:5", "i:gem", "s:x"}},
         })
    {
        text.SetText(c.text);
        text.Build();
        EXPECT_EQ(Describe(text), c.chunks) << std::string(c.text.begin(), c.text.end());
    }

    // Replacing and removing a registration changes the next build only.
    text.SetImage(u'$', kGem);
    // A null image unregisters the character, so '#' stays inside the string chunk "2#".
    text.SetImage(u'#', nullptr);
    text.SetText(u"1$2#");
    text.Build();
    EXPECT_EQ(Describe(text), (std::vector<std::string>{"s:1", "i:gem", "s:2#"}));
}

TEST(AttributedText, LineIsCentredOnItsOrigin)
{
    FixedMetrics metrics;
    AttributedText text;
    text.SetMetrics(&metrics);
    text.SetImage(u'$', kCoin);
    text.SetText(u"12$");
    text.Build();
    EXPECT_FLOAT_EQ(text.GetWidth(), 36.0f);
    // Width 36 = "12" (20) + coin (16); the line starts at -18, the coin at -18 + 20 = 2 and the
    // trailing empty string at 2 + 16 = 18. A scale of 2 doubles each offset.
    EXPECT_EQ(text.LayoutChunks(1.0f), (std::vector<float>{-18.0f, 2.0f, 18.0f}));
    EXPECT_EQ(text.LayoutChunks(2.0f), (std::vector<float>{-36.0f, 4.0f, 36.0f}));

    // Without metrics nothing is measured.
    AttributedText unmeasured;
    unmeasured.SetText(u"abc");
    unmeasured.Build();
    // An empty width, not an error, when no metrics were set.
    EXPECT_EQ(unmeasured.GetWidth(), 0.0f);
}

#include "tests/Quorrel/Core/Render/FontFixture.h"
#include "tests/Quorrel/Core/Render/RenderFixture.h"

#include "Quorrel/Core/Render/Transform2D.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

namespace
{
class AttributedTextDraw : public render::test::RenderFixture
{
};

TEST_F(AttributedTextDraw, ChunksFollowEachOtherCentredOnTheOrigin)
{
    render::test::NullPages pages(render);
    auto font = resource::ResourceManager::Instance().Get<render::BMFont>(u"attributed/tiny");
    ASSERT_TRUE(font);
    ASSERT_EQ(QR_OK, font->Parse(render::test::TinyFontXml(), u""));
    // The coin is 16 pixels wide and 8 high.
    render::Image coin(texA.get(), 16, 8);

    AttributedText text;
    text.SetFont(font);
    text.SetImage(u'$', &coin);
    text.SetText(u"aa$");
    text.Build();
    EXPECT_FLOAT_EQ(36.0f, text.GetWidth()); // "aa" 20 + coin 16

    render::Transform2D at;
    at.Translate(100, 50);
    Frame([&](render::Graphics& g) { text.Draw(g, at); });
    const render::SVertex2D* v = Vertices2D();
    // Text from x = 100 - 18, its 20-pixel block centred on y = 50.
    EXPECT_FLOAT_EQ(82 + 1 - 0.5f, v[0].x);
    // The 20-pixel text block centred on y = 50 has its top at 40; every expected coordinate here
    // carries the same -0.5 shift.
    EXPECT_FLOAT_EQ(50 - 10 + 4 - 0.5f, v[0].y);
    // The coin right after the text, centred on y = 50.
    EXPECT_FLOAT_EQ(102 - 0.5f, v[8].x);
    // The 8-pixel coin centred on y = 50 has its top at 46.
    EXPECT_FLOAT_EQ(46 - 0.5f, v[8].y);

    // Twice as large: chunks advance by twice their widths.
    render::Transform2D big = render::Transform2D::Transformed(2, 2);
    big.Translate(100, 50);
    Frame([&](render::Graphics& g) { text.Draw(g, big); });
    // Scaled width 72 puts the start at 100 - 36 = 64, plus the glyph's doubled offset of 2.
    EXPECT_FLOAT_EQ(100 - 36 + 2 - 0.5f, Vertices2D()[0].x);
    // The coin follows the doubled text width: 64 + 40 = 104.
    EXPECT_FLOAT_EQ(100 + 4 - 0.5f, Vertices2D()[8].x);
    font->Clear();
}
} // namespace
