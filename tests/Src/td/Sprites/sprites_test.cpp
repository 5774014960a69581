/*
 * Checks sprite sets built from layer folders, the animation that picks and places their frames,
 * the fading animated sprite and the hover-scaled button frame. The fixture empties the
 * TDResources singleton before and after each test. It points the singleton at the fixture's disk
 * file manager with no renderer, so sets load from the layer list alone. Only the sheet test hands
 * it the fixture's renderer, so that picture files become images. WriteFolder writes layer lists
 * that GetSet, LoadFolderSets and the proto list load, while HandSet builds sets in memory for the
 * timing and placement tests.
 */
#include "tests/Quorrel/Core/File/TempFolder.h"
#include "tests/Quorrel/Core/Render/RenderFixture.h"

#include "Quorrel/Core/File/FileManagerDisk.h"
#include "td/Sprites/TDAnimatedSprite.h"
#include "td/Sprites/TDButtonFrame.h"
#include "td/Data/TDProtoList.h"
#include "td/Sprites/TDResources.h"
#include "td/Sprites/TDSpriteAnim.h"

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>

namespace
{
// Builds one self-closing Layer element. Without position or size arguments it is a 4 x 2
// rectangle at the origin, so Layer("idle") gives name="idle" x="0" y="0" width="4" height="2"
// opacity="255".
std::string Layer(const std::string& name, int x = 0, int y = 0, int w = 4, int h = 2)
{
    return "<Layer name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" opacity=\"255\"/>";
}

// Collects the frame names of the group looked up by its text name, in group order. Each code unit
// of mName is narrowed to a char, which keeps the ASCII names these tests compare.
std::vector<std::string> FrameNames(const TDSpriteSet& set, const char* group)
{
    std::vector<std::string> names;
    for (const auto& f : set.GetGroup(group))
        names.push_back(std::string(f->mName.begin(), f->mName.end()));
    return names;
}

// Shares the render fixture's renderer and textures (texA, Frame, Vertices2D) with a resource
// singleton rewired for each test.
class SpriteTest : public render::test::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Clearing first drops sets cached by an earlier test, since GetSet hands back the set
        // already held for a path.
        TDResources::Instance().Clear();
        TDResources::Instance().SetFiles(&files);
        TDResources::Instance().SetRender(nullptr);
    }
    void TearDown() override
    {
        // The singleton outlives the fixture, so its pointer to the files member is reset before
        // that member is destroyed.
        TDResources::Instance().Clear();
        TDResources::Instance().SetFiles(nullptr);
        TDResources::Instance().SetRender(nullptr);
    }
    // A layout folder with a picture file for every layer.
    void WriteFolder(const std::string& path, const std::vector<std::string>& layers)
    {
        std::string xml = "<Layers>";
        for (const std::string& l : layers)
            xml += l;
        // The elements are joined inside one Layers root with no separator, so the order of the
        // vector is the order of layers in the file.
        testutil::TempFolder::Write(path + "/layers.xml", xml + "</Layers>");
    }

    testutil::TempFolder temp;
    file::FileManagerDisk files;
};

// A set made by hand: n frames in the root group, each a 16 x 8 picture.
std::unique_ptr<TDSpriteSet> HandSet(render::Texture* texture, int frames, bool withPoint)
{
    // Every frame owns its 16 x 8 image and sits in the rectangle at (60, 40) sized 20 x 10. With
    // withPoint, one extra entry in the s_point group carries the anchor in its rectangle's origin
    // (7, 9).
    auto set = std::make_unique<TDSpriteSet>();
    for (int i = 0; i < frames; ++i)
    {
        auto e = std::make_unique<TDFrameEntry>();
        e->mOwnedImage = std::make_unique<render::Image>(texture, 16, 8);
        // mImage is the pointer the animation reads; mOwnedImage keeps that image alive as long as
        // the set.
        e->mImage = e->mOwnedImage.get();
        e->mRect = {60.0f, 40.0f, 20.0f, 10.0f};
        set->GetGroup(SpriteGroup::Root).push_back(std::move(e));
    }
    if (withPoint)
    {
        auto p = std::make_unique<TDFrameEntry>();
        p->mRect = {7.0f, 9.0f, 0.0f, 0.0f};
        set->GetGroup(SpriteGroup::SPoint).push_back(std::move(p));
    }
    return set;
}

