/*
 * Tests dialog show and hide animations configured through DialogEffectsManager from XML and
 * advanced by FrameManager updates, and LayerAnim's mapping of animation channels onto a Layer.
 * The fixture writes four animation files whose dissolve channel runs from 1 to 0, then loads a
 * config linking dialog names to those effects. TestDialog logs its shown and hidden callbacks,
 * with the root alpha at the moment of showing, so tests can see when each fires relative to the
 * animation time. Tests trace the frame updates one by one to check when a show ends, when a
 * pending hide starts and when the dialog leaves the stack.
 */
#include "tests/Quorrel/Core/File/TempFolder.h"
#include "tests/Quorrel/Core/UI/Animation/AnimWriter.h"

#include "Quorrel/Core/UI/Animation/AnimItem.h"
#include "Quorrel/Core/UI/Animation/DialogAnimEffects.h"
#include "Quorrel/Core/UI/Animation/DialogAnimEffectsData.h"
#include "Quorrel/Core/UI/Animation/DialogEffectsManager.h"
#include "Quorrel/Core/UI/Animation/LayerAnim.h"
#include "Quorrel/Core/UI/Dialog.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/Layer.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace animtest;

namespace
{
struct TestDialog : widget::Dialog
{
    explicit TestDialog(std::string name, std::vector<std::string>& log) : Dialog(std::move(name)), log(log) {}
    QRResultEnum OnShown() override
    {
        // std::to_string gives six decimals, so 1.0f becomes "1.000000" and substr(0, 4) keeps
        // "1.00".
        log.push_back("shown alpha " + std::to_string(GetRoot().GetAlpha()).substr(0, 4));
        return QR_OK;
    }
    QRResultEnum OnHidden() override
    {
        log.push_back("hidden");
        // Logs first, then lets the base class finish hiding.
        return Dialog::OnHidden();
    }
    std::vector<std::string>& log;
};

QRResultEnum LoadConfig(const std::string& xml)
{
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(tinyxml2::XML_SUCCESS, doc.Parse(xml.c_str()));
    // Clearing first makes each call replace the previous configuration rather than add to it.
    widget::DialogEffectsManager::Instance().Clear();
    return widget::DialogEffectsManager::Instance().Load(*doc.RootElement());
}

class DialogEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dissolve from 1 to 0 over the animation; a second item in "two.anim".
        Item fade;
        // Dissolve falls from 1 at time 0 to 0 at 0.5; alpha is seen as 1 minus dissolve in the
        // tests below.
        fade.channels[animation::AnimItem::kDissolve] = Envelope({{0, 1}, {0.5f, 0}});
        testutil::TempFolder::Write("a/show.anim", Animation(0.0f, 0.5f, {fade}));
        testutil::TempFolder::Write("a/hide.anim", Animation(0.0f, 0.3f, {fade}));
        // Start and end are both 0.2, so this animation has no length.
        testutil::TempFolder::Write("a/instant.anim", Animation(0.2f, 0.2f, {fade}));
        testutil::TempFolder::Write("a/two.anim", Animation(0.0f, 0.5f, {fade, fade}));
        ASSERT_EQ(QR_OK, LoadConfig(R"(<DialogEffects><Data>
            <Anim name="fade" show_anim_data="a/show.anim" hide_anim_data="a/hide.anim"/>
            <Anim name="instant" show_anim_data="a/instant.anim" hide_anim_data="a/instant.anim"/>
            <Anim name="two" show_anim_data="a/two.anim" hide_anim_data="a/hide.anim"/>
          </Data><Dialogs>
            <Options effects="fade"/><Quick effects="instant"/><Double effects="two"/><Ghost effects="nothing"/>
          </Dialogs></DialogEffects>)"));
    }
    void TearDown() override
    {
        // Empties the stack without deleting, then drops the configuration so the next test loads
        // its own.
        manager.RemoveAll(false);
        widget::DialogEffectsManager::Instance().Clear();
    }

    // Declared first, so it is constructed before and destroyed after the other members.
    testutil::TempFolder temp;
    widget::FrameManager manager;
    std::vector<std::string> log;
};

