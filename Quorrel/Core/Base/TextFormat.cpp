/*
 * Formats text printf-style into char or char16_t strings, one argument at a time. The constructor
 * copies literal text up to the first directive and parses that directive into mSpec. Each
 * operator% renders its argument with mSpec, then AfterArgument resets the spec and parses the
 * next directive. Once the format runs out, further arguments are ignored, and Result appends any
 * format text not yet consumed. FormatFloatText builds the fixed, exponent and general float forms
 * digit by digit.
 */
#include "Quorrel/Core/Base/TextFormat.h"

#include "Quorrel/Core/Base/Utf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
// Widths and precisions come from data files; a runaway number must not turn
// into a huge allocation or an integer overflow.
constexpr int kMaxWidth = 4096;

int AddDigit(int value, int digit)
{
    // Because value never exceeds kMaxWidth, value * 10 + digit cannot overflow. For example,
    // "99999" reads as 9, 99, 999, then 4096, and stays at 4096.
    return std::min(value * 10 + digit, kMaxWidth);
}

double PowerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

// |x| scaled into [1, 10) for exponent e. Negative exponents multiply by an exact
// power of ten where possible, which keeps values such as 0.05 from losing their
// last digit.
double Scale(double magnitude, int exponent)
{
    return exponent < 0 ? magnitude * PowerOfTen(-exponent) : magnitude / PowerOfTen(exponent);
}

// Integer part of log10(|x|), less one below 1, then corrected where the
// logarithm lands on the wrong side of a power of ten.
int DecimalExponent(double magnitude)
{
    // The cast truncates toward zero, so 0.05 (log10 is -1.30) gives -1 and the next line makes it
    // -2. The loops then confirm 0.01 <= 0.05 < 0.1; their ±400 limits stop them outside the
    // double range.
    int exponent = static_cast<int>(std::log10(magnitude));
    if (magnitude < 1.0)
        --exponent;
    while (exponent > -400 && magnitude < PowerOfTen(exponent))
        --exponent;
    while (exponent < 400 && magnitude >= PowerOfTen(exponent + 1))
        ++exponent;
    return exponent;
}

// Takes count digits from a value in [0, 10): the integer part, then the fraction
// multiplied by ten digit by digit.
void AppendDigits(std::string& out, double value, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The clamp keeps each digit within 0..9 when floating error pushes value just past a
        // boundary.
        int digit = std::clamp(static_cast<int>(value), 0, 9);
        out.push_back(static_cast<char>('0' + digit));
        value = (value - digit) * 10.0;
    }
}

void AppendExponent(std::string& out, int exponent, bool upperCase)
{
    // The exponent always has a sign and three digits: -2 prints "e-002".
    out.push_back(upperCase ? 'E' : 'e');
    out.push_back(exponent < 0 ? '-' : '+');
    int magnitude = std::abs(exponent);
    out.push_back(static_cast<char>('0' + magnitude / 100 % 10));
    out.push_back(static_cast<char>('0' + magnitude / 10 % 10));
    out.push_back(static_cast<char>('0' + magnitude % 10));
}

// Mantissa of |x| rounded at `fractionDigits` places after the point. A rounding
// carry to 10 moves to the next exponent instead of printing "10.".
double RoundedMantissa(double magnitude, int& exponent, int fractionDigits)
{
    double half = 0.5 * PowerOfTen(-fractionDigits);
    // Adding half a unit at the last kept place lets AppendDigits round by truncating. Example:
    // 9.9996 with 3 fraction digits gives 10.0001, so the exponent rises to 1 and 1.00046 prints
    // as 1.000e+001.
    double mantissa = Scale(magnitude, exponent) + half;
    if (mantissa >= 10.0)
    {
        ++exponent;
        mantissa = Scale(magnitude, exponent) + half;
    }
    return mantissa;
}

void AppendFixed(std::string& out, double magnitude, int precision)
{
    // Rounding works the same way: 3.14159 at precision 2 becomes 3.14659 and prints "3.14". Since
    // integerPart is already whole, "%.0f" adds no rounding of its own.
    double value = magnitude + 0.5 * PowerOfTen(-precision);
    double integerPart = std::floor(value);
    double fraction = value - integerPart;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", integerPart);
    out += buffer;
    out.push_back('.');
    for (int i = 0; i < precision; ++i)
    {
        fraction *= 10.0;
        int digit = std::clamp(static_cast<int>(fraction), 0, 9);
        out.push_back(static_cast<char>('0' + digit));
        fraction -= digit;
    }
}