TEST_F(SpriteTest, GroupsByPrefixWithAndWithoutBase)
{
    // walk01 and walking01 both start with "walk" and land in the walk group, and "walk/01" sits
    // in a subfolder and lands in no group. The root therefore holds walk01, walking01, death1 and
    // idle.
    WriteFolder("td/fx", {Layer("walk01"), Layer("walking01"), Layer("walk/01"), Layer("death1"), Layer("idle")});
    TDSpriteSet* set = TDResources::Instance().GetSet(u"td/fx");
    EXPECT_EQ((std::vector<std::string>{"walk01", "walking01"}), FrameNames(*set, "walk"));
    EXPECT_EQ((std::vector<std::string>{"death1"}), FrameNames(*set, "death"));
    // The root group holds every top-level layer.
    EXPECT_EQ(4u, set->GetGroup("").size());
    // Each name finds the group of the same place in the list, unknown names none.
    for (size_t g = 0; g < TDSpriteSet::kGroupCount; ++g)
        EXPECT_EQ(&set->GetGroup(static_cast<SpriteGroup>(g)), &set->GetGroup(TDSpriteSet::GroupNames()[g]));
    EXPECT_EQ(std::string("walk"), TDSpriteSet::GroupNames()[static_cast<size_t>(SpriteGroup::Walk)]);
    EXPECT_EQ(std::string("s_point"), TDSpriteSet::GroupNames()[static_cast<size_t>(SpriteGroup::SPoint)]);
    EXPECT_TRUE(set->GetGroup("walking").empty());
    // A second request for the same path returns the cached set, not a new load.
    EXPECT_EQ(set, TDResources::Instance().GetSet(u"td/fx"));

    WriteFolder("td/units/t1units", {Layer("mob2/walk01"), Layer("mob1/walk01"), Layer("mob1/walk02"),
                                     Layer("mob1/s_point", 12, 34), Layer("mob1/deep/walk03"), Layer("loose")});
    // Layers are split by their first folder into sets named td/<folder>, after td/fx from above.
    // The expected order puts mob1 before mob2 although mob2 comes first in the file, and "loose",
    // having no folder, joins neither.
    TDResources::Instance().LoadFolderSets(u"td/units/t1units");
    const auto& sets = TDResources::Instance().GetSets();
    ASSERT_EQ(3u, sets.size());
    EXPECT_EQ(u"td/mob1", sets[1]->mName);
    EXPECT_EQ(u"td/mob2", sets[2]->mName);
    EXPECT_EQ((std::vector<std::string>{"mob1/walk01", "mob1/walk02"}), FrameNames(*sets[1], "walk"));
    // The three are walk01, walk02 and s_point; deeper layers such as mob1/deep/walk03 stay out of
    // the set.
    EXPECT_EQ(3u, sets[1]->GetGroup("").size()); // not mob1/deep/walk03
    float ax = 0, ay = 0;
    // The anchor comes from the x and y of the mob1/s_point layer, written as (12, 34).
    sets[1]->GetAnchor(ax, ay);
    EXPECT_EQ(12.0f, ax);
    EXPECT_EQ(34.0f, ay);
    // Without an "s_point" layer the anchor is (50, 30).
    sets[2]->GetAnchor(ax, ay);
    EXPECT_EQ(50.0f, ax);
    EXPECT_EQ(30.0f, ay);

    // FindFrame needs the set name, the group and the full layer name including its folder.
    EXPECT_NE(nullptr, TDResources::Instance().FindFrame(u"td/mob1", u"walk", u"mob1/walk02"));
    EXPECT_EQ(nullptr, TDResources::Instance().FindFrame(u"td/mob1", u"walk", u"walk02"));
    EXPECT_EQ(nullptr, TDResources::Instance().FindFrame(u"td/mob1", u"nope", u"mob1/walk02"));
    EXPECT_EQ(nullptr, TDResources::Instance().FindFrame(u"td/none", u"walk", u"mob1/walk02"));

    // A folder that does not open gives a set without frames.
    TDSpriteAnim missing(u"td/nothing", u"walk");
    // td/nothing has no layer list, yet the animation is still built, just with zero frames.
    EXPECT_EQ(0, missing.FrameCount());
    EXPECT_EQ(nullptr, missing.CurrentFrame(0, 0, 0));
}

