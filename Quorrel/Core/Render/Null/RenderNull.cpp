/*
 * Validates each playback call against the state that earlier calls bound, and optionally records
 * it, so that the renderer can run with no device behind it. The creation methods hand out
 * CPU-side textures, shaders and buffers tied to this render. Each playback method first consults
 * the one-shot injected failure in ShouldFail, then checks its preconditions and reports a broken
 * rule through Fail, which keeps the reason for GetLastError. When logging is on, a successful
 * call appends a PlayedCommand through Log. The bound scene flag, target, shader, vertex format
 * and buffers live in members, and CheckDrawState reads them before every draw. Shader constants
 * join the newest ShaderConstants record: BeginPlayedConstants opens that record, and
 * AddPlayedConstant attaches to it.
 */
#include "Quorrel/Core/Render/Null/RenderNull.h"

#include "Quorrel/Core/Render/Null/BufferNull.h"
#include "Quorrel/Core/Render/Null/ShaderImplNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"

namespace render
{
RenderNull::RenderNull() = default;

RenderNull::~RenderNull()
{
    // The caches and shaders hold null-backend objects: free them while this
    // class is still whole.
    ReleaseResources();
}

QRResultEnum RenderNull::InitRender(app::Window* window, const RenderInitParam& param)
{
    // The caps are reset to defaults and then given fixed limits before the base InitRender runs,
    // because there is no device to query them from.
    mCaps = RenderCaps();
    mCaps.mMaxPrimitiveCount = 0xFFFFFF;
    mCaps.mMaxTextureWidth = 16384;
    mCaps.mMaxTextureHeight = 16384;
    mCaps.mMaxVertexIndex = 0xFFFFFF;
    mCaps.mMoreThanTwoTextureStages = true;
    mCaps.mVertexShader10 = mCaps.mVertexShader20 = true;
    mCaps.mPixelShader10 = mCaps.mPixelShader20 = true;
    mCaps.mScissorTest = true;
    return Render::InitRender(window, param);
}

QRResultEnum RenderNull::SwitchScreenMode(const RenderInitParam& param)
{
    // A mode switch here only applies the new parameters and resets state; it never fails.
    ApplyModeParam(param);
    ResetState();
    return QR_OK;
}

void RenderNull::SetPolicy(bool resetStateAtFrameBegin, bool resendAllAfterTargetChange,
                           bool resendScissorAfterTargetChange)
{
    mResetStateAtFrameBegin = resetStateAtFrameBegin;
    mResendAllAfterTargetChange = resendAllAfterTargetChange;
    mResendScissorAfterTargetChange = resendScissorAfterTargetChange;
}

// ---- Creation ----

std::unique_ptr<Texture> RenderNull::CreateTexture()
{
    return std::make_unique<TextureNull>(*this);
}

std::unique_ptr<ShaderImpl> RenderNull::CreateShader(std::string_view vertexProgram, std::string_view pixelProgram)
{
    // Nothing to compile; an empty program stands for one that does not compile.
    if (vertexProgram.empty() || pixelProgram.empty())
        return nullptr;
    // Custom programs are tagged BuiltInShader::None and keep their own string copies of both
    // program texts, which GetVertexProgram and GetPixelProgram return.
    return std::make_unique<ShaderImplNull>(*this, BuiltInShader::None, vertexProgram, pixelProgram);
}

std::unique_ptr<ShaderImpl> RenderNull::CreateGeomShader()
{
    return std::make_unique<ShaderImplNull>(*this, BuiltInShader::Geom);
}

std::unique_ptr<ShaderImpl> RenderNull::CreateTexturedShader()
{
    return std::make_unique<ShaderImplNull>(*this, BuiltInShader::Textured);
}

std::unique_ptr<ShaderImpl> RenderNull::CreateTintShader()
{
    return std::make_unique<ShaderImplNull>(*this, BuiltInShader::Tinted);
}

std::unique_ptr<VertexBufferImpl> RenderNull::CreateVertexBuffer(const VertexFormat& format, uint32_t count,
                                                                 bool dynamic)
{
    // A zero-length buffer is refused with nullptr, the same result a failed creation gives.
    if (count == 0)
        return nullptr;
    return std::make_unique<VertexBufferImplNull>(*this, format, count, dynamic);
}

std::unique_ptr<IndexBufferImpl> RenderNull::CreateIndexBuffer(uint32_t indexSize, uint32_t count, bool dynamic)
{
    // Only 2-byte and 4-byte indices are accepted; for example, indexSize 3 or count 0 returns
    // nullptr.
    if (count == 0 || (indexSize != 2 && indexSize != 4))
        return nullptr;
    return std::make_unique<IndexBufferImplNull>(*this, indexSize, count, dynamic);
}

// ---- Playback ----

QRResultEnum RenderNull::Fail(const char* why)
{
    // Every validation failure passes through here, so that a caller can write "return Fail(...)":
    // the reason is stored for GetLastError and QR_ERROR is returned.
    mLastError = why;
    return QR_ERROR;
}

bool RenderNull::ShouldFail(RenderCommand id)
{
    // The injection is one-shot. Only the first call whose id matches the armed FailNext id fails,
    // and it disarms, so later calls of that kind succeed. It fires before any check or state
    // change, which leaves the bound state as it was.
    if (mFailArmed && mFailNext == id)
    {
        mFailArmed = false;
        mLastError = "injected failure";
        return true;
    }
    return false;
}

PlayedCommand* RenderNull::Log(RenderCommand id, const void* object)
{
    // With logging off this returns nullptr, which is why every caller guards its field writes
    // with if (PlayedCommand* c = Log(...)).
    if (!mLogging)
        return nullptr;
    // The returned pointer points into mPlayed and can be invalidated by the next emplace_back, so
    // callers fill it in at once.
    PlayedCommand& c = mPlayed.emplace_back();
    c.id = id;
    c.object = object;
    return &c;
}

void RenderNull::BeginPlayedConstants(ShaderImplNull* program)
{
    // Opens the record that following AddPlayedConstant calls attach to, for as long as it stays
    // the last record.
    Log(RenderCommand::ShaderConstants, program);
}

PlayedConstant* RenderNull::AddPlayedConstant(const std::string& name, PlayedConstant::Kind kind)
{
    // A constant is dropped unless the newest record is a ShaderConstants one. For example, if
    // logging was switched on after BeginPlayedConstants ran, no such record exists and nullptr is
    // returned.
    if (!mLogging || mPlayed.empty() || mPlayed.back().id != RenderCommand::ShaderConstants)
        return nullptr;
    PlayedConstant& c = mPlayed.back().constants.emplace_back();
    c.name = name;
    c.kind = kind;
    return &c;
}

QRResultEnum RenderNull::Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil)
{
    if (ShouldFail(RenderCommand::Clear))
        return QR_ERROR;
    if (!mInScene)
        return Fail("Clear outside BeginScene/EndScene");
    // The record's object is the current target, where nullptr stands for the back buffer; u holds
    // the flags and stencil, f holds the colour and depth.
    if (PlayedCommand* c = Log(RenderCommand::Clear, mTarget))
    {
        c->u[0] = flags;
        c->u[1] = stencil;
        c->f[0] = r;
        c->f[1] = g;
        c->f[2] = b;
        c->f[3] = a;
        c->f[4] = depth;
    }
    return QR_OK;
}

