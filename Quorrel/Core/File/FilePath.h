// Path helpers for data names. Every helper accepts both "/" and "\\" as separators;
// folder names they return end in "/".
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <string>
#include <string_view>

namespace file
{
// Text up to and including the last separator; empty if there is none.
std::u16string GetFolder(std::u16string_view name);
// Text after the last separator.
std::u16string GetFileName(std::u16string_view name);
// The file name without its last extension.
std::u16string GetFileTitle(std::u16string_view name);
// From the last "." after the last separator, dot included; empty if none.
std::u16string GetExtension(std::u16string_view name);
// Removes every trailing separator; a name made only of separators becomes empty.
std::u16string StripTrailingSeparators(std::u16string_view name);
std::u16string ToForwardSlashes(std::u16string_view name);
// Forward slashes and exactly one trailing "/"; empty stays empty.
std::u16string NormalizeFolder(std::u16string_view folder);
// Creates every missing folder of the path, parents first. An existing folder is
// fine; the first folder that cannot be created stops the chain with QR_ERROR.
QRResultEnum CreateFolderChain(std::u16string_view folder);

inline bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }
} // namespace file
