/*
 * Tests the options dialog against a fake host that counts screen-mode switches and reports fixed
 * window sizes. The fixture copies the options layouts, menu data, fonts and strings into a
 * temporary folder, points the user-data container at it, loads the profiles and gives the
 * controls and fonts a render. Open builds the dialog on that profile and host, checks it stays
 * disabled until it joins the frame manager as a modal, and returns it. The tests click the
 * dialog's buttons and check the sliders, the saved volumes, the window size text and the message
 * box shown when a window would not fit.
 */
#include "tests/Quorrel/Core/File/TempFolder.h"
#include "tests/Quorrel/Core/Render/RenderFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/GameControlHelper.h"
#include "Quorrel/Core/UI/QuillButton.h"
#include "Quorrel/Core/UI/QuillSlider.h"
#include "Quorrel/Core/UI/TextLayer.h"
#include "Quorrel/Core/UI/QuillSwitchButton.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/OptionsDialog.h"
#include "td/Screens/OptionsHost.h"
#include "td/Screens/TMessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Each SwitchScreenMode flips windowed and counts the call, so WindowedSize answers for the new
// mode: 1366 × 768 while windowed, 1280 × 720 otherwise, which lets a test tell which mode the
// size text was built for.
struct FakeHost : OptionsHost
{
    bool windowed = false;
    bool fits = true;
    int switches = 0;
    bool developerKeys = false;
    bool IsWindowed() const override { return windowed; }
    bool WindowedModeFits() const override { return fits; }
    bool WindowedSize(int& width, int& height) const override
    {
        width = windowed ? 1366 : 1280;
        height = windowed ? 768 : 720;
        return true;
    }
    QRResultEnum SwitchScreenMode() override
    {
        ++switches;
        windowed = !windowed;
        return QR_OK;
    }
    void SetDeveloperKeys(bool on) override { developerKeys = on; }
};

// The options dialog on the game's own layouts, fonts and texts, with a
// profile store in a temporary folder.
class OptionsDialogTest : public render::test::RenderFixture
{
protected:
    // The user-data folder must be set before Profiles::Load, and the ProfileData made only after
    // that load; an ASSERT here ends SetUp at the first failure.
    void SetUp() override
    {
        RenderFixture::SetUp();
        namespace fs = std::filesystem;
        const fs::path data = fs::path(KV_SOURCE_DIR) / "data";
        for (const char* part : {"td/options", "td/data/mm", "td/data/fonts"})
        {
            // fs::copy makes only the last folder of its target, so nested parents such as td/data
            // are created first.
            fs::create_directories(temp.Path() / part);
            fs::copy(data / part, temp.Path() / part, fs::copy_options::recursive);
        }
        // The td folder already exists from the loop above.
        fs::copy(data / "td/strings.csv", temp.Path() / "td/strings.csv");
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(temp.Path().string())));
        file::Profiles::Instance().Load();
        profile = std::make_unique<ProfileData>(file::Profiles::Instance());
        gui::GameControlHelper::SetRender(&render);
        render::BMFont::SetDefaultRender(&render);
    }
    // The static render hooks are cleared so no later test reaches this fixture's render after it
    // is gone.
    void TearDown() override
    {
        manager.RemoveAll(true);
        gui::GameControlHelper::SetRender(nullptr);
        render::BMFont::SetDefaultRender(nullptr);
    }
    // The dialog is created on the heap and handed to the manager; the returned pointer is used
    // while the dialog is still among the manager's frames.
    OptionsDialog* Open()
    {
        auto* dialog = new OptionsDialog(*profile, host);
        EXPECT_EQ(QR_OK, dialog->CreateContent());
        EXPECT_TRUE(dialog->IsEffectivelyDisabled());
        EXPECT_EQ(QR_OK, manager.AddModal(dialog, false));
        return dialog;
    }
    // Turns the getters' control pointers into the widget::Button reference that OnButtonClick
    // takes.
    static widget::Button& B(gui::QuillButton* b) { return *b; }
    static widget::Button& B(gui::QuillSwitchButton* b) { return *b; }

    testutil::TempFolder temp;
    std::unique_ptr<ProfileData> profile;
    FakeHost host;
    widget::FrameManager manager;
};