TEST_F(SpriteTest, SheetRowsShareSets)
{
    WriteFolder("td/towers/dart", {Layer("idle01"), Layer("idle02")});
    // Only idle01 gets a picture file; idle02 is left without one, to check the placeholder.
    std::filesystem::create_directories("td/towers/dart");
    std::filesystem::copy_file(std::string(KV_SOURCE_DIR) + "/tests/fixtures/images/alpha_thresholds.png",
                               "td/towers/dart/idle01.png");
    // With a renderer set, loading turns picture files into images; without it, frames keep null
    // images.
    TDResources::Instance().SetRender(&render);
    tinyxml2::XMLDocument doc;
    // Units 1 and 2 name the same folder and must share one set. Unit 3 names neither folder nor
    // image and gets no sprite, while 4 and 5 differ only in img and must get distinct sprites.
    doc.Parse(R"(<data><towers>
        <unit id="1" psd="towers/dart" img=""/>
        <unit id="2" psd="towers/dart" img=""/>
        <unit id="3" psd="" img=""/>
        <unit id="4" psd="" img="x"/>
        <unit id="5" psd="" img="y"/>
      </towers><units/><ammo/></data>)");
    TDProtoList list = TDProtoList::BuildProtoList(*doc.RootElement(), TDResources::Resolver());
    ASSERT_EQ(5u, list.size());
    ASSERT_NE(nullptr, list[0].sprite);
    EXPECT_EQ(list[0].sprite, list[1].sprite);
    // The shared set carries the id of the first row that loaded it.
    EXPECT_EQ(1, list[0].sprite->mId);
    EXPECT_EQ(nullptr, list[2].sprite);
    EXPECT_NE(list[3].sprite, list[4].sprite);
    // The frame with a picture file got it; the other is a placeholder.
    const auto& idle = list[0].sprite->GetGroup("idle");
    ASSERT_EQ(2u, idle.size());
    ASSERT_NE(nullptr, idle[0]->mImage);
    EXPECT_EQ(4u, idle[0]->mImage->GetWidth());
    EXPECT_EQ(nullptr, idle[1]->mImage);
}

TEST_F(SpriteTest, FramesArePlacedByTheAnchor)
{
    auto set = HandSet(texA.get(), 3, false);
    TDSpriteAnim anim(set.get(), u"");
    EXPECT_EQ(3, anim.FrameCount());
    TDFrameEntry* frame = anim.CurrentFrame(100, 200, 0);
    ASSERT_NE(nullptr, frame);
    float x = 0, y = 0;
    // The centre of the rectangle is (60 + 10, 40 + 5) = (70, 45); less the default anchor (50,
    // 30) gives (20, 15), and placed at (100, 200) gives (120, 215).
    frame->mTransform.Apply(x, y);
    // Centre of the 20 x 10 rectangle at (60, 40), anchor (50, 30) on (100, 200).
    EXPECT_FLOAT_EQ(120, x);
    EXPECT_FLOAT_EQ(215, y);
    // Frame index floor(fps * time), capped at the last; Advance wraps.
    anim.mTime = 0.05f;
    EXPECT_EQ(set->GetGroup(SpriteGroup::Root)[1].get(), anim.CurrentFrame(0, 0, 0));
    anim.mTime = 5;
    // A time of 5 seconds would point far past the end, so the index stops at the last of the
    // three frames.
    EXPECT_EQ(set->GetGroup(SpriteGroup::Root)[2].get(), anim.CurrentFrame(0, 0, 0));
    anim.mTime = 0;
    anim.Advance(0.09f);
    EXPECT_FLOAT_EQ(0.09f, anim.mTime);
    anim.Advance(0.01f);
    // Reaching the end brings the time back to exactly zero rather than keeping a remainder.
    EXPECT_EQ(0.0f, anim.mTime);

    auto pointed = HandSet(texA.get(), 1, true);
    TDSpriteAnim withPoint(pointed.get(), u"");
    // The anchor is taken from the s_point entry's rectangle origin instead of the default (50,
    // 30).
    EXPECT_EQ(7.0f, withPoint.mAnchorX);
    EXPECT_EQ(9.0f, withPoint.mAnchorY);
}

