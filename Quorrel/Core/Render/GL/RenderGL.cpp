/*
 * OpenGL 3.3 backend of Render. It gets the context from the GLSurface, fills the device caps and
 * plays back state changes and draws. Shadow copies of GL state (program, vertex array, texture
 * per unit, active unit, scissor, depth write, target size) let it skip redundant calls and
 * restore state around clears. InitDeviceState resets GL and these copies together. SetShader,
 * SetVertexFormat, SetVertexBuffer and SetIndexBuffer only record their argument; PrepareDraw
 * applies them at each draw, and the draw calls check counts against buffer capacities before
 * calling GL.
 */
#include "Quorrel/Core/Render/GL/RenderGL.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Render/GL/BuiltInShadersGL.h"
#include "Quorrel/Core/Render/GL/IndexBufferImplGL.h"
#include "Quorrel/Core/Render/GL/ShaderImplGL.h"
#include "Quorrel/Core/Render/GL/TextureGL.h"
#include "Quorrel/Core/Render/GL/VertexBufferImplGL.h"

#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

namespace render
{
namespace
{
// Any type not listed, TriangleList included, becomes GL_TRIANGLES.
GLenum PrimitiveMode(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList: return GL_POINTS;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// Vertices (or indices) that count primitives of a type read.
uint64_t ElementsRead(PrimitiveType type, uint32_t count)
{
    // For example, 10 primitives read 30 elements as a triangle list, 12 as a strip or fan and 11
    // as a line strip. The result is 64-bit, so adding it to a 32-bit start cannot wrap.
    switch (type)
    {
    case PrimitiveType::PointList: return count;
    case PrimitiveType::LineList: return 2ull * count;
    case PrimitiveType::LineStrip: return count + 1ull;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return count + 2ull;
    default: return 3ull * count;
    }
}

// The software rasteriser (and some drivers) allocates and frees blocks of
// hundreds of kilobytes for every large draw. With glibc's default, freed blocks
// at the top of the heap are handed back to the system and every frame takes
// them again page by page, which costs more than the draws themselves. Keeping
// them in the process is what a program that draws every frame wants.
void KeepLargeAllocations()
{
#ifdef __GLIBC__
    // 64 << 20 is 64 MiB and 256 << 20 is 256 MiB. Blocks below the first size come from the heap
    // instead of separate mappings, and the heap top is given back only past the second size.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
} // namespace

// No GL call is made here; the context is first made current in InitRender.
RenderGL::RenderGL(GLSurface& surface) : mSurface(surface)
{
}

RenderGL::~RenderGL()
{
    // Only a renderer that got past the version checks in InitRender owns GL objects to free.
    if (!mInitialised)
        return;
    mSurface.MakeCurrent();
    // Caches and built-in programs hold GL objects: free them while the context
    // and this class are still whole.
    ReleaseResources();
}

// Logs the reason and the generic message, and shows the message modally. It always returns
// QR_ERROR, so callers can return its result directly.
QRResultEnum RenderGL::Fail(const char* why)
{
    base::LogClassF("RenderGL: %s\n", why);
    base::LogClassF("%s\n", kInitFailedMessage);
    mSurface.ShowErrorMessage("Error", kInitFailedMessage);
    return QR_ERROR;
}

// GL may queue several error flags; the loop drains all of them so the next check starts empty,
// and reports only the first. A null what just clears the queue.
bool RenderGL::CheckError(const char* what)
{
    GLenum first = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (first == GL_NO_ERROR)
            first = e;
    if (first != GL_NO_ERROR && what)
        base::LogClassF("RenderGL: GL error 0x%x in %s\n", static_cast<uint32_t>(first), what);
    return first == GL_NO_ERROR;
}

QRResultEnum RenderGL::InitRender(app::Window* window, const RenderInitParam& param)
{
    if (!mSurface.MakeCurrent())
        return Fail("no OpenGL context could be made current");
    // epoxy reports versions as major times 10 plus minor for GL (3.3 is 33) and times 100 for
    // GLSL (3.30 is 330).
    if (epoxy_gl_version() < 33 || epoxy_glsl_version() < 330)
        return Fail("the context is older than OpenGL 3.3 / GLSL 3.30");
    // Set before the later steps, so the destructor still releases whatever the base class created
    // even if start-up then fails.
    mInitialised = true;
    KeepLargeAllocations();
    mWidth = param.mWidth;
    mHeight = param.mHeight;
    mWindowed = param.mWindowed;

    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    base::LogClassF("Max texture Width: %d\n", maxTexture);
    base::LogClassF("Max texture Height: %d\n", maxTexture);
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // The caps start from defaults; a single GL maximum is used for both width and height.
    mCaps = RenderCaps();
    mCaps.mMaxTextureWidth = static_cast<uint32_t>(maxTexture);
    mCaps.mMaxTextureHeight = static_cast<uint32_t>(maxTexture);
    // 32-bit indices and draws of any size are core OpenGL.
    mCaps.mMaxPrimitiveCount = 0x7FFFFFFF;
    mCaps.mMaxVertexIndex = 0xFFFFFFFF;
    mCaps.mMoreThanTwoTextureStages = units > 2;
    mCaps.mVertexShader10 = mCaps.mVertexShader20 = true;
    mCaps.mPixelShader10 = mCaps.mPixelShader20 = true;
    const bool s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    // The one S3TC extension sets DXT entries 0, 2 and 4 together; the rest keep their RenderCaps
    // defaults.
    mCaps.mDXT[0] = mCaps.mDXT[2] = mCaps.mDXT[4] = s3tc;
    mCaps.mScissorTest = true;
    mCaps.mAnisotropicMin = mCaps.mAnisotropicMag = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");

    // Runs before the base-class start-up, so the shadow state matches GL before the base creates
    // programs and caches through this class.
    InitDeviceState();
    if (!CheckError("start-up"))
        return Fail("the device refused its start-up state");
    if (Render::InitRender(window, param) != QR_OK)
        return Fail("the built-in shader programs or the vertex caches could not be created");
    return QR_OK;
}

void RenderGL::InitDeviceState()
{
    base::LogClassF("RenderGL::InitDeviceState()\n");
    // Stale errors are dropped here, so the start-up check afterwards sees only errors from this
    // reset.
    CheckError(nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight));
    // Two-dimensional drawing: nothing is culled, whichever way a mirrored
    // picture winds.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // The depth test is off, but its function and mask are preset so a later SetDepth(true, ...)
    // starts from LEQUAL. mDepthWrite mirrors the mask.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    mDepthWrite = true;
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    // Clearing and swapping once shows a black frame instead of undefined contents.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mSurface.SwapBuffers();

    mTarget = nullptr;
    mTargetWidth = mWidth;
    mTargetHeight = mHeight;
    mProgram = nullptr;
    mBoundProgram = 0;
    glUseProgram(0);
    // With the program and buffers cleared, no draw passes PrepareDraw until they are set again.
    mFormatId = UINT32_MAX;
    mVertexBuffer = nullptr;
    mIndexBuffer = nullptr;
    mBoundVertexArray = 0;
    glBindVertexArray(0);
    // Every unit is unbound in GL and in mUnitTextures alike, so BindTexture's skip test starts
    // out true to GL.
    for (int unit = 0; unit < kMaxTextureUnits; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
        mUnitTextures[unit] = 0;
    }
    glActiveTexture(GL_TEXTURE0);
    mActiveUnit = 0;
    mScissorEnabled = false;
    mScissor[0] = mScissor[1] = mScissor[2] = mScissor[3] = 0;
    UpdatePixelAdjust();
}

QRResultEnum RenderGL::PrepareSwitchScreenMode()
{
    base::LogClassF("RenderGL::LostDevice()\n");
    // Queued commands are dropped before the textures they could refer to are released.
    DiscardCommands();
    // The GL context keeps everything over a mode switch; render targets and
    // dynamic textures are still rebuilt, as their contents would be lost on
    // other devices and nothing may rely on them surviving.
    for (Texture* texture : GetTextures())
        texture->Release();
    return QR_OK;
}

QRResultEnum RenderGL::SwitchScreenMode(const RenderInitParam& param)
{
    base::LogClassF("RenderGL::ResetDevice()\n");
    if (!mSurface.MakeCurrent())
        return QR_ERROR;
    mWidth = param.mWidth;
    mHeight = param.mHeight;
    mWindowed = param.mWindowed;
    // Order matters. Textures are recreated first, and programs are marked so their uniforms are
    // sent again. InitDeviceState then resets GL and the shadow state, and ResetState follows. One
    // texture failing does not stop the others; it only makes the result QR_ERROR.
    ApplyModeParam(param);
    QRResultEnum result = QR_OK;
    for (Texture* texture : GetTextures())
        if (texture->Recreate() != QR_OK)
            result = QR_ERROR;
    for (ShaderImpl* program : GetPrograms())
        program->MarkAllChanged();
    InitDeviceState();
    ResetState();
    return result;
}

bool RenderGL::IsDeviceReady()
{
    // Each call while hidden sleeps 100 ms, which throttles a loop that keeps asking.
    if (!mSurface.IsVisible())
    {
        // Nothing to draw into: leave the processor to others meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return false;
    }
    return mInitialised;
}

// ---- Creation ----

std::unique_ptr<Texture> RenderGL::CreateTexture()
{
    return std::make_unique<TextureGL>(*this);
}

std::unique_ptr<ShaderImpl> RenderGL::CreateShader(std::string_view vertexProgram, std::string_view pixelProgram)
{
    return ShaderImplGL::Create(*this, BuiltInShader::None, vertexProgram, pixelProgram);
}

std::unique_ptr<ShaderImpl> RenderGL::CreateGeomShader()
{
    return ShaderImplGL::Create(*this, BuiltInShader::Geom, gl::kGeomVertexProgram, gl::kGeomPixelProgram);
}

std::unique_ptr<ShaderImpl> RenderGL::CreateTexturedShader()
{
    return ShaderImplGL::Create(*this, BuiltInShader::Textured, gl::kTexturedVertexProgram,
                                gl::kTexturedPixelProgram);
}

std::unique_ptr<ShaderImpl> RenderGL::CreateTintShader()
{
    return ShaderImplGL::Create(*this, BuiltInShader::Tinted, gl::kTintVertexProgram, gl::kTintPixelProgram);
}

std::unique_ptr<VertexBufferImpl> RenderGL::CreateVertexBuffer(const VertexFormat& format, uint32_t count,
                                                               bool dynamic)
{
    // An empty or zero-stride request returns null without creating any GL object.
    if (count == 0 || format.GetStride() == 0)
        return nullptr;
    auto buffer = std::make_unique<VertexBufferImplGL>(*this, format, count, dynamic);
    if (!buffer->CreateDevice())
        return nullptr;
    return buffer;
}

std::unique_ptr<IndexBufferImpl> RenderGL::CreateIndexBuffer(uint32_t indexSize, uint32_t count, bool dynamic)
{
    // Only 2-byte and 4-byte indices are accepted, matching GetIndexType's two cases.
    if (count == 0 || (indexSize != 2 && indexSize != 4))
        return nullptr;
    auto buffer = std::make_unique<IndexBufferImplGL>(*this, indexSize, count, dynamic);
    if (!buffer->CreateDevice())
        return nullptr;
    return buffer;
}

// ---- Bindings shared with the GL objects ----

void RenderGL::UseProgram(GLuint program)
{
    // The skip is right only while every program switch goes through here.
    if (program != mBoundProgram)
    {
        glUseProgram(program);
        mBoundProgram = program;
    }
}

void RenderGL::BindTexture(int unit, GLuint texture)
{
    // Units out of range are ignored silently. A texture already bound to the unit costs no GL
    // call.
    if (unit < 0 || unit >= kMaxTextureUnits || mUnitTextures[unit] == texture)
        return;
    // The active unit changes only when needed, so mActiveUnit must always match GL.
    if (unit != mActiveUnit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        mActiveUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    mUnitTextures[unit] = texture;
}

// GL may hand a deleted name to a new texture; clearing stale entries makes sure that texture is
// really bound rather than skipped.
void RenderGL::ForgetTexture(GLuint texture)
{
    for (GLuint& bound : mUnitTextures)
        if (bound == texture)
            bound = 0;
}

// ---- Playback ----

QRResultEnum RenderGL::Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil)
{
    // With no known flag set, it returns at once without touching the clear values.
    GLbitfield mask = 0;
    if (flags & kClearColor)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & kClearDepth)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (flags & kClearStencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (!mask)
        return QR_OK;
    glClearColor(r, g, b, a);
    glClearDepth(depth);
    glClearStencil(static_cast<GLint>(stencil));
    // A clear covers the whole target whatever the clip and depth-write state.
    if (mScissorEnabled)
        glDisable(GL_SCISSOR_TEST);
    // glClear honours the depth mask, so writing is switched on just for the clear and then put
    // back.
    if (!mDepthWrite)
        glDepthMask(GL_TRUE);
    glClear(mask);
    if (!mDepthWrite)
        glDepthMask(GL_FALSE);
    if (mScissorEnabled)
        glEnable(GL_SCISSOR_TEST);
    return QR_OK;
}

QRResultEnum RenderGL::BeginScene()
{
    return QR_OK;
}

QRResultEnum RenderGL::EndScene()
{
    return QR_OK;
}

// The swap happens even after an error so the frame is still shown; the error is reported
// afterwards.
QRResultEnum RenderGL::DoPresent()
{
    // Errors of the frame surface here at the latest.
    const bool ok = CheckError("the frame");
    mSurface.SwapBuffers();
    if (!ok)
    {
        base::LogClassF("RenderGL: present failed\n");
        return QR_ERROR;
    }
    return QR_OK;
}

// Clip space spans 2 units over w pixels, so half a pixel is 1/w. For an 800 x 600 back buffer
// this gives (1/800, -1/600, 1); a render target flips the third entry to -1. A zero size falls
// back to 1.
void RenderGL::UpdatePixelAdjust()
{
    // The engine shifts vertices by -0.5 so that pixel centres lie on whole
    // coordinates; OpenGL has them on halves: move back by half a pixel in clip
    // space. Render targets are drawn flipped so that their first row in memory
    // is the top row, like every other texture.
    const float w = mTargetWidth ? static_cast<float>(mTargetWidth) : 1.0f;
    const float h = mTargetHeight ? static_cast<float>(mTargetHeight) : 1.0f;
    mPixelAdjust[0] = 1.0f / w;
    mPixelAdjust[1] = -1.0f / h;
    mPixelAdjust[2] = mTarget ? -1.0f : 1.0f;
}

QRResultEnum RenderGL::SetRenderTarget(Texture* texture)
{
    // A null texture selects the back buffer. A texture that is not a render target or has no
    // framebuffer is refused, and the current target stays as it was.
    TextureGL* target = static_cast<TextureGL*>(texture);
    if (target && (!target->IsRenderTarget() || !target->GetFramebuffer()))
        return QR_ERROR;
    mTarget = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->GetFramebuffer() : 0);
    mTargetWidth = target ? target->GetWidth() : mWidth;
    mTargetHeight = target ? target->GetHeight() : mHeight;
    glViewport(0, 0, static_cast<GLsizei>(mTargetWidth), static_cast<GLsizei>(mTargetHeight));
    UpdatePixelAdjust();
    // The scissor's GL y depends on the target's height and row direction, so it is applied again.
    ApplyScissorRect();
    return QR_OK;
}

QRResultEnum RenderGL::SetShader(ShaderImpl* program)
{
    mProgram = static_cast<ShaderImplGL*>(program);
    return QR_OK;
}

QRResultEnum RenderGL::SetVertexFormat(uint32_t formatId)
{
    // An unknown id is refused and the previous format stays selected.
    if (!VertexFormat::Get(formatId))
        return QR_ERROR;
    mFormatId = formatId;
    return QR_OK;
}

QRResultEnum RenderGL::SetVertexBuffer(VertexBufferImpl* buffer)
{
    mVertexBuffer = static_cast<VertexBufferImplGL*>(buffer);
    return QR_OK;
}

QRResultEnum RenderGL::SetIndexBuffer(IndexBufferImpl* buffer)
{
    mIndexBuffer = static_cast<IndexBufferImplGL*>(buffer);
    return QR_OK;
}

QRResultEnum RenderGL::SetBlendMode(BlendMode mode)
{
    switch (mode)
    {
    // Any other value returns QR_ERROR and leaves the blend state alone.
    case BlendMode::Opaque: glDisable(GL_BLEND); return QR_OK;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha in the target accumulates (one / one) in every blended mode.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        return QR_OK;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Colour becomes the destination plus the source weighted by its alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
        return QR_OK;
    }
    return QR_ERROR;
}

QRResultEnum RenderGL::EnableScissor(bool enable)
{
    // Recorded so Clear can lift the test and restore it.
    mScissorEnabled = enable;
    if (enable)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    return QR_OK;
}

void RenderGL::ApplyScissorRect()
{
    // The rectangle is in target pixels from the top. The back buffer counts rows
    // from the bottom; render targets are drawn flipped and count from the top.
    const int32_t w = mScissor[2] > 0 ? mScissor[2] : 0;
    const int32_t h = mScissor[3] > 0 ? mScissor[3] : 0;
    // For example, a 600-pixel-high back buffer with y 10 and height 100 gives GL y = 600 - 10 -
    // 100 = 490. A render target keeps y 10.
    const int32_t y = mTarget ? mScissor[1] : static_cast<int32_t>(mTargetHeight) - mScissor[1] - h;
    glScissor(mScissor[0], y, w, h);
}

QRResultEnum RenderGL::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The rectangle is kept and applied even while the test is off, so EnableScissor(true) uses it
    // at once.
    mScissor[0] = x;
    mScissor[1] = y;
    mScissor[2] = width;
    mScissor[3] = height;
    ApplyScissorRect();
    return QR_OK;
}

