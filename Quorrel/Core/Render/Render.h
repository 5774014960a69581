// The device-independent renderer. Every draw of a frame is recorded into a
// command stream (state records only when state really changes, consecutive
// draws joined into one), and the stream is played back against the backend
// at the end of the frame. Backends implement the abstract device operations.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/BufferDoubleCache.h"
#include "Quorrel/Core/Render/CommandBuffer.h"
#include "Quorrel/Core/Render/IndexBuffer.h"
#include "Quorrel/Core/Render/RenderInitParam.h"
#include "Quorrel/Core/Render/RenderState.h"
#include "Quorrel/Core/Render/RenderTypes.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Render/SVertexGeom.h"
#include "Quorrel/Core/Render/ShaderImpl.h"
#include "Quorrel/Core/Render/VertexBuffer.h"
#include "Quorrel/Core/Render/VertexFormat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app
{
class Window;
}

namespace base
{
struct ImageInfo;
}

namespace file
{
class ImageContainer;
}

namespace render
{
class Buffer;
class Image;
class RenderTarget;
class Shader;
class ShaderImpl;
class ShaderTextured;
class Texture;

// Device limits and features, filled by the backend at start-up.
struct RenderCaps
{
    uint32_t mMaxPrimitiveCount = 0;
    uint32_t mMaxTextureWidth = 0;
    uint32_t mMaxTextureHeight = 0;
    uint32_t mMaxVertexIndex = 0;
    bool mMoreThanTwoTextureStages = false;
    bool mVertexShader10 = false;
    bool mVertexShader20 = false;
    bool mPixelShader10 = false;
    bool mPixelShader20 = false;
    bool mDXT[5] = {false, false, false, false, false};
    bool mScissorTest = false;
    bool mAnisotropicMin = false;
    bool mAnisotropicMag = false;
};

// A rectangle in back-buffer pixels.
struct DeviceRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const DeviceRect&) const = default;
};

class Render : public base::NoCopy
{
public:
    using VertexCache2D = BufferDoubleCache<VertexBuffer<SVertex2D>>;
    using VertexCacheGeom = BufferDoubleCache<VertexBuffer<SVertexGeom>>;
    using IndexCache16 = BufferDoubleCache<IndexBuffer<uint16_t>>;
    using IndexCache32 = BufferDoubleCache<IndexBuffer<uint32_t>>;

    static constexpr uint32_t kIndex16MainCapacity = 10240;
    static constexpr uint32_t kIndex16OverflowCapacity = 1024;
    static constexpr uint32_t kIndex32MainCapacity = 61440;
    static constexpr uint32_t kIndex32OverflowCapacity = 10240;

    Render();
    virtual ~Render();

    // ---- Device operations (backends override) ----