TEST_F(OptionsDialogTest, StepButtonsClampTheVolumesAndSaveThem)
{
    profile->setSoundVolume(0.1f);
    profile->setMusicVolume(0.9f);
    OptionsDialog* dialog = Open();
    // Without effects the dialog is shown, and usable, as it joins the stack.
    EXPECT_FALSE(dialog->IsEffectivelyDisabled());
    EXPECT_NEAR(0.1f, dialog->GetSoundSlider()->GetValue(), 1e-6f);
    EXPECT_NEAR(0.9f, dialog->GetMusicSlider()->GetValue(), 1e-6f);

    // From 0.1 one step down clamps at 0.0, and from 0.9 one step up clamps at 1.0; the profile
    // takes each new value at once.
    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetSoundDown())));
    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetMusicUp())));
    EXPECT_EQ(0.0f, dialog->GetSoundSlider()->GetValue());
    EXPECT_EQ(1.0f, dialog->GetMusicSlider()->GetValue());
    EXPECT_EQ(0.0f, profile->soundVolume());
    EXPECT_EQ(1.0f, profile->musicVolume());
    // The thumbs moved with the values.
    EXPECT_EQ(dialog->GetSoundSlider()->GetMinThumbX(), dialog->GetSoundSlider()->GetThumbX());
    EXPECT_EQ(dialog->GetMusicSlider()->GetMaxThumbX(), dialog->GetMusicSlider()->GetThumbX());

    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetMusicDown())));
    // One step down from the maximum gives 0.75, so a step here is a quarter.
    EXPECT_EQ(0.75f, profile->musicVolume());
    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetOkButton())));
    EXPECT_TRUE(dialog->IsEffectivelyDisabled());
    // The closed dialog leaves the frame list only once the manager updates.
    ASSERT_EQ(QR_OK, manager.Update(0.0f));
    EXPECT_TRUE(manager.GetFrames().empty());
}

TEST_F(OptionsDialogTest, TheWindowSwitchNamesTheWindowsRealSize)
{
    host.windowed = true;
    OptionsDialog* dialog = Open();
    ASSERT_NE(nullptr, dialog->GetWindowSizeText());
    EXPECT_EQ(u"1366 × 768", dialog->GetWindowSizeText()->GetText());
    // After a switch the size is the one windowed mode would open with.
    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetFullscreenSwitch())));
    EXPECT_EQ(u"1280 × 720", dialog->GetWindowSizeText()->GetText());
}

TEST_F(OptionsDialogTest, TheWindowSwitchOpensTheMessageWhenTheWindowWouldNotFit)
{
    host.windowed = false;
    // With fits false, asking for windowed mode shows a message instead of switching.
    host.fits = false;
    OptionsDialog* dialog = Open();
    EXPECT_TRUE(dialog->GetFullscreenSwitch()->IsSelected());
    EXPECT_FALSE(dialog->GetWindowSwitch()->IsSelected());

    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetWindowSwitch())));
    ASSERT_EQ(QR_OK, manager.Update(0.0f));
    EXPECT_EQ(0, host.switches);
    // After the update the message box is the second frame, above the dialog.
    ASSERT_EQ(2u, manager.GetFrames().size());
    auto* box = dynamic_cast<TMessageBox*>(manager.GetFrames().back());
    ASSERT_NE(nullptr, box);
    // Its OK closes it and leaves the options.
    ASSERT_EQ(QR_OK, box->OnButtonClick(*box->GetOkButton()));
    ASSERT_EQ(QR_OK, manager.Update(0.0f));
    EXPECT_EQ(std::vector<widget::Frame*>{dialog}, manager.GetFrames());

    // The switch of the mode already on does nothing; the other one switches.
    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetFullscreenSwitch())));
    EXPECT_EQ(0, host.switches);
    // Now that the window fits, the same click switches the mode once.
    host.fits = true;
    ASSERT_EQ(QR_OK, dialog->OnButtonClick(B(dialog->GetWindowSwitch())));
    EXPECT_EQ(1, host.switches);
    EXPECT_TRUE(dialog->GetWindowSwitch()->IsSelected());
    EXPECT_FALSE(dialog->GetFullscreenSwitch()->IsSelected());
}
} // namespace
