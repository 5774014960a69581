// The text grammar shared by every balance sheet: trimming, lines, fields and the
// scanf/atoi style number reading. Data files are edited by hand, so nothing here
// fails: text that does not convert simply leaves the caller's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SheetText
{
public:
    // The whole data file as UTF-8 text without its byte-order mark; empty when the
    // file is missing or cannot be read.
    static std::string ReadDataFile(const std::u16string& path);

    // Removes spaces and tabs (only those two) from both ends.
    static std::string_view Trim(std::string_view text);
    // Drops one trailing "\r" (CR LF files).
    static std::string_view DropCarriageReturn(std::string_view line);

    // The whole text trimmed, split at "\n", every line trimmed, empty lines dropped.
    // A line ending in "\r" keeps it; readers drop it themselves.
    static std::vector<std::string_view> Lines(std::string_view text);
    // Pieces between ";", each trimmed; n semicolons give n + 1 fields.
    static std::vector<std::string_view> Fields(std::string_view line);
    // Pieces between separator, each trimmed; empty pieces dropped.
    static std::vector<std::string_view> List(std::string_view text, char separator);

    // "%d": leading white space, optional sign, leading digits. False (value untouched)
    // when there are no digits. Values past the int range saturate.
    static bool ScanInt(std::string_view text, int& value);
    // "%f": decimal or hexadecimal float, "inf", "nan". False (value untouched) when
    // nothing converts.
    static bool ScanFloat(std::string_view text, float& value);
    // atoi / atof: like the scans, 0 when nothing converts.
    static int Atoi(std::string_view text);
    static float Atof(std::string_view text);
    // Hexadecimal colour text: every hex digit shifts in four bits, anything else
    // adds nothing; only the last eight digits survive.
    static uint32_t HexColor(std::string_view text);
};
