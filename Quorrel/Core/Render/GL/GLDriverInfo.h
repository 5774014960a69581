// What the OpenGL implementation behind a context calls itself: the vendor,
// renderer and version strings, for `kv --version` and bug reports.
#pragma once

#include <string>

namespace render
{
struct GLDriverInfo
{
    std::string mVendor;   // GL_VENDOR, e.g. "Mesa"
    std::string mRenderer; // GL_RENDERER: the device or the software rasteriser
    std::string mVersion;  // GL_VERSION: the context's version and the driver's own

    // Reads the strings of the context current on the calling thread. Only
    // call it with a current context; false when the driver answers nothing.
    static bool ReadCurrent(GLDriverInfo& info);
};
} // namespace render
