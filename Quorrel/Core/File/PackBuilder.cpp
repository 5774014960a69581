/*
 * Writes a folder's files into one pack: a header with a length-prefixed tag, an entry count and
 * one record per file (UTF-16LE name, size, offset, reserved fields), then the contents back to
 * back. Files are measured first so that every offset is known before writing, then copied in the
 * same name order. BuildPacksForMounts builds one pack per mount.
 */
#include "Quorrel/Core/File/PackBuilder.h"

#include "Quorrel/Core/File/Archiver.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/FilePath.h"
#include "Quorrel/Core/File/FileStream.h"
#include "Quorrel/Core/File/MemoryStream.h"

#include <climits>
#include <map>

namespace file
{
namespace
{
// Little-endian whatever the host: 0x01020304 is written as 04 03 02 01.
void PutInt32(base::MemoryStream& out, uint32_t value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    out.Write(bytes, 4);
}
} // namespace

QRResultEnum BuildPack(const std::u16string& folder, const std::u16string& packPath)
{
    // A plain disk container: mounts must not redirect the sources, least of all to
    // the pack being written.
    FileManagerDisk disk;
    // A pack that cannot be deleted cannot be written either, which fails below.
    if (disk.Exists(packPath))
        QRIgnore(disk.DeleteFile(packPath));

    // The listed names are opened as source + name.
    const std::u16string source = NormalizeFolder(folder);
    std::vector<std::u16string> names;
    if (disk.ListFiles(source, names, true, true) != QR_OK)
        return QR_ERROR;

    // The map keeps entries sorted by name, which fixes both the header order and the data order.
    std::map<std::u16string, Archiver::Entry> entries;
    for (const std::u16string& name : names)
    {
        std::unique_ptr<base::Stream> stream = disk.OpenStream(source + name);
        if (!stream)
            return QR_ERROR;
        const size_t size = stream->GetSize();
        // Sizes and offsets are stored as 32-bit signed values, and the name bound keeps 2 bytes
        // per code unit in range.
        if (size > static_cast<size_t>(INT32_MAX) || name.size() > static_cast<size_t>(INT32_MAX / 2))
            return QR_ERROR;
        Archiver::Entry entry;
        entry.mSize = static_cast<int32_t>(size);
        entries.emplace(name, entry);
    }

    // The tag length field, the tag and the entry count.
    int64_t position = 4 + Archiver::kTagLength + 4;
    for (const auto& [name, entry] : entries)
        position += 4 + 2 * static_cast<int64_t>(name.size()) + 13;
    for (auto& [name, entry] : entries)
    {
        // Offsets start where the header ends; any file ending past INT32_MAX fails the build
        // before the pack is opened.
        if (position > INT32_MAX || position + entry.mSize > INT32_MAX)
            return QR_ERROR;
        entry.mOffset = static_cast<int32_t>(position);
        position += entry.mSize;
    }

    base::FileStream pack;
    if (pack.Open(packPath, FileHandle::kWrite, FileHandle::kAlwaysCreate) != QR_OK)
        return QR_ERROR;

    // The whole header is assembled in memory and written with one Write.
    base::MemoryStream header;
    PutInt32(header, Archiver::kTagLength);
    header.Write(Archiver::kTag, Archiver::kTagLength);
    PutInt32(header, static_cast<uint32_t>(entries.size()));
    for (const auto& [name, entry] : entries)
    {
        PutInt32(header, static_cast<uint32_t>(name.size()));
        for (char16_t unit : name)
        {
            const unsigned char bytes[2] = {static_cast<unsigned char>(unit), static_cast<unsigned char>(unit >> 8)};
            header.Write(bytes, 2);
        }
        PutInt32(header, static_cast<uint32_t>(entry.mSize));
        PutInt32(header, static_cast<uint32_t>(entry.mOffset));
        header.Write(&entry.mReservedByte, 1);
        PutInt32(header, entry.mReservedWord);
    }
    if (pack.Write(header.GetData(), header.GetSize()) != header.GetSize())
        return QR_ERROR;

    for (const auto& [name, entry] : entries)
    {
        std::unique_ptr<base::Stream> stream = disk.OpenStream(source + name);
        if (!stream)
            return QR_ERROR;
        // A file that changed size since it was measured would shift every later offset.
        if (stream->GetSize() != static_cast<size_t>(entry.mSize) ||
            pack.CopyFrom(*stream, -1) != static_cast<size_t>(entry.mSize))
            return QR_ERROR;
    }
    // Closing can still report a failure, which fails the build.
    if (pack.Close() != QR_OK)
        return QR_ERROR;

    // An index read from the old pack would point into the new one.
    if (base::Singletone<FileManager>::Exists())
        FileManager::Instance().CloseArchive(packPath);
    return QR_OK;
}

QRResultEnum BuildPacksForMounts()
{
    // Copy: building may reopen archives, never change the mount table, but stay safe.
    const std::map<std::u16string, std::u16string> mounts = FileManager::Instance().GetMounts();
    // Each mount prefix is the source folder, and its pack path is the target.
    for (const auto& [prefix, packPath] : mounts)
    {
        // Stops at the first failure; packs already built stay.
        const QRResultEnum result = BuildPack(prefix, packPath);
        if (result != QR_OK)
            return result;
    }
    return QR_OK;
}
} // namespace file
