/*
 * Loading runs the pack build for the mounts, logs its outcome and returns the build's result
 * unchanged.
 */
#include "Quorrel/Framework/PackScreen.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/PackBuilder.h"

namespace gui
{
QRResultEnum PackScreen::Load()
{
    const QRResultEnum result = file::BuildPacksForMounts();
    base::LogClassF(result == QR_OK ? "Packs built\n" : "Building the packs failed\n");
    return result;
}
} // namespace gui
