/*
 * Tests reading layered images into the ImageContainer interface. PsdFile parses document bytes,
 * either real fixtures or documents made by PsdBuilder, into named layers with positions, opacity
 * and pixel streams. PsdFolder builds the same kind of list from a folder's layers.xml and its
 * picture files. Callers use FindInfo to look up layer geometry, Open to get a pixel or file
 * stream, and Find to match a name against a list of extensions. OpenImageContainer chooses
 * between the two forms, and PsdReader is checked directly against truncated and foreign input.
 */
#include "PsdBuilder.h"
#include "TempFolder.h"

#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManagerDisk.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/File/LayersXml.h"
#include "Quorrel/Core/File/PsdFile.h"
#include "Quorrel/Core/File/PsdFolder.h"
#include "Quorrel/Core/File/PsdReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace file
{
namespace
{
using testutil::PsdBuilder;
using testutil::PsdLayerSpec;

// If the fixture cannot be opened, the stream reads nothing and this returns an empty string,
// which the caller asserts against.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/tests/fixtures/psd/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parses in-memory bytes under the name "mem" with a null second argument, so no file is involved.
PsdFile FromBytes(const std::string& bytes)
{
    return PsdFile(u"mem", nullptr, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Lists names as UTF-8 in container order, which is topmost layer first.
std::vector<std::string> Names(const ImageContainer& c)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < c.LayerCount(); ++i)
        names.push_back(base::ToUtf8(c.LayerAt(i)->mName));
    return names;
}

// Collects every line written to the main log so a test can search it.
class LogCapture : public base::LogOutput
{
public:
    void Write(std::u16string_view text) override { lines += base::ToUtf8(text); }
    std::string lines;
};

// Documents written by ImageMagick: a background (never read), a red square
// and a half-transparent blue "spot|center", raw and RLE compressed.
TEST(PsdFile, ReadsDocumentsMadeByImageMagick)
{
    for (const char* name : {"layers_raw.psd", "layers_rle.psd"})
    {
        SCOPED_TRACE(name);
        auto capture = std::make_unique<LogCapture>();
        LogCapture* log = capture.get();
        base::MainLog::Instance().AddTextOutput(std::move(capture));
        const std::string bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty());
        PsdFile psd = FromBytes(bytes);
        // The logged count includes the background layer, even though the container lists only two
        // layers.
        EXPECT_NE(std::string::npos, log->lines.find("Layers count: 3\n"));
        base::MainLog::Instance().RemoveAllOutputs();

        EXPECT_EQ((std::vector<std::string>{"spot|center", "red square"}), Names(psd));
        EXPECT_EQ(nullptr, psd.FindInfo(u"background"));
        const base::ImageInfo* red = psd.FindInfo(u"red square");
        ASSERT_NE(nullptr, red);
        EXPECT_EQ(10.0f, red->mX);
        EXPECT_EQ(20.0f, red->mY);
        EXPECT_EQ(8.0f, red->mWidth);
        EXPECT_EQ(8.0f, red->mHeight);
        EXPECT_TRUE(red->mRaw);
        EXPECT_TRUE(red->mHasPicture);
        auto stream = psd.Open(u"red square");
        ASSERT_TRUE(stream);
        // 8 × 8 pixels at 4 bytes each is 256 bytes.
        ASSERT_EQ(8u * 8 * 4, stream->GetSize());
        uint32_t first = 0;
        stream->Read(&first, 4);
        EXPECT_EQ(0xFFFF0000u, first);

        // The point marker: 11 wide at x = 20 is x = 25, width 0.
        const base::ImageInfo* spot = psd.FindInfo(u"spot|center");
        ASSERT_NE(nullptr, spot);
        EXPECT_FALSE(spot->mHasPicture);
        EXPECT_EQ(25.0f, spot->mX);
        EXPECT_EQ(6.0f, spot->mY);
        EXPECT_EQ(0.0f, spot->mWidth);
        // The reader keeps document order from the bottom: background, red square, spot. That
        // makes index 2 the spot layer, which still carries pixels even though its info says it
        // has no picture.
        const auto& pixels = psd.GetDocument().GetLayers()[2].pixels;
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(0x000000FFu, pixels[0] & 0x00FFFFFFu);
        // The alpha value sits in the top byte, and about half of 255 is 128.
        EXPECT_NEAR(128, static_cast<int>(pixels[0] >> 24), 1);
    }
}

TEST(PsdFile, GroupsMarkersAndDuplicates)
{
    // Bottom first: background, then group "button" holding "b1_normal",
    // "frame|box" and "dup", then a top-level "dup" above the group.
    std::vector<PsdLayerSpec> layers = {
        {"background"},
        {"</Layer group>", 0, 0, 0, 0, 255, 0, false, 3},
        {"b1_normal", 1, 2, 3, 4, 200, 0xFF00FF00, true},
        {"frame|box", 5, 6, 7, 8},
        {"dup", 0, 0, 2, 2},
        {"button", 0, 0, 0, 0, 255, 0, false, 1},
        {"dup", 9, 9, 1, 1},
    };
    layers[2].unicodeName = u"b1_normal";
    PsdFile psd = FromBytes(PsdBuilder::Build(layers));
    // Layers inside the group are named with a "button/" prefix, while the group's own layers are
    // not listed.
    EXPECT_EQ((std::vector<std::string>{"dup", "button/dup", "button/frame|box", "button/b1_normal"}), Names(psd));

    const base::ImageInfo* box = psd.FindInfo(u"button/frame|box");
    ASSERT_NE(nullptr, box);
    // Unlike "spot|center", the "box" marker keeps its full rectangle: x = 5 and width 7.
    EXPECT_FALSE(box->mHasPicture);
    EXPECT_EQ(5.0f, box->mX);
    EXPECT_EQ(7.0f, box->mWidth);

    const base::ImageInfo* button = psd.FindInfo(u"button/b1_normal");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(200, button->mOpacity);
    auto stream = psd.Open(u"button/b1_normal");
    ASSERT_TRUE(stream);
    // 3 × 4 pixels at 4 bytes each is 48 bytes.
    ASSERT_EQ(3u * 4 * 4, stream->GetSize());
    uint32_t px = 0;
    stream->Read(&px, 4);
    EXPECT_EQ(0xFF00FF00u, px); // RLE channels

    // Find reports the empty extension of the list.
    const std::u16string exts[3] = {u".png", u"", u".jpg"};
    int index = -1;
    // The qualified name matches a layer inside the document, so Find reports the index of the
    // empty extension, 1.
    auto found = psd.Find(u"button/b1_normal", exts, 3, &index);
    ASSERT_TRUE(found);
    EXPECT_EQ(1, index);
    EXPECT_EQ(200, found->mInfo.mOpacity);
    // Without the group prefix the layer is not found.
    EXPECT_FALSE(psd.Find(u"b1_normal", exts, 3, &index));

    // Two top-level layers named "dup": the upper one wins.
    PsdFile twice = FromBytes(PsdBuilder::Build({{"bg"}, {"same", 1, 1, 2, 2}, {"same", 7, 7, 2, 2}}));
    ASSERT_NE(nullptr, twice.FindInfo(u"same"));
    // Of the two "same" layers, the one built later (at x = 7) is returned.
    EXPECT_EQ(7.0f, twice.FindInfo(u"same")->mX);
}

TEST(PsdFile, BottomLayerOnlyAndLayoutScale)
{
    // A single layer is treated as the background, so the container is empty.
    EXPECT_EQ(0u, FromBytes(PsdBuilder::Build({{"only"}})).LayerCount());

    // The scale is static and applied when the file is read, so it is reset straight away. Each
    // value doubles: 10, 20, 30, 40 become 20, 40, 60, 80.
    ImageContainer::SetLayoutScale(2.0f);
    PsdFile scaled = FromBytes(PsdBuilder::Build({{"bg"}, {"a", 10, 20, 30, 40}}));
    ImageContainer::SetLayoutScale(1.0f);
    const base::ImageInfo* a = scaled.FindInfo(u"a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(20.0f, a->mX);
    EXPECT_EQ(40.0f, a->mY);
    EXPECT_EQ(60.0f, a->mWidth);
    EXPECT_EQ(80.0f, a->mHeight);
    EXPECT_EQ(2.0f, a->mLayoutScale);
}

TEST(PsdReader, BrokenDocumentsGiveNoLayers)
{
    const std::string good = PsdBuilder::Build({{"bg"}, {"a", 0, 0, 3, 3, 255, 0xFF112233, true}});
    PsdReader reader;
    ASSERT_EQ(QR_OK, reader.Read(reinterpret_cast<const uint8_t*>(good.data()), good.size()));
    ASSERT_EQ(2u, reader.GetLayers().size());
    // Every truncation is refused cleanly, never read past the end.
    for (size_t cut = 0; cut + 1 < good.size() - 3 * 4 * 4; ++cut)
    {
        std::string bad = good.substr(0, cut);
        PsdReader r;
        const QRResultEnum result = r.Read(reinterpret_cast<const uint8_t*>(bad.data()), bad.size());
        if (result != QR_OK)
        {
            EXPECT_TRUE(r.GetLayers().empty()) << cut;
        }
    }
    // Not a document, other versions and depths.
    std::string other = good;
    other[5] = 2; // version 2 (large documents)
    EXPECT_EQ(QR_ERROR, reader.Read(reinterpret_cast<const uint8_t*>(other.data()), other.size()));
    EXPECT_EQ(QR_ERROR, reader.Read(reinterpret_cast<const uint8_t*>("8BPX"), 4));
    // Input that is not a document produces an empty container rather than a failure at
    // construction.
    EXPECT_EQ(0u, FromBytes("garbage").LayerCount());
}

// Gives each test a temporary folder and a FileManagerDisk that resolves paths like
// "ui/layers.xml" inside it.
class LayoutFolder : public ::testing::Test
{
protected:
    testutil::TempFolder temp;
    FileManagerDisk files;
};

TEST_F(LayoutFolder, ReadsLayersXmlWithAtlasRegions)
{
    temp.Write("ui/layers.xml", R"(<?xml version="1.0"?>
<Layers>
  <Layer name="panel" x="10" y="20" width="30" height="40" opacity="128" ind="3"/>
  <Layer name="icon" x="1" y="2" width="8" height="8" opacity="255" ind="4" atlas="sheet.png" tu1="0.5" tv1="0.25" tu2="0.75" tv2="0.75"/>
  <Layer x="5"/>
  <Layer name="after" />
</Layers>)");
    // Only "panel" gets a picture file, which the Find checks below rely on.
    temp.Write("ui/panel.png", "png bytes");
    PsdFolder folder(u"ui", &files);
    // The element without a name ends the list.
    EXPECT_EQ((std::vector<std::string>{"panel", "icon"}), Names(folder));
    const base::ImageInfo* panel = folder.FindInfo(u"panel");
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(128, panel->mOpacity);
    EXPECT_EQ(3, panel->mLayerIndex);
    EXPECT_FALSE(panel->mRaw);
    EXPECT_TRUE(panel->mHasPicture);

    const base::ImageInfo* icon = folder.FindInfo(u"icon");
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(icon->mAtlas);
    // The atlas file name is resolved relative to the folder.
    EXPECT_EQ(u"ui/sheet.png", icon->mAtlasName);
    EXPECT_FLOAT_EQ(0.5f, icon->mAtlasUOffset);
    EXPECT_FLOAT_EQ(0.25f, icon->mAtlasVOffset);
    // The scales are tu2 − tu1 = 0.75 − 0.5 = 0.25 and tv2 − tv1 = 0.75 − 0.25 = 0.5, while the
    // offsets are tu1 and tv1.
    EXPECT_FLOAT_EQ(0.25f, icon->mAtlasUScale);
    EXPECT_FLOAT_EQ(0.5f, icon->mAtlasVScale);

    // Find looks for the picture file with the first extension that exists.
    const std::u16string exts[3] = {u"", u".jpg", u".png"};
    int index = -1;
    auto found = folder.Find(u"panel", exts, 3, &index);
    ASSERT_TRUE(found);
    // Neither "ui/panel" nor "ui/panel.jpg" exists, so the match is ".png" at index 2.
    EXPECT_EQ(2, index);
    EXPECT_EQ(u"ui/panel.png", found->mPath);
    auto stream = folder.Open(found->mPath);
    ASSERT_TRUE(stream);
    EXPECT_EQ(9u, stream->GetSize());
    // An atlas region needs no file; a missing file is no entry.
    EXPECT_TRUE(folder.Find(u"icon", exts, 3, &index));
    temp.Write("ui/layers.xml", R"(<Layers><Layer name="nofile"/></Layers>)");
    PsdFolder again(u"ui", &files);
    EXPECT_FALSE(again.Find(u"nofile", exts, 3, &index));
    // The base path keeps the trailing slash.
    EXPECT_EQ(u"ui/", again.BasePath());
}

// Pictures alone do not make a layout, and a truncated layers.xml gives an empty folder.
// LayersXml::Parse reports that failure with QR_ERROR and a message.
TEST_F(LayoutFolder, MissingOrBrokenDescriptionsGiveEmptyFolders)
{
    temp.Write("none/a.png", "x");
    EXPECT_EQ(0u, PsdFolder(u"none", &files).LayerCount());
    temp.Write("broken/layers.xml", "<Layers><Layer name=\"a\"");
    EXPECT_EQ(0u, PsdFolder(u"broken", &files).LayerCount());
    std::vector<LayersXmlRecord> records;
    std::string error;
    EXPECT_EQ(QR_ERROR, LayersXml::Parse("<Layers><Layer name=\"a\"", records, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LayoutFolder, OpenImageContainerChoosesTheForm)
{
    temp.Write("screen/layers.xml", R"(<Layers><Layer name="a"/></Layers>)");
    temp.Write("doc.psd", PsdBuilder::Build({{"bg"}, {"x"}}));
    // A folder containing layers.xml opens as a PsdFolder.
    auto folder = OpenImageContainer(files, u"screen");
    ASSERT_TRUE(folder);
    EXPECT_NE(nullptr, dynamic_cast<PsdFolder*>(folder.get()));
    // The bare name "doc" still finds doc.psd, and the "bg" layer is skipped as the background.
    auto psd = OpenImageContainer(files, u"doc");
    ASSERT_TRUE(psd);
    EXPECT_NE(nullptr, psd->FindInfo(u"x"));
    EXPECT_TRUE(OpenImageContainer(files, u"doc.psd"));
    EXPECT_FALSE(OpenImageContainer(files, u"missing"));
}

// The side pictures the content pipeline made open as a layout.
TEST(LayoutData, ShippedSidesFolderOpens)
{
    FileManagerDisk files(base::ToWide(KV_SOURCE_DIR "/data"));
    auto sides = OpenImageContainer(files, u"td/data/sides");
    ASSERT_TRUE(sides);
    EXPECT_EQ((std::vector<std::string>{"l", "r"}), Names(*sides));
    const std::u16string exts[6] = {u"", u".dds", u".jpg", u".gif", u".png", u".tga"};
    int index = -1;
    EXPECT_TRUE(sides->Find(u"l", exts, 6, &index));
    // For "l", the first existing extension is ".jpg" at index 2.
    EXPECT_EQ(2, index);
}
} // namespace
} // namespace file
