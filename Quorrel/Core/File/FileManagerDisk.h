// The disk part of the file manager: a container over a folder on disk (the working
// folder when the root is empty). Names are resolved as root + name.
#pragma once

#include "Quorrel/Core/File/FileContainer.h"

namespace file
{
class FileManagerDisk : public FileContainer
{
public:
    // root is normalised to end in "/"; empty means the working folder.
    explicit FileManagerDisk(std::u16string root = {});
    ~FileManagerDisk() override;

    // A read stream on an existing file (not a folder); null otherwise. Names under a
    // mount with an existing pack are read from the pack, as FindFile would.
    std::unique_ptr<base::Stream> OpenStream(const std::u16string& path) override;
    std::u16string GetPath() const override { return mRoot; }

    // Changes the process's working folder (not relative to the root).
    QRResultEnum SetWorkingFolder(const std::u16string& path);
    // A file only; folders are not deleted.
    QRResultEnum DeleteFile(const std::u16string& path);
    // One folder; QR_ERROR when it exists already or its parent is missing.
    QRResultEnum CreateFolder(const std::u16string& path);

protected:
    // Folder listings are sorted by name (code unit order) so that results do not
    // depend on the file system. Links to folders are not followed.
    QRResultEnum DoListFiles(const std::u16string& displayBase, const std::u16string& base,
                             const std::u16string& sub, bool recursive, std::vector<std::u16string>& out,
                             bool relative) override;
    QRResultEnum DoListFolders(const std::u16string& displayBase, const std::u16string& base,
                               const std::u16string& sub, std::vector<std::u16string>& out, bool relative) override;
    bool DoExists(const std::u16string& name, const std::u16string* extensions, int extensionCount,
                  int* foundIndex) override;
    bool DoIsFolder(const std::u16string& name) override;

    std::u16string mRoot;
};
} // namespace file