void AppendExponentStyle(std::string& out, double magnitude, int precision, bool upperCase)
{
    int exponent = 0;
    double mantissa = 0.0;
    // Zero has no logarithm, so it keeps exponent 0 and mantissa 0. It prints precision + 1 zero
    // digits, for example 0.000000e+000.
    if (magnitude != 0.0)
    {
        exponent = DecimalExponent(magnitude);
        mantissa = RoundedMantissa(magnitude, exponent, precision);
    }
    std::string digits;
    AppendDigits(digits, mantissa, precision + 1);
    out.push_back(digits[0]);
    out.push_back('.');
    out.append(digits, 1);
    AppendExponent(out, exponent, upperCase);
}

void AppendGeneral(std::string& out, double magnitude, int precision, bool upperCase)
{
    if (magnitude == 0.0)
    {
        out.push_back('0');
        return;
    }
    int exponent = DecimalExponent(magnitude);
    // General style keeps precision significant digits, so it rounds at precision - 1 fraction
    // places. Trailing zeros are then stripped, keeping at least one digit.
    double mantissa = RoundedMantissa(magnitude, exponent, precision - 1);
    std::string digits;
    AppendDigits(digits, mantissa, precision);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // At precision 6, 123456789 (exponent 8) prints 1.23457e+008, 0.00012 (exponent -4) stays
    // plain, and 0.000012 prints 1.2e-005.
    if (exponent >= precision || exponent < -4)
    {
        out.push_back(digits[0]);
        if (digits.size() > 1)
        {
            out.push_back('.');
            out.append(digits, 1);
        }
        AppendExponent(out, exponent, upperCase);
    }
    else if (exponent < 0)
    {
        out += "0.";
        // For 0.05 (exponent -2), one zero follows the point and then the digit 5.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    else
    {
        // Integer places beyond the stripped digits are restored as zeros: 1500 (digits "15",
        // exponent 3) prints "1500".
        size_t integerDigits = static_cast<size_t>(exponent) + 1;
        for (size_t i = 0; i < integerDigits; ++i)
            out.push_back(i < digits.size() ? digits[i] : '0');
        if (digits.size() > integerDigits)
        {
            out.push_back('.');
            out.append(digits, integerDigits);
        }
    }
}
} // namespace

std::string FormatFloatText(double value, char style, int precision, bool showPlus, bool space)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+INF" : "-INF";

    // A precision of zero or less means 6; anything above 7 is capped at 7.
    int p = precision <= 0 ? 6 : std::min(precision, 7);
    std::string out;
    // Zero, including -0.0, gets no sign even with showPlus or space.
    if (value != 0.0)
    {
        if (value < 0)
            out.push_back('-');
        else if (showPlus)
            out.push_back('+');
        else if (space)
            out.push_back(' ');
    }
    double magnitude = std::fabs(value);
    switch (style)
    {
    case 'f':
        AppendFixed(out, magnitude, p);
        break;
    case 'e':
    case 'E':
        AppendExponentStyle(out, magnitude, p, style == 'E');
        break;
    default:
        AppendGeneral(out, magnitude, p, style == 'G');
        break;
    }
    return out;
}

template <class CharT>
BasicTextFormat<CharT>::BasicTextFormat()
{
    // One pending directive with default flags, width and precision.
}

template <class CharT>
BasicTextFormat<CharT>::BasicTextFormat(StringView format) : mFormat(format)
{
    mOutput.reserve(mFormat.size() + 16);
    // Copies the leading literal text and leaves the first complete directive pending in mSpec.
    Advance();
}

template <class CharT>
BasicTextFormat<CharT>::BasicTextFormat(OtherView format)
{
    // The format is converted to CharT first, so all scanning works on CharT units.
    if constexpr (std::is_same_v<CharT, char16_t>)
        mFormat = base::ToWide(format);
    else
        mFormat = base::ToUtf8(format);
    mOutput.reserve(mFormat.size() + 16);
    Advance();
}

