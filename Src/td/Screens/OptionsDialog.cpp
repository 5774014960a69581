/*
 * Builds and runs the options dialog. CreateContent makes, from one layout, the title and
 * captions, the menu, OK and cheat buttons, two volume sliders with step buttons, and two
 * screen-mode switches, with this dialog registered as the click or slider listener of each. It
 * then loads the stored volumes and the current screen mode into them. OnButtonClick tells
 * controls apart by address, then closes, switches the screen mode through the host, enables
 * developer keys or steps a slider. OnValueSet sends each volume change to the host and stores it
 * in the profile.
 */
#include "td/Screens/OptionsDialog.h"

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/QuillButton.h"
#include "Quorrel/Core/UI/QuillSlider.h"
#include "Quorrel/Core/UI/QuillSwitchButton.h"
#include "Quorrel/Core/UI/TextLayer.h"
#include "Quorrel/Core/Base/TextFormat.h"
#include "td/Data/LocalStrings.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/OptionsHost.h"
#include "td/Screens/TMessageBox.h"

#include <algorithm>

OptionsDialog::OptionsDialog(ProfileData& profile, OptionsHost& host)
    : QuillDialog(kName), mProfile(profile), mHost(host)
{
}

OptionsDialog::~OptionsDialog()
{
    // Controls leave the dialog before its own parts go.
    mFullscreen.reset();
    // The controls are destroyed in this listed order, inside the destructor body, rather than in
    // reverse declaration order after it.
    mWindow.reset();
    mSoundUp.reset();
    mSoundDown.reset();
    mMusicUp.reset();
    mMusicDown.reset();
    mMusic.reset();
    mSound.reset();
    mCheat.reset();
    mOk.reset();
    mMenu.reset();
}

bool OptionsDialog::Is(const widget::Button& button, const std::unique_ptr<gui::QuillButton>& candidate) const
{
    // The candidate is converted to widget::Button before the address comparison, so both sides
    // point at the same base part even when a class has more than one base.
    return candidate && &button == static_cast<const widget::Button*>(candidate.get());
}

QRResultEnum OptionsDialog::MakeButton(std::unique_ptr<gui::QuillButton>& button, const std::u16string& normal,
                                       const std::u16string& hover, const std::u16string& extra)
{
    button = std::make_unique<gui::QuillButton>();
    // A nonzero result is returned as the failure; the half-made button stays in `button`, so the
    // destructor still releases it.
    if (QRResultEnum r = button->Init(GetContainer(), normal, hover, extra))
        return r;
    button->SetClickListener(this);
    return AddChild(static_cast<widget::Button*>(button.get()));
}

QRResultEnum OptionsDialog::MakeSlider(std::unique_ptr<gui::QuillSlider>& slider, const std::u16string& bar,
                                       const std::u16string& thumb, const std::u16string& back)
{
    slider = std::make_unique<gui::QuillSlider>();
    // The slider is set up the same way as a button, with a trap layer added under its bar.
    if (QRResultEnum r = slider->Init(GetContainer(), bar, thumb))
        return r;
    // Below the bar: clicks beside the bar are swallowed.
    if (QRResultEnum r = slider->CreateImageLayer(back, kModeTrap))
        return r;
    slider->SetSliderListener(this);
    return AddChild(static_cast<widget::Slider*>(slider.get()));
}

