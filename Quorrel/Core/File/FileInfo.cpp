/*
 * Opens a found entry through its container; no container gives null.
 */
#include "Quorrel/Core/File/FileInfo.h"

#include "Quorrel/Core/File/Container.h"

namespace file
{
std::unique_ptr<base::Stream> FileInfo::Open() const
{
    return mContainer ? mContainer->OpenStream(mPath) : nullptr;
}
} // namespace file
