/*
 * Checks a bitmap font end to end: parsing its XML description, scaling it by the content scale,
 * breaking and measuring lines, aligning and justifying them, and emitting glyph quads grouped by
 * texture page. Every test starts from TinyFontFixture, which supplies a parsed `font`, a `pages`
 * recorder of requested page paths and textures, and `render`. The two helpers either measure text
 * and copy the layout lines it leaves behind, or draw one frame and read the glyph quads back from
 * the 2D vertex buffer. The last test loads the shipped fonts through the resource manager, after
 * setting a global default render that it clears again at the end.
 */
#include "FontFixture.h"
#include "RenderFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <cmath>

namespace render::test
{
namespace
{
class FontTest : public TinyFontFixture
{
protected:
    // Lines of the last layout as (first, count, width, wrapped, startX).
    std::vector<TextLine> Lines(std::u16string_view text, const TextLayoutSettings& layout)
    {
        math::Point2 size;
        // Lines are read from font.GetLayout() after Measure, so this relies on Measure leaving
        // the layout of this text in place. EXPECT rather than ASSERT lets the lines still be
        // collected when Measure fails.
        EXPECT_EQ(QR_OK, font.Measure(text, layout, size));
        std::vector<TextLine> lines;
        for (size_t i = 0; i < font.GetLayout().GetLineCount(); ++i)
            lines.push_back(font.GetLayout().GetLine(i));
        return lines;
    }

