/*
 * Serves names from a disk folder through std::filesystem, turning error_code failures into
 * QR_ERROR or false. OpenStream asks ArchiveFor first, so mounted packs shadow the disk.
 * ReadFolder reads one sorted folder level, which DoListFiles recurses over and DoListFolders
 * filters. DoExists and DeleteFile go through IsPlainFile, so folders never count as files.
 */
#include "Quorrel/Core/File/FileManagerDisk.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Archiver.h"
#include "Quorrel/Core/File/FilePath.h"
#include "Quorrel/Core/File/FileStream.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace file
{
namespace
{
// One entry with its bare name; mIsFolder is also true for a link to a folder.
struct DiskEntry
{
    std::u16string mName;
    bool mIsFolder;
    bool mIsLink;
};

fs::path Native(const std::u16string& name)
{
    return fs::path(base::ToUtf8(name));
}

// Any status error, a missing name included, gives false.
bool IsPlainFile(const std::u16string& name)
{
    std::error_code ec;
    const fs::file_status status = fs::status(Native(name), ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

// One folder level, sorted by name.
QRResultEnum ReadFolder(const std::u16string& folder, std::vector<DiskEntry>& entries)
{
    std::error_code ec;
    // Empty means the working folder, which happens when both mRoot and the folder are empty.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : Native(folder), ec);
    if (ec)
        return QR_ERROR;
    for (; it != fs::directory_iterator(); it.increment(ec))
    {
        if (ec)
            return QR_ERROR;
        std::error_code statusError;
        // A failed query gives false, so such an entry is listed as a file.
        const bool isLink = it->is_symlink(statusError);
        const bool isFolder = it->is_directory(statusError);
        entries.push_back({base::ToWide(it->path().filename().string()), isFolder, isLink});
    }
    if (ec)
        return QR_ERROR;
    // Recursion happens at each folder's sorted place, so entries a.txt, b/ (holding x) and c.txt
    // list as a.txt, b/x, c.txt.
    std::sort(entries.begin(), entries.end(),
              [](const DiskEntry& a, const DiskEntry& b) { return a.mName < b.mName; });
    return QR_OK;
}
} // namespace

FileManagerDisk::FileManagerDisk(std::u16string root) : mRoot(NormalizeFolder(root)) {}

FileManagerDisk::~FileManagerDisk() = default;

std::unique_ptr<base::Stream> FileManagerDisk::OpenStream(const std::u16string& path)
{
    std::u16string rest;
    // rest is the name inside the pack, and the disk is not consulted then.
    if (Archiver* archive = ArchiveFor(path, rest))
        return archive->OpenStream(rest);
    auto stream = std::make_unique<base::FileStream>();
    if (stream->Open(mRoot + path, FileHandle::kRead, FileHandle::kOpenExisting) != QR_OK)
        return nullptr;
    return stream;
}

QRResultEnum FileManagerDisk::SetWorkingFolder(const std::u16string& path)
{
    std::error_code ec;
    // This moves every container whose root is empty, since those containers resolve names against
    // the working folder.
    fs::current_path(Native(path), ec);
    return ec ? QR_ERROR : QR_OK;
}

QRResultEnum FileManagerDisk::DeleteFile(const std::u16string& path)
{
    // Checked first because fs::remove would also delete an empty folder.
    if (!IsPlainFile(mRoot + path))
        return QR_ERROR;
    std::error_code ec;
    return fs::remove(Native(mRoot + path), ec) && !ec ? QR_OK : QR_ERROR;
}

QRResultEnum FileManagerDisk::CreateFolder(const std::u16string& path)
{
    std::error_code ec;
    return fs::create_directory(Native(mRoot + path), ec) && !ec ? QR_OK : QR_ERROR;
}

// Reads mRoot + base + sub, where sub grows by one folder name and "/" per level. Relative names
// are sub + name: sub "btn/" and file "ok.png" give "btn/ok.png".
QRResultEnum FileManagerDisk::DoListFiles(const std::u16string& displayBase, const std::u16string& base,
                                          const std::u16string& sub, bool recursive,
                                          std::vector<std::u16string>& out, bool relative)
{
    std::vector<DiskEntry> entries;
    if (ReadFolder(mRoot + base + sub, entries) != QR_OK)
        return QR_ERROR;
    for (const DiskEntry& entry : entries)
    {
        if (entry.mIsFolder)
        {
            // Following links to folders could loop forever.
            if (recursive && !entry.mIsLink)
            {
                const QRResultEnum result =
                    DoListFiles(displayBase, base, sub + entry.mName + u'/', recursive, out, relative);
                // The first unreadable subfolder ends the listing, and the names added before it
                // stay in out.
                if (result != QR_OK)
                    return result;
            }
            continue;
        }
        out.push_back(relative ? sub + entry.mName : displayBase + sub + entry.mName);
    }
    return QR_OK;
}

QRResultEnum FileManagerDisk::DoListFolders(const std::u16string& displayBase, const std::u16string& base,
                                            const std::u16string& sub, std::vector<std::u16string>& out,
                                            bool relative)
{
    std::vector<DiskEntry> entries;
    if (ReadFolder(mRoot + base + sub, entries) != QR_OK)
        return QR_ERROR;
    for (const DiskEntry& entry : entries)
        if (entry.mIsFolder)
            out.push_back(relative ? sub + entry.mName : displayBase + sub + entry.mName);
    return QR_OK;
}

// The bare name is tried only when no extensions are given. Otherwise the first existing extension
// wins: "ui/bg" with {".dds", ".png"} and only bg.png present gives true and foundIndex 1.
bool FileManagerDisk::DoExists(const std::u16string& name, const std::u16string* extensions, int extensionCount,
                               int* foundIndex)
{
    if (!extensions || extensionCount <= 0)
        return IsPlainFile(mRoot + name);
    for (int i = 0; i < extensionCount; ++i)
    {
        if (IsPlainFile(mRoot + name + extensions[i]))
        {
            if (foundIndex)
                *foundIndex = i;
            return true;
        }
    }
    return false;
}

bool FileManagerDisk::DoIsFolder(const std::u16string& name)
{
    std::error_code ec;
    const std::u16string path = mRoot + name;
    return fs::is_directory(path.empty() ? fs::path(".") : Native(path), ec);
}
} // namespace file