TEST_F(SpriteTest, AnimatedSpriteFadesAndDiesOnTime)
{
    auto set = HandSet(texA.get(), 10, false);
    TDAnimatedSprite sprite(set.get());
    // Ten frames at 20 frames per second make a half-second animation, the span the fade figures
    // below rely on.
    EXPECT_EQ(20.0f, sprite.mAnim->mFps);
    auto alphaAfter = [&]() {
        Frame([&](render::Graphics& g) { sprite.Draw(g); });
        // Draws one frame and returns the top eight bits of the first recorded vertex's diff
        // colour as the alpha.
        return Vertices2D()[0].diff >> 24;
    };
    float diedAt = -1;
    uint32_t alphaAt025 = 0, alphaAt040 = 0;
    // Steps of 0.01 s for at most 0.6 s, stopping at the first step after which the sprite is no
    // longer alive.
    for (int step = 1; step <= 60 && diedAt < 0; ++step)
    {
        sprite.Update(0.01f);
        if (step == 25)
            alphaAt025 = alphaAfter();
        if (step == 40)
            alphaAt040 = alphaAfter();
        if (!sprite.IsAlive())
            diedAt = sprite.mTime;
    }
    EXPECT_EQ(255u, alphaAt025);
    EXPECT_NEAR(127, static_cast<int>(alphaAt040), 2); // (0.5 - 0.4) / 0.2
    // Death must fall within the step that ends at 0.46 s, with the small margin covering float
    // sums of 0.01.
    EXPECT_GT(diedAt, 0.45f);
    EXPECT_LE(diedAt, 0.4601f);

    // Looping: never dies, time wraps.
    TDAnimatedSprite loop(set.get());
    // 200 steps of 0.01 s make 2 s, four times the run of the frames, yet the time must stay below
    // one run.
    loop.mLoop = true;
    for (int i = 0; i < 200; ++i)
        loop.Update(0.01f);
    EXPECT_TRUE(loop.IsAlive());
    EXPECT_LT(loop.mTime, 0.5f);

    // Enqueue hands the current frame to the map's list.
    std::vector<TDFrameEntry*> queue;
    // The queue pointer is static and shared by all sprites, so it is cleared before the local
    // vector goes out of scope.
    TDAnimatedSprite::SetFrameQueue(&queue);
    loop.Enqueue();
    TDAnimatedSprite::SetFrameQueue(nullptr);
    EXPECT_EQ(1u, queue.size());
}

TEST(TDButtonFrame, HoverShrinksAndRecovers)
{
    TDButtonFrame button;
    button.mRect = {10, 10, 20, 20};
    // The rectangle starts at x = 10, and a pointer exactly on that edge does not count as
    // hovering.
    button.OnPointer(10, 15);
    EXPECT_FALSE(button.mHover); // the edge is outside
    button.OnPointer(11, 15);
    EXPECT_TRUE(button.mHover);
    // The expected values mean the scale drops 0.5 per second while hovered, rises 1 per second
    // afterwards, and stays within 0.9 and 1.0.
    button.Update(0.1f);
    EXPECT_FLOAT_EQ(0.95f, button.mScale);
    button.Update(1.0f);
    EXPECT_FLOAT_EQ(0.9f, button.mScale);
    button.OnPointer(0, 0);
    button.Update(0.05f);
    EXPECT_FLOAT_EQ(0.95f, button.mScale);
    button.Update(1.0f);
    EXPECT_FLOAT_EQ(1.0f, button.mScale);
}
} // namespace
