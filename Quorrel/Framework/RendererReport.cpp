/*
 * Builds the renderer lines of the version report by opening a GLProbeSDL and, when a context
 * opens, reading the driver's names through GLDriverInfo. A missing display, context or driver
 * name gives its own "unavailable" line instead of an error.
 */
#include "Quorrel/Framework/RendererReport.h"

#include "Quorrel/Core/App/SDL/GLProbeSDL.h"
#include "Quorrel/Core/Render/GL/GLDriverInfo.h"

namespace framework
{
std::string DescribeRenderer()
{
    app::GLProbeSDL probe;
    const app::GLProbeSDL::Status status = probe.Open();
    std::string text;
    // Without a display the video driver line is skipped and only the SDL version follows.
    if (status == app::GLProbeSDL::Status::NoDisplay)
        return "renderer: unavailable (no display)\nSDL: " + app::GLProbeSDL::GetSdlVersion() + "\n";

    render::GLDriverInfo info;
    if (status == app::GLProbeSDL::Status::NoContext)
        text = "renderer: unavailable (no OpenGL 3.3 core context: " + probe.GetError() + ")\n";
    else if (!render::GLDriverInfo::ReadCurrent(info))
        text = "renderer: unavailable (the OpenGL driver does not name itself)\n";
    else
        text = "renderer: " + info.mRenderer + "\nOpenGL: " + info.mVersion + " (" + info.mVendor + ")\n";
    return text + "video driver: " + probe.GetVideoDriver() + "\nSDL: " + app::GLProbeSDL::GetSdlVersion() + "\n";
}
} // namespace framework
