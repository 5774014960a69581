/*
 * Records drawing as typed records in a command buffer and later plays them back through the
 * device calls that PlayRecord dispatches to. Callers hand a RenderState to CommitChanges, which
 * folds it into the pending state. ApplyState then writes only the records whose values differ
 * from the applied state. SubmitDraw or StartIndexedDraw holds one draw open, so adjacent
 * non-indexed draws can merge until FlushDraw writes it. A frame runs BeginFrame, then recording,
 * then EndFrame, then ExecuteCommands, which appends End, replays from the start and rewinds. When
 * recorded commands are dropped or fail to play, ForgetDeviceState resets both states and marks
 * every program's constants changed so that everything is sent again.
 */
#include "Quorrel/Core/Render/Render.h"

#include "Quorrel/Core/Render/Buffer.h"
#include "Quorrel/Core/Render/RenderTarget.h"
#include "Quorrel/Core/Render/Shader.h"
#include "Quorrel/Core/Render/ShaderTextured.h"
#include "Quorrel/Core/Render/Texture.h"

#include <algorithm>

namespace render
{
namespace
{
// Removes the first match by moving the last element into its place, so list order is not kept; an
// item that is not in the list is ignored.
template <class T>
void EraseOne(std::vector<T*>& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
    {
        *it = list.back();
        list.pop_back();
    }
}
} // namespace

// Lets buffer code obtain a device-specific vertex buffer through the render without seeing the
// Render class's creation methods.
std::unique_ptr<VertexBufferImpl> CreateVertexBufferImpl(Render& render, const VertexFormat& format, uint32_t count,
                                                         bool dynamic)
{
    return render.CreateVertexBuffer(format, count, dynamic);
}

std::unique_ptr<IndexBufferImpl> CreateIndexBufferImpl(Render& render, uint32_t indexSize, uint32_t count,
                                                       bool dynamic)
{
    return render.CreateIndexBuffer(indexSize, count, dynamic);
}

Render::Render()
{
    mApplied = RenderState();
    mPending = RenderState();
}

Render::~Render()
{
    ReleaseResources();
}

// Also runs at the start of InitRender, so a second init drops everything the first one made.
void Render::ReleaseResources()
{
    // Caches first: their buffers unregister from this render while it is whole.
    mVertexCache2D = nullptr;
    // The typed shortcut pointers point into mVertexCaches and are cleared with it.
    mVertexCacheGeom = nullptr;
    mVertexCaches.clear();
    mIndexCache16.reset();
    mIndexCache32.reset();
    mGeomShader.reset();
    mTexturedShader.reset();
    mTintShader.reset();
}

// The window is not used here. The first failing step returns at once, and whatever was already
// created stays until the next ReleaseResources.
QRResultEnum Render::InitRender(app::Window* window, const RenderInitParam& param)
{
    (void)window;
    ReleaseResources();

    mGeomShader = std::make_unique<Shader>(*this);
    if (QRResultEnum r = mGeomShader->Init(CreateGeomShader()); r != QR_OK)
        return r;
    mTexturedShader = std::make_unique<ShaderTextured>(*this);
    if (QRResultEnum r = mTexturedShader->Init(CreateTexturedShader()); r != QR_OK)
        return r;
    mTintShader = std::make_unique<ShaderTextured>(*this);
    if (QRResultEnum r = mTintShader->Init(CreateTintShader()); r != QR_OK)
        return r;

    const uint32_t formats = VertexFormat::Count();
    mVertexCaches.resize(formats);
    for (uint32_t id = 0; id < formats; ++id)
    {
        const VertexFormat* format = VertexFormat::Get(id);
        const BufferDoubleCacheCreator* creator = format->GetCacheCreator();
        // A format with no creator, or with no main or overflow capacity, gets no cache, and its
        // slot stays null.
        if (!creator || (format->GetMainCapacity() == 0 && format->GetOverflowCapacity() == 0))
            continue;
        QRResultEnum r = QR_OK;
        mVertexCaches[id] = creator->Create(*this, format->GetMainCapacity(), format->GetOverflowCapacity(), r);
        if (r != QR_OK)
            return r;
    }
    // These shortcuts are null if the 2D or geometry format was skipped above.
    mVertexCache2D = static_cast<VertexCache2D*>(mVertexCaches[SVertex2D::kFormatId].get());
    mVertexCacheGeom = static_cast<VertexCacheGeom*>(mVertexCaches[SVertexGeom::kFormatId].get());

    mIndexCache16 = std::make_unique<IndexCache16>(*this, kIndex16MainCapacity, kIndex16OverflowCapacity);
    if (QRResultEnum r = mIndexCache16->Init(); r != QR_OK)
        return r;
    mIndexCache32 = std::make_unique<IndexCache32>(*this, kIndex32MainCapacity, kIndex32OverflowCapacity);
    if (QRResultEnum r = mIndexCache32->Init(); r != QR_OK)
        return r;

    // Reset after the mode so that the starting state takes the virtual scale and offset just
    // stored.
    ApplyModeParam(param);
    ResetState();
    return QR_OK;
}

// Picks either an orthographic projection sized to the mode or the caller's matrix, and stores the
// logical-to-physical scale and offset that ResetState later copies into both states.
void Render::ApplyModeParam(const RenderInitParam& param)
{
    if (param.mUseOrtho)
        BuildOrthoProjection(static_cast<float>(param.mWidth), static_cast<float>(param.mHeight), 0.0f, mProjection);
    else
        mProjection = param.mProjection;
    mVirtualScaleX = param.mScaleX;
    mVirtualScaleY = param.mScaleY;
    mVirtualOffsetX = param.mOffsetX;
    mVirtualOffsetY = param.mOffsetY;
    // The projection changed in place: its pointer alone would not tell the programs.
    for (ShaderImpl* program : mPrograms)
        program->MarkAllChanged();
}

void Render::BuildOrthoProjection(float width, float height, float unused, math::Matrix4& out) const
{
    (void)unused;
    // Scales x by 2/width and y by -2/height (flipping y), then shifts by (-1, 1); for example, a
    // width of 800 gives an x scale of 0.0025.
    out = math::Matrix4::Scale(2.0f / width, -2.0f / height, 1.0f) * math::Matrix4::Translation(-1.0f, 1.0f, 0.0f);
}

// Maps a logical rect to device pixels with the pending mapping; the offset applies only to the
// position, and the casts truncate. For example, x 10 with scale 1.5 and offset 4 gives 19.
DeviceRect Render::MapRect(const math::Rect& rect) const
{
    return {static_cast<int32_t>(rect.x * mPending.mScaleX + mPending.mOffsetX),
            static_cast<int32_t>(rect.y * mPending.mScaleY + mPending.mOffsetY),
            static_cast<int32_t>(rect.width * mPending.mScaleX), static_cast<int32_t>(rect.height * mPending.mScaleY)};
}

void Render::UnregisterBuffer(Buffer* buffer)
{
    EraseOne(mBuffers, buffer);
}

void Render::UnregisterTexture(Texture* texture)
{
    // Programs also drop any reference they hold to the texture, so a later constant upload does
    // not name it.
    EraseOne(mTextures, texture);
    ForgetObject(texture);
}

void Render::ForgetObject(const void* object)
{
    for (ShaderImpl* program : mPrograms)
        program->Forget(object);
}

void Render::UnregisterShader(ShaderImpl* program)
{
    EraseOne(mPrograms, program);
}

// Both states start equal, so the next ApplyState has no differences to send; mDirty still forces
// one pass, and clearing mWrittenTarget makes the target compare against null.
void Render::ResetState()
{
    RenderState start;
    start.mScaleX = mVirtualScaleX;
    start.mScaleY = mVirtualScaleY;
    start.mOffsetX = mVirtualOffsetX;
    start.mOffsetY = mVirtualOffsetY;
    mApplied = start;
    mPending = start;
    mLastCommitted = nullptr;
    mWrittenTarget = nullptr;
    mDirty = true;
}

// ---- Frame ----

QRResultEnum Render::BeginFrame()
{
    // A second BeginFrame without EndFrame is refused and records nothing.
    if (mInFrame)
        return QR_ERROR;
    mInFrame = true;
    if (QRResultEnum r = Write(mCommands.PutRecord(record::BeginScene{})); r != QR_OK)
        return r;
    // Caches start their frame in order, and the first failure stops the rest.
    for (auto& cache : mVertexCaches)
        if (cache)
            if (QRResultEnum r = cache->BeginFrame(); r != QR_OK)
                return r;
    if (mIndexCache16)
        if (QRResultEnum r = mIndexCache16->BeginFrame(); r != QR_OK)
            return r;
    if (mIndexCache32)
        if (QRResultEnum r = mIndexCache32->BeginFrame(); r != QR_OK)
            return r;
    if (mResetStateAtFrameBegin)
    {
        // The bound program's constants are marked changed before the reset so they are rewritten
        // for the new frame.
        if (mApplied.mProgram)
            mApplied.mProgram->MarkAllChanged();
        ResetState();
        OnStateReset();
    }
    return QR_OK;
}

QRResultEnum Render::EndFrame()
{
    // Every step below still runs even when the frame was not open or an earlier step failed; keep
    // records only the first error.
    QRResultEnum result = mInFrame ? QR_OK : QR_ERROR;
    mInFrame = false;
    auto keep = [&result](QRResultEnum r) {
        if (result == QR_OK)
            result = r;
    };
    for (auto& cache : mVertexCaches)
        if (cache)
            keep(cache->EndFrame());
    if (mIndexCache16)
        keep(mIndexCache16->EndFrame());
    if (mIndexCache32)
        keep(mIndexCache32->EndFrame());
    // The open draw is flushed after the caches end their frame and before EndScene, so it lands
    // inside the scene.
    keep(FlushDraw());
    keep(Write(mCommands.PutRecord(record::EndScene{})));
    return result;
}

QRResultEnum Render::Present()
{
    return Write(mCommands.PutRecord(record::Present{}));
}

// Throws away everything recorded so far, including the open draw; the device never saw it, so the
// tracked state is reset too.
void Render::DiscardCommands()
{
    mCommands.Rewind();
    mDraw = PendingDraw();
    ForgetDeviceState();
}

void Render::ForgetDeviceState()
{
    // Records that were dropped or not played never reached the device, so what
    // this render believes is applied may be wrong: send everything again.
    ResetState();
    for (ShaderImpl* program : mPrograms)
        program->MarkAllChanged();
}

std::unique_ptr<RenderTarget> Render::CreateRenderTarget(uint32_t width, uint32_t height, bool buildProjection)
{
    // Returns null when the texture cannot be made or cannot become a render target.
    std::unique_ptr<Texture> texture = CreateTexture();
    if (!texture || texture->CreateRenderTargetTexture(width, height) != QR_OK)
        return nullptr;
    auto target = std::make_unique<RenderTarget>(std::move(texture));
    // The projection goes into the target's own matrix and leaves this render's projection
    // untouched.
    if (buildProjection)
        BuildOrthoProjection(static_cast<float>(width), static_cast<float>(height), 0.0f, target->GetProjection());
    return target;
}

// ---- Recording ----

bool Render::AdoptTarget(const RenderState& state)
{
    // The target comes with its own logical-to-physical mapping.
    if (state.mTarget == mPending.mTarget)
        return false;
    // The scale and offset are taken only together with a new target; the same target with a
    // different mapping is ignored.
    mPending.mTarget = state.mTarget;
    mPending.mScaleX = state.mScaleX;
    mPending.mScaleY = state.mScaleY;
    mPending.mOffsetX = state.mOffsetX;
    mPending.mOffsetY = state.mOffsetY;
    return true;
}

// Only updates mPending and mDirty; no record is written until ApplyState. The caller's state is
// remembered by address.
QRResultEnum Render::CommitChanges(const RenderState& state)
{
    mLastCommitted = &state;
    bool changed = AdoptTarget(state);
    // Compares with == only, so the copied types need nothing beyond equality and assignment.
    auto copy = [&changed](auto& to, const auto& from) {
        if (!(to == from))
        {
            to = from;
            changed = true;
        }
    };
    copy(mPending.mProgram, state.mProgram);
    copy(mPending.mVertexBuffer, state.mVertexBuffer);
    copy(mPending.mIndexBuffer, state.mIndexBuffer);
    copy(mPending.mBlendMode, state.mBlendMode);
    copy(mPending.mClipEnabled, state.mClipEnabled);
    // A disabled clip's rect, and the depth-write flag while depth test is off, are not compared,
    // so changes to them alone do not make the state dirty.
    if (state.mClipEnabled)
        copy(mPending.mClipRect, state.mClipRect);
    copy(mPending.mDepthTest, state.mDepthTest);
    if (state.mDepthTest)
        copy(mPending.mDepthWrite, state.mDepthWrite);
    if (changed)
        mDirty = true;
    return QR_OK;
}

// Tracks which target the command stream now points at, independent of mApplied, so RecordClear
// can switch targets without a full state pass; null selects the back buffer.
QRResultEnum Render::WriteTarget(Texture* target)
{
    mWrittenTarget = target;
    if (target)
        return Write(mCommands.PutRecord(record::SetTarget{CommandBuffer::PointerValue(target)}));
    return Write(mCommands.PutRecord(record::SetBackBuffer{}));
}

QRResultEnum Render::ApplyState()
{
    // State records are written only after CommitChanges or a reset marked the state dirty; shader
    // constants below are checked on every call.
    if (mDirty)
    {
        if (mPending.mTarget != mWrittenTarget)
            if (QRResultEnum r = WriteTarget(mPending.mTarget); r != QR_OK)
                return r;
        // Taken before mApplied.mTarget is overwritten; the two flags decide whether a target
        // switch resends every state or only the scissor state.
        const bool targetChanged = mApplied.mTarget != mPending.mTarget;
        const bool forceAll = targetChanged && mResendAllAfterTargetChange;
        const bool forceScissor = targetChanged && mResendScissorAfterTargetChange;
        mApplied.mTarget = mPending.mTarget;
        mApplied.mScaleX = mPending.mScaleX;
        mApplied.mScaleY = mPending.mScaleY;
        mApplied.mOffsetX = mPending.mOffsetX;
        mApplied.mOffsetY = mPending.mOffsetY;

        bool ok = true;
        if (forceAll || mPending.mProgram != mApplied.mProgram)
        {
            // After the first failed put, ok short-circuits the remaining puts, and the method
            // returns QR_ERROR once the pass ends.
            ok = ok && mCommands.PutRecord(record::SetShader{CommandBuffer::PointerValue(mPending.mProgram)});
            if (mApplied.mProgram)
                mApplied.mProgram->OnUnbound();
            if (mPending.mProgram)
                mPending.mProgram->OnBound();
            mApplied.mProgram = mPending.mProgram;
        }
        if (forceAll || mPending.mVertexBuffer != mApplied.mVertexBuffer)
        {
            // A vertex-format record is needed only when no buffer was applied or the new buffer's
            // format id differs; a null buffer writes no format.
            if (mPending.mVertexBuffer &&
                (!mApplied.mVertexBuffer || mApplied.mVertexBuffer->GetFormatId() != mPending.mVertexBuffer->GetFormatId()))
                ok = ok && mCommands.PutRecord(record::SetVertexFormat{mPending.mVertexBuffer->GetFormatId()});
            ok = ok &&
                 mCommands.PutRecord(record::SetVertexBuffer{CommandBuffer::PointerValue(mPending.mVertexBuffer)});
            mApplied.mVertexBuffer = mPending.mVertexBuffer;
        }
        if (forceAll || mPending.mIndexBuffer != mApplied.mIndexBuffer)
        {
            ok = ok &&
                 mCommands.PutRecord(record::SetIndexBuffer{CommandBuffer::PointerValue(mPending.mIndexBuffer)});
            mApplied.mIndexBuffer = mPending.mIndexBuffer;
        }
        if (forceAll || mPending.mBlendMode != mApplied.mBlendMode)
        {
            ok = ok && mCommands.PutRecord(record::SetBlendMode{static_cast<uint32_t>(mPending.mBlendMode)});
            mApplied.mBlendMode = mPending.mBlendMode;
        }
        if (forceAll || forceScissor || mPending.mClipEnabled != mApplied.mClipEnabled)
        {
            ok = ok && mCommands.PutRecord(record::EnableScissor{static_cast<uint8_t>(mPending.mClipEnabled)});
            mApplied.mClipEnabled = mPending.mClipEnabled;
        }
        // The rect is resent only while clipping is on, unless forced; it is mapped with the
        // pending scale, which matches the applied scale by now.
        if (forceAll || forceScissor || (mPending.mClipEnabled && !(mPending.mClipRect == mApplied.mClipRect)))
        {
            const DeviceRect d = MapRect(mPending.mClipRect);
            ok = ok && mCommands.PutRecord(record::SetScissorRect{d.x, d.y, d.width, d.height});
            mApplied.mClipRect = mPending.mClipRect;
        }
        if (forceAll || mPending.mDepthTest != mApplied.mDepthTest ||
            (mPending.mDepthTest && mPending.mDepthWrite != mApplied.mDepthWrite))
        {
            ok = ok && mCommands.PutRecord(record::SetDepth{static_cast<uint8_t>(mPending.mDepthTest),
                                                            static_cast<uint8_t>(mPending.mDepthWrite)});
            mApplied.mDepthTest = mPending.mDepthTest;
            mApplied.mDepthWrite = mPending.mDepthWrite;
        }
        mDirty = false;
        if (!ok)
            return QR_ERROR;
    }
    // Constants are written as a ShaderConstants header followed by the program's own changed
    // values, which ReadAndApply reads back in the same order.
    if (mPending.mProgram && mPending.mProgram->HasChanges())
    {
        if (!mCommands.PutRecord(record::ShaderConstants{CommandBuffer::PointerValue(mPending.mProgram)}))
            return QR_ERROR;
        if (!mPending.mProgram->WriteChanged(mCommands))
            return QR_ERROR;
    }
    return QR_OK;
}

// For example, with a triangle list (3 vertices each), an open draw starting at vertex 0 with 2
// triangles merges a call at vertex 6. Indexed draws, other types, a type for which
// VerticesPerPrimitive gives 0, and any call made while IsBusy is true start a new draw.
QRResultEnum Render::SubmitDraw(PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount)
{
    const bool busy = IsBusy();
    const uint32_t v = VerticesPerPrimitive(type);
    if (!mDraw.mIndexed && mDraw.mType == type && mDraw.mCount > 0 && v > 0 &&
        firstVertex == mDraw.mFirst + v * mDraw.mCount && !busy)
    {
        mDraw.mCount += primitiveCount;
        return QR_OK;
    }
    if (QRResultEnum r = FlushDraw(); r != QR_OK)
        return r;
    // busy is read before the flush; when it is true, state is written after the previous draw's
    // record, so that draw keeps the old state.
    if (busy)
        if (QRResultEnum r = ApplyState(); r != QR_OK)
            return r;
    mDraw = {type, firstVertex, primitiveCount, 0, 0, false};
    return QR_OK;
}

QRResultEnum Render::StartIndexedDraw(PrimitiveType type, uint32_t firstIndex, uint32_t primitiveCount,
                                      uint32_t minVertex, uint32_t vertexCount)
{
    const bool busy = IsBusy();
    if (QRResultEnum r = FlushDraw(); r != QR_OK)
        return r;
    if (busy)
        if (QRResultEnum r = ApplyState(); r != QR_OK)
            return r;
    mDraw = {type, firstIndex, primitiveCount, minVertex, vertexCount, true};
    return QR_OK;
}

// Writes the open draw, if any, and always closes it; with nothing open it succeeds.
QRResultEnum Render::FlushDraw()
{
    bool ok = true;
    if (mDraw.mCount > 0)
    {
        if (mDraw.mIndexed)
        {
            // The index size comes from the applied index buffer, or 0 when none is applied.
            const uint32_t indexSize = mApplied.mIndexBuffer ? mApplied.mIndexBuffer->GetIndexSize() : 0;
            ok = mCommands.PutRecord(record::DrawIndexed{static_cast<uint32_t>(mDraw.mType), indexSize, mDraw.mFirst,
                                                         mDraw.mCount, mDraw.mMinVertex, mDraw.mVertexCount});
        }
        else
        {
            ok = mCommands.PutRecord(record::Draw{static_cast<uint32_t>(mDraw.mType), mDraw.mFirst, mDraw.mCount});
        }
    }
    mDraw = PendingDraw();
    return Write(ok);
}

// A clear does not go through ApplyState. It only needs the right target, so blend, scissor and
// depth state are not written for it.
QRResultEnum Render::RecordClear(const RenderState& state, uint32_t flags, float r, float g, float b, float a,
                                 float depth, uint32_t stencil)
{
    if (AdoptTarget(state))
        mDirty = true;
    // The open draw is flushed first so that it is recorded before the clear, on the target it was
    // meant for.
    if (QRResultEnum res = FlushDraw(); res != QR_OK)
        return res;
    if (mPending.mTarget != mWrittenTarget)
    {
        if (QRResultEnum res = WriteTarget(mPending.mTarget); res != QR_OK)
            return res;
        // mApplied.mTarget still holds the old target, so the next ApplyState sees a target change
        // and applies any resend flags.
        mDirty = true;
    }
    return Write(mCommands.PutRecord(record::Clear{flags, {r, g, b, a}, depth, stencil}));
}

// ---- Playback ----

QRResultEnum Render::ExecuteCommands()
{
    // If even End does not fit, the whole recording is dropped and the tracked state is reset.
    if (!mCommands.PutRecord(record::End{}))
    {
        mCommands.Rewind();
        ForgetDeviceState();
        return QR_ERROR;
    }
    mCommands.Rewind();
    for (;;)
    {
        uint32_t id = 0;
        bool end = false;
        // A failed read of the id counts as an error, and playback stops.
        QRResultEnum r = mCommands.GetValue(id) ? PlayRecord(static_cast<RenderCommand>(id), end) : QR_ERROR;
        if (r != QR_OK || end)
        {
            // After End or an error, the buffer is rewound so the next frame records from the
            // start; after an error the device may hold only part of the state, so everything is
            // resent.
            mCommands.Rewind();
            if (r != QR_OK)
                ForgetDeviceState();
            return r;
        }
    }
}

QRResultEnum Render::PlayRecord(RenderCommand id, bool& end)
{
    CommandBuffer& in = mCommands;
    // Reads the record's arguments into a struct of its type, or leaves the player on a short read.
#define QR_READ(Type)                                                                                                  \
    record::Type rec{};                                                                                                \
    if (!in.GetRecord(rec))                                                                                            \
        return QR_ERROR;
    switch (id)
    {
    case RenderCommand::Clear:
    {
        QR_READ(Clear)
        return Clear(rec.flags, rec.color[0], rec.color[1], rec.color[2], rec.color[3], rec.depth, rec.stencil);
    }
    // Records without arguments go straight to their device call.
    case RenderCommand::BeginScene: return BeginScene();
    case RenderCommand::EndScene: return EndScene();
    case RenderCommand::Present: return DoPresent();
    case RenderCommand::SetTarget:
    {
        QR_READ(SetTarget)
        return SetRenderTarget(CommandBuffer::PointerFrom<Texture>(rec.texture));
    }
    case RenderCommand::SetBackBuffer: return SetRenderTarget(nullptr);
    case RenderCommand::SetShader:
    {
        QR_READ(SetShader)
        return SetShader(CommandBuffer::PointerFrom<ShaderImpl>(rec.program));
    }
    case RenderCommand::ShaderConstants:
    {
        QR_READ(ShaderConstants)
        ShaderImpl* program = CommandBuffer::PointerFrom<ShaderImpl>(rec.program);
        // A null program cannot read its values, so playback stops here.
        if (!program)
            return QR_ERROR;
        return program->ReadAndApply(in) ? QR_OK : QR_ERROR;
    }
    case RenderCommand::SetVertexFormat:
    {
        QR_READ(SetVertexFormat)
        return SetVertexFormat(rec.format);
    }
    case RenderCommand::SetVertexBuffer:
    {
        QR_READ(SetVertexBuffer)
        return SetVertexBuffer(CommandBuffer::PointerFrom<VertexBufferImpl>(rec.buffer));
    }
    case RenderCommand::SetIndexBuffer:
    {
        QR_READ(SetIndexBuffer)
        return SetIndexBuffer(CommandBuffer::PointerFrom<IndexBufferImpl>(rec.buffer));
    }
    case RenderCommand::SetBlendMode:
    {
        QR_READ(SetBlendMode)
        return SetBlendMode(static_cast<BlendMode>(rec.mode));
    }
    case RenderCommand::EnableScissor:
    {
        QR_READ(EnableScissor)
        return EnableScissor(rec.on != 0);
    }
    case RenderCommand::SetScissorRect:
    {
        QR_READ(SetScissorRect)
        return SetScissorRect(rec.x, rec.y, rec.width, rec.height);
    }
    case RenderCommand::SetDepth:
    {
        QR_READ(SetDepth)
        return SetDepth(rec.test != 0, rec.test != 0 && rec.write != 0);
    }
    case RenderCommand::Draw:
    {
        QR_READ(Draw)
        return DrawPrimitive(static_cast<PrimitiveType>(rec.type), rec.firstVertex, rec.primitiveCount);
    }
    case RenderCommand::DrawIndexed:
    {
        QR_READ(DrawIndexed)
        return DrawIndexedPrimitive(static_cast<PrimitiveType>(rec.type), rec.indexSize, rec.firstIndex,
                                    rec.primitiveCount, rec.minVertex, rec.vertexCount);
    }
    case RenderCommand::End: end = true; return QR_OK;
    }
#undef QR_READ
    // Unknown ids carry nothing; the next four bytes are the next id.
    return QR_OK;
}
} // namespace render
