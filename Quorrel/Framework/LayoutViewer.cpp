/*
 * Opens a layout's image container, makes each layer a child of one root layer, and draws that
 * tree with marks over it. Load must run first to build the entries. On each mouse move
 * HandleInput runs a hit test whose callback, OnMouseMove, records the hovered entry in mHovered.
 * Draw reads mHovered, rebuilds the hit mask when it changed, and paints the outline, mask and
 * text bar.
 */
#include "Quorrel/Framework/LayoutViewer.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/TextFormat.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/File/PsdFile.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/Texture.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "Quorrel/Core/UI/RectHitLayer.h"
#include "Quorrel/Framework/ScreenSetup.h"
#include "Quorrel/Framework/ViewerFont.h"

#include <cmath>

namespace framework
{
namespace
{
// Draws a one-pixel frame just outside the rectangle: for a 10 x 4 box at (0, 0) the frame spans x
// -1 to 10 and y -1 to 4.
void Outline(render::Graphics& g, float x, float y, float w, float h)
{
    g.FillRect(x - 1, y - 1, w + 2, 1);
    g.FillRect(x - 1, y + h, w + 2, 1);
    g.FillRect(x - 1, y, 1, h);
    g.FillRect(x + w, y, 1, h);
}
} // namespace

LayoutViewer::LayoutViewer(render::Render& render, std::u16string path) : mRender(render), mPath(std::move(path))
{
    // Hit tests on mRoot report to this object; that is how OnMouseMove learns the layer under the
    // pointer.
    mRoot.SetHitTestListener(this);
}

LayoutViewer::~LayoutViewer()
{
    // The entries own the layers but are destroyed before mRoot (members go in reverse order), so
    // the root must let go of them first.
    for (Entry& e : mEntries)
        mRoot.RemoveChild(e.layer.get());
}

QRResultEnum LayoutViewer::Load()
{
    mContainer = file::OpenImageContainer(file::FileManager::Instance(), mPath);
    if (!mContainer)
    {
        base::LogClassF(u"View layout: '%s' does not open\n", mPath);
        return QR_ERROR;
    }
    mFont = LoadViewerFont(mRender, u"td/data/fonts/main_32_1");
    // A document lists its layers from the top down; a folder in drawing order.
    const bool topFirst = dynamic_cast<file::PsdFile*>(mContainer.get()) != nullptr;
    const size_t count = mContainer->LayerCount();
    for (size_t k = 0; k < count; ++k)
    {
        const base::ImageInfo* info = mContainer->LayerAt(topFirst ? count - 1 - k : k);
        Entry e;
        e.info = *info;
        if (info->mHasPicture)
        {
            std::unique_ptr<render::Image> image;
            if (mRender.LoadImage(info->mName, mContainer.get(), image) == QR_OK)
            {
                e.image = image.get();
                auto l = std::make_unique<layer::ImageLayer>(image.release(), true);
                l->SetAlpha(static_cast<float>(info->mOpacity) / 255.0f);
                e.layer = std::move(l);
            }
            else
            {
                base::LogClassF(u"View layout: layer '%s' has no picture\n", info->mName);
            }
        }
        // Layers without a usable picture get a hit box at least one unit each way, so zero-size
        // points can still be hovered.
        if (!e.layer)
            e.layer = std::make_unique<layer::RectHitLayer>(0.0f, 0.0f, std::max(info->mWidth, 1.0f),
                                                            std::max(info->mHeight, 1.0f));
        e.layer->SetPosition(info->mX, info->mY);
        mRoot.AddChild(e.layer.get());
        mEntries.push_back(std::move(e));
    }
    mTitle = (TextFormat(u"%s: %d layers") % mPath % static_cast<int>(mEntries.size())).Result();
    base::LogClassF(u"View layout '%s': %d layers\n", mPath, static_cast<int>(mEntries.size()));
    return QR_OK;
}

bool LayoutViewer::HandleInput(const widget::InputEvent& event)
{
    if (event.kind != widget::InputEvent::Kind::MouseMove)
        return false;
    mHovered = -1;
    // Only the hover mark depends on it: a move that reaches no layer marks none.
    QRIgnore(mRoot.HitTest(layer::OnMouseMove(event.pos.x, event.pos.y)));
    if (mHovered >= 0)
    {
        const base::ImageInfo& i = mEntries[static_cast<size_t>(mHovered)].info;
        // Without a picture, only a positive width makes a box; zero width is a point even if it
        // has height.
        const char16_t* kind = i.mHasPicture ? u"picture" : (i.mWidth > 0.0f ? u"box" : u"point");
        mInfo = (TextFormat(u"%s  (%g, %g)  %g x %g  %s  opacity %d") % i.mName % i.mX % i.mY % i.mWidth %
                 i.mHeight % kind % i.mOpacity)
                    .Result();
    }
    else
    {
        mInfo.clear();
    }
    return true;
}

QRResultEnum LayoutViewer::OnMouseMove(layer::HitTestParam& param)
{
    // Matches the hit layer to an entry by pointer; no match leaves mHovered at -1 as HandleInput
    // set it.
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].layer.get() == param.layer)
            mHovered = static_cast<int>(i);
    return QR_OK;
}

