/*
 * Disables dialogs from construction until OnShown and again from Close, so input is ignored
 * during the show and hide effects. The two fonts are loaded lazily and cached in member handles.
 * Localized texts are centred on rectangles taken from the layout's image container.
 */
#include "td/Screens/QuillDialog.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/TextLayer.h"
#include "td/Data/LocalStrings.h"

namespace
{
// Asks the resource manager only while the handle is empty; a font that fails to load resets the
// handle, so null is returned and the next call asks again.
render::Font* LoadFont(resource::Handle<render::BMFont>& handle, const char16_t* name)
{
    if (!handle)
    {
        handle = resource::ResourceManager::Instance().Get<render::BMFont>(name);
        if (handle && !handle->IsLoaded() && handle->Load() != QR_OK)
            handle.Reset();
    }
    return handle.Get();
}
} // namespace

QuillDialog::QuillDialog(std::string name) : widget::Dialog(std::move(name))
{
    // Nothing reacts while the show effect runs.
    (void)SetDisabled(true);
}

render::Font* QuillDialog::LargeFont()
{
    return LoadFont(mLarge, kLargeFont);
}

render::Font* QuillDialog::SmallFont()
{
    return LoadFont(mSmall, kSmallFont);
}

QRResultEnum QuillDialog::OnShown()
{
    // If enabling fails, its error is returned and the pointer is not replayed.
    if (QRResultEnum r = SetDisabled(false))
        return r;
    // Hover states are right at once, without waiting for the pointer to move.
    if (widget::FrameManager* manager = GetManager())
        manager->ReplayPointer();
    return QR_OK;
}

QRResultEnum QuillDialog::Close(bool deleteOnClose)
{
    // Disabling comes before the base close so that no click lands during the hide effect; if it
    // fails, the dialog is not closed.
    if (QRResultEnum r = SetDisabled(true))
        return r;
    return widget::Dialog::Close(deleteOnClose);
}

QRResultEnum QuillDialog::CreateCenteredText(const std::u16string& entry, const std::u16string& key,
                                             render::Font* font, layer::TextLayer** out)
{
    // A missing container, layout entry or font gives QR_ERROR before any text is created.
    const base::ImageInfo* info = GetContainer() ? GetContainer()->FindInfo(entry) : nullptr;
    if (!info || !font)
        return QR_ERROR;
    layer::TextLayer* text = nullptr;
    if (QRResultEnum r = CreateText(font, LocalStrings::Instance().Get(key), kModeNoHit, nullptr, &text))
        return r;
    render::TextLayoutSettings layout = text->GetLayout();
    layout.characterSpacing = 2.0f;
    layout.alignment = 2;
    text->SetLayout(layout);
    text->SetAnchor(2, 2);
    // Centre of the entry's rectangle: an entry at (100,40) of size 200x30 gives (200,55).
    text->SetPosition(info->mX + info->mWidth / 2.0f, info->mY + info->mHeight / 2.0f);
    text->SnapPosition();
    // out is optional; the text is created whether or not it is asked for.
    if (out)
        *out = text;
    return QR_OK;
}
