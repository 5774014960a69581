/*
 * Tests the quill button, slider and switch button on pictures written at run time: WriteLayout
 * writes a layers.xml and a plain picture for each entry, and SetUp adds a particle file for the
 * slider's glint. SetUp loads that folder as an image container, sets the controls up from it and
 * shows them in a dialog that is the manager's only modal. Send feeds the manager pointer events
 * and Tick runs its updates, so each test drives the controls as a user would and checks their
 * places, fades, scales and listener calls.
 */
#include "tests/Quorrel/Core/File/TempFolder.h"
#include "tests/Quorrel/Core/Render/RenderFixture.h"

#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/Render/Particles/ParticleSystem.h"
#include "Quorrel/Core/UI/Dialog.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/GameControlHelper.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/QuillButton.h"
#include "Quorrel/Core/UI/QuillSlider.h"
#include "Quorrel/Core/UI/QuillSwitchButton.h"
#include "Quorrel/Core/UI/SliderLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Kind = widget::InputEvent::Kind;

// An opaque uncompressed 32-bit TGA, rows from the top.
std::string Tga(int w, int h)
{
    // The 18-byte header starts zeroed; only the fields set below differ.
    std::string b(18, '\0');
    b[2] = 2;
    // Width and height take two bytes each, low byte first, so each must fit in 16 bits.
    b[12] = static_cast<char>(w & 0xFF);
    b[13] = static_cast<char>(w >> 8);
    b[14] = static_cast<char>(h & 0xFF);
    b[15] = static_cast<char>(h >> 8);
    b[16] = 32;
    b[17] = 0x28;
    // Each of the w × h pixels gets the same four bytes after the header.
    for (int i = 0; i < w * h; ++i)
        b += std::string("\xff\xff\xff\xff", 4);
    return b;
}

// The name is both the layer's name in layers.xml and the picture's path in the folder; x, y, w
// and h give its screen rectangle.
struct Entry
{
    std::string name;
    int x, y, w, h;
};

void WriteLayout(const std::string& folder, const std::vector<Entry>& entries)
{
    std::string xml = "<Layers>";
    // ind numbers the layers in the order the entries are given.
    int ind = 0;
    for (const Entry& e : entries)
    {
        xml += "<Layer name=\"" + e.name + "\" x=\"" + std::to_string(e.x) + "\" y=\"" + std::to_string(e.y) +
               "\" width=\"" + std::to_string(e.w) + "\" height=\"" + std::to_string(e.h) +
               "\" opacity=\"255\" ind=\"" + std::to_string(ind++) + "\"/>";
        testutil::TempFolder::Write(folder + "/" + e.name + ".tga", Tga(e.w, e.h));
    }
    testutil::TempFolder::Write(folder + "/layers.xml", xml + "</Layers>");
}

// Keeps every value each callback receives, in order, so a test can tell how often each one fired
// and with what.
struct Values : widget::SliderListener
{
    std::vector<float> set, changing;
    QRResultEnum OnValueSet(widget::Slider&, float v) override
    {
        set.push_back(v);
        return QR_OK;
    }
    QRResultEnum OnValueChanging(widget::Slider&, float v) override
    {
        changing.push_back(v);
        return QR_OK;
    }
};

