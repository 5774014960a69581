/*
 * Tests the widget tree: disabled state passing down to descendants, joining and leaving a frame
 * and its manager, ticks, rejected add and remove calls, removal on deletion, per-class type tags
 * and layer linking. Each widget in the fixture has a Recorder that appends "name event" to one
 * shared log. Each test clears the log right before the step it checks and then compares the exact
 * order of notifications. The tests link the three fixture widgets as parent, child and grand
 * themselves.
 */
#include "Quorrel/Core/UI/Widget.h"

#include "Quorrel/Core/UI/BaseBoard.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/WidgetListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds a reference to the caller's log, so the log must outlive the recorder; only the five
// overridden events are recorded.
struct Recorder : widget::WidgetListener
{
    std::vector<std::string>& log;
    std::string name;
    Recorder(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}

    QRResultEnum OnEnabledChanged(widget::Widget&, bool enabled) override
    {
        log.push_back(name + (enabled ? " enabled" : " disabled"));
        return QR_OK;
    }
    QRResultEnum OnAttachedToFrame(widget::Widget&, widget::Frame&) override
    {
        log.push_back(name + " frame");
        return QR_OK;
    }
    QRResultEnum OnDetachedFromFrame(widget::Widget&, widget::Frame&) override
    {
        log.push_back(name + " no frame");
        return QR_OK;
    }
    QRResultEnum OnAttachedToManager(widget::Widget&, widget::FrameManager&) override
    {
        log.push_back(name + " manager");
        return QR_OK;
    }
    QRResultEnum OnTick(widget::Widget&, float) override
    {
        log.push_back(name + " tick");
        return QR_OK;
    }
};

struct WidgetTest : ::testing::Test
{
    std::vector<std::string> log;
    // Members are built in declaration order, so the log exists before the recorders bind to it.
    // The widgets are destroyed before the recorders they point to.
    Recorder parentListener{log, "parent"}, childListener{log, "child"}, grandListener{log, "grand"};
    widget::Widget parent, child, grand;

    WidgetTest()
    {
        parent.SetListener(&parentListener);
        child.SetListener(&childListener);
        grand.SetListener(&grandListener);
    }
};

using Log = std::vector<std::string>;
} // namespace

// IsDisabled reports a widget's own flag, while IsEffectivelyDisabled also counts disabled
// ancestors; only changes in effective state are logged.
TEST_F(WidgetTest, DisablingAParentDisablesDescendantsAndEnablingKeepsOwnFlags)
{
    QRIgnore(parent.AddChild(&child));
    QRIgnore(child.AddChild(&grand));
    // Grand is already disabled before the log is cleared, so disabling the parent changes nothing
    // for it and it logs nothing.
    QRIgnore(grand.SetDisabled(true));
    log.clear();
    QRIgnore(parent.SetDisabled(true));
    EXPECT_EQ(log, (Log{"parent disabled", "child disabled"}));
    EXPECT_TRUE(child.IsEffectivelyDisabled());
    EXPECT_FALSE(child.IsDisabled());
    log.clear();
    QRIgnore(parent.SetDisabled(false));
    EXPECT_EQ(log, (Log{"parent enabled", "child enabled"}));
    // Grand's own flag keeps it disabled after the parent is enabled, and it sends no "enabled"
    // notification.
    EXPECT_TRUE(grand.IsEffectivelyDisabled());
}

