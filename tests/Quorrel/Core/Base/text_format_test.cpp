/*
 * Checks the printf-like formatter in its narrow and wide forms by feeding arguments with
 * operator% and comparing Result() with the expected text. The table-driven cases go through
 * Check, which builds both widths from one format and feeds each the same arguments, so a single
 * table covers both. The tests cover flags, widths, bases, float styles, missing arguments,
 * malformed directives, width measured in code units, and a Result that stays fixed once taken.
 */
#include "Quorrel/Core/Base/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace
{
using Argument = std::variant<long long, unsigned long long, float, std::string>;

// Expected texts are all ASCII, so the same string also serves as the wide expectation.
struct Case
{
    const char* format;
    std::vector<Argument> arguments;
    const char* expected;
};

// Runs one case through both widths, so the two share every rule.
void Check(const Case& c)
{
    TextFormatA narrow(c.format);
    // The wide formatter is built from a string_view of the same ASCII format.
    TextFormat wide(std::string_view(c.format));
    for (const Argument& argument : c.arguments)
        std::visit(
            [&](const auto& value) {
                // std::visit hands over the held value with its own type, so each alternative
                // reaches operator% as long long, unsigned long long, float or std::string rather
                // than as the variant.
                narrow % value;
                wide % value;
            },
            argument);
    std::string narrowResult = narrow.Result();
    EXPECT_EQ(narrowResult, c.expected) << "format \"" << c.format << "\"";
    std::u16string wideResult = wide.Result();
    // The wide result is narrowed unit by unit; this comparison holds only because every expected
    // string is ASCII.
    EXPECT_EQ(std::string(wideResult.begin(), wideResult.end()), c.expected) << "wide format \"" << c.format << "\"";
}

void CheckAll(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        Check(c);
}
} // namespace

TEST(TextFormat, IntegerFlagsWidthAndBases)
{
    // The expected texts fix these layout rules: "%=" puts the odd spare space on the right (7 in
    // width 6 becomes two spaces, then 7, then three spaces); the zero flag pads after the sign
    // ("-0042") and after the "0x" prefix; and "%-05d" still zero-fills.
    CheckAll({
        {"%05d", {-42LL}, "-0042"},
        {"%-5d|", {7LL}, "7    |"},
        {"%=6d|", {7LL}, "  7   |"},
        {"%5d", {123456LL}, "123456"},
        {"%+d %+d", {5LL, -5LL}, "+5 -5"},
        {"% d", {5LL}, " 5"},
        {"%#x %#X %x", {255LL, 255LL, 48879LL}, "0xff 0XFF beef"},
        {"%#08x", {255LL}, "0x0000ff"},
        {"%o %#o", {8LL, 8LL}, "10 010"},
        {"%b %b", {5LL, 0LL}, "101 0"},
        {"%10d", {0LL}, "         0"},
        {"%d", {std::numeric_limits<long long>::min()}, "-9223372036854775808"},
        {"%u", {18446744073709551615ULL}, "18446744073709551615"},
        // Only decimal numbers carry a sign; other bases print the magnitude.
        {"%x", {-255LL}, "ff"},
        {"%+x", {255LL}, "ff"},
        // "0" after the first width digit is a digit.
        {"%10d|", {3LL}, "         3|"},
        {"%-05d|", {3LL}, "00003|"},
        {"%ld %hd %Lu", {1LL, 2LL, 3LL}, "1 2 3"},
    });
}

TEST(TextFormat, StringsArePaddedNeverTruncated)
{
    // Width only ever adds padding: "%.1s" keeps all of "abc", and "%2s" keeps all six characters.
    CheckAll({
        {"%=6s|", {std::string("ab")}, "  ab  |"},
        {"%=5s|", {std::string("ab")}, " ab  |"},
        {"%-4s|", {std::string("ab")}, "ab  |"},
        {"%4s|", {std::string("ab")}, "  ab|"},
        {"%.1s|", {std::string("abc")}, "abc|"},
        {"%2s", {std::string("abcdef")}, "abcdef"},
        // Arguments are typeless: the directive only picks the layout.
        {"%s and %d", {12LL, std::string("x")}, "12 and x"},
    });
}