QRResultEnum OptionsDialog::CreateContent()
{
    // Every step below returns the first failure at once, which leaves the dialog partly built.
    if (QRResultEnum r = Init(kLayout, this, static_cast<widget::WidgetHitTestListener*>(this), &GetRoot(), true))
        return r;
    if (QRResultEnum r = AppendImageLayer(u"title", kModeNoHit))
        return r;
    render::Font* large = LargeFont();
    render::Font* small = SmallFont();
    // Both fonts are required; without either one, the dialog is not built.
    if (!large || !small)
        return QR_ERROR;
    if (QRResultEnum r = CreateCenteredText(u"main_options/options_title", u"options_OptionsTitle", large))
        return r;
    if (QRResultEnum r = CreateCenteredText(u"main_options/sounds_and_music", u"options_OptionsSounds", small))
        return r;
    if (QRResultEnum r = CreateCenteredText(u"main_options/game_type", u"options_OptionsGameType", small))
        return r;
    if (QRResultEnum r = CreateCenteredText(u"main_options/window_type", u"options_OptionsWindowType", small))
        return r;

    // All plain buttons share one shadow layer.
    const std::u16string shadow = u"buttons/menu/menu_sh";
    if (QRResultEnum r = MakeButton(mMenu, u"buttons/menu/menu_in", u"buttons/menu/menu_ac", shadow))
        return r;
    if (QRResultEnum r = MakeButton(mOk, u"buttons/close/ok_in", u"buttons/close/ok_ac", shadow))
        return r;
    if (QRResultEnum r = MakeButton(mCheat, u"buttons/cheat/cheat_in", u"buttons/cheat/cheat_ac", shadow))
        return r;
    if (QRResultEnum r = CreateCenteredText(u"buttons/close/close_caption", u"options_OptionsOk", large))
        return r;

    if (QRResultEnum r = MakeSlider(mSound, u"main_options/sound/sound_bar", u"main_options/sound/sound_begunok",
                                    u"main_options/sound/sound_back"))
        return r;
    if (QRResultEnum r = MakeSlider(mMusic, u"main_options/music/music_bar", u"main_options/music/music_begunok",
                                    u"main_options/music/music_back"))
        return r;

    if (QRResultEnum r = MakeButton(mMusicDown, u"buttons/music_dec/b_in", u"buttons/music_dec/b_ac", shadow))
        return r;
    if (QRResultEnum r = MakeButton(mMusicUp, u"buttons/music_inc/b_in", u"buttons/music_inc/b_ac", shadow))
        return r;
    if (QRResultEnum r = MakeButton(mSoundDown, u"buttons/sound_dec/b_in", u"buttons/sound_dec/b_ac", shadow))
        return r;
    if (QRResultEnum r = MakeButton(mSoundUp, u"buttons/sound_inc/b_in", u"buttons/sound_inc/b_ac", shadow))
        return r;

    mWindow = std::make_unique<gui::QuillSwitchButton>();
    // A switch takes four layers, a nonselected picture before the three that buttons use.
    if (QRResultEnum r = mWindow->Init(GetContainer(), u"main_options/window/window_nonselected",
                                       u"main_options/window/window_ac", u"main_options/window/window_in",
                                       u"main_options/window/window_sh"))
        return r;
    mWindow->SetClickListener(this);
    if (QRResultEnum r = AddChild(static_cast<widget::Button*>(mWindow.get())))
        return r;
    {
        layer::TextLayer* caption = nullptr;
        // `size` is a reference to mWindowSize, so CreateText stores the layer pointer straight
        // into the member that ShowScreenMode fills later.
        layer::TextLayer*& size = mWindowSize;
        if (QRResultEnum r = mWindow->CreateText(small, LocalStrings::Instance().Get(u"options_caption"),
                                                 kModeNoHit, nullptr, &caption))
            return r;
        if (QRResultEnum r = mWindow->CreateText(small, std::u16string(),
                                                 kModeNoHit, nullptr, &size))
            return r;
        // With a line height of 40, for example, the caption sits 32 above the switch's centre and
        // the size text 8 below it.
        const float lineAdvance = static_cast<render::BMFont*>(small)->GetLineHeight();
        render::TextLayoutSettings layout = caption->GetLayout();
        layout.alignment = 2;
        layout.characterSpacing = 0.0f;
        caption->SetLayout(layout);
        caption->SetAnchor(2, 0);
        // The two lines stack about the switch's centre: the caption above, the size below it.
        caption->SetPosition(0.0f, -0.8f * lineAdvance);
        caption->SnapPosition();
        // The size line reuses the caption's layout with 2 units of character spacing and is drawn
        // at 0.6 scale.
        layout.characterSpacing = 2.0f;
        size->SetLayout(layout);
        size->SetAnchor(2, 0);
        size->SetScale(0.6f, 0.6f);
        size->SetPosition(0.0f, 0.2f * lineAdvance);
        size->SnapPosition();
    }

    mFullscreen = std::make_unique<gui::QuillSwitchButton>();
    if (QRResultEnum r = mFullscreen->Init(GetContainer(), u"main_options/fullscreen/fullscreen_nonselected",
                                           u"main_options/fullscreen/fullscreen_ac",
                                           u"main_options/fullscreen/main_menu_in",
                                           u"main_options/fullscreen/main_menu_sh"))
        return r;
    mFullscreen->SetClickListener(this);
    {
        layer::TextLayer* label = nullptr;
        if (QRResultEnum r =
                mFullscreen->CreateText(small, LocalStrings::Instance().Get(u"options_fs"), kModeNoHit, nullptr, &label))
            return r;
        // The label fits the room right of the switch's monitor icon (the switch is
        // 250 wide, the icon takes its left 70), as every text fits its place.
        constexpr float kLabelRoom = 146.0f, kLabelShift = 30.0f;
        if (render::Font* font = label->GetFont())
        {
            // A box of zero height limits the fit by width only, 146 here, with the same spacing
            // the label draws with.
            render::TextBox box = render::MakeTextBox(kLabelRoom, 0.0f);
            box.characterSpacing = 2.0f;
            const render::TextFit fit = render::FitText(*font, label->GetText(), box);
            render::TextLayoutSettings layout = render::FittedLayout(fit);
            // The fitted layout takes the label's own alignment, and the fit scale is applied to
            // the layer.
            layout.alignment = label->GetLayout().alignment;
            label->SetLayout(layout);
            label->SetScale(fit.scale, fit.scale);
        }
        label->SetPosition(label->GetX() + kLabelShift, label->GetY());
        label->SnapPosition();
    }
    if (QRResultEnum r = AddChild(static_cast<widget::Button*>(mFullscreen.get())))
        return r;

    // The sliders show the stored volumes; nobody hears these values.
    const float music = std::clamp(mProfile.musicVolume(), 0.0f, 1.0f);
    // Stored volumes are clamped to 0..1 before use, for example 1.4 becomes 1.0, so the host and
    // the sliders start from the same value.
    const float sound = std::clamp(mProfile.soundVolume(), 0.0f, 1.0f);
    mHost.OnMusicVolume(music);
    mHost.OnSoundVolume(sound);
    mSound->StoreValue(sound, true);
    mMusic->StoreValue(music, true);
    // The switches and the window-size text are set last, once every control they touch exists.
    ShowScreenMode();
    return QR_OK;
}

