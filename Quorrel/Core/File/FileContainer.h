// A container that can hand name prefixes over to pack archives (mounts). The
// platform part (Do...) answers for names no mounted archive serves.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/File/Container.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace file
{
class Archiver;

class FileContainer : public Container
{
public:
    FileContainer();
    ~FileContainer() override;

    std::unique_ptr<FileInfo> FindFile(const std::u16string& name, const std::u16string* extensions = nullptr,
                                       int extensionCount = 0, int* foundIndex = nullptr) override;
    // Appends the files under folder, as names relative to it or prefixed with it.
    // The folder may end in a separator or not.
    virtual QRResultEnum ListFiles(const std::u16string& folder, std::vector<std::u16string>& out, bool recursive,
                                   bool relative);
    // Appends the folders directly inside folder.
    virtual QRResultEnum ListFolders(const std::u16string& folder, std::vector<std::u16string>& out, bool relative);
    virtual bool Exists(const std::u16string& name, const std::u16string* extensions = nullptr,
                        int extensionCount = 0, int* foundIndex = nullptr);
    virtual bool IsFolder(const std::u16string& name);

    // Serves every name that starts with prefix from the pack at packPath, as long as
    // that pack exists. The prefix names a folder and is normalised to end in "/"
    // (an empty prefix covers every name). Mounting a prefix again replaces its pack.
    void AddMount(const std::u16string& prefix, const std::u16string& packPath);
    void ClearMounts();
    // Mounts in ascending prefix order.
    const std::map<std::u16string, std::u16string>& GetMounts() const { return mMounts; }
    // Forgets the index read from packPath so that the next use reads it again
    // (after the pack was rebuilt).
    void CloseArchive(const std::u16string& packPath);
    bool IsArchive() const { return mIsArchive; }

protected:
    // Platform parts. displayBase is the folder as the caller named it (used for
    // names that are not relative), base the folder to enumerate, sub the path below
    // base reached so far.
    virtual QRResultEnum DoListFiles(const std::u16string& displayBase, const std::u16string& base,
                                     const std::u16string& sub, bool recursive, std::vector<std::u16string>& out,
                                     bool relative) = 0;
    virtual QRResultEnum DoListFolders(const std::u16string& displayBase, const std::u16string& base,
                                       const std::u16string& sub, std::vector<std::u16string>& out,
                                       bool relative) = 0;
    virtual bool DoExists(const std::u16string& name, const std::u16string* extensions, int extensionCount,
                          int* foundIndex) = 0;
    virtual bool DoIsFolder(const std::u16string& name) = 0;

    // The archive that answers for name, opened on first use, with rest set to the
    // name after the mount prefix; null when no mount with an existing pack covers it.
    Archiver* ArchiveFor(const std::u16string& name, std::u16string& rest);

    bool mIsArchive = false;
    std::map<std::u16string, std::unique_ptr<Archiver>> mArchives; // by pack path
    std::map<std::u16string, std::u16string> mMounts;              // prefix -> pack path
};
} // namespace file