QRResultEnum RenderGL::SetDepth(bool test, bool write)
{
    // Turning the test off leaves the depth mask and mDepthWrite as they were.
    if (test)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        mDepthWrite = write;
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    return QR_OK;
}

QRResultEnum RenderGL::PrepareDraw(bool indexed)
{
    // A draw needs a program and a vertex buffer, and an index buffer when indexed.
    if (!mProgram || !mVertexBuffer || (indexed && !mIndexBuffer))
        return QR_ERROR;
    // The buffer's format must be the one selected, and no buffer may still be locked (mapped)
    // while GL reads it.
    if (mVertexBuffer->GetFormatId() != mFormatId || mVertexBuffer->IsLocked() ||
        (indexed && mIndexBuffer->IsLocked()))
        return QR_ERROR;
    mProgram->Prepare(mPixelAdjust);
    mProgram->BindTextures();
    const GLuint vertexArray = mVertexBuffer->GetVertexArray();
    // The vertex array is bound before the element buffer below, because that binding is stored in
    // whichever vertex array is bound.
    if (vertexArray != mBoundVertexArray)
    {
        glBindVertexArray(vertexArray);
        mBoundVertexArray = vertexArray;
    }
    // The vertex buffer remembers the serial of the index buffer bound into its array. A reused GL
    // name cannot fool this check, since serials are never reused.
    if (indexed && mVertexBuffer->GetBoundIndexSerial() != mIndexBuffer->GetSerial())
    {
        // The element binding is part of the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer->GetBufferName());
        mVertexBuffer->SetBoundIndexSerial(mIndexBuffer->GetSerial());
    }
    return QR_OK;
}

