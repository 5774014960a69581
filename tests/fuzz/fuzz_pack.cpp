// Feeds arbitrary bytes as a mounted pack archive and walks everything it offers.
#include "Quorrel/Core/File/FileManagerDisk.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string PackPath()
{
    static const std::string path = "/tmp/fuzz_pack_" + std::to_string(::getpid()) + ".pack";
    return path;
}

void ReadThrough(base::Stream& stream)
{
    char buffer[257];
    const size_t size = stream.GetSize();
    size_t total = 0;
    while (size_t n = stream.Read(buffer, sizeof(buffer)))
        total += n;
    if (total != size)
        __builtin_trap();
    const int64_t positions[] = {stream.Seek(0, 2), stream.Seek(-3, 1), stream.Seek(5, 0), stream.Seek(INT64_MIN, 1),
                                 stream.Seek(INT64_MAX, 2)};
    for (int64_t p : positions)
        if (p < 0 || static_cast<size_t>(p) > size)
            __builtin_trap();
    stream.Seek(size / 2, 0);
    stream.Read(buffer, sizeof(buffer));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PackPath();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    file::FileManagerDisk disk;
    disk.AddMount(u"pk", std::u16string(path.begin(), path.end()));

    std::vector<std::u16string> files;
    QRIgnore(disk.ListFiles(u"pk", files, true, true)); // an empty listing is a fine outcome
    std::vector<std::u16string> top;
    QRIgnore(disk.ListFiles(u"pk/", top, false, false)); // an empty listing is a fine outcome
    std::vector<std::u16string> folders;
    QRIgnore(disk.ListFolders(u"pk", folders, true)); // an empty listing is a fine outcome

    const std::u16string extensions[] = {u"", u".txt"};
    size_t opened = 0;
    for (const std::u16string& name : files)
    {
        if (++opened > 64)
            break;
        int index = -1;
        auto info = disk.FindFile(u"pk/" + name, extensions, 2, &index);
        if (!info || index != 0)
            __builtin_trap(); // every listed name must be found
        if (auto stream = info->Open())
            ReadThrough(*stream);
    }
    for (const std::u16string& folder : folders)
    {
        if (!disk.IsFolder(u"pk/" + folder))
            __builtin_trap();
        std::vector<std::u16string> inner;
        QRIgnore(disk.ListFolders(u"pk/" + folder, inner, false)); // only the listing is checked
    }
    disk.Exists(u"pk/a.txt");
    return 0;
}