void LayoutViewer::BuildMask()
{
    // Recorded before any early return, so a hover whose mask cannot be built is not retried every
    // frame in Draw.
    mMaskFor = mHovered;
    // The old mask goes first, so on any failure below the hovered layer has none.
    mMaskImage.reset();
    mMaskTexture.reset();
    if (mHovered < 0)
        return;
    const render::Image* image = mEntries[static_cast<size_t>(mHovered)].image;
    if (!image || !image->GetTexture() || image->GetWidth() == 0 || image->GetHeight() == 0)
        return;
    const render::Texture& source = *image->GetTexture();
    std::unique_ptr<render::Texture> mask = mRender.CreateTexture();
    if (!mask || mask->CreateDynamic(image->GetWidth(), image->GetHeight()) != QR_OK)
        return;
    uint32_t pitch = 0, rowLength = 0;
    uint8_t* data = nullptr;
    if (mask->Lock(pitch, data, rowLength) != QR_OK)
        return;
    // An atlas picture is a region of a bigger texture, so hits are sampled at the region's offset
    // plus the pixel.
    const int ox = image->IsAtlas() ? image->GetAtlasX() : 0;
    const int oy = image->IsAtlas() ? image->GetAtlasY() : 0;
    for (uint32_t y = 0; y < image->GetHeight(); ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * pitch);
        for (uint32_t x = 0; x < image->GetWidth(); ++x)
            row[x] = source.HitTest(ox + static_cast<int>(x), oy + static_cast<int>(y)) ? 0x90FF00FFu : 0u;
    }
    QRIgnore(mask->Unlock()); // a mask that did not unlock shows wrong, which a viewer may
    // The image refers to the texture that mMaskTexture then owns; being declared later,
    // mMaskImage is destroyed first.
    mMaskImage = std::make_unique<render::Image>(mask.get(), image->GetWidth(), image->GetHeight());
    mMaskTexture = std::move(mask);
}

void LayoutViewer::Draw(render::Graphics& g)
{
    g.SetColor(0.16f, 0.17f, 0.2f, 1.0f);
    const math::Rect wide = LogicalScreen().WideArea();
    g.FillRect(wide.x, wide.y, wide.width, wide.height);
    g.SetColor(1, 1, 1, 1);
    QRIgnore(mRoot.DrawTree(g)); // a layer that fails to draw is missing from the view only
    // Boxes and points have no picture: a faint mark shows where they are.
    g.SetColor(0.6f, 0.7f, 0.9f, 0.5f);
    for (const Entry& e : mEntries)
    {
        // Entries with an image are visible already; the rest, including pictures that failed to
        // load, get a mark.
        if (e.image)
            continue;
        if (e.info.mWidth > 0.0f || e.info.mHeight > 0.0f)
            Outline(g, e.info.mX, e.info.mY, e.info.mWidth, e.info.mHeight);
        else
        {
            // A point is a nine-pixel cross: x - 4 to x + 4 across, the same down.
            g.FillRect(e.info.mX - 4, e.info.mY, 9, 1);
            g.FillRect(e.info.mX, e.info.mY - 4, 1, 9);
        }
    }
    g.SetColor(1, 1, 1, 1);

    if (mHovered != mMaskFor)
        BuildMask();
    if (mHovered >= 0)
    {
        const base::ImageInfo& i = mEntries[static_cast<size_t>(mHovered)].info;
        if (mMaskImage)
            g.DrawImage(*mMaskImage).Translated(i.mX, i.mY);
        g.SetColor(1.0f, 0.85f, 0.1f, 1.0f);
        if (i.mWidth > 0.0f || i.mHeight > 0.0f)
            Outline(g, i.mX, i.mY, i.mWidth, i.mHeight);
        else
        {
            g.FillRect(i.mX - 6, i.mY, 13, 1);
            g.FillRect(i.mX, i.mY - 6, 1, 13);
        }
    }
    if (mFont)
    {
        // The bar at the bottom, where layouts rarely put anything small.
        const float bar = mInfo.empty() ? 30.0f : 58.0f;
        g.SetColor(0, 0, 0, 0.7f);
        const LogicalScreen screen;
        const float bottom = static_cast<float>(screen.designHeight);
        g.FillRect(0, bottom - bar, static_cast<float>(screen.designWidth), bar);
        g.SetColor(1, 1, 1, 1);
        g.SetFont(mFont.Get());
        g.DrawText(mTitle).Translated(8, bottom - bar + 2);
        if (!mInfo.empty())
        {
            g.SetColor(1.0f, 0.85f, 0.1f, 1.0f);
            g.DrawText(mInfo).Translated(8, bottom - 28);
        }
        g.SetColor(1, 1, 1, 1);
    }
}
} // namespace framework