template <class CharT>
void BasicTextFormat<CharT>::Advance()
{
    const size_t size = mFormat.size();
    while (mPosition < size)
    {
        CharT c = mFormat[mPosition++];
        if (c != CharT('%'))
        {
            mOutput.push_back(c);
            continue;
        }
        if (mPosition < size && mFormat[mPosition] == CharT('%'))
        {
            mOutput.push_back(c);
            ++mPosition;
            continue;
        }

        enum Stage
        {
            StageFlags,
            StageWidth,
            StagePrecision,
            StageLength,
        };
        // Stages only move forward, so flags are recognised only before any digit or '.'. In
        // "%10d" the '0' counts as a width digit, while in "%05d" the leading '0' is the zero-pad
        // flag.
        Stage stage = StageFlags;
        Spec spec;
        while (mPosition < size)
        {
            CharT d = mFormat[mPosition++];
            if (stage == StageFlags)
            {
                bool isFlag = true;
                switch (d)
                {
                case '-': spec.mAlignment = AlignLeft; break;
                case '=': spec.mAlignment = AlignCentre; break;
                case '+': spec.mShowPlus = true; break;
                case ' ': spec.mSpace = true; break;
                case '#': spec.mAlternate = true; break;
                case '0': spec.mZeroPad = true; break;
                default: isFlag = false; break;
                }
                if (isFlag)
                    continue;
            }
            bool isDigit = d >= CharT('0') && d <= CharT('9');
            if (isDigit && stage <= StageWidth)
            {
                stage = StageWidth;
                spec.mWidth = AddDigit(spec.mWidth, int(d - CharT('0')));
                continue;
            }
            if (d == CharT('.') && stage <= StageWidth)
            {
                stage = StagePrecision;
                continue;
            }
            if (isDigit && stage == StagePrecision)
            {
                spec.mPrecision = AddDigit(spec.mPrecision, int(d - CharT('0')));
                continue;
            }
            // Length modifiers are ignored. After one, a digit or '.' no longer counts as width or
            // precision and ends the directive as an error.
            if (d == CharT('h') || d == CharT('l') || d == CharT('L'))
            {
                stage = StageLength;
                continue;
            }
            bool complete = true;
            switch (d)
            {
            // These letters keep the default base and float style. The argument's C++ type, not
            // the letter, picks the operator% that renders it.
            case 'd': case 'i': case 'u': case 'c': case 'n': case 'p': case 's': break;
            case 'x': spec.mBase = BaseHex; break;
            case 'X': spec.mBase = BaseHex; spec.mUpperCase = true; break;
            case 'o': spec.mBase = BaseOctal; break;
            case 'b': spec.mBase = BaseBinary; break;
            case 'e': spec.mFloatStyle = StyleExponent; break;
            case 'E': spec.mFloatStyle = StyleExponent; spec.mUpperCase = true; break;
            case 'f': spec.mFloatStyle = StyleFixed; break;
            case 'g': break;
            case 'G': spec.mUpperCase = true; break;
            default: complete = false; break;
            }
            if (complete)
            {
                // The directive waits in mSpec, with mPosition just past its letter, until an
                // argument arrives.
                mSpec = spec;
                return;
            }
            // Anything else ends the directive; the offending character stays as text.
            mError = true;
            // The '%' and everything parsed after it are dropped, and scanning resumes, so "%5q"
            // emits "q".
            mOutput.push_back(d);
            break;
        }
    }
    // Also reached when a '%' ends the format; that '%' is dropped.
    mFinished = true;
}

template <class CharT>
void BasicTextFormat<CharT>::AfterArgument()
{
    mSpec = Spec();
    Advance();
}

template <class CharT>
void BasicTextFormat<CharT>::PutPadded(StringView text)
{
    size_t width = static_cast<size_t>(mSpec.mWidth);
    if (text.size() >= width)
    {
        mOutput += text;
        return;
    }
    size_t padding = width - text.size();
    // Right alignment is the default. Centring puts the smaller half first: "abc" in a width of 6
    // gets one space before it and two after.
    size_t before = mSpec.mAlignment == AlignLeft ? 0 : mSpec.mAlignment == AlignCentre ? padding / 2 : padding;
    mOutput.append(before, CharT(' '));
    mOutput += text;
    mOutput.append(padding - before, CharT(' '));
}

template <class CharT>
void BasicTextFormat<CharT>::PutPaddedAscii(std::string_view ascii)
{
    CharT buffer[96];
    // Each ASCII byte widens to one CharT. Text over 96 characters goes through a temporary String
    // instead of the stack buffer.
    size_t length = std::min(ascii.size(), std::size(buffer));
    std::copy_n(ascii.begin(), length, buffer);
    if (length == ascii.size())
    {
        PutPadded(StringView(buffer, length));
        return;
    }
    PutPadded(StringView(String(ascii.begin(), ascii.end())));
}

