/*
 * Sets the container's root folder and creates the missing folders of its chain. It also works out
 * the default per-user data folder from XDG_DATA_HOME or, failing that, HOME.
 */
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FilePath.h"

#include <cstdlib>

namespace file
{
QRResultEnum UserDataFileContainer::SetFolder(const std::u16string& path)
{
    mRoot = NormalizeFolder(path);
    // An empty path leaves the root empty and succeeds without touching the disk.
    if (mRoot.empty())
        return QR_OK;
    return CreateFolderChain(mRoot);
}

std::u16string UserDataFileContainer::DefaultFolder(std::u16string_view maker, std::u16string_view product)
{
    std::u16string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is used instead.
    if (dataHome && dataHome[0] == '/')
    {
        base = base::ToWide(dataHome);
    }
    else
    {
        const char* home = std::getenv("HOME");
        if (!home || !home[0])
            return {};
        base = base::ToWide(home) + u"/.local/share";
    }
    // The base is normalised before maker is appended, and the whole path is normalised again at
    // the end.
    return NormalizeFolder(NormalizeFolder(base) + std::u16string(maker) + u"/" + std::u16string(product));
}
} // namespace file
