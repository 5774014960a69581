// Feeds arbitrary formats and argument lists to both widths of the formatter.
// Input: the format up to the first zero byte, then arguments, each a kind byte
// followed by its payload.
#include "Quorrel/Core/Base/TextFormat.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
// Cursor over the argument bytes; reads past the end never fail but give zeros or shorter data, so
// any input maps to some argument list.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Empty() const { return mPosition >= mSize; }
    // Returns 0 once the bytes run out, which still selects a kind or a zero length.
    uint8_t Byte() { return Empty() ? 0 : mData[mPosition++]; }
    template <class T>
    T Value()
    {
        T value{};
        // With fewer than sizeof(T) bytes left, only those are copied into the start of a zeroed
        // value, e.g. 3 bytes left for an int64_t.
        size_t count = std::min(sizeof(T), mSize - mPosition);
        std::memcpy(&value, mData + mPosition, count);
        mPosition += count;
        return value;
    }
    std::string_view Bytes(size_t count)
    {
        // Clamps the count to what remains, so a claimed length of 200 with 10 bytes left yields
        // 10.
        count = std::min(count, mSize - mPosition);
        std::string_view bytes(reinterpret_cast<const char*>(mData + mPosition), count);
        mPosition += count;
        return bytes;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The format ends at the first zero byte; without one the whole input is the format and no
    // arguments follow.
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t formatSize = end ? static_cast<size_t>(end - data) : size;
    const std::string_view format(reinterpret_cast<const char*>(data), formatSize);
    Reader reader(data + formatSize, size - formatSize);
    if (!reader.Empty())
        reader.Byte(); // the separator

    // The same bytes feed the narrow and the wide formatter.
    TextFormatA narrow(format);
    TextFormat wide(format);
    // The raw bytes as UTF-16 units too, lone surrogates and all.
    std::u16string units(formatSize / 2, u'\0');
    std::memcpy(units.data(), format.data(), units.size() * 2);
    TextFormat raw{std::u16string_view(units)};

    // Upper bound on output length, starting at the format size and growing with every argument.
    size_t budget = formatSize;
    int arguments = 0;
    // At most 64 arguments are consumed, however many bytes remain.
    while (!reader.Empty() && arguments++ < 64)
    {
        // The kind byte modulo 6 picks the type; kinds 4 and 5 read one more byte as the payload
        // length, up to 255.
        switch (reader.Byte() % 6)
        {
        case 0: {
            const int64_t value = reader.Value<int64_t>();
            narrow % value;
            wide % value;
            raw % value;
            break;
        }
        case 1: {
            const uint64_t value = reader.Value<uint64_t>();
            narrow % value;
            wide % value;
            raw % value;
            break;
        }
        case 2: {
            const float value = reader.Value<float>();
            narrow % value;
            wide % value;
            raw % value;
            break;
        }
        case 3: {
            const double value = reader.Value<double>();
            narrow % value;
            wide % value;
            raw % value;
            break;
        }
        case 4: {
            const std::string_view text = reader.Bytes(reader.Byte());
            budget += text.size() * 2;
            narrow % text;
            wide % text;
            raw % text;
            break;
        }
        default: {
            // The length is rounded down to even so the bytes split into whole units, e.g. 7
            // becomes 6 bytes and 3 units.
            const std::string_view bytes = reader.Bytes(reader.Byte() & ~1u);
            std::u16string text(bytes.size() / 2, u'\0');
            std::memcpy(text.data(), bytes.data(), text.size() * 2);
            budget += bytes.size() * 2;
            narrow % std::u16string_view(text);
            wide % std::u16string_view(text);
            raw % std::u16string_view(text);
            break;
        }
        }
        // Every argument adds at most its padded text.
        budget += 4096 + 64;
    }

    const std::string narrowText = narrow.Result();
    const std::u16string wideText = wide.Result();
    const std::u16string rawText = raw.Result();
    // Calling Result again must return the same text, so it may not consume or alter the
    // formatter's state.
    Check(narrow.Result() == narrowText && wide.Result() == wideText && raw.Result() == rawText);
    Check(narrowText.size() <= budget * 2 && wideText.size() <= budget * 2 && rawText.size() <= budget * 2);
    // With no '%' in the format the narrow output must equal the format exactly and report no
    // error, whatever arguments were given.
    if (format.find('%') == std::string_view::npos)
        Check(narrowText == format && !narrow.HasError());
    return 0;
}
