// The options dialog ("td/options"): sound and music volumes (sliders and
// step buttons, saved to the profile when a value is final), windowed or
// fullscreen display (two switches), OK and menu buttons that close it, and a
// developer switch. Its show and hide effects are configured under "Options".
#pragma once

#include "Quorrel/Core/UI/ButtonListener.h"
#include "Quorrel/Core/UI/SliderListener.h"
#include "td/Screens/QuillDialog.h"

#include <memory>

namespace gui
{
class QuillButton;
class QuillSlider;
class QuillSwitchButton;
}
namespace layer
{
class TextLayer;
}
namespace widget
{
class Widget;
}
class OptionsHost;
class ProfileData;

class OptionsDialog : public QuillDialog, public widget::ButtonListener, public widget::SliderListener
{
public:
    static constexpr const char* kName = "Options";
    static constexpr const char16_t* kLayout = u"td/options";
    static constexpr float kVolumeStep = 0.25f;

    OptionsDialog(ProfileData& profile, OptionsHost& host);
    ~OptionsDialog() override;

    QRResultEnum CreateContent() override;
    QRResultEnum OnButtonClick(widget::Button& button) override;
    QRResultEnum OnValueSet(widget::Slider& slider, float value) override;

    gui::QuillSlider* GetSoundSlider() const { return mSound.get(); }
    gui::QuillSlider* GetMusicSlider() const { return mMusic.get(); }
    gui::QuillSwitchButton* GetWindowSwitch() const { return mWindow.get(); }
    gui::QuillSwitchButton* GetFullscreenSwitch() const { return mFullscreen.get(); }
    const layer::TextLayer* GetWindowSizeText() const { return mWindowSize; }
    gui::QuillButton* GetOkButton() const { return mOk.get(); }
    gui::QuillButton* GetMenuButton() const { return mMenu.get(); }
    gui::QuillButton* GetMusicDown() const { return mMusicDown.get(); }
    gui::QuillButton* GetMusicUp() const { return mMusicUp.get(); }
    gui::QuillButton* GetSoundDown() const { return mSoundDown.get(); }
    gui::QuillButton* GetSoundUp() const { return mSoundUp.get(); }

private:
    QRResultEnum MakeButton(std::unique_ptr<gui::QuillButton>& button, const std::u16string& normal,
                            const std::u16string& hover, const std::u16string& extra);
    QRResultEnum MakeSlider(std::unique_ptr<gui::QuillSlider>& slider, const std::u16string& bar,
                            const std::u16string& thumb, const std::u16string& back);
    QRResultEnum StepVolume(gui::QuillSlider& slider, float delta);
    void ShowScreenMode();
    bool Is(const widget::Button& button, const std::unique_ptr<gui::QuillButton>& candidate) const;

    ProfileData& mProfile;
    OptionsHost& mHost;
    std::unique_ptr<gui::QuillButton> mMenu, mOk, mCheat;
    std::unique_ptr<gui::QuillSlider> mSound, mMusic;
    std::unique_ptr<gui::QuillButton> mMusicDown, mMusicUp, mSoundDown, mSoundUp;
    std::unique_ptr<gui::QuillSwitchButton> mWindow, mFullscreen;
    // The windowed mode's size under the window switch ("options_window_add").
    layer::TextLayer* mWindowSize = nullptr;
};
