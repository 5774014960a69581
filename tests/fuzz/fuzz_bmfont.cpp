// Feeds arbitrary bytes as a ".fnt" description; what loads is laid out and
// drawn into the null renderer with a few layout settings, using the input's
// own bytes as the text.
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Builds one 256x256 null renderer on first use and hands it to every later input; a failed init
// traps at once.
render::RenderNull& Render()
{
    static render::RenderNull* render = [] {
        auto* r = new render::RenderNull();
        render::RenderInitParam param;
        param.mWidth = 256;
        param.mHeight = 256;
        if (r->InitRender(nullptr, param) != QR_OK)
            __builtin_trap();
        return r;
    }();
    return *render;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    render::RenderNull& render = Render();
    // One 64x32 dynamic texture, made on the first input, backs every font page the loader below
    // hands out.
    static render::TextureNull* page = [&] {
        auto* t = new render::TextureNull(render);
        QRIgnore(t->CreateDynamic(64, 32)); // a null texture always makes its page
        return t;
    }();
    // Set anew for each input: whatever page name the description gives, the loader returns a
    // 64x32 image over the shared texture.
    render::BMFont::SetPageLoader([](render::Render*, const std::u16string&) {
        return std::make_unique<render::Image>(page, 64, 32);
    });

    render::BMFont font;
    if (font.Parse(std::string_view(reinterpret_cast<const char*>(data), size), u"") != QR_OK)
    {
        // A rejected description must leave neither pages nor glyphs behind.
        Check(font.GetPageCount() == 0 && font.GetGlyphs().Size() == 0);
        return 0;
    }
    std::u16string text;
    // Byte pairs form little-endian UTF-16 units, so bytes 0x41 0x00 give u'A'; an odd last byte
    // is dropped and at most 600 units are taken.
    for (size_t i = 0; i + 1 < size && text.size() < 600; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    // A fixed tail makes sure a space, a line break and a tab reach the layout whatever the input
    // held.
    text += u"a b\nc\td";

    // The first entry keeps the default settings.
    render::TextLayoutSettings layouts[4];
    layouts[1].maxWidth = 40;
    layouts[1].alignment = 3;
    layouts[1].firstLineIndent = 5;
    layouts[2].maxWidth = 1;
    layouts[2].alignment = 2;
    layouts[2].replacement = u'?';
    layouts[3].maxWidth = 300;
    layouts[3].alignment = 1;
    layouts[3].widthFromText = false;
    layouts[3].characterSpacing = -2;
    for (const render::TextLayoutSettings& layout : layouts)
    {
        math::Point2 measured;
        Check(font.Measure(text, layout, measured) == QR_OK);
        Check(render.BeginFrame() == QR_OK);
        {
            render::Graphics g(render);
            g.SetFont(&font);
            g.DrawText(text, layout);
        }
        Check(render.EndFrame() == QR_OK);
        QRIgnore(render.ExecuteCommands()); // any outcome is fine; crashes are not
    }
    return 0;
}