QRResultEnum RenderNull::BeginScene()
{
    if (ShouldFail(RenderCommand::BeginScene))
        return QR_ERROR;
    // Scenes do not nest: a second BeginScene fails and leaves the first scene open.
    if (mInScene)
        return Fail("BeginScene inside a scene");
    mInScene = true;
    Log(RenderCommand::BeginScene);
    return QR_OK;
}

QRResultEnum RenderNull::EndScene()
{
    if (ShouldFail(RenderCommand::EndScene))
        return QR_ERROR;
    if (!mInScene)
        return Fail("EndScene without BeginScene");
    mInScene = false;
    Log(RenderCommand::EndScene);
    return QR_OK;
}

QRResultEnum RenderNull::DoPresent()
{
    if (ShouldFail(RenderCommand::Present))
        return QR_ERROR;
    // Present is valid only between scenes, and the counter rises only on success, so
    // GetPresentCount counts only presents that passed their checks.
    if (mInScene)
        return Fail("Present inside a scene");
    ++mPresents;
    Log(RenderCommand::Present);
    return QR_OK;
}

QRResultEnum RenderNull::SetRenderTarget(Texture* texture)
{
    // A null texture means the back buffer and is logged as SetBackBuffer. FailNext(SetTarget) and
    // FailNext(SetBackBuffer) therefore arm different calls.
    const RenderCommand id = texture ? RenderCommand::SetTarget : RenderCommand::SetBackBuffer;
    if (ShouldFail(id))
        return QR_ERROR;
    // When this check rejects a texture, mTarget stays unchanged.
    if (texture && !texture->IsRenderTarget())
        return Fail("SetTarget with a texture that is not a render target");
    mTarget = texture;
    Log(id, texture);
    return QR_OK;
}

