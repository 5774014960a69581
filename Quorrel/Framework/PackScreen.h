// The root board of pack mode: when loaded it writes one pack archive per
// mount of the file manager, then stays until the window is closed.
#pragma once

#include "Quorrel/Core/UI/BaseBoard.h"

#include <string>

namespace gui
{
class PackScreen : public widget::BaseBoard
{
public:
    // The folder named on the command line; kept, but the mounts decide what is packed.
    explicit PackScreen(std::u16string folder) : mFolder(std::move(folder)) {}

    QRResultEnum Load() override;

    const std::u16string& GetFolder() const { return mFolder; }

private:
    std::u16string mFolder;
};
} // namespace gui
