/*
 * Fills GLDriverInfo from glGetString on the current context, turning a null answer into an empty
 * string; only the renderer string decides success.
 */
#include "Quorrel/Core/Render/GL/GLDriverInfo.h"

#include <epoxy/gl.h>

namespace render
{
namespace
{
std::string ReadString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}
} // namespace

bool GLDriverInfo::ReadCurrent(GLDriverInfo& info)
{
    info.mVendor = ReadString(GL_VENDOR);
    info.mRenderer = ReadString(GL_RENDERER);
    info.mVersion = ReadString(GL_VERSION);
    return !info.mRenderer.empty();
}
} // namespace render