TEST(DialogEffectsConfig, MalformedEntriesFailTheLoad)
{
    const struct
    {
        const char* what;
        const char* xml;
        QRResultEnum expected;
    } cases[] = {
        {"empty element", "<DialogEffects/>", QR_OK},
        {"unlisted data name is no load error", "<DialogEffects><Dialogs><X effects='y'/></Dialogs></DialogEffects>",
         QR_OK},
        {"no hide animation", "<DialogEffects><Data><Anim name='a' show_anim_data='s'/></Data></DialogEffects>",
         QR_ERROR},
        {"unknown kind", "<DialogEffects><Data><Spin name='a'/></Data></DialogEffects>", QR_ERROR},
        {"no name", "<DialogEffects><Data><Anim show_anim_data='s' hide_anim_data='h'/></Data></DialogEffects>",
         QR_ERROR},
        {"name twice",
         "<DialogEffects><Data><Anim name='a' show_anim_data='s' hide_anim_data='h'/>"
         "<Anim name='a' show_anim_data='s' hide_anim_data='h'/></Data></DialogEffects>",
         QR_ERROR},
        {"dialog without effects", "<DialogEffects><Dialogs><X/></Dialogs></DialogEffects>", QR_ERROR},
        {"dialog twice", "<DialogEffects><Dialogs><X effects='a'/><X effects='b'/></Dialogs></DialogEffects>",
         QR_ERROR},
        // Animation files are outside input: a missing one is logged, never a failed start.
        {"preload of a missing file",
         "<DialogEffects><Data><Anim name='a' show_anim_data='no' hide_anim_data='no' preload='0'/></Data>"
         "</DialogEffects>",
         QR_OK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, LoadConfig(c.xml)) << c.what;
    widget::DialogEffectsManager::Instance().Clear();
}

TEST_F(DialogEffectsTest, PreloadWhateverItsValueLoadsBothAnimations)
{
    // A preload attribute of '0' still loads both the show and the hide animation.
    ASSERT_EQ(QR_OK, LoadConfig("<DialogEffects><Data><Anim name='p' show_anim_data='a/show.anim' "
                                "hide_anim_data='a/hide.anim' preload='0'/></Data></DialogEffects>"));
    const auto* data = static_cast<const widget::DialogAnimEffectsData*>(
        widget::DialogEffectsManager::Instance().FindData("p"));
    ASSERT_NE(nullptr, data);
    ASSERT_TRUE(data->mShow && data->mHide);
    EXPECT_TRUE(data->mShow->IsLoaded());
    EXPECT_TRUE(data->mHide->IsLoaded());
}

TEST_F(DialogEffectsTest, ShowRunsToItsEndTimeThenTheDialogIsShown)
{
    auto* dialog = new TestDialog("Options", log);
    ASSERT_EQ(QR_OK, manager.AddModal(dialog, false));
    auto* effects = dynamic_cast<widget::DialogAnimEffects*>(dialog->GetEffects());
    ASSERT_NE(nullptr, effects);
    // Showing starts at once and applies the first pose: dissolve 1, so alpha 0.
    EXPECT_EQ(widget::DialogAnimEffects::kShowing, effects->GetState());
    // The first pose is applied at once: fully dissolved.
    EXPECT_EQ(0.0f, dialog->GetRoot().GetAlpha());

    // The effects join the manager's tasks on its first update and play from the next.
    ASSERT_EQ(QR_OK, manager.Update(0.0f));
    // The first update only joins the effects to the manager's tasks; from then on time advances:
    // 0.2 gives dissolve 0.6 and alpha 0.4.
    ASSERT_EQ(QR_OK, manager.Update(0.2f));
    EXPECT_NEAR(0.2f, effects->GetTime(), 1e-6f);
    EXPECT_NEAR(0.4f, dialog->GetRoot().GetAlpha(), 1e-5f);
    ASSERT_EQ(QR_OK, manager.Update(0.2f));
    EXPECT_NEAR(0.4f, effects->GetTime(), 1e-6f);
    EXPECT_TRUE(log.empty());
    // The third 0.2 step would reach 0.6, but time stops at the end of 0.5 and OnShown runs with
    // alpha back at 1.
    ASSERT_EQ(QR_OK, manager.Update(0.2f));
    EXPECT_EQ(0.5f, effects->GetTime());
    EXPECT_EQ(std::vector<std::string>{"shown alpha 1.00"}, log);
    EXPECT_EQ(widget::DialogAnimEffects::kShown, effects->GetState());

    // The hide ends with the dialog leaving the stack, deleted.
    ASSERT_EQ(QR_OK, dialog->Close(true));
    // The hide lasts 0.3: after one 0.2 step the dialog is still on the stack, and after the next
    // it is hidden and gone.
    ASSERT_EQ(QR_OK, manager.Update(0.2f));
    EXPECT_TRUE(manager.Contains(dialog));
    ASSERT_EQ(QR_OK, manager.Update(0.2f));
    EXPECT_EQ((std::vector<std::string>{"shown alpha 1.00", "hidden"}), log);
    EXPECT_FALSE(manager.Contains(dialog));
}

TEST_F(DialogEffectsTest, HideDuringTheShowStartsRightAfterIt)
{
    auto* dialog = new TestDialog("Options", log);
    ASSERT_EQ(QR_OK, manager.AddModal(dialog, false));
    auto* effects = static_cast<widget::DialogAnimEffects*>(dialog->GetEffects());
    ASSERT_EQ(QR_OK, manager.Update(0.0f));
    // Closing during the show only marks the hide as pending.
    ASSERT_EQ(QR_OK, dialog->Close(false));
    EXPECT_TRUE(effects->IsHidePending());
    EXPECT_EQ(widget::DialogAnimEffects::kShowing, effects->GetState());
    // A 0.6 step finishes the show past 0.5, calls OnShown and starts the hide, whose first pose
    // sets alpha 0 again.
    ASSERT_EQ(QR_OK, manager.Update(0.6f));
    EXPECT_EQ(std::vector<std::string>{"shown alpha 1.00"}, log);
    EXPECT_EQ(widget::DialogAnimEffects::kHiding, effects->GetState());
    EXPECT_FALSE(effects->IsHidePending());
    // The hide's first pose is already on the layer.
    EXPECT_EQ(0.0f, dialog->GetRoot().GetAlpha());
    // A 0.3 step reaches the hide's end; the dialog was closed with false and is deleted by the
    // test.
    ASSERT_EQ(QR_OK, manager.Update(0.3f));
    EXPECT_EQ((std::vector<std::string>{"shown alpha 1.00", "hidden"}), log);
    EXPECT_FALSE(manager.Contains(dialog));
    delete dialog;
}

TEST_F(DialogEffectsTest, AnEndNotAfterTheStartEndsAtTheFirstUpdate)
{
    auto* dialog = new TestDialog("Quick", log);
    ASSERT_EQ(QR_OK, manager.AddModal(dialog, false));
    auto* effects = static_cast<widget::DialogAnimEffects*>(dialog->GetEffects());
    // With no length, the first update ends the show: time is set to 0.2 and OnShown runs once.
    ASSERT_EQ(QR_OK, manager.Update(0.0f));
    EXPECT_EQ(1u, log.size());
    EXPECT_EQ(0.2f, effects->GetTime());
    // The manager does not own the dialog.
    manager.RemoveAll(false);
    delete dialog;
}

TEST_F(DialogEffectsTest, DialogsWithoutEffectsShowAndCloseAtOnce)
{
    for (const char* name : {"", "Unlisted"})
    {
        log.clear();
        // An empty name and a name absent from the config get no effects: AddModal calls OnShown
        // at once and Close calls OnHidden at once, leaving only the removal for the next update.
        auto* dialog = new TestDialog(name, log);
        ASSERT_EQ(QR_OK, manager.AddModal(dialog, false));
        EXPECT_EQ(nullptr, dialog->GetEffects());
        EXPECT_EQ(1u, log.size()) << name;
        ASSERT_EQ(QR_OK, dialog->Close(true));
        EXPECT_EQ(2u, log.size());
        ASSERT_EQ(QR_OK, manager.Update(0.0f));
        EXPECT_FALSE(manager.Contains(dialog));
    }
}

TEST_F(DialogEffectsTest, EffectsThatCannotBeMadeLeaveTheDialogWithoutAnimation)
{
    // Only the first 40 bytes of a valid file are kept, so the show animation cannot be parsed.
    testutil::TempFolder::Write("a/cut.anim", Animation(0.0f, 0.5f, {Item()}).substr(0, 40));
    ASSERT_EQ(QR_OK, LoadConfig(R"(<DialogEffects><Data>
        <Anim name="cut" show_anim_data="a/cut.anim" hide_anim_data="a/hide.anim"/>
        <Anim name="two" show_anim_data="a/two.anim" hide_anim_data="a/hide.anim"/>
      </Data><Dialogs><Cut effects="cut"/><Double effects="two"/><Ghost effects="none"/></Dialogs>
      </DialogEffects>)"));
    // A truncated file, an animation with two items, an unknown data name.
    for (const char* name : {"Cut", "Double", "Ghost"})
    {
        log.clear();
        // The dialog lives on the stack, so the stack is emptied before each loop iteration ends.
        TestDialog dialog(name, log);
        // AddModal still succeeds and shows the dialog straight away without effects.
        EXPECT_EQ(QR_OK, manager.AddModal(&dialog, false)) << name;
        EXPECT_EQ(nullptr, dialog.GetEffects());
        EXPECT_EQ(1u, log.size()) << name;
        manager.RemoveAll(false);
    }
}

TEST_F(DialogEffectsTest, DeletingAShowingDialogDetachesItsEffects)
{
    auto* dialog = new TestDialog("Options", log);
    ASSERT_EQ(QR_OK, manager.AddModal(dialog, false));
    ASSERT_EQ(QR_OK, manager.Update(0.1f));
    // Deleted while showing: the first update only joined the effects, so OnShown was never
    // reached.
    delete dialog;
    // The stopped effects go with the manager's next pass without touching the dialog.
    ASSERT_EQ(QR_OK, manager.Update(0.1f));
    // Two more updates must neither call into the deleted dialog nor fail.
    ASSERT_EQ(QR_OK, manager.Update(0.1f));
    EXPECT_TRUE(log.empty());
}

TEST(LayerAnim, WritesChannelsAndClampedColours)
{
    animation::AnimItem item;
    using C = animation::AnimItem;
    // Replaces a channel's keys with one key of value v, so it evaluates to v at any time.
    auto set = [](animation::Envelope& e, float v) {
        e.mKeys.clear();
        animation::EnvelopeKey k;
        k.value = v;
        e.mKeys.push_back(k);
    };
    set(item.channels[C::kPosX], 10);
    set(item.channels[C::kPosY], 20);
    set(item.channels[C::kHeading], 0.5f);
    set(item.channels[C::kPitch], 0.25f);
    set(item.channels[C::kBank], 1.5f);
    set(item.channels[C::kScaleX], 2);
    set(item.channels[C::kScaleY], 3);
    set(item.channels[C::kScaleZ], 1);
    item.hasColor = true;
    set(item.colors[C::kRed], 1.5f);
    set(item.colors[C::kGreen], -1);
    set(item.colors[C::kBlue], 0.25f);
    set(item.colors[C::kTint], 0.5f);

    layer::Layer layer;
    layer.SetColor(1, 1, 1, 0.3f);
    // The test changes item's channels after building anim, and the next Apply sees the new
    // values.
    animation::LayerAnim anim(layer, item);
    const struct
    {
        float dissolve;
        float alpha;
    } dissolves[] = {{0.25f, 0.75f}, {-1.0f, 1.0f}, {2.0f, 0.0f}};
    for (const auto& d : dissolves)
    {
        set(item.channels[C::kDissolve], d.dissolve);
        ASSERT_EQ(QR_OK, anim.Apply(0.0f));
        EXPECT_EQ(d.alpha, layer.GetAlpha()) << d.dissolve;
    }
    EXPECT_EQ(10.0f, layer.GetX());
    EXPECT_EQ(20.0f, layer.GetY());
    // Pitch drives rotation X, heading rotation Y and bank rotation Z.
    EXPECT_EQ(0.25f, layer.GetRotationX());
    EXPECT_EQ(0.5f, layer.GetRotationY());
    EXPECT_EQ(1.5f, layer.GetRotationZ());
    EXPECT_EQ(2.0f, layer.GetScaleX());
    EXPECT_EQ(3.0f, layer.GetScaleY());
    // Colour channels are clamped to 0..1: red 1.5 becomes 1 and green -1 becomes 0.
    EXPECT_EQ(1.0f, layer.GetColorR());
    EXPECT_EQ(0.0f, layer.GetColorG());
    EXPECT_EQ(0.25f, layer.GetColorB());
    EXPECT_EQ(0.5f, layer.GetTintAmount());
    // The colour's alpha and the tinted flag are not the animation's.
    EXPECT_EQ(0.3f, layer.GetColorA());
    EXPECT_FALSE(layer.IsTinted());

    // Unchanged values do not mark the transform changed again.
    layer.UpdateWorldTransform();
    ASSERT_FALSE(layer.IsTransformChanged());
    ASSERT_EQ(QR_OK, anim.Apply(1.0f));
    // Applying the same values again leaves the flag clear; moving X from 10 to 11 sets it.
    EXPECT_FALSE(layer.IsTransformChanged());
    set(item.channels[C::kPosX], 11);
    ASSERT_EQ(QR_OK, anim.Apply(1.0f));
    EXPECT_TRUE(layer.IsTransformChanged());
}
} // namespace
