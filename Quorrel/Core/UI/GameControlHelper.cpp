/*
 * Builds layers from layout entries and owns them. Init sets the layout, owner, listener and base
 * layer, and must come first, because the picture makers fail without a layout. Each layer made is
 * placed, given a mode through ApplyMode, attached to the given parent or the base, and kept in
 * mLayers, which deletes it with the helper. Layers of mode 2 share one trap listener, made the
 * first time it is needed.
 */
#include "Quorrel/Core/UI/GameControlHelper.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/TextLayer.h"
#include "Quorrel/Core/UI/TrapHitTestListener.h"
#include "Quorrel/Core/UI/Widget.h"

namespace gui
{
GameControlHelper::GameControlHelper() = default;

GameControlHelper::~GameControlHelper()
{
    // Last made first: a later layer may sit inside an earlier one.
    for (auto it = mLayers.rbegin(); it != mLayers.rend(); ++it)
        if (layer::Layer* parent = (*it)->GetParent())
            parent->RemoveChild(it->get());
    mLayers.clear();
    if (mOwnsContainer)
        delete mContainer;
}

QRResultEnum GameControlHelper::Init(const std::u16string& path, widget::Widget* owner,
                                     layer::HitTestListener* listener, layer::Layer* base, bool ownsContainer)
{
    std::unique_ptr<file::ImageContainer> container = file::OpenImageContainer(file::FileManager::Instance(), path);
    if (!container)
        return QR_ERROR;
    // A layout opened here has nobody else to delete it.
    (void)ownsContainer;
    return Init(container.release(), owner, listener, base, true);
}

QRResultEnum GameControlHelper::Init(file::ImageContainer* container, widget::Widget* owner,
                                     layer::HitTestListener* listener, layer::Layer* base, bool ownsContainer)
{
    // Replacing an owned layout deletes the old one, while passing the same pointer again keeps
    // it.
    if (mOwnsContainer && mContainer != container)
        delete mContainer;
    mContainer = container;
    mOwnsContainer = ownsContainer;
    mOwner = owner;
    mListener = listener;
    // Without an explicit base the owner's layer is used; with neither, layers are still made and
    // remembered but not attached.
    mBase = base ? base : (owner ? owner->GetLayer() : nullptr);
    return QR_OK;
}

widget::TrapHitTestListener* GameControlHelper::GetTrap()
{
    if (!mTrap)
        mTrap = std::make_unique<widget::TrapHitTestListener>(mOwner);
    return mTrap.get();
}

void GameControlHelper::ApplyMode(layer::Layer& layer, int mode)
{
    // The helper's listener is set in every mode. Mode 1 keeps it but turns hit testing off, mode
    // 2 replaces it with the trap, and any other value behaves as mode 0.
    layer.SetHitTestListener(mListener);
    if (mode == kModeNoHit)
        layer.SetHitTestable(false);
    else if (mode == kModeTrap)
        layer.SetHitTestListener(GetTrap());
}

void GameControlHelper::Remember(std::unique_ptr<layer::Layer> layer)
{
    mLayers.push_back(std::move(layer));
}

QRResultEnum GameControlHelper::MakeImageLayer(const std::u16string& name, int mode,
                                               std::unique_ptr<layer::ImageLayer>& out)
{
    // Both a layout and the shared renderer from SetRender are needed. An entry missing from the
    // layout fails before any image loads.
    if (!mContainer || !sRender)
        return QR_ERROR;
    const base::ImageInfo* info = mContainer->FindInfo(name);
    if (!info)
        return QR_ERROR;
    std::unique_ptr<render::Image> image;
    if (QRResultEnum r = sRender->LoadImage(name, mContainer, image))
        return r;
    // The layer takes ownership of the loaded image.
    out = std::make_unique<layer::ImageLayer>(image.release(), true);
    const float bx = mBase ? mBase->GetX() : 0.0f;
    const float by = mBase ? mBase->GetY() : 0.0f;
    // Layout coordinates become the base's: an entry at (100, 50) under a base at (80, 40) lands
    // at (20, 10).
    out->SetPosition(info->mX - bx, info->mY - by);
    ApplyMode(*out, mode);
    return QR_OK;
}

QRResultEnum GameControlHelper::CreateImageLayer(const std::u16string& name, int mode, layer::Layer* parent,
                                                 layer::ImageLayer** out)
{
    std::unique_ptr<layer::ImageLayer> made;
    if (QRResultEnum r = MakeImageLayer(name, mode, made))
        return r;
    // Index 0 makes the picture the first child, so it draws under its siblings and is hit-tested
    // after them.
    if (layer::Layer* target = parent ? parent : mBase)
        target->InsertChild(made.get(), 0);
    // The raw pointer is handed out before the unique pointer moves into mLayers, which keeps
    // ownership.
    if (out)
        *out = made.get();
    Remember(std::move(made));
    return QR_OK;
}

QRResultEnum GameControlHelper::AppendImageLayer(const std::u16string& name, int mode, layer::Layer* parent,
                                                 layer::ImageLayer** out)
{
    std::unique_ptr<layer::ImageLayer> made;
    if (QRResultEnum r = MakeImageLayer(name, mode, made))
        return r;
    if (layer::Layer* target = parent ? parent : mBase)
        target->AddChild(made.get());
    if (out)
        *out = made.get();
    Remember(std::move(made));
    return QR_OK;
}

QRResultEnum GameControlHelper::CreateText(render::Font* font, const std::u16string& text, int mode,
                                           layer::Layer* parent, layer::TextLayer** out)
{
    if (!font)
        return QR_ERROR;
    auto made = std::make_unique<layer::TextLayer>(font, text);
    // Anchor 2 on both axes and alignment 2 are the centred settings the header names.
    made->SetAnchor(2, 2);
    render::TextLayoutSettings layout = made->GetLayout();
    layout.alignment = 2;
    made->SetLayout(layout);
    ApplyMode(*made, mode);
    if (layer::Layer* target = parent ? parent : mBase)
        target->AddChild(made.get());
    made->SnapPosition();
    if (out)
        *out = made.get();
    Remember(std::move(made));
    return QR_OK;
}

void GameControlHelper::AppendLayer(std::unique_ptr<layer::Layer> layer, int mode, layer::Layer* parent)
{
    // A null layer is ignored and nothing is remembered.
    if (!layer)
        return;
    ApplyMode(*layer, mode);
    if (layer::Layer* target = parent ? parent : mBase)
        target->AddChild(layer.get());
    Remember(std::move(layer));
}
} // namespace gui
