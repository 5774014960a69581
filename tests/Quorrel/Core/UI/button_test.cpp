/*
 * Drives a Button with pointer events sent through FrameManager::Dispatch, then checks the
 * button's state and how many clicks it reported. A hit on the button's rectangle reaches the
 * ButtonMediator bound to that button, which moves the state between 0, 1 and 2 (normal, hover and
 * pressed, as the steps show) and calls the click listener on a release. The fixture puts a modal
 * dialog over a counting frame. The dialog's full-screen back uses a trap listener, so anything
 * that misses the button stops there. Play replays a list of events and checks the expected state
 * and running click count after each one. The last test uses its own stack of three frames to show
 * how a release reorders them.
 */
#include "Quorrel/Core/UI/BaseBoard.h"
#include "Quorrel/Core/UI/Button.h"
#include "Quorrel/Core/UI/ButtonListener.h"
#include "Quorrel/Core/UI/ButtonMediator.h"
#include "Quorrel/Core/UI/Dialog.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/RectHitLayer.h"
#include "Quorrel/Core/UI/TrapHitTestListener.h"

#include <gtest/gtest.h>

namespace
{
using Kind = widget::InputEvent::Kind;

// Counts OnButtonClick calls; returning QR_OK keeps the click from reporting a failure.
struct Clicks : widget::ButtonListener
{
    int count = 0;
    QRResultEnum OnButtonClick(widget::Button&) override
    {
        ++count;
        return QR_OK;
    }
};

// Counts what reaches a frame below the dialog.
struct Below : widget::BaseBoard
{
    int events = 0;
    // Returning true claims every event, so the count shows exactly what got past the dialog.
    bool HandleInput(const widget::InputEvent&) override
    {
        ++events;
        return true;
    }
};

// A modal dialog holding one button (a 50 x 20 rectangle at 100, 100) over a
// full-screen back that swallows clicks, above a frame that counts events.
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trap is tied to the dialog, so presses on the back outside the button are swallowed
        // there.
        back.SetHitTestListener(&trap);
        dialog.GetRoot().AddChild(&back);
        button.SetLayer(&area);
        // Binding the mediator to the button and making it the area's hit listener is what turns
        // hits on the rectangle into button state changes.
        mediator.Bind(&button);
        area.SetHitTestListener(&mediator);
        button.SetClickListener(&clicks);
        ASSERT_EQ(QR_OK, dialog.AddChild(&button));
        // The counting frame goes in first, so the modal added next sits above it.
        ASSERT_EQ(QR_OK, manager.AddFrame(&below, false, false, false));
        ASSERT_EQ(QR_OK, manager.AddModal(&dialog, false));
    }
    // Empties the manager while every member frame is still alive; manager is declared first, so
    // it is also destroyed last.
    void TearDown() override { manager.RemoveAll(false); }
    void Send(Kind kind, float x, float y) { (void)manager.Dispatch({kind, {x, y}, 0}); }

    widget::FrameManager manager;
    Below below;
    widget::Dialog dialog;
    // The trap takes the dialog's address, and dialog is declared above it.
    widget::TrapHitTestListener trap{&dialog};
    layer::RectHitLayer back{0, 0, 1024, 768};
    // Covers x 100..149 and y 100..119, so (110, 105) and (140, 115) are on the button and (300,
    // 300) is off it.
    layer::RectHitLayer area{100, 100, 50, 20};
    widget::ButtonMediator mediator;
    widget::Button button;
    Clicks clicks;
};

// One dispatched event, with the state expected afterwards and the click count expected so far.
struct Step
{
    Kind kind;
    float x, y;
    int state;
    int clicks;
};

// The dispatch result is ignored; n names the failing step in messages.
void Play(widget::FrameManager& manager, const widget::Button& button, const Clicks& clicks,
          std::initializer_list<Step> steps)
{
    int n = 0;
    for (const Step& s : steps)
    {
        (void)manager.Dispatch({s.kind, {s.x, s.y}, 0});
        EXPECT_EQ(s.state, button.GetState()) << "step " << n;
        EXPECT_EQ(s.clicks, clicks.count) << "step " << n;
        ++n;
    }
}

TEST_F(ButtonTest, PressingMovingOffAndReleasingDoesNotClick)
{
    // Hover (1), press (2), drag off to (300, 300) (0), and a release there gives no click; moving
    // back afterwards only hovers, because the press has ended.
    Play(manager, button, clicks,
         {{Kind::MouseMove, 110, 105, 1, 0},
          {Kind::MouseDown, 110, 105, 2, 0},
          {Kind::MouseDrag, 300, 300, 0, 0},
          {Kind::MouseUp, 300, 300, 0, 0},
          // The release ended the press: coming back is only a hover.
          {Kind::MouseMove, 110, 105, 1, 0}});
}