QRResultEnum RenderNull::SetShader(ShaderImpl* program)
{
    if (ShouldFail(RenderCommand::SetShader))
        return QR_ERROR;
    // The downcast relies on the program coming from this backend's Create*Shader methods. Binding
    // null is allowed, but the next draw then fails in CheckDrawState.
    mProgram = static_cast<ShaderImplNull*>(program);
    Log(RenderCommand::SetShader, program);
    return QR_OK;
}

QRResultEnum RenderNull::SetVertexFormat(uint32_t formatId)
{
    if (ShouldFail(RenderCommand::SetVertexFormat))
        return QR_ERROR;
    // A rejected id leaves the previous format bound. CheckDrawState later compares this id with
    // the vertex buffer's own format id.
    if (!VertexFormat::Get(formatId))
        return Fail("SetVertexFormat with an unknown format id");
    mFormatId = formatId;
    if (PlayedCommand* c = Log(RenderCommand::SetVertexFormat))
        c->u[0] = formatId;
    return QR_OK;
}

QRResultEnum RenderNull::SetVertexBuffer(VertexBufferImpl* buffer)
{
    if (ShouldFail(RenderCommand::SetVertexBuffer))
        return QR_ERROR;
    mVertexBuffer = static_cast<VertexBufferImplNull*>(buffer);
    Log(RenderCommand::SetVertexBuffer, buffer);
    return QR_OK;
}

QRResultEnum RenderNull::SetIndexBuffer(IndexBufferImpl* buffer)
{
    if (ShouldFail(RenderCommand::SetIndexBuffer))
        return QR_ERROR;
    mIndexBuffer = static_cast<IndexBufferImplNull*>(buffer);
    Log(RenderCommand::SetIndexBuffer, buffer);
    return QR_OK;
}

QRResultEnum RenderNull::SetBlendMode(BlendMode mode)
{
    if (ShouldFail(RenderCommand::SetBlendMode))
        return QR_ERROR;
    // Only the underlying values 0 to 2 are accepted; any other integer cast into BlendMode fails.
    if (static_cast<int>(mode) < 0 || static_cast<int>(mode) > 2)
        return Fail("SetBlendMode with an unknown mode");
    if (PlayedCommand* c = Log(RenderCommand::SetBlendMode))
        c->u[0] = static_cast<uint32_t>(mode);
    return QR_OK;
}

QRResultEnum RenderNull::EnableScissor(bool enable)
{
    if (ShouldFail(RenderCommand::EnableScissor))
        return QR_ERROR;
    if (PlayedCommand* c = Log(RenderCommand::EnableScissor))
        c->u[0] = enable ? 1 : 0;
    return QR_OK;
}

QRResultEnum RenderNull::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (ShouldFail(RenderCommand::SetScissorRect))
        return QR_ERROR;
    if (PlayedCommand* c = Log(RenderCommand::SetScissorRect))
    {
        // The signed values are stored bit for bit in unsigned slots; for example, x = -1 is
        // logged as 0xFFFFFFFF.
        c->u[0] = static_cast<uint32_t>(x);
        c->u[1] = static_cast<uint32_t>(y);
        c->u[2] = static_cast<uint32_t>(width);
        c->u[3] = static_cast<uint32_t>(height);
    }
    return QR_OK;
}

QRResultEnum RenderNull::SetDepth(bool test, bool write)
{
    if (ShouldFail(RenderCommand::SetDepth))
        return QR_ERROR;
    if (PlayedCommand* c = Log(RenderCommand::SetDepth))
    {
        c->u[0] = test ? 1 : 0;
        c->u[1] = write ? 1 : 0;
    }
    return QR_OK;
}

Texture* RenderNull::BoundTexture() const
{
    // A draw's texture is whatever the bound program's texture variable last set. It is copied
    // onto the draw record, so a test can read it there without following the constants.
    return mProgram ? mProgram->GetBoundTexture() : nullptr;
}