// A dialog without effects holding a button (40 x 20 at 100, 100) and a slider
// (bar 200 x 10 at 100, 200; thumb 20 x 30) made from a layout folder.
class QuillControlsTest : public render::test::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        gui::GameControlHelper::SetRender(&render);
        // Button pictures all sit at 100,100 except the extra one, 4 pixels lower; the thumb is
        // centred at 290,205, on the bar's right end.
        WriteLayout("ui", {{"b/normal", 100, 100, 40, 20},
                           {"b/hover", 100, 100, 40, 20},
                           {"b/extra", 100, 104, 40, 20},
                           {"s/bar", 100, 200, 200, 10},
                           {"s/thumb", 280, 190, 20, 30}});
        // The slider's glint.
        testutil::TempFolder::Write("fx/fx.ptc", R"(<ptc><emitter name="blik_1" duration="1" loop="1">)"
                                                 R"(<particles rate="20" life="0.5" max="20"/></emitter></ptc>)");
        // The particle file is loaded before the slider's Init.
        render::ParticleSystem::Instance().SetFolder(base::ToWide(temp.Path().string() + "/fx/"));
        ASSERT_EQ(QR_OK, render::ParticleSystem::Instance().LoadFile(u"fx", render));
        container = file::OpenImageContainer(file::FileManager::Instance(), u"ui");
        ASSERT_TRUE(container);
        ASSERT_EQ(QR_OK, button.Init(container.get(), u"b/normal", u"b/hover", u"b/extra"));
        ASSERT_EQ(QR_OK, slider.Init(container.get(), u"s/bar", u"s/thumb"));
        slider.SetSliderListener(&values);
        // The cast picks the widget::Button view of the control for AddChild; RemoveChild later
        // uses the same cast.
        ASSERT_EQ(QR_OK, dialog.AddChild(static_cast<widget::Button*>(&button)));
        ASSERT_EQ(QR_OK, dialog.AddChild(static_cast<widget::Slider*>(&slider)));
        ASSERT_EQ(QR_OK, manager.AddModal(&dialog, false));
    }
    void TearDown() override
    {
        manager.RemoveAll(false);
        gui::GameControlHelper::SetRender(nullptr);
        render::ParticleSystem::Instance().Clear();
    }
    // Dispatch's result is dropped; the checks look at the controls instead.
    void Send(Kind kind, float x, float y) { (void)manager.Dispatch({kind, {x, y}, 0}); }
    void Tick(float dt, int times)
    {
        // An ASSERT here leaves only Tick, not the calling test.
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(QR_OK, manager.Update(dt));
    }
    // The slider's thumb x is relative to its own x; adding the two gives the screen position.
    float ThumbOnScreen() const { return slider.GetX() + slider.GetThumbX(); }

    testutil::TempFolder temp;
    widget::FrameManager manager;
    widget::Dialog dialog;
    std::unique_ptr<file::ImageContainer> container;
    gui::QuillButton button;
    gui::QuillSlider slider;
    Values values;
};

TEST_F(QuillControlsTest, ControlsSitAtTheCentreOfTheirPictures)
{
    // The centre of the 40 × 20 picture at 100,100: 100 + 20 = 120 and 100 + 10 = 110.
    EXPECT_EQ(120.0f, button.GetX());
    EXPECT_EQ(110.0f, button.GetY());
    // Only the state pictures count; all keep their places on the screen, the extra one lies below.
    ASSERT_EQ(3u, button.layer::Layer::GetChildren().size());
    // The first child is the extra picture: 100 − 120 = −20 across, 104 − 110 = −6 down.
    EXPECT_EQ(-20.0f, button.layer::Layer::GetChildren()[0]->GetX());
    EXPECT_EQ(-6.0f, button.layer::Layer::GetChildren()[0]->GetY());
    EXPECT_FALSE(button.layer::Layer::GetChildren()[0]->IsHitTestable());
    // Slider: bar from 100 to 300, thumb 20 wide: the thumb's x runs 10 in from the bar's
    // left end to 22 short of its right end, and starts at the maximum.
    EXPECT_EQ(200.0f, slider.GetX());
    // The thumb's centre runs from 110 to 288, a range of 178 pixels that the value 0 to 1 maps
    // onto.
    EXPECT_EQ(110.0f, slider.GetMinThumbX() + slider.GetX());
    EXPECT_EQ(288.0f, slider.GetMaxThumbX() + slider.GetX());
    EXPECT_EQ(1.0f, slider.GetValue());
    EXPECT_EQ(288.0f, ThumbOnScreen());
    // The bar is drawn up to the thumb.
    EXPECT_EQ(188.0f, slider.GetBar()->GetSourceWidth());
}

TEST_F(QuillControlsTest, HoverCrossFadesAndAPressShrinksTheButton)
{
    Send(Kind::MouseMove, 110, 105);
    EXPECT_EQ(1, button.GetVisualState());
    // 7 × 0.05 = 0.35 seconds, enough for the fade to finish.
    Tick(0.05f, 7); // a third of a second and a little more
    EXPECT_EQ(1.0f, button.GetHoverFade());
    EXPECT_EQ(1.0f, button.GetStateLayer(1)->GetAlpha());
    EXPECT_NEAR(0.0f, button.GetStateLayer(0)->GetAlpha(), 1e-5f);
    // Hovered, the normal picture no longer takes hits; the hover picture does.
    EXPECT_FALSE(button.GetStateLayer(0)->IsHitTestable());
    EXPECT_TRUE(button.GetStateLayer(1)->IsHitTestable());

    Send(Kind::MouseDown, 110, 105);
    Tick(0.05f, 4);
    // Four ticks after the press the button has shrunk to 0.95.
    EXPECT_NEAR(0.95f, button.GetScaleX(), 1e-6f);
    Send(Kind::MouseUp, 110, 105);
    Tick(0.05f, 4);
    EXPECT_EQ(1.0f, button.GetScaleX());
}

