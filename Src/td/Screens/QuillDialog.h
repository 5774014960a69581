// The base of the game's dialogs: builds itself from a layout with its helper,
// writes localized texts in the game's fonts, and ignores input while its show
// and hide effects run (disabled from construction until shown, and again
// from Close on). Every click of a dialog plays the sound tag "simple".
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/Dialog.h"
#include "Quorrel/Core/UI/GameControlHelper.h"

#include <functional>
#include <string>

namespace layer
{
class TextLayer;
}

class QuillDialog : public widget::Dialog, public gui::GameControlHelper
{
public:
    static constexpr const char16_t* kLargeFont = u"td/data/fonts/main_80";
    static constexpr const char16_t* kSmallFont = u"td/data/fonts/main_32_2";

    explicit QuillDialog(std::string name = {});

    QRResultEnum OnShown() override;
    QRResultEnum Close(bool deleteOnClose) override;

    // The localized text of key, centred on the layout entry's rectangle.
    QRResultEnum CreateCenteredText(const std::u16string& entry, const std::u16string& key, render::Font* font,
                                    layer::TextLayer** out = nullptr);

    // The two fonts of the dialogs (loaded on first use; null when missing).
    render::Font* LargeFont();
    render::Font* SmallFont();

    // Plays a sound tag; set by whoever owns the sound system.
    static void SetSoundPlayer(std::function<void(const char* tag)> player) { sSoundPlayer = std::move(player); }
    static void PlaySound(const char* tag)
    {
        if (sSoundPlayer)
            sSoundPlayer(tag);
    }

private:
    static inline std::function<void(const char*)> sSoundPlayer;
    resource::Handle<render::BMFont> mLarge;
    resource::Handle<render::BMFont> mSmall;
};