template <class CharT>
void BasicTextFormat<CharT>::PutInteger(bool negative, uint64_t magnitude)
{
    if (mFinished)
        return;
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    // The digit loop runs at least once, so zero prints "0". Its 72 places cover the 64 digits of
    // the largest binary value.
    const unsigned radix = mSpec.mBase == BaseHex ? 16 : mSpec.mBase == BaseOctal ? 8 : mSpec.mBase == BaseBinary ? 2 : 10;
    const char* digitSet = mSpec.mUpperCase ? kUpper : kLower;

    char digits[72];
    size_t count = 0;
    do
    {
        digits[count++] = digitSet[magnitude % radix];
        magnitude /= radix;
    } while (magnitude != 0);
    std::reverse(digits, digits + count);

    char prefix[3];
    size_t prefixLength = 0;
    // A sign is written only in decimal. Under '#', the only prefixes are "0x"/"0X" for hex and
    // "0" for octal.
    if (mSpec.mBase == BaseDecimal)
    {
        if (negative)
            prefix[prefixLength++] = '-';
        else if (mSpec.mShowPlus)
            prefix[prefixLength++] = '+';
        else if (mSpec.mSpace)
            prefix[prefixLength++] = ' ';
    }
    else if (mSpec.mAlternate && mSpec.mBase == BaseHex)
    {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = mSpec.mUpperCase ? 'X' : 'x';
    }
    else if (mSpec.mAlternate && mSpec.mBase == BaseOctal)
        prefix[prefixLength++] = '0';

    size_t length = prefixLength + count;
    size_t width = static_cast<size_t>(mSpec.mWidth);
    // Zero padding goes between prefix and digits and ignores alignment: "%+05d" with 42 gives
    // "+0042".
    if (length < width && mSpec.mZeroPad)
    {
        mOutput.append(prefix, prefix + prefixLength);
        mOutput.append(width - length, CharT('0'));
        mOutput.append(digits, digits + count);
    }
    else
    {
        char text[80];
        std::copy_n(prefix, prefixLength, text);
        std::copy_n(digits, count, text + prefixLength);
        PutPaddedAscii(std::string_view(text, length));
    }
    AfterArgument();
}

template <class CharT>
BasicTextFormat<CharT>& BasicTextFormat<CharT>::operator%(float value)
{
    if (mFinished)
        return *this;
    // The row picks the case and mFloatStyle picks the column; fixed style has only the 'f' form.
    static constexpr char kStyles[2][3] = {{'g', 'e', 'f'}, {'G', 'E', 'f'}};
    char style = kStyles[mSpec.mUpperCase ? 1 : 0][mSpec.mFloatStyle];
    PutPaddedAscii(std::string_view(FormatFloatText(static_cast<double>(value), style, mSpec.mPrecision, mSpec.mShowPlus, mSpec.mSpace)));
    AfterArgument();
    return *this;
}

template <class CharT>
BasicTextFormat<CharT>& BasicTextFormat<CharT>::operator%(double value)
{
    // Past the float range the narrowing itself would be undefined; it reads as an infinity.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        value = std::copysign(std::numeric_limits<double>::infinity(), value);
    // Doubles are printed at float precision, so 1e300 prints as "+INF".
    return *this % static_cast<float>(value);
}

template <class CharT>
BasicTextFormat<CharT>& BasicTextFormat<CharT>::operator%(StringView value)
{
    if (mFinished)
        return *this;
    // Strings are padded to the width but never shortened by a precision.
    PutPadded(value);
    AfterArgument();
    return *this;
}

template <class CharT>
BasicTextFormat<CharT>& BasicTextFormat<CharT>::operator%(OtherView value)
{
    if (mFinished)
        return *this;
    if constexpr (std::is_same_v<CharT, char16_t>)
        return *this % StringView(base::ToWide(value));
    else
        return *this % StringView(base::ToUtf8(value));
}

template <class CharT>
typename BasicTextFormat<CharT>::String BasicTextFormat<CharT>::Result()
{
    // Unconsumed text is copied raw. With no arguments, "%d and %d" gives " and %d": the pending
    // first directive is lost and the rest was never parsed.
    if (mPosition < mFormat.size())
        mOutput.append(mFormat, mPosition);
    mPosition = mFormat.size();
    // Marks the formatter finished so any later argument is ignored; the output is returned by
    // value.
    mFinished = true;
    return mOutput;
}

template class BasicTextFormat<char16_t>;
template class BasicTextFormat<char>;
