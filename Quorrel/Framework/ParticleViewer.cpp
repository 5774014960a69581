/*
 * Loads every emitter of a particle file into the shared particle system and plays them all in a
 * grid or one alone in the middle of the 1024 x 768 design area. Select places, restarts or stops
 * each emitter for the chosen view. HandleInput and OnTick then change emitter states, with each
 * entry's idle time and held flag deciding when an ended effect replays. Draw reads mSelected to
 * pick the layout.
 */
#include "Quorrel/Framework/ParticleViewer.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/TextFormat.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "Quorrel/Framework/ViewerFont.h"

#include <algorithm>
#include <cmath>

namespace framework
{
namespace
{
using render::ParticleEmitter;

// The grid fills the design area above the bar at the bottom.
constexpr float kTop = 0.0f;
// Height of the status bar; the grid gets the 734 units of the 768 above it.
constexpr float kBar = 34.0f;
constexpr float kGridScale = 0.6f;
// A pause before an ended effect plays again.
constexpr float kReplayPause = 0.6f;
} // namespace

ParticleViewer::ParticleViewer(render::Render& render, std::u16string path, std::u16string emitter)
    : mRender(render), mPath(std::move(path)), mWanted(std::move(emitter))
{
}

ParticleViewer::~ParticleViewer()
{
    // The emitters are destroyed before the shared system they came from is cleared.
    mEntries.clear();
    // The system's atlas pictures go before the renderer does.
    if (render::ParticleSystem::Exists())
        render::ParticleSystem::Instance().Clear();
}

QRResultEnum ParticleViewer::Load()
{
    render::ParticleSystem& system = render::ParticleSystem::Instance();
    // Splits at the last slash of either kind: "fx/fire.ptc" gives folder "fx/" (slash kept) and
    // file "fire.ptc"; a bare name has an empty folder.
    const size_t slash = mPath.find_last_of(u"/\\");
    const std::u16string folder = slash == std::u16string::npos ? std::u16string() : mPath.substr(0, slash + 1);
    const std::u16string file = slash == std::u16string::npos ? mPath : mPath.substr(slash + 1);
    // The system is a shared singleton, so its folder is set only for this load and put back
    // whatever the result.
    const std::u16string savedFolder = system.GetFolder();
    system.SetFolder(folder);
    std::vector<std::u16string> names;
    const QRResultEnum loaded = system.LoadFile(file, mRender, &names);
    system.SetFolder(savedFolder);
    if (loaded != QR_OK)
    {
        base::LogClassF(u"View particles: '%s' does not load\n", mPath);
        return QR_ERROR;
    }
    for (const std::u16string& name : names)
    {
        Entry e;
        e.name = name;
        e.emitter = system.CreateEmitter(name);
        // Names the system lists but cannot create an emitter for are skipped.
        if (e.emitter)
            mEntries.push_back(std::move(e));
    }
    if (mEntries.empty())
    {
        base::LogClassF(u"View particles: '%s' has no emitters\n", mPath);
        return QR_ERROR;
    }
    // Columns grow with the square root of the count, a bit wider than tall: five emitters give
    // ceil(sqrt(6.65)) = 3 columns, 2 rows, cells of 341.3 x 367; one emitter still gets 2
    // columns.
    mColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(mEntries.size()) * 1.33))));
    const int rows = static_cast<int>((mEntries.size() + static_cast<size_t>(mColumns) - 1) / static_cast<size_t>(mColumns));
    mCellWidth = 1024.0f / static_cast<float>(mColumns);
    mCellHeight = (768.0f - kTop - kBar) / static_cast<float>(rows);

    int selected = -1;
    if (!mWanted.empty())
    {
        for (size_t i = 0; i < mEntries.size(); ++i)
            if (mEntries[i].name == mWanted)
                selected = static_cast<int>(i);
        if (selected < 0)
        {
            base::LogClassF(u"View particles: '%s' has no emitter '%s'\n", mPath, mWanted);
            return QR_ERROR;
        }
    }
    mFont = LoadViewerFont(mRender, u"td/data/fonts/main_32_1");
    Select(selected);
    base::LogClassF(u"View particles '%s': %d emitters\n", mPath, static_cast<int>(mEntries.size()));
    return QR_OK;
}