TEST(TextFormat, FloatStylesAndRounding)
{
    // Exponents are written with three digits ("1.5e+007"). "%g" keeps six significant digits, so
    // 123456.7 becomes 123457 while 1234567 switches to exponent form. "%.0f" falls back to six
    // decimals, while "%.9f" gives seven. NaN and the infinities print as "NaN" and a signed
    // "INF".
    CheckAll({
        {"%g", {100.0f}, "100"},
        {"%g", {123.456f}, "123.456"},
        {"%g", {0.05f}, "0.05"},
        {"%g", {1.5e7f}, "1.5e+007"},
        {"%G", {1.5e-7f}, "1.5E-007"},
        {"%g", {0.0f}, "0"},
        {"%g", {-0.0f}, "0"},
        {"%g", {123456.7f}, "123457"},
        {"%g", {1234567.0f}, "1.23457e+006"},
        {"%g", {0.0001f}, "0.0001"},
        {"%g", {0.00001f}, "1e-005"},
        // Rounding carries into a new leading digit.
        {"%g", {0.01f}, "0.01"},
        {"%g", {9.9999999f}, "10"},
        {"%g", {999999.9f}, "1e+006"},
        {"%.2g", {0.125f}, "0.13"},
        {"%.2f", {2.5f}, "2.50"},
        {"%f", {-1.5f}, "-1.500000"},
        {"%f", {0.0f}, "0.000000"},
        // Half-up on the widened value: 0.125 is exact, so it rounds up.
        {"%.2f", {0.125f}, "0.13"},
        {"%.0f", {1.0f}, "1.000000"},
        {"%.9f", {1.0f}, "1.0000000"},
        {"%.3f", {1e10f}, "10000000000.000"},
        {"%e", {1500.0f}, "1.500000e+003"},
        {"%.2E", {-0.000123f}, "-1.23E-004"},
        {"%e", {0.0f}, "0.000000e+000"},
        {"%.1e", {9.96f}, "1.0e+001"},
        {"%e", {3.0e38f}, "3.000000e+038"},
        {"%g", {1.4e-45f}, "1.4013e-045"},
        {"%+g % g %+f", {2.0f, 2.0f, 0.0f}, "+2  2 0.000000"},
        // Floats pad like strings: with spaces, whatever the "0" flag says.
        {"%08.3f|", {1.5f}, "   1.500|"},
        {"%-8g|%=7g|", {1.5f, 1.5f}, "1.5     |  1.5  |"},
        {"%g %g %g", {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()},
         "NaN +INF -INF"},
        {"%+8f|", {std::numeric_limits<float>::infinity()}, "    +INF|"},
    });
}

TEST(TextFormat, LiteralsMissingAndExtraArguments)
{
    // Result blanks only the next unfilled directive and copies the rest literally: one argument
    // for two directives gives "a 5 b  c", and none gives "a  b %d c". A trailing lone "%" or an
    // unfinished directive is dropped.
    CheckAll({
        {"a %d b %d c", {5LL}, "a 5 b  c"},
        {"a %d b %d c", {}, "a  b %d c"},
        {"100%% %d%%", {5LL}, "100% 5%"},
        // After the last directive the rest is copied literally, "%%" included.
        {"%d %% %d", {}, " %% %d"},
        {"%d", {1LL, 2LL, 3LL}, "1"},
        {"plain", {7LL}, "plain"},
        {"", {7LL}, ""},
        {"end %", {7LL}, "end "},
        {"end %-5", {7LL}, "end "},
    });
}

