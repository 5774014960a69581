/*
 * Routes each name either to a mounted pack archive or to the platform's Do... methods. ArchiveFor
 * picks the mount, loads the pack's index on first use and caches the archive by pack path. The
 * public methods then forward only the part of the name after the prefix. An archive is itself a
 * FileContainer without mounts, so forwarded calls end in its own Do... overrides.
 */
#include "Quorrel/Core/File/FileContainer.h"

#include "Quorrel/Core/File/Archiver.h"
#include "Quorrel/Core/File/FilePath.h"

namespace file
{
FileContainer::FileContainer() = default;
FileContainer::~FileContainer() = default;

Archiver* FileContainer::ArchiveFor(const std::u16string& name, std::u16string& rest)
{
    // Mounts are tried in ascending prefix order. The first one whose prefix matches and whose
    // pack exists answers, and a mount with a missing pack lets the name fall through.
    for (const auto& [prefix, packPath] : mMounts)
    {
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The pack file is looked up through this container's platform part, not through the
        // mounts.
        if (!DoExists(packPath, nullptr, 0, nullptr))
            continue;
        auto found = mArchives.find(packPath);
        if (found == mArchives.end())
        {
            auto archive = std::make_unique<Archiver>(this, prefix, packPath);
            // A failed Load leaves a partial or empty index, but the archive is still cached until
            // CloseArchive or ClearMounts drops it.
            archive->Load();
            found = mArchives.emplace(packPath, std::move(archive)).first;
        }
        rest = name.substr(prefix.size());
        return found->second.get();
    }
    return nullptr;
}

std::unique_ptr<FileInfo> FileContainer::FindFile(const std::u16string& name, const std::u16string* extensions,
                                                  int extensionCount, int* foundIndex)
{
    std::u16string rest;
    if (Archiver* archive = ArchiveFor(name, rest))
        return archive->FindFile(rest, extensions, extensionCount, foundIndex);

    int index = -1;
    if (!DoExists(name, extensions, extensionCount, &index))
        return nullptr;
    std::u16string path = name;
    // Example: name "ui/icon" with extensions {".png", ".jpg"}, where only the second exists,
    // gives index 1 and path "ui/icon.jpg".
    if (extensions && extensionCount > 0 && index >= 0)
    {
        path += extensions[index];
        if (foundIndex)
            *foundIndex = index;
    }
    return std::make_unique<FileInfo>(GetFileName(name), std::move(path), this, mIsArchive);
}

QRResultEnum FileContainer::ListFiles(const std::u16string& folder, std::vector<std::u16string>& out,
                                      bool recursive, bool relative)
{
    const std::u16string normal = NormalizeFolder(folder);
    std::u16string rest;
    if (Archiver* archive = ArchiveFor(normal, rest))
        return static_cast<FileContainer*>(archive)->DoListFiles(normal, rest, {}, recursive, out, relative);
    return DoListFiles(normal, normal, {}, recursive, out, relative);
}

QRResultEnum FileContainer::ListFolders(const std::u16string& folder, std::vector<std::u16string>& out,
                                        bool relative)
{
    const std::u16string normal = NormalizeFolder(folder);
    std::u16string rest;
    if (Archiver* archive = ArchiveFor(normal, rest))
        return static_cast<FileContainer*>(archive)->DoListFolders(normal, rest, {}, out, relative);
    return DoListFolders(normal, normal, {}, out, relative);
}

bool FileContainer::Exists(const std::u16string& name, const std::u16string* extensions, int extensionCount,
                           int* foundIndex)
{
    std::u16string rest;
    if (Archiver* archive = ArchiveFor(name, rest))
        return archive->Exists(rest, extensions, extensionCount, foundIndex);
    return DoExists(name, extensions, extensionCount, foundIndex);
}

bool FileContainer::IsFolder(const std::u16string& name)
{
    std::u16string rest;
    if (Archiver* archive = ArchiveFor(name, rest))
        return archive->IsFolder(rest);
    return DoIsFolder(name);
}

void FileContainer::AddMount(const std::u16string& prefix, const std::u16string& packPath)
{
    mMounts[NormalizeFolder(prefix)] = packPath;
}

void FileContainer::ClearMounts()
{
    mMounts.clear();
    // Archives are owned here and hold this container as their parent, so they are dropped
    // together with the mounts.
    mArchives.clear();
}

void FileContainer::CloseArchive(const std::u16string& packPath)
{
    mArchives.erase(packPath);
}
} // namespace file