void ParticleViewer::Cell(size_t index, float& x, float& y) const
{
    // Centres sit at 0.55 of the cell height, a little low: with 3 columns and 367-high cells,
    // index 4 is at (512, 568.85).
    x = (static_cast<float>(index % static_cast<size_t>(mColumns)) + 0.5f) * mCellWidth;
    y = kTop + (static_cast<float>(index / static_cast<size_t>(mColumns)) + 0.55f) * mCellHeight;
}

void ParticleViewer::Place(Entry& entry, float x, float y)
{
    // Every placement restarts the effect and clears the idle time and hold, so a placed emitter
    // always plays again.
    entry.emitter->SetPosition(x, y, ParticleEmitter::MoveEmitter);
    entry.emitter->Restart();
    entry.idle = 0.0f;
    entry.held = false;
}

void ParticleViewer::Select(int index)
{
    mSelected = index;
    for (size_t i = 0; i < mEntries.size(); ++i)
    {
        Entry& e = mEntries[i];
        if (mSelected < 0)
        {
            // In the grid, emitters sit at (0, 0) and the draw moves and scales them into their cell.
            Place(e, 0.0f, 0.0f);
        }
        else if (static_cast<int>(i) == mSelected)
        {
            Place(e, 512.0f, 384.0f);
        }
        else
        {
            // Hidden emitters are stopped; OnTick neither updates nor replays them.
            e.emitter->SetState(ParticleEmitter::Stopped);
        }
    }
    if (mSelected < 0)
        mTitle = (TextFormat(u"%s: %d emitters") % mPath % static_cast<int>(mEntries.size())).Result();
    else
        mTitle = (TextFormat(u"%s: %s (%d of %d)") % mPath % mEntries[static_cast<size_t>(mSelected)].name %
                  (mSelected + 1) % static_cast<int>(mEntries.size()))
                     .Result();
}

uint32_t ParticleViewer::GetParticleCount() const
{
    uint32_t n = 0;
    for (const Entry& e : mEntries)
        n += e.emitter->GetParticleCount() * (e.emitter->GetState() == ParticleEmitter::Stopped ? 0u : 1u);
    return n;
}

bool ParticleViewer::HandleInput(const widget::InputEvent& event)
{
    using Kind = widget::InputEvent::Kind;
    const int count = static_cast<int>(mEntries.size());
    if (event.kind == Kind::MouseDown)
    {
        if (mSelected >= 0)
        {
            Place(mEntries[static_cast<size_t>(mSelected)], event.pos.x, event.pos.y);
            return true;
        }
        // In the grid a click restarts the emitter of that cell.
        const int column = static_cast<int>(event.pos.x / mCellWidth);
        const int row = static_cast<int>((event.pos.y - kTop) / mCellHeight);
        const int index = row * mColumns + column;
        // Truncation turns -0.5 into column 0, so negative positions are refused explicitly;
        // clicks outside any cell are still taken.
        if (event.pos.x >= 0 && event.pos.y >= kTop && column < mColumns && index >= 0 && index < count)
            Place(mEntries[static_cast<size_t>(index)], 0.0f, 0.0f);
        return true;
    }
    if (event.kind != Kind::KeyDown)
        return false;
    switch (event.key)
    {
    case input::key::Tab:
    case input::key::Right:
        // From the grid (-1) this opens the first emitter; after the last it wraps to the first.
        Select((mSelected + 1) % count);
        return true;
    case input::key::Left:
        // From the grid or the first emitter this goes to the last.
        Select(mSelected <= 0 ? count - 1 : mSelected - 1);
        return true;
    case 'g':
        Select(-1);
        return true;
    case input::key::Space:
        for (size_t i = 0; i < mEntries.size(); ++i)
        {
            // In single view only the shown emitter toggles; in the grid all do.
            if (mSelected >= 0 && static_cast<int>(i) != mSelected)
                continue;
            Entry& e = mEntries[i];
            if (e.emitter->GetState() == ParticleEmitter::Playing)
            {
                // Finishing lets live particles run out; held keeps OnTick from replaying the
                // effect once it stops.
                e.emitter->SetState(ParticleEmitter::Finishing);
                e.held = true;
            }
            else
            {
                e.emitter->SetState(ParticleEmitter::Playing);
                e.held = false;
            }
        }
        return true;
    default:
        return false;
    }
}