TEST_F(ButtonTest, ComingBackWhileHeldPressesAgainAndTheReleaseClicks)
{
    // Dragging off drops the state to 0, and dragging back while still held restores pressed (2).
    // The release over the button counts one click and leaves it hovered; moving away returns it
    // to normal.
    Play(manager, button, clicks,
         {{Kind::MouseDown, 110, 105, 2, 0},
          {Kind::MouseDrag, 10, 10, 0, 0},
          {Kind::MouseDrag, 140, 115, 2, 0},
          {Kind::MouseUp, 140, 115, 1, 1},
          {Kind::MouseMove, 500, 500, 0, 1}});
}

TEST_F(ButtonTest, ADisabledButtonStaysNormalAndShowsTheHoverWhenEnabled)
{
    ASSERT_EQ(QR_OK, button.SetDisabled(true));
    // While disabled, the move, press and release all leave the state at 0 with no click.
    Play(manager, button, clicks,
         {{Kind::MouseMove, 110, 105, 0, 0}, {Kind::MouseDown, 110, 105, 0, 0}, {Kind::MouseUp, 110, 105, 0, 0}});
    // Re-enabling with the pointer still at (110, 105) shows the hover right away, with no new
    // move needed.
    ASSERT_EQ(QR_OK, button.SetDisabled(false));
    EXPECT_EQ(1, button.GetState());
    // A disabled dialog disables its button, and enabling it again brings the hover back.
    ASSERT_EQ(QR_OK, dialog.SetDisabled(true));
    EXPECT_EQ(0, button.GetState());
    Play(manager, button, clicks, {{Kind::MouseDown, 110, 105, 0, 0}, {Kind::MouseUp, 110, 105, 0, 0}});
    ASSERT_EQ(QR_OK, dialog.SetDisabled(false));
    EXPECT_EQ(1, button.GetState());
    Play(manager, button, clicks, {{Kind::MouseDown, 110, 105, 2, 0}, {Kind::MouseUp, 110, 105, 1, 1}});
}

TEST_F(ButtonTest, TheModalDialogKeepsEveryEventFromTheFramesBelow)
{
    // Twelve events go out; x 50 lands on the trapped back, 120 on the button, and 2000 lies past
    // the back's 1024-pixel width, yet none reaches the frame below.
    for (Kind kind : {Kind::MouseMove, Kind::MouseDown, Kind::MouseUp, Kind::MouseWheel})
        for (float x : {50.0f, 120.0f, 2000.0f})
            Send(kind, x, 105);
    EXPECT_EQ(0, below.events);
    EXPECT_EQ(0, clicks.count);
    // Once the dialog is gone, the frame below hears the pointer again.
    ASSERT_EQ(QR_OK, manager.RemoveFrame(&dialog, false, false));
    Send(Kind::MouseMove, 50, 50);
    EXPECT_EQ(1, below.events);
}

TEST_F(ButtonTest, ATrappedBackUnhoversTheButton)
{
    Send(Kind::MouseMove, 110, 105);
    ASSERT_TRUE(button.IsHovered());
    // (50, 50) hits the trapped back outside the button, which drops the hover and returns the
    // state to 0.
    Send(Kind::MouseMove, 50, 50);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(0, button.GetState());
}
} // namespace

// A release on a button brings its frame forward among the frames of its kind
// (a raised frame stays above it) and activates it, before the click.
TEST(ButtonFrame, TheReleaseBringsTheButtonsFrameForward)
{
    widget::FrameManager manager;
    widget::Dialog first;
    widget::BaseBoard second, raised;
    layer::RectHitLayer area{100, 100, 50, 20};
    widget::ButtonMediator mediator;
    widget::Button button;
    Clicks clicks;
    button.SetLayer(&area);
    mediator.Bind(&button);
    area.SetHitTestListener(&mediator);
    button.SetClickListener(&clicks);
    ASSERT_EQ(QR_OK, first.AddChild(&button));
    // Here the hit rectangle is added to the dialog's root by hand.
    first.GetRoot().AddChild(&area);
    // The second argument activates the frame when added and the first makes it raised, so second
    // ends up active and raised stays on top.
    ASSERT_EQ(QR_OK, manager.AddFrame(&first, false, false, false));
    ASSERT_EQ(QR_OK, manager.AddFrame(&second, false, true, false));
    ASSERT_EQ(QR_OK, manager.AddFrame(&raised, true, false, false));
    ASSERT_EQ((std::vector<widget::Frame*>{&first, &second, &raised}), manager.GetFrames());

    (void)manager.Dispatch({Kind::MouseMove, {110, 105}, 0});
    (void)manager.Dispatch({Kind::MouseDown, {110, 105}, 0});
    // The press leaves the stack order unchanged.
    EXPECT_EQ((std::vector<widget::Frame*>{&first, &second, &raised}), manager.GetFrames()) << "not on the press";
    (void)manager.Dispatch({Kind::MouseUp, {110, 105}, 0});
    // The release lifts first above second but keeps it under the raised frame, and first becomes
    // active as the click is counted.
    EXPECT_EQ((std::vector<widget::Frame*>{&second, &first, &raised}), manager.GetFrames());
    EXPECT_EQ(&first, manager.GetActive());
    EXPECT_EQ(1, clicks.count);
    manager.RemoveAll(false);
}