TEST_F(QuillControlsTest, AClickOnTheBarGlidesTheThumbAndSetsTheValueOnce)
{
    slider.StoreValue(0.0f, true);
    ASSERT_EQ(110.0f, ThumbOnScreen());
    // 100 pixels to the right of the thumb: half a second at 200 pixels a second.
    Send(Kind::MouseDown, 210, 205);
    Send(Kind::MouseUp, 210, 205);
    // After 0.25 seconds the thumb has moved 50 of its 100 pixels; each tick reports a changing
    // value, none a set one.
    Tick(0.125f, 2);
    EXPECT_NEAR(160.0f, ThumbOnScreen(), 1e-3f);
    Tick(0.125f, 2);
    EXPECT_NEAR(210.0f, ThumbOnScreen(), 1e-3f);
    EXPECT_TRUE(values.set.empty());
    EXPECT_EQ(4u, values.changing.size());
    // The set value is reported once, on the update that ends the glide: (210 − 110) / 178.
    Tick(0.125f, 1);
    EXPECT_FALSE(slider.IsGliding());
    ASSERT_EQ(1u, values.set.size());
    EXPECT_NEAR(100.0f / 178.0f, values.set[0], 1e-5f);

    // Beyond the maximum x the glide stops there.
    values.set.clear();
    // 296 lies past 288, so the glide stops at 288 and sets 1.0.
    Send(Kind::MouseDown, 296, 205);
    Send(Kind::MouseUp, 296, 205);
    Tick(0.125f, 8);
    EXPECT_EQ(288.0f, ThumbOnScreen());
    EXPECT_EQ(std::vector<float>{1.0f}, values.set);
}

TEST_F(QuillControlsTest, TheGlintPlaysOnTheThumbWhileTheSliderIsHoveredOrGliding)
{
    render::ParticleEmitter* glint = slider.GetGlint();
    ASSERT_NE(glint, nullptr);
    Tick(0.1f, 1);
    EXPECT_EQ(render::ParticleEmitter::Stopped, glint->GetState());
    EXPECT_EQ(slider.GetThumbX(), glint->GetPosition().x);
    // A click on the bar glides the thumb; the glint goes with it.
    Send(Kind::MouseDown, 150, 205);
    Send(Kind::MouseUp, 150, 205);
    // The pointer leaves the slider, so only the glide keeps the glint playing.
    Send(Kind::MouseMove, 150, 400);
    Tick(0.1f, 1);
    EXPECT_EQ(render::ParticleEmitter::Playing, glint->GetState());
    EXPECT_GT(glint->GetParticleCount(), 0u);
    Tick(0.1f, 3);
    EXPECT_EQ(slider.GetThumbX(), glint->GetPosition().x);
    // Resting and not hovered, it plays out.
    Tick(0.1f, 20);
    EXPECT_FALSE(slider.IsGliding());
    EXPECT_NE(render::ParticleEmitter::Playing, glint->GetState());
    EXPECT_EQ(0u, glint->GetParticleCount());
}

TEST_F(QuillControlsTest, DraggingTheThumbPastEitherEndStopsThereAndReleasesTheEndValue)
{
    // The thumb (at 288) is grabbed 2 pixels right of its centre and keeps that grip.
    Send(Kind::MouseDown, 290, 195);
    EXPECT_TRUE(slider.IsDragging());
    EXPECT_FALSE(slider.IsGliding());
    // With the 2-pixel grip, a drag to 250 puts the thumb at 248.
    Send(Kind::MouseDrag, 250, 195);
    EXPECT_EQ(248.0f, ThumbOnScreen());
    // A drag far past the left end clamps at 110, wherever the pointer is vertically; no value is
    // set until the release.
    Send(Kind::MouseDrag, -400, 600);
    EXPECT_EQ(110.0f, ThumbOnScreen());
    EXPECT_TRUE(values.set.empty());
    Tick(0.05f, 3);
    // While held, the thumb's pivot shrinks to 0.95.
    EXPECT_NEAR(0.95f, slider.GetPivot()->GetScaleX(), 1e-6f);
    Send(Kind::MouseUp, -400, 600);
    EXPECT_EQ(std::vector<float>{0.0f}, values.set);
    EXPECT_FALSE(slider.IsDragging());

    // The thumb at 110 is grabbed 1 pixel right of its centre, then dragged past the right end,
    // which sets 1.0.
    Send(Kind::MouseDown, 111, 195);
    Send(Kind::MouseDrag, 2000, 195);
    Send(Kind::MouseUp, 2000, 195);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), values.set);
}