QRResultEnum ParticleViewer::OnTick(widget::Widget&, float dt)
{
    for (Entry& e : mEntries)
    {
        ParticleEmitter& emitter = *e.emitter;
        // Running emitters are updated whether shown or not; in single view the others were
        // stopped by Select.
        if (emitter.GetState() != ParticleEmitter::Stopped)
        {
            QRIgnore(emitter.Update(dt));
            continue;
        }
        const bool shown = mSelected < 0 || &e == &mEntries[static_cast<size_t>(mSelected)];
        // Only a shown emitter that ended by itself counts down to a replay.
        if (!shown || e.held)
            continue;
        e.idle += dt;
        // With dt 0.25 the replay comes on the third stopped tick (0.75 >= 0.6); idle then starts
        // over.
        if (e.idle >= kReplayPause)
        {
            emitter.Restart();
            e.idle = 0.0f;
        }
    }
    return QR_OK;
}

void ParticleViewer::Draw(render::Graphics& g)
{
    g.SetColor(0.08f, 0.1f, 0.16f, 1.0f);
    // 1366 = 1024 + 2 x 171, so the background reaches 171 units past each side of the design
    // width.
    g.FillRect(-171.0f, 0.0f, 1366.0f, 768.0f);
    g.SetColor(1, 1, 1, 1);
    if (mSelected >= 0)
    {
        g.DrawParticles(*mEntries[static_cast<size_t>(mSelected)].emitter);
    }
    else
    {
        for (size_t i = 0; i < mEntries.size(); ++i)
        {
            float x = 0, y = 0;
            Cell(i, x, y);
            g.SetColor(0.12f, 0.15f, 0.24f, 1.0f);
            g.FillRect(x - mCellWidth * 0.5f + 2, y - mCellHeight * 0.55f + 2, mCellWidth - 4, mCellHeight - 4);
            g.SetColor(1, 1, 1, 1);
            // Clipped to the same rectangle so large effects do not spill into neighbouring cells.
            g.SetClipRect({x - mCellWidth * 0.5f + 2, y - mCellHeight * 0.55f + 2, mCellWidth - 4, mCellHeight - 4});
            // Particles simulated around the origin are scaled to 0.6 and then moved to the cell
            // centre.
            g.DrawParticles(*mEntries[i].emitter).Transformed(kGridScale, kGridScale).Translate(x, y);
            g.ResetClip();
        }
    }
    if (!mFont)
        return;
    g.SetFont(mFont.Get());
    if (mSelected < 0)
    {
        g.SetColor(0.72f, 0.74f, 0.78f, 1.0f);
        for (size_t i = 0; i < mEntries.size(); ++i)
        {
            float x = 0, y = 0;
            Cell(i, x, y);
            const std::u16string label = (TextFormat(u"%s  %d") % mEntries[i].name %
                                          static_cast<int>(mEntries[i].emitter->GetParticleCount()))
                                             .Result();
            g.DrawText(label).Translated(x - mCellWidth * 0.5f + 6, y - mCellHeight * 0.55f + 2);
        }
    }
    g.SetColor(0, 0, 0, 0.7f);
    g.FillRect(0, 768.0f - kBar, 1024, kBar);
    g.SetColor(1.0f, 0.85f, 0.1f, 1.0f);
    const std::u16string status =
        (TextFormat(u"%s    particles: %d") % mTitle % static_cast<int>(GetParticleCount())).Result();
    g.DrawText(status).Translated(8, 768.0f - kBar + 2);
    g.SetColor(1, 1, 1, 1);
}
} // namespace framework
