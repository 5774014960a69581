/*
 * Finds the named file through the file manager, reads it whole into a string, and strips a
 * leading three-byte UTF-8 byte-order mark. It reports through the optional flag whether the mark
 * was there. A missing file, a failed open or a short read gives an empty string.
 */
#include "Quorrel/Core/File/ReadTextFile.h"

#include "Quorrel/Core/File/FileManager.h"

namespace file
{
std::string ReadTextFile(const std::u16string& name, bool* hadByteOrderMark)
{
    if (hadByteOrderMark)
        *hadByteOrderMark = false;
    std::unique_ptr<FileInfo> info = FileManager::Instance().FindFile(name);
    if (!info)
        return {};
    std::unique_ptr<base::Stream> stream = info->Open();
    if (!stream)
        return {};

    const size_t size = stream->GetSize();
    std::string text(size, '\0');
    // Two bytes cannot hold the mark, so such files take the single read at the bottom.
    if (size > 2)
    {
        if (stream->Read(text.data(), 3) != 3)
            return {};
        const size_t rest = size - 3;
        if (static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
            static_cast<unsigned char>(text[2]) == 0xBF)
        {
            if (hadByteOrderMark)
                *hadByteOrderMark = true;
            // The rest is read over the mark's three bytes, and the three spare bytes at the end
            // are cut off. Example: size 10 gives rest 7 and a 7-byte result.
            if (stream->Read(text.data(), rest) != rest)
                return {};
            text.resize(rest);
            return text;
        }
        // Without the mark the first three bytes stay, and the rest is read in after them.
        if (stream->Read(text.data() + 3, rest) != rest)
            return {};
        return text;
    }
    if (stream->Read(text.data(), size) != size)
        return {};
    return text;
}
} // namespace file
