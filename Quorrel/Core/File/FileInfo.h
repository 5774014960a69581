// What FindFile found: the name asked for, the name that exists and the container
// that can open it.
#pragma once

#include "Quorrel/Core/File/Stream.h"

#include <memory>
#include <string>

namespace file
{
class Container;

class FileInfo
{
public:
    FileInfo(std::u16string name, std::u16string path, Container* container, bool inArchive)
        : mName(std::move(name)), mPath(std::move(path)), mContainer(container), mInArchive(inArchive)
    {
    }
    virtual ~FileInfo() = default;

    // Opens mPath in the container that found it; null when it cannot be opened.
    std::unique_ptr<base::Stream> Open() const;

    std::u16string mName;     // file-name part of the name asked for
    std::u16string mPath;     // the name found, with the matching extension appended
    Container* mContainer;    // not owned
    bool mInArchive;
};
} // namespace file