    // The backend creates its device first, then calls this base version, which
    // builds the built-in shaders, the caches and the projection.
    virtual QRResultEnum InitRender(app::Window* window, const RenderInitParam& param);
    // Releases what lives in device memory before a mode switch.
    virtual QRResultEnum PrepareSwitchScreenMode() = 0;
    // Applies a new size, window mode, virtual mapping and projection.
    virtual QRResultEnum SwitchScreenMode(const RenderInitParam& param) = 0;
    // Pixel (0, 0) to clip (-1, 1) and (width, height) to (1, -1).
    virtual void BuildOrthoProjection(float width, float height, float unused, math::Matrix4& out) const;
    virtual std::unique_ptr<Texture> CreateTexture() = 0;
    virtual std::unique_ptr<ShaderImpl> CreateShader(std::string_view vertexProgram, std::string_view pixelProgram) = 0;
    virtual std::unique_ptr<ShaderImpl> CreateGeomShader() = 0;
    virtual std::unique_ptr<ShaderImpl> CreateTexturedShader() = 0;
    virtual std::unique_ptr<ShaderImpl> CreateTintShader() = 0;
    virtual std::unique_ptr<VertexBufferImpl> CreateVertexBuffer(const VertexFormat& format, uint32_t count,
                                                                 bool dynamic) = 0;
    virtual std::unique_ptr<IndexBufferImpl> CreateIndexBuffer(uint32_t indexSize, uint32_t count, bool dynamic) = 0;
    // False while nothing can be drawn (lost device, hidden window).
    virtual bool IsDeviceReady() = 0;
    virtual QRResultEnum Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil) = 0;
    virtual QRResultEnum BeginScene() = 0;
    virtual QRResultEnum EndScene() = 0;
    virtual QRResultEnum DoPresent() = 0;
    // Null selects the back buffer.
    virtual QRResultEnum SetRenderTarget(Texture* texture) = 0;
    // Copies the back buffer as the frame played so far left it (call it after
    // ExecuteCommands and before the Present record plays): width x height
    // RGBA pixels, 8 bits each, top row first. Backends without pixels keep
    // this default, which fails.
    virtual QRResultEnum ReadPixels(uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba)
    {
        width = height = 0;
        rgba.clear();
        return QR_ERROR;
    }
    virtual QRResultEnum SetShader(ShaderImpl* program) = 0;
    virtual QRResultEnum SetVertexFormat(uint32_t formatId) = 0;
    virtual QRResultEnum SetVertexBuffer(VertexBufferImpl* buffer) = 0;
    virtual QRResultEnum SetIndexBuffer(IndexBufferImpl* buffer) = 0;
    virtual QRResultEnum SetBlendMode(BlendMode mode) = 0;
    virtual QRResultEnum EnableScissor(bool enable) = 0;
    virtual QRResultEnum SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual QRResultEnum SetDepth(bool test, bool write) = 0;
    virtual QRResultEnum DrawPrimitive(PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount) = 0;
    virtual QRResultEnum DrawIndexedPrimitive(PrimitiveType type, uint32_t indexSize, uint32_t firstIndex,
                                              uint32_t primitiveCount, uint32_t minVertex, uint32_t vertexCount) = 0;
    // Runs after a state reset at frame begin.
    virtual void OnStateReset() {}
    // Logical to back-buffer pixels with the pending scale and offset, truncated.
    virtual DeviceRect MapRect(const math::Rect& rect) const;

    // ---- Frame ----

    // Opens the frame: BeginScene record, caches opened for writing.
    QRResultEnum BeginFrame();
    // Closes the caches, writes the pending draw and the EndScene record.
    QRResultEnum EndFrame();
    QRResultEnum Present();
    // Plays the recorded stream against the backend and rewinds it. A backend
    // failure stops playback; the next draw then sends the whole state again.
    QRResultEnum ExecuteCommands();
    // Drops whatever was recorded (a frame that cannot be drawn). The next draw
    // then sends the whole state and every shader value again.
    void DiscardCommands();
    bool IsInFrame() const { return mInFrame; }

    std::unique_ptr<RenderTarget> CreateRenderTarget(uint32_t width, uint32_t height, bool buildProjection);

    // ---- Pictures (RenderLoadImage.cpp) ----

    // A new image of the picture at path, shared with every other image of the
    // same resource path. With a container the path names an entry of that
    // layout and the resource path is the container's base path + path. info,
    // when given, receives the picture's description. On failure no image is
    // made and the result is the failing step's.
    QRResultEnum LoadImage(const std::u16string& path, file::ImageContainer* container, std::unique_ptr<Image>& image,
                           base::ImageInfo* info = nullptr);

    // ---- Recording (used by Graphics and the draw payloads) ----

    // Takes a Graphics' state as the pending state. Nothing happens for the same
    // record as last time unless forced.
    QRResultEnum CommitState(const RenderState& state, bool force)
    {
        if (&state == mLastCommitted && !force)
            return QR_OK;
        return CommitChanges(state);
    }
    QRResultEnum SubmitDraw(PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount);
    // Joins the pending draw when the new one continues it in the same buffers
    // with nothing to send between them; otherwise writes the pending draw and
    // whatever state the new one needs.
    QRResultEnum SubmitIndexedDraw(PrimitiveType type, uint32_t firstIndex, uint32_t primitiveCount,
                                   uint32_t minVertex, uint32_t vertexCount)
    {
        const uint32_t v = VerticesPerPrimitive(type);
        if (mDraw.mIndexed && mDraw.mType == type && mDraw.mCount > 0 && v > 0 &&
            firstIndex == mDraw.mFirst + v * mDraw.mCount && !IsBusy())
        {
            mDraw.mCount += primitiveCount;
            const uint32_t low = mDraw.mMinVertex < minVertex ? mDraw.mMinVertex : minVertex;
            const uint32_t pendingEnd = mDraw.mMinVertex + mDraw.mVertexCount;
            const uint32_t newEnd = minVertex + vertexCount;
            mDraw.mMinVertex = low;
            mDraw.mVertexCount = (pendingEnd > newEnd ? pendingEnd : newEnd) - low;
            return QR_OK;
        }
        return StartIndexedDraw(type, firstIndex, primitiveCount, minVertex, vertexCount);
    }
    // Writes the pending draw, if any.
    QRResultEnum FlushDraw();
    // Writes the pending state and the pending program's changed variables.
    QRResultEnum ApplyState();
    // The Clear of a Graphics: lands after every draw recorded before it.
    QRResultEnum RecordClear(const RenderState& state, uint32_t flags, float r, float g, float b, float a,
                             float depth, uint32_t stencil);
    // Every state field back to its start value; the next draw writes its state.
    void ResetState();

    // ---- Accessors ----

    const RenderCaps& GetCaps() const { return mCaps; }
    const math::Matrix4& GetProjection() const { return mProjection; }
    float GetVirtualScaleX() const { return mVirtualScaleX; }
    float GetVirtualScaleY() const { return mVirtualScaleY; }
    float GetVirtualOffsetX() const { return mVirtualOffsetX; }
    float GetVirtualOffsetY() const { return mVirtualOffsetY; }
    Shader* GetGeomShader() const { return mGeomShader.get(); }
    ShaderTextured* GetTexturedShader() const { return mTexturedShader.get(); }
    ShaderTextured* GetTintShader() const { return mTintShader.get(); }
    BufferDoubleCacheBase* GetVertexCache(uint32_t formatId) const
    {
        return formatId < mVertexCaches.size() ? mVertexCaches[formatId].get() : nullptr;
    }
    VertexCache2D* GetVertexCache2D() const { return mVertexCache2D; }
    VertexCacheGeom* GetVertexCacheGeom() const { return mVertexCacheGeom; }
    IndexCache16* GetIndexCache16() const { return mIndexCache16.get(); }
    IndexCache32* GetIndexCache32() const { return mIndexCache32.get(); }
    CommandBuffer& GetCommands() { return mCommands; }
    const RenderState& GetAppliedState() const { return mApplied; }
    const RenderState& GetPendingState() const { return mPending; }
    bool IsStateDirty() const { return mDirty; }

    // Registries of device objects, walked on device loss and reset.
    void RegisterBuffer(Buffer* buffer) { mBuffers.push_back(buffer); }
    void UnregisterBuffer(Buffer* buffer);
    void RegisterTexture(Texture* texture) { mTextures.push_back(texture); }
    void UnregisterTexture(Texture* texture);
    void RegisterShader(ShaderImpl* program) { mPrograms.push_back(program); }
    void UnregisterShader(ShaderImpl* program);
    // An object that shader values may point at (texture, projection matrix) is
    // going away: the values pointing at it are cleared.
    void ForgetObject(const void* object);
    const std::vector<Buffer*>& GetBuffers() const { return mBuffers; }
    const std::vector<Texture*>& GetTextures() const { return mTextures; }
    const std::vector<ShaderImpl*>& GetPrograms() const { return mPrograms; }

    // Backend policy.
    bool ResetsStateAtFrameBegin() const { return mResetStateAtFrameBegin; }
    bool ResendsAllAfterTargetChange() const { return mResendAllAfterTargetChange; }
    bool ResendsScissorAfterTargetChange() const { return mResendScissorAfterTargetChange; }