QRResultEnum RenderNull::CheckDrawState(bool indexed)
{
    // The checks run in a fixed order and only the first broken rule is reported; for example, a
    // draw with no scene and no shader gets the scene message. A locked buffer counts as not
    // drawable, and the index buffer is checked only for indexed draws.
    if (!mInScene)
        return Fail("draw outside BeginScene/EndScene");
    if (!mProgram)
        return Fail("draw without a shader");
    if (!mVertexBuffer)
        return Fail("draw without a vertex buffer");
    if (mVertexBuffer->GetFormatId() != mFormatId)
        return Fail("vertex buffer does not match the vertex format");
    if (mVertexBuffer->IsLocked())
        return Fail("draw from a locked vertex buffer");
    if (indexed && !mIndexBuffer)
        return Fail("indexed draw without an index buffer");
    if (indexed && mIndexBuffer->IsLocked())
        return Fail("draw from a locked index buffer");
    return QR_OK;
}

namespace
{
// Vertices (or indices) a draw of count primitives reads.
uint64_t ElementsRead(PrimitiveType type, uint32_t count)
{
    // For example, 4 triangles as a TriangleList read 12 vertices, and as a TriangleStrip they
    // read 6. The 64-bit result keeps 3 * count from wrapping, and an unknown type gives 0.
    switch (type)
    {
    case PrimitiveType::PointList: return count;
    case PrimitiveType::LineList: return 2ull * count;
    case PrimitiveType::LineStrip: return count + 1ull;
    case PrimitiveType::TriangleList: return 3ull * count;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return count + 2ull;
    default: return 0;
    }
}
} // namespace

QRResultEnum RenderNull::DrawPrimitive(PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount)
{
    if (ShouldFail(RenderCommand::Draw))
        return QR_ERROR;
    if (QRResultEnum r = CheckDrawState(false); r != QR_OK)
        return r;
    const uint64_t n = ElementsRead(type, primitiveCount);
    // n == 0 rejects unknown types and zero-count list draws. The sum is 64-bit, so it cannot
    // wrap. For example, firstVertex 10 with a TriangleList of 3 needs 19 vertices, which fails
    // against a capacity of 16.
    if (n == 0 || firstVertex + n > mVertexBuffer->GetCapacity())
        return Fail("draw reads past the vertex buffer");
    if (PlayedCommand* c = Log(RenderCommand::Draw, mVertexBuffer))
    {
        c->u[0] = static_cast<uint32_t>(type);
        c->u[1] = firstVertex;
        c->u[2] = primitiveCount;
        c->texture = BoundTexture();
    }
    return QR_OK;
}

QRResultEnum RenderNull::DrawIndexedPrimitive(PrimitiveType type, uint32_t indexSize, uint32_t firstIndex,
                                              uint32_t primitiveCount, uint32_t minVertex, uint32_t vertexCount)
{
    if (ShouldFail(RenderCommand::DrawIndexed))
        return QR_ERROR;
    if (QRResultEnum r = CheckDrawState(true); r != QR_OK)
        return r;
    // The size passed in must equal the size the bound index buffer was created with.
    if (indexSize != mIndexBuffer->GetIndexSize())
        return Fail("index size does not match the index buffer");
    const uint64_t n = ElementsRead(type, primitiveCount);
    if (n == 0 || firstIndex + n > mIndexBuffer->GetCapacity())
        return Fail("draw reads past the index buffer");
    // minVertex is widened to 64 bits so that minVertex + vertexCount cannot wrap and slip under
    // the capacity.
    if (static_cast<uint64_t>(minVertex) + vertexCount > mVertexBuffer->GetCapacity())
        return Fail("vertex range lies past the vertex buffer");
    // Each drawn index is read back and checked against the declared range; for example, minVertex
    // 4 with vertexCount 4 allows indices 4 to 7, and index 8 fails. SetCheckIndices(false) skips
    // this per-index read.
    if (mCheckIndices)
        for (uint64_t i = firstIndex; i < firstIndex + n; ++i)
        {
            const uint32_t index = mIndexBuffer->GetIndex(static_cast<uint32_t>(i));
            if (index < minVertex || index >= static_cast<uint64_t>(minVertex) + vertexCount)
                return Fail("index outside the declared vertex range");
        }
    // Indexed draws are logged against the index buffer, unlike plain draws, which are logged
    // against the vertex buffer.
    if (PlayedCommand* c = Log(RenderCommand::DrawIndexed, mIndexBuffer))
    {
        c->u[0] = static_cast<uint32_t>(type);
        c->u[1] = indexSize;
        c->u[2] = firstIndex;
        c->u[3] = primitiveCount;
        c->u[4] = minVertex;
        c->u[5] = vertexCount;
        c->texture = BoundTexture();
    }
    return QR_OK;
}
} // namespace render
