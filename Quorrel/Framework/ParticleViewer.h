// A tool screen for artists (kv --view-particles FILE [EMITTER]): plays the
// emitters of a ".ptc" file. Without an emitter name every emitter plays in a
// grid cell with its name and particle count; with one (or after Tab) a single
// emitter plays large in the middle. A click restarts it (where the click was,
// in single view), Tab / Right and Left cycle the emitters, Space interrupts
// (lets the effect finish) or resumes it, G goes back to the grid. Effects
// that end by themselves replay after a short pause.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/BaseBoard.h"

#include <memory>
#include <string>
#include <vector>

namespace render
{
class ParticleEmitter;
class Render;
} // namespace render

namespace framework
{
class ParticleViewer : public widget::BaseBoard
{
public:
    // path: the file, with or without ".ptc"; emitter: empty for the grid.
    ParticleViewer(render::Render& render, std::u16string path, std::u16string emitter);
    ~ParticleViewer() override;

    // A file that does not load, or has no such emitter, is result 1 (logged).
    QRResultEnum Load() override;
    bool HandleInput(const widget::InputEvent& event) override;
    QRResultEnum OnTick(widget::Widget& widget, float dt) override;
    void Draw(render::Graphics& graphics) override;

    size_t GetEmitterCount() const { return mEntries.size(); }
    // The emitter shown alone, -1 in the grid.
    int GetSelected() const { return mSelected; }
    uint32_t GetParticleCount() const;

private:
    struct Entry
    {
        std::u16string name;
        std::unique_ptr<render::ParticleEmitter> emitter;
        float idle = 0.0f; // seconds since it ended by itself
        bool held = false; // interrupted by the user: no replay
    };
    void Select(int index);
    void Place(Entry& entry, float x, float y);
    // The centre of an entry's grid cell, and the cell size.
    void Cell(size_t index, float& x, float& y) const;

    render::Render& mRender;
    std::u16string mPath;
    std::u16string mWanted;
    std::vector<Entry> mEntries;
    int mSelected = -1;
    int mColumns = 1;
    float mCellWidth = 1024.0f;
    float mCellHeight = 768.0f;
    resource::Handle<render::BMFont> mFont;
    std::u16string mTitle;
};
} // namespace framework
