// Resolves data names to files: existence, byte streams and the container's own
// path prefix. The file manager, the user-data folder and pack archives are containers.
#pragma once

#include "Quorrel/Core/File/FileInfo.h"
#include "Quorrel/Core/File/Stream.h"

#include <memory>
#include <string>

namespace file
{
class Container
{
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    virtual ~Container() = default;

    // Looks for name, or for name + extensions[i] with the first i (in list order)
    // that exists, reporting i through foundIndex. Null when nothing matches.
    virtual std::unique_ptr<FileInfo> FindFile(const std::u16string& name,
                                               const std::u16string* extensions = nullptr,
                                               int extensionCount = 0, int* foundIndex = nullptr) = 0;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<base::Stream> OpenStream(const std::u16string& path) = 0;
    virtual std::u16string GetPath() const = 0;
};
} // namespace file
