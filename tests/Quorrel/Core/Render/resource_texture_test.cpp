// Loading pictures into images: the extension search, sharing one texture per
// path, layout-container entries (raw blocks, picture files, atlas regions) and
// failures that leave a log line and nothing behind.
#include "ImageTestSupport.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/ResourceTexture.h"
#include "Quorrel/Core/Render/Texture.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <map>

namespace render::test
{
namespace
{
using resource::ResourceTexture;

// A layout in memory: raw entries open as their pixel block, picture entries as
// the file "name + extension", atlas entries have no pixels of their own.
class FakeContainer : public file::ImageContainer
{
public:
    // mBase is returned by both GetPath and BasePath. Images loaded through the container are kept
    // under this base plus the entry name, as the Kept checks show.
    explicit FakeContainer(std::u16string basePath) : mBase(std::move(basePath)) {}

    // Copies the pixels byte for byte and gives the entry no extension, so Open finds it by its
    // bare name. Layer index 7 lets a test see that the entry's description reaches the caller.
    void AddRaw(const std::u16string& name, uint32_t width, uint32_t height, std::vector<uint32_t> pixels)
    {
        Entry& e = mEntries[name];
        e.info.mName = name;
        e.info.mRaw = true;
        e.info.mWidth = static_cast<float>(width);
        e.info.mHeight = static_cast<float>(height);
        e.info.mLayerIndex = 7;
        e.bytes.resize(pixels.size() * 4);
        std::memcpy(e.bytes.data(), pixels.data(), e.bytes.size());
    }
    // A nonzero width and height is the size the layout gives the image, which wins over the
    // file's own size.
    void AddFile(const std::u16string& name, const std::u16string& extension, std::vector<uint8_t> bytes,
                 float width = 0, float height = 0)
    {
        Entry& e = mEntries[name];
        e.info.mName = name;
        e.info.mWidth = width;
        e.info.mHeight = height;
        e.extension = extension;
        e.bytes = std::move(bytes);
    }
    // Region entries hold only the atlas path and the offsets and scales into it, and Open returns
    // no stream for them.
    void AddRegion(const std::u16string& name, const std::u16string& atlas, float u, float v, float su, float sv,
                   float width, float height)
    {
        Entry& e = mEntries[name];
        e.info.mName = name;
        e.info.mAtlas = true;
        e.info.mAtlasName = atlas;
        e.info.mAtlasUOffset = u;
        e.info.mAtlasVOffset = v;
        e.info.mAtlasUScale = su;
        e.info.mAtlasVScale = sv;
        e.info.mWidth = width;
        e.info.mHeight = height;
    }

    // This container offers no plain files.
    std::unique_ptr<file::FileInfo> FindFile(const std::u16string&, const std::u16string*, int, int*) override
    {
        return nullptr;
    }
    std::unique_ptr<base::Stream> OpenStream(const std::u16string& path) override { return Open(path); }
    std::u16string GetPath() const override { return mBase; }