    // Draws text at the origin and returns the left edge (before the half-pixel
    // shift) of each glyph quad in drawing order.
    std::vector<float> QuadLefts(std::u16string_view text, const TextLayoutSettings& layout, int quads)
    {
        Frame([&](Graphics& g) {
            g.SetFont(&font);
            g.DrawText(text, layout);
        });
        std::vector<float> lefts;
        for (int i = 0; i < quads; ++i)
            lefts.push_back(Vertices2D()[4 * i].x + 0.5f);
        return lefts;
    }

};

TEST_F(FontTest, ReadsMetricsGlyphsAndPages)
{
    // Fixed metrics of the tiny description built by the fixture. Later tests depend on them: 'a'
    // and 'b' advance 10, a space 5, 'W' 30.
    EXPECT_EQ(20.0f, font.Size());
    EXPECT_EQ(16.0f, font.Base());
    EXPECT_EQ(4.0f, font.Descent());
    EXPECT_EQ(20.0f, font.LineAdvance());
    EXPECT_EQ(0.0f, font.Leading());
    EXPECT_EQ("Tiny", font.GetFace());
    EXPECT_TRUE(font.IsItalic());
    EXPECT_EQ(22.0f, font.GetLineHeight());
    EXPECT_EQ(3, font.GetPadding()[2]);
    EXPECT_EQ(2.0f, font.GetSpacing()[1]);
    EXPECT_TRUE(font.HasGlyph(u'W'));
    // Later tests depend on '?' having no glyph, for the missing-glyph and replacement cases.
    EXPECT_FALSE(font.HasGlyph(u'?'));
    ASSERT_EQ(2u, font.GetPageCount());
    ASSERT_EQ(2u, pages->paths.size());
    // Pages are found next to the description.
    EXPECT_EQ(u"fonts/tiny_0.png", pages->paths[0]);
}

TEST_F(FontTest, AcceptsAndRejectsDescriptions)
{
    // Valid common attributes: unpacked, alpha channel 0, and every colour channel 4. Cases that
    // vary only the kerning reuse this.
    const std::string goodCommon = "packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\"";
    struct Case
    {
        const char* name;
        std::string xml;
        QRResultEnum expected;
        const char* charset;
    };
    // The charset is accepted under either spelling, and "charset" wins when both appear. Unicode
    // must be "1", the common block must be unpacked with the exact channel values, and a kerning
    // pair must name glyphs that exist.
    const Case cases[] = {
        {"misspelt charset", TinyFontXml("chasrset=\"ANSI\" unicode=\"1\""), QR_OK, "ANSI"},
        {"both spellings", TinyFontXml("chasrset=\"ANSI\" charset=\"UTF\" unicode=\"1\""), QR_OK, "UTF"},
        {"not unicode", TinyFontXml("unicode=\"0\""), QR_ERROR, ""},
        {"no unicode attribute", TinyFontXml("charset=\"\""), QR_ERROR, ""},
        {"packed", TinyFontXml("unicode=\"1\"", "packed=\"1\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\""),
         QR_ERROR, ""},
        {"red channel 0", TinyFontXml("unicode=\"1\"", "packed=\"0\" alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"4\" blueChnl=\"4\""),
         QR_ERROR, ""},
        {"alpha channel 1", TinyFontXml("unicode=\"1\"", "packed=\"0\" alphaChnl=\"1\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\""),
         QR_ERROR, ""},
        {"missing blue channel", TinyFontXml("unicode=\"1\"", "packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\""),
         QR_ERROR, ""},
        {"kerning", TinyFontXml("unicode=\"1\"", goodCommon, "<kernings><kerning first=\"97\" second=\"98\" amount=\"-2\"/></kernings>"),
         QR_OK, ""},
        {"kerning of a missing glyph",
         TinyFontXml("unicode=\"1\"", goodCommon, "<kernings><kerning first=\"97\" second=\"63\" amount=\"-2\"/></kernings>"),
         QR_ERROR, ""},
        {"not xml", "<font><info", QR_ERROR, ""},
        {"other root", "<?xml version=\"1.0\"?><fnt/>", QR_ERROR, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BMFont f;
        EXPECT_EQ(c.expected, f.Parse(c.xml, u""));
        if (c.expected == QR_OK)
            EXPECT_EQ(c.charset, f.GetCharset());
        else
            EXPECT_EQ(0u, f.GetPageCount()); // left empty
    }

    // Page ids beyond the count, and glyphs on pages that do not exist.
    std::string xml = TinyFontXml();
    BMFont f;
    std::string badPage = xml;
    // Each replacement length equals the length of the matched text (11, 8 and 9 characters), so
    // only the number changes.
    badPage.replace(badPage.find("page id=\"1\""), 11, "page id=\"2\"");
    EXPECT_EQ(QR_ERROR, f.Parse(badPage, u""));
    std::string badGlyph = xml;
    badGlyph.replace(badGlyph.find("page=\"1\""), 8, "page=\"7\"");
    EXPECT_EQ(QR_ERROR, f.Parse(badGlyph, u""));
    std::string hugePages = xml;
    hugePages.replace(hugePages.find("pages=\"2\""), 9, "pages=\"2000000000\"");
    // A page count this large has to be rejected by Parse.
    EXPECT_EQ(QR_ERROR, f.Parse(hugePages, u""));

    // A page that cannot be loaded fails the font.
    NullPages failing(render, [](const std::u16string& p) {
        return p.find(u"_1") != std::u16string::npos ? std::pair<uint32_t, uint32_t>{0, 0}
                                                      : std::pair<uint32_t, uint32_t>{64, 64};
    });
    EXPECT_EQ(QR_ERROR, f.Parse(xml, u""));
}

TEST_F(FontTest, ContentScaleMultipliesEveryLength)
{
    Font::SetContentScale(2.0f);
    BMFont f;
    const QRResultEnum r = f.Parse(TinyFontXml("unicode=\"1\"", "packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\"",
                                               "<kernings><kerning first=\"97\" second=\"98\" amount=\"-2\"/></kernings>"),
                                   u"");
    // The global scale is reset before the ASSERT, so a failed parse cannot leak scale 2 into the
    // other tests.
    Font::SetContentScale(1.0f);
    ASSERT_EQ(QR_OK, r);
    // Every length doubles: size 20 to 40, base 16 to 32, 'b' at x 8 to 16, x offset 1 to 2,
    // advance 10 to 20, and kerning -2 to -4.
    EXPECT_EQ(40.0f, f.Size());
    EXPECT_EQ(32.0f, f.Base());
    const Glyph* b = f.FindGlyph(u'b');
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(16.0f, b->x);
    EXPECT_EQ(2.0f, b->xOffset);
    EXPECT_EQ(20.0f, b->xAdvance);
    // The pair first='a', second='b' is looked up on 'b', keyed by the glyph before it.
    EXPECT_EQ(-4.0f, b->Kerning(u'a'));
}

TEST_F(FontTest, BreaksLines)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        float maxWidth;
        float indent;
        // first, count, width, wrapped, startX per line
        std::vector<std::tuple<uint32_t, uint32_t, float, bool, float>> lines;
    };
    // Worked widths: "aa aa" = 10+10+5+10+10 = 45. At width 50 the text "aa aa aa" breaks at its
    // last fitting space, and the space at index 5 belongs to neither line. The indent of 7 adds
    // to the first line of each paragraph, giving 27, but not to a wrapped continuation. Trailing
    // spaces and missing glyphs count in `count` but not in `width`. An empty paragraph yields a
    // line with count 0.
    const Case cases[] = {
        {"no wrapping", u"aa aa", 0, 0, {{0, 5, 45, false, 0}}},
        {"word longer than the width", u"aaaa", 25, 0, {{0, 2, 20, true, 0}, {2, 2, 20, false, 0}}},
        {"glyph wider than the width", u"aWa", 25, 0, {{0, 1, 10, true, 0}, {1, 1, 30, true, 0}, {2, 1, 10, false, 0}}},
        {"break at the last space", u"aa aa aa", 50, 0, {{0, 5, 45, true, 0}, {6, 2, 20, false, 0}}},
        {"line feed and indent", u"aa\naa aa", 40, 7,
         {{0, 2, 27, false, 7}, {3, 2, 27, true, 7}, {6, 2, 20, false, 0}}},
        {"trailing spaces before a line feed", u"ab  \nb", 0, 0, {{0, 4, 20, false, 0}, {5, 1, 10, false, 0}}},
        {"missing glyphs take no room", u"a??a", 0, 0, {{0, 4, 20, false, 0}}},
        {"empty paragraphs", u"\n\na", 0, 0, {{0, 0, 0, false, 0}, {1, 0, 0, false, 0}, {2, 1, 10, false, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextLayoutSettings layout;
        layout.maxWidth = c.maxWidth;
        layout.firstLineIndent = c.indent;
        const auto lines = Lines(c.text, layout);
        // ASSERT on the size so the loop below never indexes past either vector.
        ASSERT_EQ(c.lines.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(std::get<0>(c.lines[i]), lines[i].first);
            EXPECT_EQ(std::get<1>(c.lines[i]), lines[i].count);
            EXPECT_FLOAT_EQ(std::get<2>(c.lines[i]), lines[i].width);
            EXPECT_EQ(std::get<3>(c.lines[i]), lines[i].wrapped);
            EXPECT_FLOAT_EQ(std::get<4>(c.lines[i]), lines[i].startX);
        }
    }
}

TEST_F(FontTest, BlockSize)
{
    TextLayoutSettings layout;
    layout.lineSpacing = 3;
    math::Point2 size;
    ASSERT_EQ(QR_OK, font.Measure(u"aaa\na\nab", layout, size));
    EXPECT_EQ(30.0f, size.x);
    // The first line takes its own 20. Each further line adds the line advance 20 plus the line
    // spacing 3, so 20 + 23 + 23 = 66.
    EXPECT_EQ(20.0f + 2 * 23.0f, size.y);
    layout.maxWidth = 100;
    // With widthFromText off, the block width is maxWidth even though "a" is only 10 wide.
    layout.widthFromText = false;
    ASSERT_EQ(QR_OK, font.Measure(u"a", layout, size));
    EXPECT_EQ(100.0f, size.x);
    EXPECT_EQ(20.0f, size.y);
    // Empty text measures 0 x 0, not one line high.
    ASSERT_EQ(QR_OK, font.Measure(u"", TextLayoutSettings(), size));
    EXPECT_EQ(0.0f, size.x);
    EXPECT_EQ(0.0f, size.y);
    // Kerning counts in the measurement.
    BMFont kerned;
    ASSERT_EQ(QR_OK, kerned.Parse(TinyFontXml("unicode=\"1\"",
                                              "packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\"",
                                              "<kernings><kerning first=\"97\" second=\"98\" amount=\"-2\"/></kernings>"),
                                  u""));
    ASSERT_EQ(QR_OK, kerned.Measure(u"ab", TextLayoutSettings(), size));
    // 10 + 10 - 2 for the a-b kerning.
    EXPECT_EQ(18.0f, size.x);
}

TEST_F(FontTest, AlignsLines)
{
    TextLayoutSettings layout;
    // The spacing is added after every glyph, the last included: "aaa" = 3 x 10.5, "a" = 10.5.
    layout.characterSpacing = 0.5f; // line widths 31.5 and 10.5
    layout.alignment = 2;
    // Centred: floor((31.5 - 10.5) / 2) = 10, plus the glyph's x offset 1.
    EXPECT_EQ((std::vector<float>{1, 11.5f, 22, 11}), QuadLefts(u"aaa\na", layout, 4));
    layout.alignment = 1;
    // Right: exactly block width - line width = 21.
    EXPECT_EQ(22.0f, QuadLefts(u"aaa\na", layout, 4)[3]);
    layout.alignment = 0;
    layout.firstLineIndent = 4;
    // The indent also applies to "a", because it is the first line of its own paragraph: 4 plus
    // the x offset 1.
    EXPECT_EQ(5.0f, QuadLefts(u"aaa\na", layout, 4)[3]);
}

TEST_F(FontTest, JustifiedWrappedLinesReachTheBlockWidth)
{
    TextLayoutSettings layout;
    layout.alignment = 3;
    layout.maxWidth = 50;
    layout.widthFromText = false;
    // Line 1 "aa aa" (45 wide) gets 5 more at its one space; "aa" stays left.
    const auto lefts = QuadLefts(u"aa aa aa", layout, 6);
    // The space grows from 5 to 10, so the second word starts at 30 + 1. The last line "aa" is not
    // wrapped and stays unjustified.
    EXPECT_EQ((std::vector<float>{1, 11, 31, 41, 1, 11}), lefts);
    // Right edge of the last glyph's advance: 40 + 10 = 50.
    EXPECT_EQ(50.0f, lefts[3] - 1 + 10);

    // Without spaces the room goes between the characters: "aaaa" is 40 of 45.
    layout.maxWidth = 45;
    const auto chars = QuadLefts(u"aaaaaa", layout, 6);
    // Four glyphs of 40 fit in 45, and the 5 left over is split over the 3 gaps between them, 5/3
    // each. chars[4] begins the next line.
    EXPECT_FLOAT_EQ(1 + 3 * (10 + 5.0f / 3), chars[3]);
    EXPECT_FLOAT_EQ(1, chars[4]);
    layout.justifyByCharacters = false;
    // Without spreading between characters, the line stays unjustified: 1 + 3 x 10.
    EXPECT_FLOAT_EQ(31, QuadLefts(u"aaaaaa", layout, 6)[3]);
}

TEST_F(FontTest, DrawsGlyphQuadsRunByRun)
{
    auto played = Frame([&](Graphics& g) {
        g.SetFont(&font);
        // 'c' is on page 1 and the other glyphs on page 0, so the runs change page twice. '?' has
        // no glyph and emits no quad.
        g.DrawText(u"a?cab");
    });
    const SVertex2D* v = Vertices2D();
    // The missing '?' leaves no gap: 'c' follows 'a' at 10.
    EXPECT_FLOAT_EQ(1 - 0.5f, v[0].x);
    EXPECT_FLOAT_EQ(4 - 0.5f, v[0].y);
    EXPECT_FLOAT_EQ(11 - 0.5f, v[4].x);
    EXPECT_FLOAT_EQ(21 - 0.5f, v[8].x);
    EXPECT_FLOAT_EQ(31 - 0.5f, v[12].x);
    // Texture coordinates on the 64 x 64 page: 'b' spans u 8/64 .. 16/64.
    EXPECT_FLOAT_EQ(8.0f / 64, v[12].tu);
    EXPECT_FLOAT_EQ(16.0f / 64, v[14].tu);
    // v[14] is the bottom-right vertex of the fourth quad ('b'), so tv 12/64 is the glyph's bottom
    // edge on the page.
    EXPECT_FLOAT_EQ(12.0f / 64, v[14].tv);
    // Three page runs: a | c | ab.
    const auto draws = Only(played, RenderCommand::DrawIndexed);
    ASSERT_EQ(3u, draws.size());
    EXPECT_EQ(2u, draws[0].u[3]);
    EXPECT_EQ(2u, draws[1].u[3]);
    EXPECT_EQ(4u, draws[2].u[3]);
    EXPECT_EQ(pages->textures[0].get(), draws[0].texture);
    EXPECT_EQ(pages->textures[1].get(), draws[1].texture);
    EXPECT_EQ(pages->textures[0].get(), draws[2].texture);

    // With a replacement the '?' is drawn as 'b'.
    TextLayoutSettings layout;
    layout.replacement = u'b';
    // The replacement takes room: 'a' at 1, 'b' in place of '?' at 11, and 'c' at 21.
    EXPECT_EQ(21.0f, QuadLefts(u"a?cab", layout, 3)[2]);
}

TEST_F(FontTest, AnchorsIncludingTheBaseline)
{
    Frame([&](Graphics& g) {
        g.SetFont(&font);
        auto d = g.DrawText(u"ab").Translated(100, 50);
        d->alignY = 3;
        // alignY 3 anchors the baseline and alignX 1 the right edge. The block "ab" is 20 wide
        // with base 16, and the glyph offsets (1, 4) are added to that.
        d->alignX = 1;
    });
    // Baseline on y = 50: top of the block at 50 - 16; right edge at 100.
    EXPECT_FLOAT_EQ(100 - 20 + 1 - 0.5f, Vertices2D()[0].x);
    EXPECT_FLOAT_EQ(50 - 16 + 4 - 0.5f, Vertices2D()[0].y);
}

// The fonts the game ships must all load, through the resource manager.
TEST_F(FontTest, ShippedFontsLoad)
{
    // Pages through the render's own picture loading.
    BMFont::SetPageLoader({});
    BMFont::SetDefaultRender(&render);
    // KV_SOURCE_DIR is joined to the literal by string-literal concatenation.
    const std::u16string folder = base::ToWide(KV_SOURCE_DIR "/data/td/data/fonts/");
    for (const char16_t* name : {u"main_32_1", u"main_32_2", u"main_42_1", u"main_42_2", u"main_42_3", u"main_80"})
    {
        SCOPED_TRACE(base::ToUtf8(name));
        auto handle = resource::ResourceManager::Instance().Get<BMFont>(folder + name);
        ASSERT_TRUE(handle);
        ASSERT_EQ(QR_OK, handle->Load());
        EXPECT_GT(handle->Size(), 0.0f);
        EXPECT_TRUE(handle->HasGlyph(u'A'));
        ASSERT_GE(handle->GetPageCount(), 1u);
        // Every shipped page must be at least 512 pixels wide.
        EXPECT_GE(handle->GetPage(0)->GetWidth(), 512u);
        math::Point2 size;
        ASSERT_EQ(QR_OK, handle->Measure(u"Hello", TextLayoutSettings(), size));
        EXPECT_GT(size.x, 0.0f);
    }
    // The default render is cleared so no later font refers to this test's render.
    BMFont::SetDefaultRender(nullptr);
    // The last handle released each font.
    EXPECT_FALSE(resource::ResourceManager::Instance().Contains<BMFont>(folder + u"main_80"));
}
} // namespace
} // namespace render::test