protected:
    // Takes size-independent settings of a new mode: virtual mapping and projection.
    void ApplyModeParam(const RenderInitParam& param);
    // Destroys the caches and the built-in shaders; backends call it before
    // tearing down their device.
    void ReleaseResources();

    RenderCaps mCaps;
    bool mResetStateAtFrameBegin = false;
    bool mResendAllAfterTargetChange = false;
    bool mResendScissorAfterTargetChange = true;

private:
    struct PendingDraw
    {
        PrimitiveType mType = PrimitiveType::None;
        uint32_t mFirst = 0;
        uint32_t mCount = 0;
        uint32_t mMinVertex = 0;
        uint32_t mVertexCount = 0;
        bool mIndexed = false;
    };

    // State or shader constants to write before the next draw.
    bool IsBusy() const { return mDirty || (mPending.mProgram && mPending.mProgram->HasChanges()); }
    // Takes the state's target and its mapping into the pending state; true when it changed.
    bool AdoptTarget(const RenderState& state);
    QRResultEnum CommitChanges(const RenderState& state);
    QRResultEnum StartIndexedDraw(PrimitiveType type, uint32_t firstIndex, uint32_t primitiveCount,
                                  uint32_t minVertex, uint32_t vertexCount);
    QRResultEnum Write(bool ok) { return ok ? QR_OK : QR_ERROR; }
    QRResultEnum WriteTarget(Texture* target);
    QRResultEnum PlayRecord(RenderCommand id, bool& end);
    void ForgetDeviceState();

    RenderState mApplied;
    RenderState mPending;
    bool mDirty = true;
    const RenderState* mLastCommitted = nullptr;
    Texture* mWrittenTarget = nullptr;
    CommandBuffer mCommands;
    bool mInFrame = false;
    PendingDraw mDraw;
    math::Matrix4 mProjection;
    float mVirtualScaleX = 1.0f;
    float mVirtualScaleY = 1.0f;
    float mVirtualOffsetX = 0.0f;
    float mVirtualOffsetY = 0.0f;
    std::unique_ptr<Shader> mGeomShader;
    std::unique_ptr<ShaderTextured> mTexturedShader;
    std::unique_ptr<ShaderTextured> mTintShader;
    std::vector<std::unique_ptr<BufferDoubleCacheBase>> mVertexCaches;
    VertexCache2D* mVertexCache2D = nullptr;
    VertexCacheGeom* mVertexCacheGeom = nullptr;
    std::unique_ptr<IndexCache16> mIndexCache16;
    std::unique_ptr<IndexCache32> mIndexCache32;
    std::vector<Buffer*> mBuffers;
    std::vector<Texture*> mTextures;
    std::vector<ShaderImpl*> mPrograms;
};
} // namespace render
