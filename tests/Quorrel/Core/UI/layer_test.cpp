/*
 * Checks hit testing and drawing of the layer tree, with draws read back from the commands and
 * vertices that RenderFixture records. A Recorder is a hit listener that logs each delivery,
 * stores the layer and point it received, and sets the param's state to decide whether the search
 * goes on. In this way the tests cover half-open bounds, transparent pixels, sibling order, events
 * handled by an ancestor's listener, bubbling and claiming. The drawing tests cover visibility,
 * world transform and alpha, pre and post draw callbacks, and a text layer's anchored bounds. Hit
 * tests start from a root Layer with HitTest, or hand an event straight to a layer with Deliver.
 */
#include "tests/Quorrel/Core/Render/FontFixture.h"
#include "tests/Quorrel/Core/Render/RenderFixture.h"

#include "Quorrel/Core/UI/HitTestListener.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/RectHitLayer.h"
#include "Quorrel/Core/UI/TextLayer.h"

#include <string>
#include <vector>

namespace layer
{
namespace
{
using render::test::Only;

// Records every delivery as "name:kind" (bubbled ones as "name^kind").
class Recorder : public HitTestListener
{
public:
    // state goes back to the hit search through the param; the default, kHitConsumed, ends the
    // search at this listener.
    Recorder(std::string name, std::vector<std::string>& log, int state = kHitConsumed)
        : mName(std::move(name)), mLog(log), mState(state)
    {
    }
    QRResultEnum OnMouseDown(HitTestParam& p, int) override { return Note(p, "down"); }
    QRResultEnum OnMouseMove(HitTestParam& p) override { return Note(p, "move"); }
    QRResultEnum OnBubbledMouseDown(HitTestParam& p, int) override
    {
        // Logged with "^" and marked "(handled)" when a listener below already took the event.
        mLog.push_back(mName + "^down" + (p.handledBelow ? "(handled)" : ""));
        return QR_OK;
    }

