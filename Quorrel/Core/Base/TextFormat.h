// printf-style formatter fed one argument at a time:
//     TextFormat(u"%d of %s") % 3 % name).Result()
// The same rules work on wide text (TextFormat) and on UTF-8 byte strings
// (TextFormatA). Arguments are typeless: the directive chooses base, float style,
// width and alignment, and any argument kind may fill any directive. A directive
// without an argument is dropped and the rest of the format stays literal; extra
// arguments are ignored. Malformed directives never fail, they set HasError().
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

template <class CharT>
class BasicTextFormat
{
public:
    using String = std::basic_string<CharT>;
    using StringView = std::basic_string_view<CharT>;
    using OtherChar = std::conditional_t<std::is_same_v<CharT, char>, char16_t, char>;
    using OtherView = std::basic_string_view<OtherChar>;

    // Without a format the formatter converts one argument with the default
    // directive (decimal, general float style, no width).
    BasicTextFormat();
    explicit BasicTextFormat(StringView format);
    explicit BasicTextFormat(const CharT* format) : BasicTextFormat(format ? StringView(format) : StringView()) {}
    BasicTextFormat(const String& format) : BasicTextFormat(StringView(format)) {}
    // A format of the other width is converted first.
    explicit BasicTextFormat(OtherView format);

    template <std::integral I>
    BasicTextFormat& operator%(I value)
    {
        if constexpr (std::is_signed_v<I>)
            PutInteger(static_cast<int64_t>(value) < 0, Magnitude(static_cast<int64_t>(value)));
        else
            PutInteger(false, static_cast<uint64_t>(value));
        return *this;
    }
    // Values are formatted as single-precision floats; a double is narrowed first.
    BasicTextFormat& operator%(float value);
    BasicTextFormat& operator%(double value);
    BasicTextFormat& operator%(StringView value);
    BasicTextFormat& operator%(const CharT* value) { return *this % (value ? StringView(value) : StringView()); }
    BasicTextFormat& operator%(const String& value) { return *this % StringView(value); }
    // Text of the other width is converted (UTF-8 <-> UTF-16).
    BasicTextFormat& operator%(OtherView value);
    BasicTextFormat& operator%(const OtherChar* value) { return *this % (value ? OtherView(value) : OtherView()); }
    BasicTextFormat& operator%(const std::basic_string<OtherChar>& value) { return *this % OtherView(value); }

    // Copies the rest of the format literally and returns the text. Calling it
    // again returns the same text.
    String Result();

    bool IsFinished() const { return mFinished; }
    bool HasError() const { return mError; }

private:
    enum Alignment
    {
        AlignRight = 0,
        AlignLeft = 1,
        AlignCentre = 2,
    };
    enum IntegerBase
    {
        BaseDecimal = 0,
        BaseHex = 1,
        BaseOctal = 2,
        BaseBinary = 3,
    };
    enum FloatStyle
    {
        StyleGeneral = 0,
        StyleExponent = 1,
        StyleFixed = 2,
    };
    struct Spec
    {
        int mWidth = 0;
        int mPrecision = 0;
        bool mZeroPad = false;
        bool mShowPlus = false;
        bool mSpace = false;
        bool mAlternate = false;
        bool mUpperCase = false;
        Alignment mAlignment = AlignRight;
        IntegerBase mBase = BaseDecimal;
        FloatStyle mFloatStyle = StyleGeneral;
    };

    static uint64_t Magnitude(int64_t value)
    {
        return value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    }

    // Copies literal text up to the next complete directive and parses it.
    void Advance();
    void PutInteger(bool negative, uint64_t magnitude);
    void PutPaddedAscii(std::string_view ascii);
    void PutPadded(StringView text);
    void AfterArgument();

    String mFormat;
    size_t mPosition = 0;
    String mOutput;
    bool mFinished = false;
    bool mError = false;
    Spec mSpec;
};

using TextFormat = BasicTextFormat<char16_t>;
using TextFormatA = BasicTextFormat<char>;

extern template class BasicTextFormat<char16_t>;
extern template class BasicTextFormat<char>;

// Text of one float by the float rules of the formatter, without padding:
// style 'g', 'e' or 'f' (upper-case 'G'/'E' for an upper-case exponent).
std::string FormatFloatText(double value, char style, int precision, bool showPlus = false, bool space = false);
