/*
 * Picks the layout kind for a path in a fixed order: a folder first, then path + ".psd", then the
 * path itself.
 */
#include "Quorrel/Core/File/ImageContainer.h"

#include "Quorrel/Core/File/FileContainer.h"
#include "Quorrel/Core/File/PsdFile.h"
#include "Quorrel/Core/File/PsdFolder.h"

namespace file
{
const std::u16string kPictureExtensions[kPictureExtensionCount] = {u"", u".dds", u".jpg", u".gif", u".png", u".tga"};

std::unique_ptr<ImageContainer> OpenImageContainer(FileContainer& files, const std::u16string& path)
{
    if (files.IsFolder(path))
        return std::make_unique<PsdFolder>(path, &files);
    // A path that already ends in ".psd" is first tried as "x.psd.psd".
    if (files.Exists(path + u".psd"))
        return std::make_unique<PsdFile>(path + u".psd", &files);
    if (files.Exists(path))
        return std::make_unique<PsdFile>(path, &files);
    return nullptr;
}
} // namespace file