    std::unique_ptr<base::Stream> Open(const std::u16string& path) override
    {
        // A linear scan on name plus extension: a raw entry matches its bare name, a picture entry
        // matches only with its extension, and atlas entries never open.
        for (const auto& [name, e] : mEntries)
            if (name + e.extension == path && !e.info.mAtlas)
                return std::make_unique<base::MemoryStream>(e.bytes.data(), e.bytes.size());
        return nullptr;
    }
    std::u16string BasePath() const override { return mBase; }
    // Tries the caller's extensions in order and reports the first that equals the entry's own; an
    // entry without an extension matches only an empty string. Example: bg stored as .png,
    // searched with {"", ".dds", ".png"}, gives foundIndex 2.
    std::unique_ptr<file::ImageFileInfo> Find(const std::u16string& name, const std::u16string* extensions,
                                              int count, int* foundIndex) override
    {
        auto it = mEntries.find(name);
        if (it == mEntries.end())
            return nullptr;
        const Entry& e = it->second;
        for (int i = 0; i < count; ++i)
        {
            const bool match = e.extension.empty() ? extensions[i].empty() : extensions[i] == e.extension;
            if (match)
            {
                *foundIndex = i;
                // The returned path is name plus extension, the same key Open looks for.
                return std::make_unique<file::ImageFileInfo>(name, name + e.extension, this, false, e.info);
            }
        }
        return nullptr;
    }
    const base::ImageInfo* FindInfo(const std::u16string& name) const override
    {
        auto it = mEntries.find(name);
        return it == mEntries.end() ? nullptr : &it->second.info;
    }

private:
    struct Entry
    {
        base::ImageInfo info;
        std::u16string extension;
        std::vector<uint8_t> bytes;
    };
    std::u16string mBase;
    // operator[] reuses an existing entry, so a second Add for the same name overwrites only the
    // fields it sets.
    std::map<std::u16string, Entry> mEntries;
};

// Each test gets an initialised 64 x 64 null renderer, its own temporary folder and a log
// recorder. TearDown removes every log output so that no recorder hears the next test.
class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderInitParam param;
        param.mWidth = 64;
        param.mHeight = 64;
        ASSERT_EQ(QR_OK, render.InitRender(nullptr, param));
        // Install hands back the string the recorder writes to; tests clear it through mLog before
        // the load they inspect.
        mLog = LogRecorder::Install();
    }
    void TearDown() override { base::MainLog::Instance().RemoveAllOutputs(); }

    // Copies a fixture under a new name, so the extension on disk is the one the test chooses.
    void Put(const std::string& name, const char* fixture)
    {
        WriteBytes(folder.Path() / name, ReadBytes(FixturePath(fixture)));
    }

    // True while the resource manager holds a texture resource under the path. A false result
    // after the last holder goes shows the resource was released.
    bool Kept(const std::u16string& path)
    {
        return resource::ResourceManager::Instance().Contains<ResourceTexture>(path);
    }
    const std::u16string& Log() const { return *mLog; }

    RenderNull render;
    TempFolder folder;
    std::u16string* mLog = nullptr;
};
} // namespace

TEST_F(PictureTest, ExtensionSearchOrder)
{
    Put("a.dds", "dxt5_alpha_10_11.dds"); // 4 x 4
    Put("a.png", "alpha_thresholds.png"); // 4 x 2
    Put("b.tga", "top_down.tga");         // 2 x 3
    Put("b.png", "alpha_thresholds.png");
    Put("c.gif", "transparent_corner.gif"); // 2 x 2
    Put("c.tga", "top_down.tga");
    Put("d.png", "alpha_thresholds.png");
    Put("d.png.dds", "dxt5_alpha_10_11.dds");
    struct Case
    {
        const char* name;
        uint32_t width;
        uint32_t height;
    };
    // .dds before .jpg, .gif, .png, .tga; the name as given before any of them.
    const Case cases[] = {{"a", 4, 4}, {"b", 4, 2}, {"c", 2, 2}, {"d.png", 4, 2}};
    // The size shows which file won: a gets the 4 x 4 DDS over the PNG, b the 4 x 2 PNG over the
    // TGA, c the 2 x 2 GIF over the TGA, and d.png its own PNG rather than d.png.dds.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Image> image;
        base::ImageInfo info;
        ASSERT_EQ(QR_OK, render.LoadImage(folder.Name(c.name), nullptr, image, &info)) << base::ToUtf8(Log());
        ASSERT_TRUE(image);
        EXPECT_EQ(c.width, image->GetWidth());
        EXPECT_EQ(c.height, image->GetHeight());
        // The description receives the loaded size as floats.
        EXPECT_EQ(static_cast<float>(c.width), info.mWidth);
        EXPECT_EQ(static_cast<float>(c.height), info.mHeight);
        EXPECT_FALSE(image->IsAtlas());
        ASSERT_NE(nullptr, image->GetTexture());
        EXPECT_EQ(c.width, image->GetTexture()->GetWidth());
    }
}

