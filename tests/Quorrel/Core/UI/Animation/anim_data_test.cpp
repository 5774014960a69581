/*
 * Tests the binary readers for animation files and mesh libraries against bytes built with
 * AnimWriter, and loading an animation as a resource that binds item meshes from library files in
 * the same folder. The local Parse helper runs AnimData::Parse on a byte string and can pass the
 * error text back. Rejection tests feed truncated, oversized and inconsistent inputs and require
 * both QR_ERROR and a non-empty reason.
 */
#include "tests/Quorrel/Core/File/TempFolder.h"
#include "tests/Quorrel/Core/UI/Animation/AnimWriter.h"

#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/Animation/AnimData.h"
#include "Quorrel/Core/UI/Animation/MeshLibrary.h"

#include <gtest/gtest.h>

#include <limits>

using namespace animtest;

namespace
{
QRResultEnum Parse(const std::string& bytes, std::string* why = nullptr)
{
    animation::AnimData data;
    std::string error;
    // Each call parses into a fresh AnimData, so no state carries between cases.
    const QRResultEnum r = data.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    if (why)
        *why = error;
    return r;
}

TEST(AnimData, ReadsHeaderItemsColoursAndKeys)
{
    Item item;
    item.name = "dialog";
    item.color = true;
    item.colors[0] = Envelope({{0, 0.5f}, {1, 1}}, 2, 3);
    item.channels[9] = Envelope({{0, 1}, {0.5f, 0}});
    Item child;
    // Parent numbers written in the file are 1-based with 0 meaning none: the child's 1 reads back
    // as index 0, and the first item's 0 reads as kNoParent.
    child.parent = 1;
    const std::string bytes = Animation(0.25f, 0.75f, {item, child}, "pop");

    animation::AnimData data;
    std::string error;
    ASSERT_EQ(QR_OK, data.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error)) << error;
    EXPECT_EQ("pop", data.GetAnimName());
    EXPECT_EQ(0.25f, data.GetStartTime());
    EXPECT_EQ(0.75f, data.GetEndTime());
    ASSERT_EQ(2u, data.GetItems().size());
    const animation::AnimItem& a = *data.GetItems()[0];
    EXPECT_EQ("dialog", a.name);
    EXPECT_EQ(animation::AnimItem::kNoParent, a.parent);
    EXPECT_FALSE(a.flag1);
    EXPECT_TRUE(a.flag2);
    ASSERT_TRUE(a.hasColor);
    EXPECT_EQ(2u, a.colors[0].mPreBehavior);
    EXPECT_EQ(3u, a.colors[0].mPostBehavior);
    // Channel 9 runs from 1 at time 0 to 0 at time 0.5, so 0.25 evaluates to 0.5.
    EXPECT_NEAR(0.5f, a.channels[animation::AnimItem::kDissolve].Evaluate(0.25f), 1e-6f);
    EXPECT_EQ(0, data.GetItems()[1]->parent);
    EXPECT_FALSE(data.GetItems()[1]->hasColor);
}

TEST(AnimData, EveryTruncationIsRefused)
{
    Item item;
    item.color = true;
    const std::string bytes = Animation(0, 1, {item});
    ASSERT_EQ(QR_OK, Parse(bytes));
    // Every proper prefix of a valid file, down to zero bytes, must be refused.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(QR_ERROR, Parse(bytes.substr(0, size))) << size;
}

