#include "Quorrel/Core/File/UserDataFileContainer.h"

#include "Quorrel/Core/File/FilePath.h"

namespace file
{
QRResultEnum UserDataFileContainer::SetFolder(const std::u16string& path)
{
    mRoot = NormalizeFolder(path);
    if (mRoot.empty())
        return QR_OK;
    return CreateFolderChain(mRoot);
}
} // namespace file
