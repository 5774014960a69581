// The per-user folder (profiles and the log) as a file container: names are relative
// to the folder, which is set once at start.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/File/FileManagerDisk.h"

#include <string>

namespace file
{
class UserDataFileContainer : public base::Singletone<UserDataFileContainer>, public FileManagerDisk
{
public:
    UserDataFileContainer() = default;
    ~UserDataFileContainer() override = default;

    // The folder, normalised to end in "/"; every missing folder of the chain is
    // created. QR_ERROR when a folder cannot be created (the chain stays as far as
    // it got and later writes fail).
    QRResultEnum SetFolder(const std::u16string& path);
    const std::u16string& GetFolder() const { return mRoot; }

    using FileManagerDisk::Exists;
};
} // namespace file
