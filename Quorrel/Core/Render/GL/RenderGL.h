// The OpenGL 3.3 core backend: plays the recorded command stream on the
// context of a GLSurface. Render targets are framebuffer objects, vertex
// formats are vertex array layouts (one vertex array object per vertex
// buffer), dynamic buffers are orphaned when they are locked once per frame.
// The window and its context belong to the windowing layer; this class only
// talks to it through GLSurface.
#pragma once

#include "Quorrel/Core/Render/GL/GLSurface.h"
#include "Quorrel/Core/Render/Render.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace render
{
class IndexBufferImplGL;
class ShaderImplGL;
class TextureGL;
class VertexBufferImplGL;

class RenderGL : public Render
{
public:
    // Shown to the user (title "Error") and logged when the renderer cannot start.
    static constexpr const char* kInitFailedMessage =
        "Failed to init OpenGL render: the video driver does not offer OpenGL 3.3 (core profile) "
        "with GLSL 3.30 shaders";
    // Texture units the programs may use; variables beyond them cannot be created.
    static constexpr int kMaxTextureUnits = 8;

    explicit RenderGL(GLSurface& surface);
    ~RenderGL() override;

    // The window argument is not used: the surface given at construction is drawn into.
    QRResultEnum InitRender(app::Window* window, const RenderInitParam& param) override;
    QRResultEnum PrepareSwitchScreenMode() override;
    QRResultEnum SwitchScreenMode(const RenderInitParam& param) override;
    std::unique_ptr<Texture> CreateTexture() override;
    std::unique_ptr<ShaderImpl> CreateShader(std::string_view vertexProgram, std::string_view pixelProgram) override;
    std::unique_ptr<ShaderImpl> CreateGeomShader() override;
    std::unique_ptr<ShaderImpl> CreateTexturedShader() override;
    std::unique_ptr<ShaderImpl> CreateTintShader() override;
    std::unique_ptr<VertexBufferImpl> CreateVertexBuffer(const VertexFormat& format, uint32_t count,
                                                         bool dynamic) override;
    std::unique_ptr<IndexBufferImpl> CreateIndexBuffer(uint32_t indexSize, uint32_t count, bool dynamic) override;
    // False (after a 100 ms wait) while the window is minimised or hidden.
    bool IsDeviceReady() override;
    QRResultEnum Clear(uint32_t flags, float r, float g, float b, float a, float depth, uint32_t stencil) override;
    QRResultEnum BeginScene() override;
    QRResultEnum EndScene() override;
    QRResultEnum DoPresent() override;
    QRResultEnum SetRenderTarget(Texture* texture) override;
    QRResultEnum ReadPixels(uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba) override;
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

    uint32_t GetBackBufferWidth() const { return mWidth; }
    uint32_t GetBackBufferHeight() const { return mHeight; }
    bool IsWindowed() const { return mWindowed; }
    GLSurface& GetSurface() const { return mSurface; }

    // ---- Used by the GL objects of this backend ----

    // glUseProgram unless the program is already in use.
    void UseProgram(GLuint program);
    // Binds a texture to a unit unless it is bound there already.
    void BindTexture(int unit, GLuint texture);
    // A texture name is going away (or changes): forget where it was bound.
    void ForgetTexture(GLuint texture);
    // A vertex array object was bound behind the player's back.
    void ForgetVertexArray() { mBoundVertexArray = 0; }
    // Reads and clears the GL error flag; logs what is given with the error.
    bool CheckError(const char* what);

private:
    QRResultEnum Fail(const char* why);
    void InitDeviceState();
    void ApplyScissorRect();
    void UpdatePixelAdjust();
    QRResultEnum PrepareDraw(bool indexed);

    GLSurface& mSurface;
    bool mInitialised = false;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    bool mWindowed = true;

    // What playback has bound.
    TextureGL* mTarget = nullptr;
    uint32_t mTargetWidth = 0;
    uint32_t mTargetHeight = 0;
    ShaderImplGL* mProgram = nullptr;
    GLuint mBoundProgram = 0;
    uint32_t mFormatId = UINT32_MAX;
    VertexBufferImplGL* mVertexBuffer = nullptr;
    IndexBufferImplGL* mIndexBuffer = nullptr;
    GLuint mBoundVertexArray = 0;
    GLuint mUnitTextures[kMaxTextureUnits] = {};
    int mActiveUnit = 0;
    bool mScissorEnabled = false;
    bool mDepthWrite = true;
    int32_t mScissor[4] = {0, 0, 0, 0};
    // The half-pixel shift and vertical flip of the current target (see ShaderImplGL).
    float mPixelAdjust[3] = {0.0f, 0.0f, 1.0f};
};
} // namespace render
