// Writes RGBA pixels (top row first) as a PNG file: screenshots of the
// automation harness.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace framework
{
// QR_ERROR when the size does not match the pixels or the file cannot be written.
QRResultEnum WritePng(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba);
} // namespace framework