TEST_F(QuillControlsTest, ADragStartedOnTheBarReleasesTheValueTheBarShows)
{
    slider.StoreValue(0.0f, true);
    struct Case
    {
        const char* name;
        float dragX, dragY;
        bool releaseDuringGlide;
    };
    const Case cases[] = {
        {"along the bar, released after the glide", 240, 205, false},
        {"along the bar, released during the glide", 240, 205, true},
        {"below the bar, released after the glide", 180, 260, false},
        {"below the bar, released during the glide", 180, 260, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        slider.StoreValue(0.0f, true);
        values.set.clear();
        // The press on the bar at 210 starts a glide; the drag then decides where the thumb ends,
        // whether released during or after that glide.
        Send(Kind::MouseDown, 210, 205);
        Send(Kind::MouseDrag, c.dragX, c.dragY);
        if (!c.releaseDuringGlide)
            Tick(0.125f, 8);
        Send(Kind::MouseUp, c.dragX, c.dragY);
        Tick(0.125f, 8);
        EXPECT_NEAR(c.dragX, ThumbOnScreen(), 1e-3f);
        ASSERT_FALSE(values.set.empty());
        EXPECT_NEAR(slider.GetValue(), values.set.back(), 1e-6f);
        // For the drag to 240 the value is (240 − 110) / 178 ≈ 0.730; for 180 it is 70 / 178 ≈
        // 0.393.
        EXPECT_NEAR((c.dragX - 110.0f) / 178.0f, slider.GetValue(), 1e-5f);
    }
}

TEST_F(QuillControlsTest, AnEmptyNameAddsNoPictureAndAMissingOneFails)
{
    gui::QuillButton plain;
    // An empty name leaves that state without a picture; a name not in the container fails Init.
    EXPECT_EQ(QR_OK, plain.Init(container.get(), u"b/normal", u"", u""));
    EXPECT_EQ(nullptr, plain.GetStateLayer(1));
    gui::QuillButton broken;
    EXPECT_EQ(QR_ERROR, broken.Init(container.get(), u"b/normal", u"b/none", u""));
    gui::QuillSlider noBar;
    EXPECT_EQ(QR_ERROR, noBar.Init(container.get(), u"s/none", u"s/thumb"));
}

TEST_F(QuillControlsTest, ASelectedSwitchSwallowsClicksAndHoverGrowsAnUnselectedOne)
{
    gui::QuillSwitchButton sw;
    ASSERT_EQ(QR_OK, sw.Init(container.get(), u"b/normal", u"b/hover", u"b/extra", u""));
    int clicks = 0;
    sw.SetClickCallback([&clicks](widget::Button&) {
        ++clicks;
        return QR_OK;
    });
    ASSERT_EQ(QR_OK, dialog.AddChild(static_cast<widget::Button*>(&sw)));
    // The button sits on the same spot: take it out of the way.
    ASSERT_EQ(QR_OK, dialog.RemoveChild(static_cast<widget::Button*>(&button)));

    Send(Kind::MouseMove, 110, 105);
    Tick(0.05f, 8);
    // Hovered for 0.4 seconds, the unselected switch has grown to 1.1.
    EXPECT_NEAR(1.1f, sw.GetScaleX(), 1e-6f);
    Send(Kind::MouseDown, 110, 105);
    Send(Kind::MouseUp, 110, 105);
    EXPECT_EQ(1, clicks);

    sw.SetSelected(true);
    // Selected, the switch shows its normal picture fully and the hover picture not at all, and it
    // takes neither hover nor clicks.
    Tick(0.05f, 8);
    EXPECT_EQ(1.0f, sw.GetStateLayer(0)->GetAlpha());
    EXPECT_EQ(0.0f, sw.GetStateLayer(1)->GetAlpha());
    Send(Kind::MouseMove, 112, 106);
    Send(Kind::MouseDown, 112, 106);
    Send(Kind::MouseUp, 112, 106);
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(sw.IsHovered());
    // sw is local, so it leaves the dialog before it goes out of scope.
    ASSERT_EQ(QR_OK, dialog.RemoveChild(static_cast<widget::Button*>(&sw)));
}
} // namespace