// The two fixtures sit on either side of different thresholds. In the PNG, alpha 49 misses and 50
// hits; in the DDS, alpha 10 misses and 11 hits. So both give the same mask.
TEST_F(PictureTest, HitMasksFollowEachFormatsThreshold)
{
    Put("p.png", "alpha_thresholds.png");   // alphas 0, 49, 50, 255
    Put("u.dds", "alpha_thresholds.dds");   // alphas 0, 10, 11, 255
    Put("up.tga", "bottom_up.tga");          // transparent top row
    for (const char* name : {"p", "u"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<Image> image;
        ASSERT_EQ(QR_OK, render.LoadImage(folder.Name(name), nullptr, image));
        const Texture& t = *image->GetTexture();
        EXPECT_FALSE(t.HitTest(0, 0));
        EXPECT_FALSE(t.HitTest(1, 0));
        EXPECT_TRUE(t.HitTest(2, 0));
        EXPECT_TRUE(t.HitTest(3, 0));
        EXPECT_TRUE(t.HitTest(0, 1));
        // Points past the right edge or above the top miss rather than reading outside the mask.
        EXPECT_FALSE(t.HitTest(4, 0));
        EXPECT_FALSE(t.HitTest(0, -1));
    }
    std::unique_ptr<Image> up;
    ASSERT_EQ(QR_OK, render.LoadImage(folder.Name("up"), nullptr, up));
    // Although the file is stored bottom-up, row 0 of the texture is the transparent top row. So
    // (0, 0) misses and (0, 2) on the bottom row hits.
    EXPECT_FALSE(up->GetTexture()->HitTest(0, 0));
    EXPECT_TRUE(up->GetTexture()->HitTest(0, 2));
    // The texture holds the picture upright: green middle row, blue bottom row.
    const auto& pixels = static_cast<const TextureNull*>(up->GetTexture())->GetPixels();
    // Width is 2, so index 2 opens the middle row and index 4 the bottom row.
    EXPECT_EQ(0xFF00FF00u, pixels[2]);
    EXPECT_EQ(0xFF0000FFu, pixels[4]);
}

TEST_F(PictureTest, TwoLoadsOfOnePathShareOneTexture)
{
    Put("shared.png", "alpha_thresholds.png");
    const std::u16string path = folder.Name("shared");
    std::unique_ptr<Image> first;
    std::unique_ptr<Image> second;
    ASSERT_EQ(QR_OK, render.LoadImage(path, nullptr, first));
    ASSERT_EQ(QR_OK, render.LoadImage(path, nullptr, second));
    // Both images point at one ResourceTexture, whose count is the number of images holding it.
    EXPECT_EQ(first->GetTexture(), second->GetTexture());
    EXPECT_EQ(first->GetResource().Get(), second->GetResource().Get());
    EXPECT_EQ(2, second->GetResource().GetCount());
    const size_t textures = render.GetTextures().size();

    first.reset();
    EXPECT_TRUE(Kept(path));
    EXPECT_EQ(1, second->GetResource().GetCount());
    // The remaining image's texture still answers hit tests after the other image is gone.
    EXPECT_TRUE(second->GetTexture()->HitTest(3, 0));
    second.reset();
    EXPECT_FALSE(Kept(path));
    // Exactly one texture leaves the renderer, so the shared picture existed once, not once per
    // image.
    EXPECT_EQ(textures - 1, render.GetTextures().size());
    // Nothing was logged about loading or unloading twice.
    EXPECT_EQ(std::u16string::npos, Log().find(u"already"));
}

// Each case must return QR_ERROR, leave the out image empty, keep nothing under the path, and log
// the path plus a reason for that failure.
TEST_F(PictureTest, FailuresAreLoggedAndLeaveNothing)
{
    // The PNG signature plus three bytes reaches DevIL by its extension, but DevIL cannot decode
    // it.
    std::vector<uint8_t> brokenPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    WriteBytes(folder.Path() / "broken.png", brokenPng);
    // A 4 x 4 DDS header followed by only 10 data bytes.
    std::vector<uint8_t> dds = MakeDds(4, 4, nullptr, std::vector<uint8_t>(10, 0xFF));
    WriteBytes(folder.Path() / "short.dds", dds);
    // Found under its full name as given, so the failure is the missing decoder, not a missing
    // file.
    Put("odd.bmpx", "alpha_thresholds.png");
    struct Case
    {
        const char* name;
        const char16_t* reason;
    };
    const Case cases[] = {
        {"missing", u"no such file"},
        {"broken", u"DevIL cannot decode"},
        {"short", u"DDS data shorter than its header says"},
        {"odd.bmpx", u"no decoder for this file type"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing the log makes each search see only this case's lines.
        mLog->clear();
        const std::u16string path = folder.Name(c.name);
        std::unique_ptr<Image> image;
        EXPECT_EQ(QR_ERROR, render.LoadImage(path, nullptr, image));
        EXPECT_FALSE(image);
        EXPECT_FALSE(Kept(path));
        EXPECT_NE(std::u16string::npos, Log().find(u"Cannot load picture '" + path + u"'")) << base::ToUtf8(Log());
        EXPECT_NE(std::u16string::npos, Log().find(c.reason)) << base::ToUtf8(Log());
    }
}

TEST_F(PictureTest, RawContainerEntry)
{
    FakeContainer layout(folder.Name("screen") + u"/");
    // For raw pixels alpha 9 misses and alpha 10 hits, so pixels 0 and 3 miss while pixels 1 and 2
    // hit.
    layout.AddRaw(u"group/raw", 2, 2, {0x09FFFFFF, 0x0A000000, 0xFF123456, 0x00000000});
    std::unique_ptr<Image> image;
    base::ImageInfo info;
    ASSERT_EQ(QR_OK, render.LoadImage(u"group/raw", &layout, image, &info)) << base::ToUtf8(Log());
    // The kept key is the container base plus the entry name.
    EXPECT_TRUE(Kept(folder.Name("screen") + u"/group/raw"));
    EXPECT_TRUE(info.mRaw);
    EXPECT_EQ(7, info.mLayerIndex);
    EXPECT_EQ(u"group/raw", info.mName);
    EXPECT_EQ(2u, image->GetWidth());
    const Texture& t = *image->GetTexture();
    EXPECT_FALSE(t.HitTest(0, 0));
    EXPECT_TRUE(t.HitTest(1, 0));
    EXPECT_TRUE(t.HitTest(0, 1));
    EXPECT_FALSE(t.HitTest(1, 1));
    EXPECT_EQ(0xFF123456u, static_cast<const TextureNull&>(t).GetPixels()[2]);

    // A second load of the entry needs no container any more: the picture is shared.
    std::unique_ptr<Image> again;
    ASSERT_EQ(QR_OK, render.LoadImage(folder.Name("screen") + u"/group/raw", nullptr, again));
    EXPECT_EQ(image->GetTexture(), again->GetTexture());
}

// The entry's 8 x 4 becomes the image size, while the texture keeps the file's own 4 x 2.
TEST_F(PictureTest, PictureFileContainerEntryUsesTheMatchedExtension)
{
    FakeContainer layout(folder.Name("folder") + u"/");
    // The layout's size is the image's (a layout scale may have changed it).
    layout.AddFile(u"bg", u".png", ReadBytes(FixturePath("alpha_thresholds.png")), 8, 4);
    layout.AddFile(u"missing", u".bmpx", {});
    std::unique_ptr<Image> image;
    ASSERT_EQ(QR_OK, render.LoadImage(u"bg", &layout, image)) << base::ToUtf8(Log());
    EXPECT_EQ(8u, image->GetWidth());
    EXPECT_EQ(4u, image->GetTexture()->GetWidth());
    EXPECT_TRUE(image->GetTexture()->HitTest(2, 0));

    // Cleared so the reason found below comes from these two failed loads: an entry whose
    // extension no decoder takes, and a name the layout lacks.
    mLog->clear();
    EXPECT_EQ(QR_ERROR, render.LoadImage(u"missing", &layout, image));
    EXPECT_EQ(QR_ERROR, render.LoadImage(u"absent", &layout, image));
    EXPECT_NE(std::u16string::npos, Log().find(u"no such entry in its layout"));
    EXPECT_FALSE(Kept(folder.Name("folder") + u"/absent"));
}

// A region owns no texture and draws from its atlas, which it loads by mAtlasName through the same
// path-keyed resources. Both regions share that one atlas resource.
TEST_F(PictureTest, AtlasRegionSamplesTheAtlasTexture)
{
    Put("atlas.dds", "alpha_thresholds.dds"); // 4 x 2
    const std::u16string atlasPath = folder.Name("atlas");
    FakeContainer layout(folder.Name("icons") + u"/");
    // u 0.3 of 4 pixels is 1.2 -> 1; v 0.25 of 2 pixels is 0.5, a half -> 1.
    layout.AddRegion(u"star", atlasPath, 0.3f, 0.25f, 0.5f, 0.5f, 3, 1);
    layout.AddRegion(u"moon", atlasPath, 0.0f, 0.0f, 0.25f, 1.0f, 1, 2);

    std::unique_ptr<Image> star;
    std::unique_ptr<Image> moon;
    ASSERT_EQ(QR_OK, render.LoadImage(u"star", &layout, star)) << base::ToUtf8(Log());
    ASSERT_EQ(QR_OK, render.LoadImage(u"moon", &layout, moon)) << base::ToUtf8(Log());
    ResourceTexture& region = *star->GetResource();
    EXPECT_EQ(nullptr, region.GetOwnTexture());
    ASSERT_TRUE(region.GetAtlas());
    EXPECT_EQ(region.GetAtlas()->GetOwnTexture(), star->GetTexture());
    EXPECT_EQ(star->GetTexture(), moon->GetTexture());
    // A count of 2 means one hold from each region.
    EXPECT_EQ(2, region.GetAtlas().GetCount());

    EXPECT_TRUE(star->IsAtlas());
    EXPECT_EQ(3u, star->GetWidth());
    EXPECT_EQ(1u, star->GetHeight());
    EXPECT_EQ(1, star->GetAtlasX());
    EXPECT_EQ(1, star->GetAtlasY());
    EXPECT_FLOAT_EQ(1.5f, star->GetRatioX()); // 3 / (4 * 0.5)
    EXPECT_FLOAT_EQ(1.0f, star->GetRatioY()); // 1 / (2 * 0.5)
    EXPECT_FLOAT_EQ(0.3f, star->GetAtlasUOffset());
    EXPECT_FLOAT_EQ(0.5f, star->GetAtlasVScale());
    // Moon starts at the atlas origin. Its ratio is 1 / (4 * 0.25) = 1, because its size equals
    // the part of the atlas it covers.
    EXPECT_EQ(0, moon->GetAtlasX());
    EXPECT_FLOAT_EQ(1.0f, moon->GetRatioX());

    // The atlas lives as long as one of its regions does.
    star.reset();
    EXPECT_TRUE(Kept(atlasPath));
    moon.reset();
    EXPECT_FALSE(Kept(atlasPath));
    // The region resource is released with its last image as well.
    EXPECT_FALSE(Kept(folder.Name("icons") + u"/star"));
}

// A region that names itself as its atlas and one that names a path with no file must both fail
// with the usual log line. Neither may leave a resource behind, for the region or for the missing
// atlas.
TEST_F(PictureTest, BrokenAtlasReferencesFail)
{
    const std::u16string base = folder.Name("loops") + u"/";
    FakeContainer layout(base);
    layout.AddRegion(u"self", base + u"self", 0, 0, 1, 1, 2, 2);
    layout.AddRegion(u"lost", folder.Name("no_such_atlas"), 0, 0, 1, 1, 2, 2);
    for (const char16_t* name : {u"self", u"lost"})
    {
        SCOPED_TRACE(base::ToUtf8(name));
        mLog->clear();
        std::unique_ptr<Image> image;
        EXPECT_EQ(QR_ERROR, render.LoadImage(name, &layout, image));
        EXPECT_FALSE(image);
        EXPECT_FALSE(Kept(base + name));
        EXPECT_NE(std::u16string::npos, Log().find(u"Cannot load picture '" + base + name + u"'"));
    }
    EXPECT_FALSE(Kept(folder.Name("no_such_atlas")));
}
} // namespace render::test