TEST(AnimData, InconsistentFilesAreRefusedWithAReason)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // loopA names item 2 (loopB) and loopB names item 1 (loopA), forming a cycle; self names
    // itself, and farParent names 5 when only one item exists.
    Item loopA, loopB;
    loopA.parent = 2;
    loopB.parent = 1;
    Item self;
    self.parent = 1;
    Item farParent;
    farParent.parent = 5;
    Item badShape, badBehavior, nanTime, backwards;
    Key odd{1, 1};
    odd.shape = 6;
    badShape.channels[0] = Envelope({{0, 0}, odd});
    badBehavior.channels[0] = Envelope({{0, 0}}, 0, 6);
    nanTime.channels[3] = Envelope({{nan, 0}});
    backwards.channels[0] = Envelope({{1, 0}, {0, 1}});
    Bytes hugeKeys;
    // One item whose envelope claims 0x10000000 keys backed by only 200 zero bytes.
    hugeKeys.Str("a").F32(0).F32(1).U32(1).Str("i").Str("null").Str("null").U32(0).U32(0).U32(0).U32(0);
    hugeKeys.U32(0x10000000).U32(1).U32(1).Raw(std::string(200, '\0'));
    Bytes hugeItems;
    // An item count of 0xFFFFFFFF with no item data after it.
    hugeItems.Str("a").F32(0).F32(1).U32(0xFFFFFFFFu);
    Bytes hugeName;
    // A string claiming 0x7FFFFFFF characters while only three follow.
    hugeName.U32(0x7FFFFFFF).Raw("abc");

    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"item count beyond the file", hugeItems.data},
        {"key count beyond the file", hugeKeys.data},
        {"string length beyond the file", hugeName.data},
        {"unknown key shape", Animation(0, 1, {badShape})},
        {"unknown behaviour", Animation(0, 1, {badBehavior})},
        {"NaN key time", Animation(0, 1, {nanTime})},
        {"NaN end time", Animation(0, nan, {Item()})},
        {"keys out of order", Animation(0, 1, {backwards})},
        {"parent beyond the items", Animation(0, 1, {farParent})},
        {"item its own parent", Animation(0, 1, {self})},
        {"parents in a loop", Animation(0, 1, {loopA, loopB})},
    };
    for (const auto& c : cases)
    {
        std::string why;
        EXPECT_EQ(QR_ERROR, Parse(c.bytes, &why)) << c.what;
        // Every refusal must also give a reason.
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(MeshLibrary, ReadsMeshesAndChecksTheEndMarker)
{
    // Markers 2011 and 2012 are accepted; 2013 is refused and leaves the mesh list empty.
    for (uint32_t marker : {2011u, 2012u, 2013u})
    {
        const std::string bytes = Library({"door", "lid"}, marker);
        lightwave::MeshLibrary lib;
        std::string error;
        const QRResultEnum r = lib.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
        if (marker == 2013)
        {
            EXPECT_EQ(QR_ERROR, r);
            EXPECT_TRUE(lib.GetMeshes().empty());
            continue;
        }
        ASSERT_EQ(QR_OK, r) << error;
        ASSERT_EQ(2u, lib.GetMeshes().size());
        ASSERT_NE(nullptr, lib.FindMesh("lid"));
        EXPECT_EQ(nullptr, lib.FindMesh("nope"));
        ASSERT_EQ(3u, lib.GetVertices().size());
        // v is flipped, w is 1 and both colours white.
        EXPECT_EQ(0.5f, lib.GetVertices()[2].tu);
        EXPECT_EQ(0.5f, lib.GetVertices()[2].tv);
        EXPECT_EQ(1.0f, lib.GetVertices()[2].w);
        EXPECT_EQ(0xFFFFFFFFu, lib.GetVertices()[2].diff);
    }
    // A mesh reaching past the arrays.
    Bytes bad;
    // Three indices, no vertices and one mesh with words 0, 9, 0, 3, which the reader refuses with
    // the reason checked below.
    bad.U32(3).U32(0).U32(1).U32(2).U32(0).U32(1).Str("m").Str("t").U32(0).U32(9).U32(0).U32(3).U32(2011);
    lightwave::MeshLibrary lib;
    std::string error;
    EXPECT_EQ(QR_ERROR, lib.Parse(reinterpret_cast<const uint8_t*>(bad.data.data()), bad.data.size(), error));
    EXPECT_EQ("mesh beyond the library's arrays", error);
}

TEST(AnimData, LoadBindsMeshesFromLibrariesBesideTheFile)
{
    testutil::TempFolder temp;
    Item screen;
    screen.library = "screen_res";
    screen.mesh = "whatever";
    Item meshed;
    meshed.library = "props";
    meshed.mesh = "lid";
    // The item on "screen_res" expects no bound mesh; the "props" item finds "lid" in props.lib
    // beside the animation.
    testutil::TempFolder::Write("fx/bound.anim", Animation(0, 1, {screen, meshed}));
    testutil::TempFolder::Write("fx/props.lib", Library({"door", "lid"}));
    Item missing = meshed;
    missing.mesh = "window";
    testutil::TempFolder::Write("fx/missing.anim", Animation(0, 1, {missing}));
    Item noLib = meshed;
    noLib.library = "gone";
    testutil::TempFolder::Write("fx/nolib.anim", Animation(0, 1, {noLib}));

    auto& rm = resource::ResourceManager::Instance();
    {
        auto anim = rm.Get<animation::AnimData>(u"fx/bound.anim");
        ASSERT_EQ(QR_OK, anim->Load());
        EXPECT_EQ(nullptr, anim->GetItems()[0]->boundMesh);
        ASSERT_NE(nullptr, anim->GetItems()[1]->boundMesh);
        EXPECT_EQ("lid", anim->GetItems()[1]->boundMesh->name);
        // The library is held as a resource while the animation uses it.
        EXPECT_TRUE(rm.Contains<lightwave::MeshLibrary>(u"fx/props.lib"));
    }
    // The library goes with the last animation that used it.
    EXPECT_FALSE(rm.Contains<lightwave::MeshLibrary>(u"fx/props.lib"));
    // A missing mesh, a missing library and a missing animation file each make Load fail.
    EXPECT_EQ(QR_ERROR, rm.Get<animation::AnimData>(u"fx/missing.anim")->Load());
    EXPECT_EQ(QR_ERROR, rm.Get<animation::AnimData>(u"fx/nolib.anim")->Load());
    EXPECT_EQ(QR_ERROR, rm.Get<animation::AnimData>(u"fx/none.anim")->Load());
}
} // namespace
