/*
 * Checks how AttributedText splits a string into text and picture chunks at characters registered
 * with SetImage, and how the built line is measured and placed. A metrics object supplies the
 * widths. Build must run after SetText and SetImage for a change to show. LayoutChunks returns one
 * x position per chunk for a given scale.
 */
#include "td/Data/AttributedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Pictures are only passed around by address here, so stand-ins will do.
const int kCoinObject = 0;
const int kGemObject = 0;
const render::Image* const kCoin = reinterpret_cast<const render::Image*>(&kCoinObject);
const render::Image* const kGem = reinterpret_cast<const render::Image*>(&kGemObject);

// Every character 10 pixels wide; the coin 16 and the gem 24.
class FixedMetrics : public AttributedTextMetrics
{
public:
    float StringWidth(std::u16string_view text) const override { return 10.0f * static_cast<float>(text.size()); }
    float ImageWidth(const render::Image* image) const override { return image == kCoin ? 16.0f : 24.0f; }
};

// "s:text" for a string chunk, "i:coin" or "i:gem" for an image chunk.
std::vector<std::string> Describe(const AttributedText& text)
{
    std::vector<std::string> out;
    for (const auto& chunk : text.GetChunks())
    {
        // Chunks are told apart by their dynamic type. A chunk of neither type adds nothing.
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
    // A string chunk always ends the list, and it is empty if the text ends in a picture. No
    // string chunk is put before a leading picture or between two pictures.
    for (const Case& c : {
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
    // Registering nullptr removes the character, so '#' stays inside the text.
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
    // 20 for "12", 16 for the coin and 0 for the empty tail make 36.
    EXPECT_FLOAT_EQ(text.GetWidth(), 36.0f);
    // Positions start at minus half the scaled width: -18, then -18 + 20 = 2 for the coin, then 2
    // + 16 = 18. Scale 2 doubles each value.
    EXPECT_EQ(text.LayoutChunks(1.0f), (std::vector<float>{-18.0f, 2.0f, 18.0f}));
    EXPECT_EQ(text.LayoutChunks(2.0f), (std::vector<float>{-36.0f, 4.0f, 36.0f}));

    // Without metrics nothing is measured.
    AttributedText unmeasured;
    unmeasured.SetText(u"abc");
    unmeasured.Build();
    EXPECT_EQ(unmeasured.GetWidth(), 0.0f);
}