TEST(TextFormat, MalformedDirectiveKeepsTheOffendingCharacter)
{
    // Each format gets the single argument 7. The output resumes at the offending character, which
    // is copied as text, and the 7 lands in a later "%d" when there is one.
    struct Malformed
    {
        const char* format;
        const char* expected;
    };
    for (const Malformed& c : std::vector<Malformed>{
             {"%*d|%d", "*d|7"},
             {"%5-d|%d", "-d|7"},
             {"%.2.3f|%d", ".3f|7"},
             {"%l5d|%d", "5d|7"},
             {"%5%|%d", "%|7"},
             {"%F|%d", "F|7"},
             {"%y", "y"},
         })
    {
        TextFormatA format(c.format);
        format % 7;
        EXPECT_EQ(format.Result(), c.expected) << c.format;
        EXPECT_TRUE(format.HasError()) << c.format;
    }
    // A well-formed directive leaves HasError false.
    TextFormatA good("%d");
    good % 1;
    EXPECT_FALSE(good.HasError());
}

TEST(TextFormat, DefaultFormatConvertsOneArgument)
{
    // A default-constructed formatter converts only the first argument and drops later ones such
    // as 8; with no argument it gives empty text.
    EXPECT_EQ((TextFormat() % 42).Result(), u"42");
    EXPECT_EQ((TextFormat() % -7 % 8).Result(), u"-7");
    EXPECT_EQ((TextFormat() % 0.5f).Result(), u"0.5");
    EXPECT_EQ(TextFormat().Result(), u"");
}

TEST(TextFormat, DoublesAreFormattedAsFloats)
{
    EXPECT_EQ((TextFormatA("%.7f") % 0.1).Result(), "0.1000000");
    // Doubles are narrowed to float first, so ±1e300 become signed infinities and 1e-300 becomes
    // zero.
    EXPECT_EQ((TextFormatA("%g %g") % 1e300 % -1e300).Result(), "+INF -INF");
    EXPECT_EQ((TextFormatA("%g") % 1e-300).Result(), "0");
}

TEST(TextFormat, WideTextAndConversionBetweenWidths)
{
    // Width counts UTF-16 units in wide text and bytes in narrow text.
    EXPECT_EQ((TextFormat(u"[%4s]") % u"\u00e9").Result(), u"[   \u00e9]");
    // The same é is two bytes in UTF-8, so width 4 adds only two spaces.
    EXPECT_EQ((TextFormatA("[%4s]") % "\xc3\xa9").Result(), "[  \xc3\xa9]");
    // Arguments of either width are converted to the formatter's width, and narrow arguments are
    // read as UTF-8.
    EXPECT_EQ((TextFormat(u"%s/%s") % std::string("caf\xc3\xa9") % u"x").Result(), u"caf\u00e9/x");
    EXPECT_EQ((TextFormatA("%s") % u"caf\u00e9").Result(), "caf\xc3\xa9");
    // Malformed UTF-8 arguments are repaired, not rejected.
    EXPECT_EQ((TextFormat(u"%s") % std::string("a\xff")).Result(), u"a\ufffd");
    // Non-ASCII characters of the format are plain text, even inside a directive.
    TextFormat format(u"\u4e2d%\u4e2dd");
    // The "%" before the non-ASCII character is dropped, and the following "d" is plain text, so
    // the 1 never appears.
    EXPECT_EQ((format % 1).Result(), u"\u4e2d\u4e2dd");
    const char16_t* none = nullptr;
    // A null char16_t pointer formats as empty text.
    EXPECT_EQ((TextFormat(u"<%s>") % none).Result(), u"<>");
}

TEST(TextFormat, ResultIsStable)
{
    TextFormat format(u"a %d b %d c");
    format % 1;
    EXPECT_EQ(format.Result(), u"a 1 b  c");
    EXPECT_EQ(format.Result(), u"a 1 b  c");
    // The text is fixed once Result has been taken, so the later 2 does not change it.
    format % 2;
    EXPECT_EQ(format.Result(), u"a 1 b  c");
}

TEST(TextFormat, HugeWidthIsBounded)
{
    // The absurd width is bounded; the test only asks for at most 4096 characters ending in the
    // value.
    std::string text = (TextFormatA("%99999999999999d") % 1).Result();
    EXPECT_LE(text.size(), 4096u);
    EXPECT_EQ(text.back(), '1');
}
