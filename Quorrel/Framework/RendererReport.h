// The lines `kv --version` prints about the renderer the game would draw with:
// the OpenGL device and driver, SDL's video driver and SDL's version. It opens
// a hidden window for a moment to ask; without a display it says so instead of
// failing, so that --version works on any terminal.
#pragma once

#include <string>

namespace framework
{
// One or more lines, each ending in "\n"; the first starts with "renderer: ".
std::string DescribeRenderer();
} // namespace framework
