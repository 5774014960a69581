// The process-wide container of the data folder (the working folder). Name prefixes
// can be served from pack archives through AddMount.
#pragma once

#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/File/FileManagerDisk.h"

namespace file
{
class FileManager : public base::Singletone<FileManager>, public FileManagerDisk
{
public:
    FileManager() = default;
    ~FileManager() override = default;

    // The container's Exists, not the singleton's.
    using FileManagerDisk::Exists;
};
} // namespace file