TEST_F(WidgetTest, ChildOfADisabledParentStartsDisabledAndRecoversWhenRemoved)
{
    QRIgnore(parent.SetDisabled(true));
    log.clear();
    // Joining a disabled parent sends the child a "disabled" notification at once.
    QRIgnore(parent.AddChild(&child));
    EXPECT_TRUE(child.IsEffectivelyDisabled());
    EXPECT_EQ(log, (Log{"child disabled"}));
    QRIgnore(parent.RemoveChild(&child));
    EXPECT_FALSE(child.IsEffectivelyDisabled());
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(WidgetTest, SubtreeJoinsAndLeavesTheFrameAndItsManager)
{
    widget::FrameManager manager;
    widget::BaseBoard board;
    QRIgnore(manager.AddFrame(&board, false, false, false));
    QRIgnore(child.AddChild(&grand));
    log.clear();
    // Attaching notifies the whole subtree of the frame top-down first, and only then of the
    // manager.
    QRIgnore(board.AddChild(&child));
    EXPECT_EQ(log, (Log{"child frame", "grand frame", "child manager", "grand manager"}));
    EXPECT_EQ(grand.GetFrame(), &board);
    log.clear();
    // A zero time step still ticks each attached widget, parent before child.
    QRIgnore(manager.Update(0.0f));
    EXPECT_EQ(log, (Log{"child tick", "grand tick"}));
    log.clear();
    QRIgnore(board.RemoveChild(&child));
    // Detaching goes bottom-up, the reverse of attaching, and clears grand's frame too.
    EXPECT_EQ(log, (Log{"grand no frame", "child no frame"}));
    EXPECT_EQ(grand.GetFrame(), nullptr);
    manager.RemoveAll(false);
}

TEST_F(WidgetTest, AddingTwiceOrToItselfFails)
{
    // A second add of the same child, adding a widget to itself and a null child all return
    // QR_ERROR; so does removing a widget that is not a child.
    EXPECT_EQ(parent.AddChild(&child), QR_OK);
    EXPECT_EQ(parent.AddChild(&child), QR_ERROR);
    EXPECT_EQ(parent.AddChild(&parent), QR_ERROR);
    EXPECT_EQ(parent.AddChild(nullptr), QR_ERROR);
    EXPECT_EQ(grand.RemoveChild(&child), QR_ERROR);
}

TEST_F(WidgetTest, DeletedChildLeavesItsParent)
{
    auto* temporary = new widget::Widget();
    QRIgnore(parent.AddChild(temporary));
    // Deleting the child must unlink it from its parent, or the parent's list would keep a
    // dangling pointer.
    delete temporary;
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(WidgetTypeTag, EachClassGetsItsOwnNumber)
{
    struct Other : widget::Widget
    {
        int TypeTag() const override
        {
            // The function-local static calls NewTypeTag once, so every Other shares one tag that
            // differs from the base class tag.
            static const int tag = NewTypeTag();
            return tag;
        }
    };
    widget::Widget a, b;
    Other o;
    EXPECT_EQ(a.TypeTag(), b.TypeTag());
    EXPECT_NE(a.TypeTag(), o.TypeTag());
    EXPECT_GT(a.TypeTag(), 0);
}

TEST(WidgetLayer, ChildLayersJoinAndLeaveTheParentsLayerTree)
{
    layer::Layer rootLayer, childLayer, otherLayer, grandLayer;
    widget::Widget parent, child, grand;
    parent.SetLayer(&rootLayer);
    child.SetLayer(&childLayer);
    grand.SetLayer(&grandLayer);
    QRIgnore(parent.AddChild(&child));
    EXPECT_EQ(childLayer.GetParent(), &rootLayer);
    // An explicit parent layer takes the child's layer instead.
    rootLayer.AddChild(&otherLayer);
    // The explicit layer is used as the parent of grand's layer in place of child's layer.
    QRIgnore(child.AddChild(&grand, &otherLayer));
    EXPECT_EQ(grandLayer.GetParent(), &otherLayer);
    QRIgnore(child.RemoveChild(&grand));
    EXPECT_EQ(grandLayer.GetParent(), nullptr);
    QRIgnore(parent.RemoveChild(&child));
    EXPECT_EQ(childLayer.GetParent(), nullptr);
    // Only otherLayer stays under the root, because it was added directly rather than through a
    // widget.
    EXPECT_EQ(rootLayer.GetChildren().size(), 1u);
}
