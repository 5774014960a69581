// A real OpenGL 3.3 core context in an SDL window (under Xvfb or SDL's
// offscreen driver), a RenderGL started on it, and helpers that draw a frame
// and read pixels back from a render target or the back buffer.
#pragma once

#include "Quorrel/Core/Render/GL/GLSurface.h"
#include "Quorrel/Core/Render/GL/RenderGL.h"
#include "Quorrel/Core/Render/GL/TextureGL.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/RenderTarget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace render::test
{
// Channel difference allowed between a read-back pixel and its expected value:
// blending and filtering round differently on different drivers.
constexpr int kChannelTolerance = 2;

// The test window: one per test program, created on first use.
class SDLSurface : public GLSurface
{
public:
    static SDLSurface& Get()
    {
        static SDLSurface surface;
        return surface;
    }

    bool MakeCurrent() override { return mContext && SDL_GL_MakeCurrent(mWindow, mContext) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(mWindow); }
    void GetDrawableSize(int& width, int& height) override { SDL_GL_GetDrawableSize(mWindow, &width, &height); }
    bool IsVisible() override { return !mHidden; }
    void ShowErrorMessage(const char* title, const char* text) override
    {
        mLastTitle = title;
        mLastMessage = text;
    }

    bool IsOpen() const { return mContext != nullptr; }
    const char* GetError() const { return mError.c_str(); }

    bool mHidden = false;
    std::string mLastTitle;
    std::string mLastMessage;

    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

private:
    SDLSurface()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            mError = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        mWindow = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!mWindow)
        {
            mError = SDL_GetError();
            return;
        }
        mContext = SDL_GL_CreateContext(mWindow);
        if (!mContext)
            mError = SDL_GetError();
        else
            SDL_GL_SetSwapInterval(0);
    }
    ~SDLSurface()
    {
        if (mContext)
            SDL_GL_DeleteContext(mContext);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        SDL_Quit();
    }

    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    std::string mError;
};

// 0xAARRGGBB from 0..255 channels.
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline ::testing::AssertionResult PixelNear(uint32_t expected, uint32_t actual, int tolerance = kChannelTolerance,
                                            bool checkAlpha = true)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        if (shift == 24 && !checkAlpha)
            continue;
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        if (std::abs(e - a) > tolerance)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "expected 0x%08X, read 0x%08X", expected, actual);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class GLFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SDLSurface& surface = SDLSurface::Get();
        ASSERT_TRUE(surface.IsOpen()) << surface.GetError();
        surface.mHidden = false;
        render = std::make_unique<RenderGL>(surface);
        RenderInitParam param;
        param.mWidth = SDLSurface::kWidth;
        param.mHeight = SDLSurface::kHeight;
        ASSERT_EQ(QR_OK, render->InitRender(nullptr, param));
    }

    void TearDown() override
    {
        images.clear();
        textures.clear();
        render.reset();
    }

    // A picture of ARGB pixels, top row first.
    TextureGL* MakeTexture(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb)
    {
        auto t = std::make_unique<TextureGL>(*render);
        EXPECT_EQ(QR_OK, t->CreateFromData(w, h, PixelFormat::ARGB8888, reinterpret_cast<const uint8_t*>(argb.data()),
                                           w * 4));
        textures.push_back(std::move(t));
        return textures.back().get();
    }
    TextureGL* MakeSolid(uint32_t w, uint32_t h, uint32_t argb)
    {
        return MakeTexture(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
    }
    Image& MakeImage(TextureGL* texture)
    {
        images.push_back(std::make_unique<Image>(texture, texture->GetWidth(), texture->GetHeight()));
        return *images.back();
    }

    // Records body into a Graphics on the back buffer and plays it without
    // presenting, so that the back buffer can be read.
    template <class F>
    void ScreenFrame(F body)
    {
        ASSERT_EQ(QR_OK, render->BeginFrame());
        {
            Graphics g(*render);
            QRIgnore(g.Clear(kClearColor, 0, 0, 0, 1, 1, 0));
            body(g);
        }
        ASSERT_EQ(QR_OK, render->EndFrame());
        ASSERT_EQ(QR_OK, render->ExecuteCommands());
    }

    // Draws into a target in a frame of its own (the target's Graphics begins and plays it).
    template <class F>
    void TargetFrame(RenderTarget& target, uint32_t clearArgb, F body)
    {
        {
            Graphics g(target);
            QRIgnore(g.Clear(kClearColor, ((clearArgb >> 16) & 0xFF) / 255.0f, ((clearArgb >> 8) & 0xFF) / 255.0f,
                             (clearArgb & 0xFF) / 255.0f, (clearArgb >> 24) / 255.0f, 1, 0)); // Finish tells
            body(g);
            ASSERT_EQ(QR_OK, g.Finish());
        }
    }

    // Pixel (x, y) counted from the top-left corner, as 0xAARRGGBB.
    uint32_t ReadTarget(RenderTarget& target, int x, int y)
    {
        auto* t = static_cast<TextureGL*>(target.GetTexture());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->GetFramebuffer());
        uint32_t p = 0;
        // Render targets hold their top row first.
        glReadPixels(x, y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &p);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return p;
    }
    uint32_t ReadScreen(int x, int y)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        uint32_t p = 0;
        glReadPixels(x, SDLSurface::kHeight - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &p);
        return p;
    }

    std::unique_ptr<RenderGL> render;
    std::vector<std::unique_ptr<TextureGL>> textures;
    std::vector<std::unique_ptr<Image>> images;
};
} // namespace render::test
