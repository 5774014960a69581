// Reads a whole text file through the file manager.
#pragma once

#include <string>

namespace file
{
// The file's bytes (UTF-8) without a leading byte-order mark; hadByteOrderMark tells
// whether there was one. Empty when the file is missing or cannot be read whole.
std::string ReadTextFile(const std::u16string& name, bool* hadByteOrderMark = nullptr);
} // namespace file
