// A null renderer started at 800 x 600 with logging on, two textures, and a
// helper that records one screen frame and returns what playback sent.
#pragma once

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Null/BufferNull.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/SVertex2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace render::test
{
inline std::vector<RenderCommand> Ids(const std::vector<PlayedCommand>& played)
{
    std::vector<RenderCommand> ids;
    for (const PlayedCommand& c : played)
        ids.push_back(c.id);
    return ids;
}

inline std::vector<PlayedCommand> Only(const std::vector<PlayedCommand>& played, RenderCommand id)
{
    std::vector<PlayedCommand> out;
    std::copy_if(played.begin(), played.end(), std::back_inserter(out),
                 [id](const PlayedCommand& c) { return c.id == id; });
    return out;
}

class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderInitParam param;
        param.mWidth = 800;
        param.mHeight = 600;
        ASSERT_EQ(QR_OK, render.InitRender(nullptr, param));
        render.SetLogging(true);
        texA = MakeTexture(16, 8);
        texB = MakeTexture(16, 8);
    }

    std::unique_ptr<TextureNull> MakeTexture(uint32_t w, uint32_t h)
    {
        auto t = std::make_unique<TextureNull>(render);
        EXPECT_EQ(QR_OK, t->CreateDynamic(w, h));
        return t;
    }

    // Records body into a screen Graphics, then ends, presents and plays the frame.
    template <class F>
    std::vector<PlayedCommand> Frame(F body)
    {
        render.ClearPlayed();
        EXPECT_EQ(QR_OK, render.BeginFrame());
        {
            Graphics g(render);
            body(g);
        }
        EXPECT_EQ(QR_OK, render.EndFrame());
        EXPECT_EQ(QR_OK, render.Present());
        EXPECT_EQ(QR_OK, render.ExecuteCommands()) << render.GetLastError();
        return render.GetPlayed();
    }

    // The SVertex2D main buffer, as the last frame left it.
    const SVertex2D* Vertices2D() const
    {
        return static_cast<VertexBufferImplNull*>(render.GetVertexCache2D()->GetMainBuffer())->As<SVertex2D>();
    }

    RenderNull render;
    std::unique_ptr<TextureNull> texA;
    std::unique_ptr<TextureNull> texB;
};
} // namespace render::test
