/*
 * Path helpers that work on strings only, apart from CreateFolderChain, which walks a normalised
 * path and creates each missing prefix folder.
 */
#include "Quorrel/Core/File/FilePath.h"

#include "Quorrel/Core/Base/Utf.h"

#include <filesystem>

namespace file
{
namespace
{
size_t LastSeparator(std::u16string_view name)
{
    return name.find_last_of(u"/\\");
}
} // namespace

std::u16string GetFolder(std::u16string_view name)
{
    const size_t at = LastSeparator(name);
    // The separator is kept, so "a/b/c.png" gives "a/b/".
    return at == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(0, at + 1));
}

std::u16string GetFileName(std::u16string_view name)
{
    const size_t at = LastSeparator(name);
    return std::u16string(at == std::u16string_view::npos ? name : name.substr(at + 1));
}

std::u16string GetFileTitle(std::u16string_view name)
{
    std::u16string fileName = GetFileName(name);
    // Only the last dot is removed: "x.tar.gz" gives "x.tar", and ".cfg" gives an empty title.
    const size_t dot = fileName.rfind(u'.');
    if (dot != std::u16string::npos)
        fileName.resize(dot);
    return fileName;
}

std::u16string GetExtension(std::u16string_view name)
{
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return {};
    const size_t separator = LastSeparator(name);
    // A dot inside a folder name is not an extension, so "v1.2/readme" gives an empty result.
    if (separator != std::u16string_view::npos && separator > dot)
        return {};
    return std::u16string(name.substr(dot));
}

std::u16string StripTrailingSeparators(std::u16string_view name)
{
    size_t end = name.size();
    while (end > 0 && IsSeparator(name[end - 1]))
        --end;
    return std::u16string(name.substr(0, end));
}

std::u16string ToForwardSlashes(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& c : out)
        if (c == u'\\')
            c = u'/';
    return out;
}

std::u16string NormalizeFolder(std::u16string_view folder)
{
    if (folder.empty())
        return {};
    std::u16string out = ToForwardSlashes(folder);
    // All trailing slashes are removed before one is added back, so "a//" becomes "a/" and "///"
    // becomes "/".
    while (!out.empty() && out.back() == u'/')
        out.pop_back();
    out.push_back(u'/');
    return out;
}

QRResultEnum CreateFolderChain(std::u16string_view folder)
{
    // Empty input normalises to empty, so the loop never runs and the result is QR_OK.
    const std::u16string normal = NormalizeFolder(folder);
    // Each "/" ends one folder of the chain; a leading "/" is the root, which exists.
    for (size_t at = normal.find(u'/'); at != std::u16string::npos; at = normal.find(u'/', at + 1))
    {
        if (at == 0)
            continue;
        // Each prefix ends at a "/": for "a/b/c" these are "a", "a/b" and "a/b/c".
        const std::filesystem::path part(base::ToUtf8(std::u16string_view(normal).substr(0, at)));
        std::error_code ec;
        if (std::filesystem::is_directory(part, ec))
            continue;
        // A non-folder already at a prefix also fails here, and folders created before the failure
        // remain.
        if (!std::filesystem::create_directory(part, ec) || ec)
            return QR_ERROR;
    }
    return QR_OK;
}
} // namespace file
