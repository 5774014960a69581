// Looping particle effects of a menu screen at fixed points: advanced and drawn
// by the window that owns them and released with it. An effect the data does not
// have is left out; the screen works without it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace render
{
class Graphics;
class ParticleEmitter;
} // namespace render

class ScreenEffects
{
public:
    ScreenEffects();
    ScreenEffects(const ScreenEffects&) = delete;
    ScreenEffects& operator=(const ScreenEffects&) = delete;
    ~ScreenEffects();

    // Starts the named effect looping at (x, y); false when the data has none.
    bool start(std::string_view name, float x, float y);
    void update(float dt);
    void draw(render::Graphics& graphics);
    void clear();

    const std::vector<std::unique_ptr<render::ParticleEmitter>>& emitters() const { return mEmitters; }

private:
    std::vector<std::unique_ptr<render::ParticleEmitter>> mEmitters;
};
