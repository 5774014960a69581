// A tiny hand-made bitmap font for layout and drawing tests, with page
// pictures made by the null backend. Metrics (size 20, base 16):
//   'a', 'b': advance 10, quad 8 x 12 at offset (1, 4);   'W': advance 30, quad 30 x 14;
//   'c': like 'a' but on page 1;   ' ': advance 5;   tab: advance 20.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/Render.h"
#include "RenderFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace render::test
{
inline std::string TinyFontXml(const std::string& infoExtra = "charset=\"\" unicode=\"1\"",
                               const std::string& commonExtra =
                                   "packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\"",
                               const std::string& tail = "")
{
    return "<?xml version=\"1.0\"?>\n<font>\n"
           "<info face=\"Tiny\" size=\"20\" bold=\"0\" italic=\"1\" " +
           infoExtra +
           " stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"1,2,3,4\" spacing=\"1,2\" outline=\"0\"/>\n"
           "<common lineHeight=\"22\" base=\"16\" scaleW=\"64\" scaleH=\"64\" pages=\"2\" " +
           commonExtra +
           "/>\n"
           "<pages><page id=\"0\" file=\"tiny_0.png\"/><page id=\"1\" file=\"tiny_1.png\"/></pages>\n"
           "<chars count=\"6\">\n"
           "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"5\" "
           "page=\"0\" chnl=\"15\"/>\n"
           "<char id=\"9\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"20\" "
           "page=\"0\" chnl=\"15\"/>\n"
           "<char id=\"97\" x=\"0\" y=\"0\" width=\"8\" height=\"12\" xoffset=\"1\" yoffset=\"4\" xadvance=\"10\" "
           "page=\"0\" chnl=\"15\"/>\n"
           "<char id=\"98\" x=\"8\" y=\"0\" width=\"8\" height=\"12\" xoffset=\"1\" yoffset=\"4\" xadvance=\"10\" "
           "page=\"0\" chnl=\"15\"/>\n"
           "<char id=\"87\" x=\"16\" y=\"16\" width=\"30\" height=\"14\" xoffset=\"0\" yoffset=\"2\" xadvance=\"30\" "
           "page=\"0\" chnl=\"15\"/>\n"
           "<char id=\"99\" x=\"0\" y=\"32\" width=\"8\" height=\"12\" xoffset=\"1\" yoffset=\"4\" xadvance=\"10\" "
           "page=\"1\" chnl=\"15\"/>\n"
           "</chars>\n" +
           tail + "</font>\n";
}

// Installs a page loader that makes 64 x 64 null textures (or, with sizeOf,
// textures of the size it reports; 0 fails the page) and keeps them alive.
class NullPages
{
public:
    explicit NullPages(Render& render, std::function<std::pair<uint32_t, uint32_t>(const std::u16string&)> sizeOf = {})
    {
        BMFont::SetPageLoader([this, &render, sizeOf](Render*, const std::u16string& path) -> std::unique_ptr<Image> {
            std::pair<uint32_t, uint32_t> size{64, 64};
            if (sizeOf)
                size = sizeOf(path);
            if (size.first == 0)
                return nullptr;
            auto texture = std::make_unique<TextureNull>(render);
            if (texture->CreateDynamic(size.first, size.second) != QR_OK)
                return nullptr;
            paths.push_back(path);
            auto image = std::make_unique<Image>(texture.get(), size.first, size.second);
            textures.push_back(std::move(texture));
            return image;
        });
    }
    ~NullPages() { BMFont::SetPageLoader({}); }

    std::vector<std::unique_ptr<TextureNull>> textures;
    std::vector<std::u16string> paths;
};

// The null renderer with the tiny font parsed and its pages made.
class TinyFontFixture : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        pages = std::make_unique<NullPages>(render);
        ASSERT_EQ(QR_OK, font.Parse(TinyFontXml(), u"fonts"));
    }
    void TearDown() override
    {
        font.Clear();
        pages.reset();
    }

    std::unique_ptr<NullPages> pages;
    BMFont font;
};
} // namespace render::test
