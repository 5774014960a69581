/*
 * Checks UTF-8/UTF-16 conversion: round trips, including a surrogate pair, and U+FFFD replacement
 * for bad bytes, truncated sequences and lone surrogates.
 */
#include "Quorrel/Core/Base/Utf.h"

#include <gtest/gtest.h>

TEST(Utf, RoundTripsBasicAndAstralText)
{
    const std::u16string wide = u"Tower \u0416 \u00e9 \U0001F600";
    EXPECT_EQ(base::ToWide(base::ToUtf8(wide)), wide);
    EXPECT_EQ(base::ToUtf8(u"\u0416"), "\xD0\x96");
}

TEST(Utf, MalformedInputIsReplacedNotThrown)
{
    EXPECT_EQ(base::ToWide("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(base::ToWide("\xE2\x82"), u"\uFFFD");       // truncated sequence
    EXPECT_EQ(base::ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx"); // lone surrogate
}