    // Layer and point from the last direct delivery; the point is in the coordinates of the
    // listener's layer, as the panel test shows.
    Layer* lastLayer = nullptr;
    math::Point2 lastPoint;
    QRResultEnum result = QR_OK;

private:
    QRResultEnum Note(HitTestParam& p, const char* kind)
    {
        mLog.push_back(mName + ":" + kind);
        lastLayer = p.layer;
        lastPoint = p.point;
        p.state = mState;
        // Any non-OK result stops the search and becomes HitTest's own result.
        return result;
    }
    std::string mName;
    std::vector<std::string>& mLog;
    int mState;
};

class LayerTest : public render::test::RenderFixture
{
protected:
    std::vector<std::string> log;
};

TEST_F(LayerTest, BoundsAreHalfOpen)
{
    Layer root;
    RectHitLayer rect(0, 0, 10, 10);
    Recorder listener("rect", log);
    rect.SetHitTestListener(&listener);
    root.AddChild(&rect);
    struct Case
    {
        float x, y;
        bool hit;
    } cases[] = {{0, 0, true}, {9.99f, 9.99f, true}, {10, 5, false}, {5, 10, false}, {-0.01f, 5, false}};
    for (const Case& c : cases)
    {
        log.clear();
        EXPECT_EQ(QR_OK, root.HitTest(OnMouseDown(c.x, c.y, 1)));
        // A hit is detected only by whether the listener logged anything.
        EXPECT_EQ(c.hit, !log.empty()) << c.x << "," << c.y;
    }
}

TEST_F(LayerTest, TransparentPixelsPassTheEventBelow)
{
    // 4 x 2 picture: the left half opaque.
    render::TextureNull texture(render);
    // Row-major 4 x 2 pixels with the alpha in the top byte: columns 0 and 1 are opaque, and
    // columns 2 and 3 have alpha 0.
    const uint32_t px[8] = {0xFF000000, 0xFF000000, 0, 0, 0xFF000000, 0xFF000000, 0, 0};
    ASSERT_EQ(QR_OK, texture.CreateFromPixels(4, 2, px));
    render::Image image(&texture, 4, 2);

    Layer root;
    RectHitLayer below(0, 0, 4, 2);
    ImageLayer picture(&image);
    Recorder belowListener("below", log), pictureListener("picture", log);
    below.SetHitTestListener(&belowListener);
    picture.SetHitTestListener(&pictureListener);
    root.AddChild(&below);
    root.AddChild(&picture);

    // x 1.2 falls in opaque column 1, so the picture consumes the press; x 3.2 falls in
    // transparent column 3, so it passes to the rectangle below.
    QRIgnore(root.HitTest(OnMouseDown(1.2f, 1, 1)));
    QRIgnore(root.HitTest(OnMouseDown(3.2f, 1, 1)));
    EXPECT_EQ((std::vector<std::string>{"picture:down", "below:down"}), log);
}

TEST_F(LayerTest, LaterSiblingsReceiveFirst)
{
    Layer root;
    // They overlap at x 5..9, so (7, 5) is inside both.
    RectHitLayer first(0, 0, 10, 10), second(5, 0, 10, 10);
    Recorder a("first", log), b("second", log, kHitNotConsumed);
    first.SetHitTestListener(&a);
    second.SetHitTestListener(&b);
    root.AddChild(&first);
    root.AddChild(&second);
    // Not consumed by the later one: the earlier one gets it too.
    QRIgnore(root.HitTest(OnMouseMove(7, 5)));
    EXPECT_EQ((std::vector<std::string>{"second:move", "first:move"}), log);
    // Consumed: the earlier one never sees it.
    log.clear();
    // This replacement uses the default state and consumes the move.
    Recorder c("second", log);
    second.SetHitTestListener(&c);
    QRIgnore(root.HitTest(OnMouseMove(7, 5)));
    EXPECT_EQ((std::vector<std::string>{"second:move"}), log);
}

TEST_F(LayerTest, AnAncestorsListenerReceivesAndBubblesGoUp)
{
    Layer root, panel;
    RectHitLayer child(2, 2, 4, 4);
    Recorder rootListener("root", log), panelListener("panel", log);
    // The bubble mask lets the root's listener receive mouse-downs bubbled up from below.
    rootListener.mBubbleMask = HitTestListener::kBubbleDown;
    root.SetHitTestListener(&rootListener);
    panel.SetHitTestListener(&panelListener);
    panel.SetPosition(100, 50);
    panel.SetScale(2, 2);
    root.AddChild(&panel);
    panel.AddChild(&child);

    // (106, 58), minus the panel position (100, 50), gives (6, 8); dividing by scale 2 gives (3,
    // 4), inside the child's 2..6 square. The child has no listener, so the panel's listener
    // receives the press, and the root then gets it bubbled and marked handled.
    EXPECT_EQ(QR_OK, root.HitTest(OnMouseDown(100 + 2 * 3, 50 + 2 * 4, 1)));
    EXPECT_EQ((std::vector<std::string>{"panel:down", "root^down(handled)"}), log);
    EXPECT_EQ(&child, panelListener.lastLayer);
    EXPECT_FLOAT_EQ(3, panelListener.lastPoint.x);
    EXPECT_FLOAT_EQ(4, panelListener.lastPoint.y);

    // A handler's failure ends the search and reaches the caller.
    panelListener.result = QR_ERROR;
    EXPECT_EQ(QR_ERROR, root.HitTest(OnMouseDown(106, 58, 1)));

    // Without any listener on the way nothing is hit.
    log.clear();
    Layer bare;
    RectHitLayer lonely(0, 0, 10, 10);
    bare.AddChild(&lonely);
    // With no listener anywhere, the press still returns QR_OK, but nothing is delivered.
    EXPECT_EQ(QR_OK, bare.HitTest(OnMouseDown(1, 1, 1)));
    EXPECT_TRUE(log.empty());
}

TEST_F(LayerTest, EventsWithoutAPointGoToTheNearestListener)
{
    Layer root, panel;
    RectHitLayer child(0, 0, 4, 4);
    Recorder rootListener("root", log), panelListener("panel", log);
    rootListener.mBubbleMask = HitTestListener::kBubbleDown;
    root.SetHitTestListener(&rootListener);
    panel.SetHitTestListener(&panelListener);
    root.AddChild(&panel);
    panel.AddChild(&child);
    // A captured press far outside every bound still reaches the panel.
    EXPECT_EQ(QR_OK, child.Deliver(OnMouseDown(500, 500, 1)));
    EXPECT_EQ((std::vector<std::string>{"panel:down", "root^down(handled)"}), log);
    EXPECT_EQ(&child, panelListener.lastLayer);
}

TEST_F(LayerTest, AClaimUnwindsToTheClaimerAndGoesOn)
{
    Layer root;
    RectHitLayer back(0, 0, 10, 10);
    Layer widget;
    RectHitLayer face(0, 0, 10, 10);
    // The widget claims the press; the claim ends its subtree's search, and back, the earlier
    // sibling, still receives the press afterwards.
    Recorder backListener("back", log), widgetListener("widget", log, kHitClaimed);
    back.SetHitTestListener(&backListener);
    widget.SetHitTestListener(&widgetListener);
    widget.AddChild(&face);
    root.AddChild(&back);
    root.AddChild(&widget);
    QRIgnore(root.HitTest(OnMouseDown(5, 5, 1)));
    EXPECT_EQ((std::vector<std::string>{"widget:down", "back:down"}), log);
}

TEST_F(LayerTest, InvisibleSubtreesNeitherDrawNorHit)
{
    render::Image image(texA.get(), 16, 8);
    Layer root, group;
    ImageLayer picture(&image);
    Recorder listener("picture", log);
    picture.SetHitTestListener(&listener);
    root.AddChild(&group);
    group.AddChild(&picture);
    // Hiding the group hides its whole subtree from both drawing and hit testing.
    group.SetVisible(false);

    auto played = Frame([&](render::Graphics& g) { EXPECT_EQ(QR_OK, root.DrawTree(g)); });
    // No indexed draw was recorded for the hidden tree.
    EXPECT_TRUE(Only(played, render::RenderCommand::DrawIndexed).empty());
    QRIgnore(root.HitTest(OnMouseDown(1, 1, 1)));
    EXPECT_TRUE(log.empty());

    group.SetVisible(true);
    played = Frame([&](render::Graphics& g) { EXPECT_EQ(QR_OK, root.DrawTree(g)); });
    EXPECT_EQ(1u, Only(played, render::RenderCommand::DrawIndexed).size());
}

TEST_F(LayerTest, DrawsThroughWorldTransformWithInheritedAlpha)
{
    render::Image image(texA.get(), 16, 8);
    Layer root, parent;
    ImageLayer picture(&image);
    // World alpha multiplies down the tree to 0.5 * 0.5 = 0.25. The picture's world position is
    // (100 + 5, 10 + 0) = (105, 10), and scale 2 makes the 16 x 8 image 32 x 16.
    parent.SetAlpha(0.5f);
    parent.SetPosition(100, 10);
    picture.SetAlpha(0.5f);
    picture.SetScale(2, 2);
    picture.SetPosition(5, 0);
    picture.SetColor(1, 0, 0, 0.1f);
    root.AddChild(&parent);
    parent.AddChild(&picture);

    Frame([&](render::Graphics& g) {
        g.SetColor(1, 1, 1, 1);
        EXPECT_EQ(QR_OK, root.DrawTree(g));
        // The Graphics' own state is back.
        EXPECT_EQ(1.0f, g.GetColor().w);
        EXPECT_EQ(render::BlendMode::Alpha, g.GetBlendMode());
    });
    EXPECT_FLOAT_EQ(0.25f, picture.GetWorldAlpha());
    const render::SVertex2D* v = Vertices2D();
    // Alpha 0.25 -> 63, red 255, the colour's own alpha unused.
    EXPECT_EQ(0x3FFF0000u, v[0].diff);
    // Vertex coordinates are shifted by half a pixel, so the corners are 105 and 137 across and 10
    // and 26 down, each less 0.5.
    EXPECT_FLOAT_EQ(105 - 0.5f, v[0].x);
    EXPECT_FLOAT_EQ(10 - 0.5f, v[0].y);
    EXPECT_FLOAT_EQ(105 + 32 - 0.5f, v[2].x);
    EXPECT_FLOAT_EQ(10 + 16 - 0.5f, v[2].y);

    // Without inheritance the child's children see the parent's alpha.
    parent.SetAlphaInherits(false);
    Frame([&](render::Graphics& g) { QRIgnore(root.DrawTree(g)); });
    // With inheritance off below the parent, the picture's world alpha becomes 0.5 instead of
    // 0.25.
    EXPECT_FLOAT_EQ(0.5f, picture.GetWorldAlpha());

    // Rotating about z keeps the world bounds around the picture.
    picture.SetRotationZ(3.14159265f / 2);
    // Refreshes world bounds from the parent down without drawing.
    parent.UpdateBounds();
    EXPECT_NEAR(5 - 16, picture.GetWorldBounds().minX, 1e-3);
    EXPECT_NEAR(5, picture.GetWorldBounds().maxX, 1e-3);
    EXPECT_NEAR(32, picture.GetWorldBounds().maxY, 1e-3);
}

TEST_F(LayerTest, CallbacksFrameTheDrawAndFailuresStopIt)
{
    struct Calls
    {
        std::vector<std::string>* log;
        QRResultEnum pre = QR_OK;
        QRResultEnum Pre(render::Graphics&, Layer&)
        {
            log->push_back("pre");
            return pre;
        }
        QRResultEnum Post(render::Graphics&, Layer&)
        {
            log->push_back("post");
            return QR_OK;
        }
    } calls{&log};
    Layer root;
    root.SetPreDraw(base::MakeDelegate(&calls, &Calls::Pre));
    root.SetPostDraw(base::MakeDelegate(&calls, &Calls::Post));
    Frame([&](render::Graphics& g) { EXPECT_EQ(QR_OK, root.DrawTree(g)); });
    EXPECT_EQ((std::vector<std::string>{"pre", "post"}), log);
    calls.pre = QR_ERROR;
    // A failing pre-draw makes DrawTree return that error and skips post-draw, so only one entry
    // ("pre") is added, for a total of 3.
    Frame([&](render::Graphics& g) { EXPECT_EQ(QR_ERROR, root.DrawTree(g)); });
    EXPECT_EQ(3u, log.size());
}

TEST_F(LayerTest, TextLayerBoundsAnchorAndSnapping)
{
    render::test::NullPages pages(render);
    render::BMFont font;
    ASSERT_EQ(QR_OK, font.Parse(render::test::TinyFontXml(), u""));
    // The test expects the own bounds to start at (-15, -16) for this 30 x 20 text with anchor (2,
    // 3).
    TextLayer text(&font, u"aaa"); // 30 x 20
    text.SetAnchor(2, 3);
    text.UpdateBounds();
    EXPECT_EQ(-15.0f, text.GetOwnBounds().minX);
    EXPECT_EQ(-16.0f, text.GetOwnBounds().minY);
    text.SetPosition(10.3f, 20.6f);
    // Snapping drops the fraction: 20.6 becomes 20, not 21.
    text.SnapPosition();
    EXPECT_FLOAT_EQ(10.0f, text.GetX());
    EXPECT_FLOAT_EQ(20.0f, text.GetY());

    Recorder listener("text", log);
    text.SetHitTestListener(&listener);
    // (-4, 5) is inside bounds that begin at (-15, -16), so the listener logs exactly one press.
    EXPECT_EQ(QR_OK, text.HitTest(OnMouseDown(-4, 5, 1)));
    EXPECT_EQ(1u, log.size());

    Frame([&](render::Graphics& g) { EXPECT_EQ(QR_OK, text.DrawTree(g)); });
    // x = position 10, plus bounds min -15, plus glyph offset 1, less half a pixel, giving -4.5; y
    // = 20 - 16 + 4 - 0.5 = 7.5.
    EXPECT_FLOAT_EQ(10 - 15 + 1 - 0.5f, Vertices2D()[0].x);
    EXPECT_FLOAT_EQ(20 - 16 + 4 - 0.5f, Vertices2D()[0].y);
    font.Clear();
}
} // namespace
} // namespace layer
