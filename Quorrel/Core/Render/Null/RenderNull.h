// The backend that draws nothing: CPU-side buffers and textures, every
// device operation checked against what was set before it. Tests and headless
// tools run the whole renderer on it; with logging on it keeps every played
// record so that a test can read back what a frame would have sent.
#pragma once

#include "Quorrel/Core/Render/Null/PlayedCommand.h"
#include "Quorrel/Core/Render/Render.h"

#include <string>
#include <vector>

namespace render
{
class IndexBufferImplNull;
class ShaderImplNull;
class VertexBufferImplNull;

class RenderNull : public Render
{
public:
    RenderNull();
    ~RenderNull() override;

    QRResultEnum InitRender(app::Window* window, const RenderInitParam& param) override;
    QRResultEnum PrepareSwitchScreenMode() override { return QR_OK; }
    QRResultEnum SwitchScreenMode(const RenderInitParam& param) override;
    std::unique_ptr<Texture> CreateTexture() override;
    std::unique_ptr<ShaderImpl> CreateShader(std::string_view vertexProgram, std::string_view pixelProgram) override;
    std::unique_ptr<ShaderImpl> CreateGeomShader() override;
    std::unique_ptr<ShaderImpl> CreateTexturedShader() override;
    std::unique_ptr<ShaderImpl> CreateTintShader() override;
    std::unique_ptr<VertexBufferImpl> CreateVertexBuffer(const VertexFormat& format, uint32_t count,
                                                         bool dynamic) override;
    std::unique_ptr<IndexBufferImpl> CreateIndexBuffer(uint32_t indexSize, uint32_t count, bool dynamic) override;
    bool IsDeviceReady() override { return mDeviceReady; }
    QRResultEnum Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil) override;
    QRResultEnum BeginScene() override;
    QRResultEnum EndScene() override;
    QRResultEnum DoPresent() override;
    QRResultEnum SetRenderTarget(Texture* texture) override;
    QRResultEnum SetShader(ShaderImpl* program) override;
    QRResultEnum SetVertexFormat(uint32_t formatId) override;
    QRResultEnum SetVertexBuffer(VertexBufferImpl* buffer) override;
    QRResultEnum SetIndexBuffer(IndexBufferImpl* buffer) override;
    QRResultEnum SetBlendMode(BlendMode mode) override;
    QRResultEnum EnableScissor(bool enable) override;
    QRResultEnum SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    QRResultEnum SetDepth(bool test, bool write) override;
    QRResultEnum DrawPrimitive(PrimitiveType type, uint32_t firstVertex, uint32_t primitiveCount) override;
    QRResultEnum DrawIndexedPrimitive(PrimitiveType type, uint32_t indexSize, uint32_t firstIndex,
                                      uint32_t primitiveCount, uint32_t minVertex, uint32_t vertexCount) override;
    void OnStateReset() override { ++mStateResets; }

    // ---- For tests and tools ----

    // The three backend policy flags.
    void SetPolicy(bool resetStateAtFrameBegin, bool resendAllAfterTargetChange, bool resendScissorAfterTargetChange);
    void SetDeviceReady(bool ready) { mDeviceReady = ready; }
    // Keep every played record (off by default: playback then costs nothing per record).
    void SetLogging(bool on) { mLogging = on; }
    const std::vector<PlayedCommand>& GetPlayed() const { return mPlayed; }
    void ClearPlayed() { mPlayed.clear(); }
    // Also check that every index of a draw lies in its declared vertex range (on by default).
    void SetCheckIndices(bool on) { mCheckIndices = on; }
    // Makes the next played operation of this kind fail.
    void FailNext(RenderCommand id) { mFailNext = id; mFailArmed = true; }
    // Why the last failing operation failed.
    const std::string& GetLastError() const { return mLastError; }
    uint32_t GetPresentCount() const { return mPresents; }
    uint32_t GetStateResetCount() const { return mStateResets; }
    Texture* GetBoundTarget() const { return mTarget; }

    // Used by the null shader programs while a ShaderConstants record plays.
    void BeginPlayedConstants(ShaderImplNull* program);
    PlayedConstant* AddPlayedConstant(const std::string& name, PlayedConstant::Kind kind);

private:
    QRResultEnum Fail(const char* why);
    bool ShouldFail(RenderCommand id);
    PlayedCommand* Log(RenderCommand id, const void* object = nullptr);
    QRResultEnum CheckDrawState(bool indexed);
    Texture* BoundTexture() const;

    bool mDeviceReady = true;
    bool mLogging = false;
    bool mCheckIndices = true;
    bool mFailArmed = false;
    RenderCommand mFailNext = RenderCommand::End;
    std::string mLastError;
    std::vector<PlayedCommand> mPlayed;
    uint32_t mPresents = 0;
    uint32_t mStateResets = 0;

    // What playback has bound.
    bool mInScene = false;
    Texture* mTarget = nullptr;
    ShaderImplNull* mProgram = nullptr;
    uint32_t mFormatId = UINT32_MAX;
    VertexBufferImplNull* mVertexBuffer = nullptr;
    IndexBufferImplNull* mIndexBuffer = nullptr;
};
} // namespace render
