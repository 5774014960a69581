// The per-user folder (profiles and the log) as a file container: names are relative
// to the folder, which is set once at start.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/File/FileManagerDisk.h"

#include <string>
#include <string_view>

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

    // The per-user folder for a maker and product: $XDG_DATA_HOME (when it is an
    // absolute path) or ~/.local/share, then maker + "/" + product + "/". Empty when
    // neither can be found.
    static std::u16string DefaultFolder(std::u16string_view maker, std::u16string_view product);

    using FileManagerDisk::Exists;
};
} // namespace file