void OptionsDialog::ShowScreenMode()
{
    // Exactly one switch is shown as selected, following the host's current mode.
    const bool windowed = mHost.IsWindowed();
    mFullscreen->SetSelected(!windowed);
    mWindow->SetSelected(windowed);
    int width = 0, height = 0;
    // The size text is written only when its layer exists and the host reports a size; TextFormat
    // fills in the width and then the height, for example 1024 and 768.
    if (mWindowSize && mHost.WindowedSize(width, height))
        mWindowSize->SetText((TextFormat(LocalStrings::Instance().Get(u"options_window_add")) % width % height).Result());
}

QRResultEnum OptionsDialog::StepVolume(gui::QuillSlider& slider, float delta)
{
    // The new value is clamped, so a step past either end stops at 0 or 1.
    return slider.SetValue(std::clamp(slider.GetValue() + delta, 0.0f, 1.0f), true);
}

QRResultEnum OptionsDialog::OnButtonClick(widget::Button& button)
{
    // The click sound plays for every click, including the ones that do nothing below.
    PlaySound("simple");
    // Menu and OK both close the dialog, with the same argument.
    if (Is(button, mMenu) || Is(button, mOk))
        return Close(true);
    const bool windowSwitch = mWindow && &button == static_cast<widget::Button*>(mWindow.get());
    const bool fullscreenSwitch = mFullscreen && &button == static_cast<widget::Button*>(mFullscreen.get());
    if (windowSwitch || fullscreenSwitch)
    {
        // A selected switch swallows its clicks; this guards a click that raced the selection.
        if ((windowSwitch && mHost.IsWindowed()) || (fullscreenSwitch && !mHost.IsWindowed()))
            return QR_OK;
        // When windowed mode does not fit, a message box is shown instead of switching; it is
        // deleted here when it fails to build or when there is no manager, and otherwise it is
        // passed to the manager's AddModal.
        if (windowSwitch && !mHost.WindowedModeFits())
        {
            auto* box = new TMessageBox();
            if (QRResultEnum r = box->CreateContent())
            {
                delete box;
                return r;
            }
            if (widget::FrameManager* manager = GetManager())
                return manager->AddModal(box, true);
            delete box;
            return QR_OK;
        }
        // The switches are refreshed even when the switch fails, and the host's result is
        // returned.
        const QRResultEnum result = mHost.SwitchScreenMode();
        ShowScreenMode();
        return result;
    }
    if (Is(button, mCheat))
    {
        // The cheat button only turns developer keys on; nothing here turns them off.
        mHost.SetDeveloperKeys(true);
        return QR_OK;
    }
    if (Is(button, mMusicDown))
        return StepVolume(*mMusic, -kVolumeStep);
    if (Is(button, mMusicUp))
        return StepVolume(*mMusic, kVolumeStep);
    if (Is(button, mSoundDown))
        return StepVolume(*mSound, -kVolumeStep);
    if (Is(button, mSoundUp))
        return StepVolume(*mSound, kVolumeStep);
    return QR_OK;
}

QRResultEnum OptionsDialog::OnValueSet(widget::Slider& slider, float value)
{
    // The value is clamped, and the slider is told apart by address; a slider that is neither
    // music nor sound is ignored.
    value = std::clamp(value, 0.0f, 1.0f);
    if (mMusic && &slider == static_cast<widget::Slider*>(mMusic.get()))
    {
        mHost.OnMusicVolume(value);
        mProfile.setMusicVolume(value);
    }
    else if (mSound && &slider == static_cast<widget::Slider*>(mSound.get()))
    {
        mHost.OnSoundVolume(value);
        mProfile.setSoundVolume(value);
    }
    return QR_OK;
}