QRResultEnum RenderGL::DrawPrimitive(PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount)
{
    // Zero primitives succeed without checking any state.
    if (primitiveCount == 0)
        return QR_OK;
    if (PrepareDraw(false) != QR_OK)
        return QR_ERROR;
    const uint64_t n = ElementsRead(type, primitiveCount);
    // For example, a triangle strip of 4 from vertex 10 reads 6 vertices and needs a capacity of
    // at least 16.
    if (firstVertex + n > mVertexBuffer->GetCapacity())
        return QR_ERROR;
    glDrawArrays(PrimitiveMode(type), static_cast<GLint>(firstVertex), static_cast<GLsizei>(n));
    return QR_OK;
}

QRResultEnum RenderGL::DrawIndexedPrimitive(PrimitiveType type, uint32_t indexSize, uint32_t firstIndex,
                                            uint32_t primitiveCount, uint32_t minVertex, uint32_t vertexCount)
{
    if (primitiveCount == 0)
        return QR_OK;
    if (PrepareDraw(true) != QR_OK)
        return QR_ERROR;
    const uint64_t n = ElementsRead(type, primitiveCount);
    // Nothing outside the buffers is ever read, whatever the stream says.
    if (indexSize != mIndexBuffer->GetIndexSize() || firstIndex + n > mIndexBuffer->GetCapacity() ||
        vertexCount == 0 || static_cast<uint64_t>(minVertex) + vertexCount > mVertexBuffer->GetCapacity())
        return QR_ERROR;
    // A byte offset into the bound element buffer: index 30 of 2-byte indices starts at byte 60.
    const uintptr_t offset = static_cast<uintptr_t>(firstIndex) * indexSize;
    // The range ends at minVertex + vertexCount - 1. A zero vertexCount was refused above, so the
    // end cannot fall below the start.
    glDrawRangeElements(PrimitiveMode(type), minVertex, minVertex + vertexCount - 1, static_cast<GLsizei>(n),
                        mIndexBuffer->GetIndexType(), reinterpret_cast<const void*>(offset));
    return QR_OK;
}

QRResultEnum RenderGL::ReadPixels(uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba)
{
    // The outputs are emptied first, so any failure leaves them zero and empty.
    width = height = 0;
    rgba.clear();
    int w = 0, h = 0;
    mSurface.GetDrawableSize(w, h);
    if (w <= 0 || h <= 0 || !mSurface.MakeCurrent())
        return QR_ERROR;

    // Whatever the frame left bound for reading and packing is put back afterwards.
    GLint alignment = 4, rowLength = 0, readFramebuffer = 0, packBuffer = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    // Alignment 1 and row length 0 make each row exactly w * 4 bytes, as the flip below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);

    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(h));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));

    // OpenGL reads bottom row first; callers get the top row first.
    rgba.resize(bottomUp.size());
    // Output row y comes from source row h - 1 - y: with h = 3, row 0 takes the last row read.
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    // Only this final check decides success, and it covers every GL call of the readback.
    return glGetError() == GL_NO_ERROR ? QR_OK : QR_ERROR;
}
} // namespace render
