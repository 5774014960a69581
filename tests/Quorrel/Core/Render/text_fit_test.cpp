/*
 * Checks how TextFit chooses a scale and a wrap width that make a string fit a box, using the tiny
 * font fixture, and that BMFont can measure from parsed metrics alone. FitText returns a scale, a
 * wrap width, a fitted width and a fits flag. FittedLayout turns that result into layout settings
 * for Measure, whose line count and width are then compared with the fit.
 */
#include "FontFixture.h"
#include "RenderFixture.h"

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/TextFit.h"

namespace render::test
{
namespace
{
// The tiny font: size 20, 'a' 10 wide, space 5, so "aaaa aaaa" is 85 wide.
using TextFitTest = TinyFontFixture;

TEST_F(TextFitTest, WrapsAtSpacesOnlyWhenWordsMayNotBreak)
{
    TextLayoutSettings layout;
    layout.maxWidth = 25.0f;
    layout.breakWords = false;
    math::Point2 size;
    ASSERT_EQ(QR_OK, font.Measure(u"aaaa ab", layout, size));
    const TextLayout& lines = font.GetLayout();
    ASSERT_EQ(2u, lines.GetLineCount());
    EXPECT_EQ(4u, lines.GetLine(0).count); // the long word stays whole and overflows
    EXPECT_FLOAT_EQ(40.0f, lines.GetLine(0).width);
    EXPECT_EQ(5u, lines.GetLine(1).first);
    EXPECT_FLOAT_EQ(40.0f, size.x);
}

TEST_F(TextFitTest, ShrinksThenWrapsAtSpaces)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        TextBox box;
        float scale;
        float wrapWidth;
        size_t lines;
        bool fits;
    };
    // Worked sizes: 'aaaa aaaa' is 85 wide, so a 70 box needs 70/85. A 16-high box needs 16/20 =
    // 0.8. Two lines are 40 high, so a 30 box needs 0.75. The unbreakable 80-wide word is still 56
    // at scale 0.7, wider than 40, so fits is false. Wrap widths are the box width divided by the
    // scale, in unscaled units.
    const Case cases[] = {
        {"fits as it is", u"aaaa aaaa", {100, 20, 1.0f, 0.7f}, 1.0f, 0.0f, 1, true},
        {"keeps a smaller preferred size", u"aaaa aaaa", {100, 20, 0.5f, 0.35f}, 0.5f, 0.0f, 1, true},
        {"shrinks on one line", u"aaaa aaaa", {70, 20, 1.0f, 0.7f}, 70.0f / 85.0f, 0.0f, 1, true},
        {"a box lower than a line shrinks it", u"aaaa aaaa", {100, 16, 1.0f, 0.7f}, 0.8f, 0.0f, 1, true},
        {"a box lower than the smallest line only places it", u"aaaa aaaa", {100, 5, 1.0f, 0.7f}, 1.0f, 0.0f, 1,
         true},
        {"wraps at the preferred size when the lines fit", u"aaaa aaaa", {50, 50, 1.0f, 0.7f}, 1.0f, 50.0f, 2, true},
        {"wraps smaller when the box is low", u"aaaa aaaa", {50, 30, 1.0f, 0.7f}, 0.7375f, 50.0f / 0.7375f, 2,
         true},
        {"shrinks for the text's own line breaks", u"aaaa\naaaa", {100, 30, 1.0f, 0.7f}, 0.75f, 0.0f, 2, true},
        {"never breaks inside a word", u"aaaaaaaa", {40, 60, 1.0f, 0.7f}, 0.7f, 40.0f / 0.7f, 1, false},
        {"no box, no limit", u"aaaa aaaa aaaa", {0, 0, 1.0f, 0.7f}, 1.0f, 0.0f, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TextFit fit = FitText(font, c.text, c.box);
        EXPECT_NEAR(c.scale, fit.scale, 1e-4f);
        EXPECT_NEAR(c.wrapWidth, fit.wrapWidth, 1e-3f);
        EXPECT_EQ(c.fits, fit.fits);
        math::Point2 size;
        ASSERT_EQ(QR_OK, font.Measure(c.text, FittedLayout(fit), size));
        EXPECT_EQ(c.lines, font.GetLayout().GetLineCount());
        // fit.width is the measured unscaled width times the scale.
        EXPECT_NEAR(size.x * fit.scale, fit.width, 1e-3f);
        if (c.fits && c.box.width > 0.0f)
        {
            EXPECT_LE(fit.width, c.box.width + 0.01f);
        }
    }
}

// With the page loader gone, only the parsed metrics exist: there is no page 0, yet Measure gives
// 35, from 'a' 10 + 'b' 10 + space 5 + 'a' 10.
TEST_F(TextFitTest, MetricsOnlyParseMeasuresWithoutPages)
{
    BMFont metrics;
    pages.reset(); // no page loader: loading a page would fail
    ASSERT_EQ(QR_OK, metrics.ParseMetrics(TinyFontXml()));
    EXPECT_EQ(nullptr, metrics.GetPage(0));
    math::Point2 size;
    ASSERT_EQ(QR_OK, metrics.Measure(u"ab a", TextLayoutSettings(), size));
    EXPECT_FLOAT_EQ(35.0f, size.x);
}
} // namespace
} // namespace render::test
