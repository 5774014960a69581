/*
 * Loads a bitmap font from an XML font description and draws text with it. DoLoad reads the
 * description through the FileManager and hands it to Parse. Parse clears the font, runs
 * ParseDocument and clears again on failure, so a failed load leaves an empty font; ParseMetrics
 * does the same without loading page images. ParseDocument checks the info, common, pages and
 * chars sections, scales every metric by sContentScale and stores each kerning pair on its second
 * glyph. Measure and DrawText both lay the text out in mLayout first; DrawText then writes one
 * quad per drawn glyph into the render's caches, one page run at a time, and submits each run
 * through the payload.
 */
#include "Quorrel/Core/Render/BMFont.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/QuadIndices.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace render
{
namespace
{
// Upper bound on the declared page count, checked before mPages is resized.
constexpr int kMaxPages = 1024;

bool ReadFloat(const tinyxml2::XMLElement* e, const char* name, float& out)
{
    // Infinite or NaN values count as missing, so they fail the parse like an absent attribute.
    return e->QueryFloatAttribute(name, &out) == tinyxml2::XML_SUCCESS && std::isfinite(out);
}

bool ReadInt(const tinyxml2::XMLElement* e, const char* name, int& out)
{
    return e->QueryIntAttribute(name, &out) == tinyxml2::XML_SUCCESS;
}

// Comma-separated integers ("1,2,3,4"); fills what is there.
template <class T>
void ReadList(const tinyxml2::XMLElement* e, const char* name, T* out, int count)
{
    const char* text = e->Attribute(name);
    if (!text)
        return;
    // Stops after count values, at the end of the text, or at the first token that is not a
    // number; entries not reached keep their previous value.
    for (int i = 0; i < count && *text; ++i)
    {
        char* end = nullptr;
        const double v = std::strtod(text, &end);
        if (end == text)
            return;
        // A non-finite or out-of-range number still uses up its slot but leaves it unchanged, so
        // '1,inf,3' fills out[0] and out[2].
        if (std::isfinite(v) && std::fabs(v) < 1e9)
            out[i] = static_cast<T>(v);
        text = end;
        // Commas and spaces both separate, so '1, 2' reads like '1,2'.
        while (*text == ',' || *text == ' ')
            ++text;
    }
}
} // namespace

BMFont::~BMFont() = default;

QRResultEnum BMFont::Release()
{
    return resource::ResourceManager::Instance().Remove(this);
}

QRResultEnum BMFont::DoLoad()
{
    // The description is the font name with '.fnt' appended.
    std::unique_ptr<base::Stream> stream = file::FileManager::Instance().OpenStream(mName + u".fnt");
    if (!stream)
    {
        base::LogClassF(u"Font '%s': no file\n", mName);
        return QR_ERROR;
    }
    // The whole file goes into one buffer, and a short read fails the load instead of parsing a
    // truncated document.
    std::string xml(stream->GetSize(), '\0');
    if (stream->Read(xml.data(), xml.size()) != xml.size())
    {
        base::LogClassF(u"Font '%s': short read\n", mName);
        return QR_ERROR;
    }
    // Page file names are taken relative to the description's folder. For 'fonts/ui' the folder is
    // 'fonts' and a page 'ui_0.png' loads as 'fonts/ui_0.png'; a name without a slash uses the
    // page name alone.
    const size_t slash = mName.rfind(u'/');
    const std::u16string folder = slash == std::u16string::npos ? std::u16string() : mName.substr(0, slash);
    const QRResultEnum result = Parse(xml, folder);
    if (result != QR_OK)
        base::LogClassF(u"Font '%s': the description cannot be used\n", mName);
    return result;
}

QRResultEnum BMFont::DoUnLoad()
{
    // Only the page images go; glyphs and metrics stay until Clear or the next parse.
    mPages.clear();
    return QR_OK;
}

void BMFont::Clear()
{
    mGlyphs.Clear();
    mPages.clear();
    mBase = mSize = mLeading = 0.0f;
    mLineHeight = 0.0f;
}

QRResultEnum BMFont::Parse(std::string_view xml, const std::u16string& folder)
{
    Clear();
    const QRResultEnum result = ParseDocument(xml, folder, true);
    if (result != QR_OK)
        Clear();
    return result;
}

QRResultEnum BMFont::ParseMetrics(std::string_view xml)
{
    Clear();
    const QRResultEnum result = ParseDocument(xml, {}, false);
    if (result != QR_OK)
        Clear();
    return result;
}

std::unique_ptr<Image> BMFont::LoadPage(const std::u16string& path)
{
    // A render set on this font wins over the shared default. An installed page loader replaces
    // image loading altogether and receives the chosen render, which may be null.
    Render* render = mRender ? mRender : sDefaultRender;
    if (sPageLoader)
        return sPageLoader(render, path);
    std::unique_ptr<Image> image;
    if (!render || render->LoadImage(path, nullptr, image) != QR_OK)
        return nullptr;
    return image;
}

QRResultEnum BMFont::ParseDocument(std::string_view xml, const std::u16string& folder, bool loadPages)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return QR_ERROR;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("font");
    if (!root)
        return QR_ERROR;
    // Every position and size below is multiplied by this scale: at scale 2 a size of 16 becomes
    // 32.
    const float scale = sContentScale;

    // info
    const tinyxml2::XMLElement* info = root->FirstChildElement("info");
    if (!info)
        return QR_ERROR;
    float size = 0.0f;
    bool unicode = false;
    // Only descriptions marked unicode are accepted, because glyph ids are used as UTF-16
    // characters.
    if (!ReadFloat(info, "size", size) || info->QueryBoolAttribute("unicode", &unicode) != tinyxml2::XML_SUCCESS ||
        !unicode)
        return QR_ERROR;
    mSize = size * scale;
    mFace = info->Attribute("face") ? info->Attribute("face") : "";
    info->QueryBoolAttribute("bold", &mBold);
    info->QueryBoolAttribute("italic", &mItalic);
    // Some generators misspell the attribute; the right spelling wins.
    const char* charset = info->Attribute("charset");
    if (!charset)
        charset = info->Attribute("chasrset");
    mCharset = charset ? charset : "";
    info->QueryIntAttribute("stretchH", &mStretchH);
    info->QueryBoolAttribute("smooth", &mSmooth);
    info->QueryIntAttribute("aa", &mAntialiasing);
    ReadList(info, "padding", mPadding, 4);
    ReadList(info, "spacing", mSpacing, 2);
    info->QueryIntAttribute("outline", &mOutline);

    // common
    const tinyxml2::XMLElement* common = root->FirstChildElement("common");
    if (!common)
        return QR_ERROR;
    float lineHeight = 0.0f, base = 0.0f;
    int pages = 0, packed = 0, alpha = 0, red = 0, green = 0, blue = 0;
    if (!ReadFloat(common, "lineHeight", lineHeight) || !ReadFloat(common, "base", base) ||
        !ReadInt(common, "scaleW", mScaleW) || !ReadInt(common, "scaleH", mScaleH) ||
        !ReadInt(common, "pages", pages) || !ReadInt(common, "packed", packed) ||
        !ReadInt(common, "alphaChnl", alpha) || !ReadInt(common, "redChnl", red) ||
        !ReadInt(common, "greenChnl", green) || !ReadInt(common, "blueChnl", blue))
        return QR_ERROR;
    // Only the one channel layout tested here (packed 0, alpha 0, red, green and blue 4) is
    // accepted.
    if (packed != 0 || alpha != 0 || red != 4 || green != 4 || blue != 4)
        return QR_ERROR;
    // A page count from a broken file must not size a huge list.
    if (pages < 0 || pages > kMaxPages)
        return QR_ERROR;
    mLineHeight = lineHeight * scale;
    mBase = base * scale;
    // Every declared page gets a slot, so a page missing from the list leaves its slot null.
    mPages.resize(static_cast<size_t>(pages));

    // pages
    const tinyxml2::XMLElement* pageList = root->FirstChildElement("pages");
    if (!pageList)
        return QR_ERROR;
    for (const tinyxml2::XMLElement* page = pageList->FirstChildElement("page"); page;
         page = page->NextSiblingElement("page"))
    {
        int id = 0;
        const char* file = page->Attribute("file");
        // An id must fall inside the declared count; a repeated id replaces the image loaded for
        // it earlier.
        if (!ReadInt(page, "id", id) || !file || id < 0 || id >= pages)
            return QR_ERROR;
        // Metrics-only parsing still validates each page element but loads no image.
        if (!loadPages)
            continue;
        const std::u16string name = base::ToWide(file);
        std::unique_ptr<Image> image = LoadPage(folder.empty() ? name : folder + u"/" + name);
        if (!image)
            return QR_ERROR;
        mPages[static_cast<size_t>(id)] = std::move(image);
    }

    // chars
    const tinyxml2::XMLElement* chars = root->FirstChildElement("chars");
    if (!chars)
        return QR_ERROR;
    for (const tinyxml2::XMLElement* c = chars->FirstChildElement("char"); c; c = c->NextSiblingElement("char"))
    {
        int id = 0, page = 0, channel = 0;
        float x, y, w, h, xo, yo, xa;
        if (!ReadInt(c, "id", id) || !ReadFloat(c, "x", x) || !ReadFloat(c, "y", y) || !ReadFloat(c, "width", w) ||
            !ReadFloat(c, "height", h) || !ReadFloat(c, "xoffset", xo) || !ReadFloat(c, "yoffset", yo) ||
            !ReadFloat(c, "xadvance", xa) || !ReadInt(c, "page", page))
            return QR_ERROR;
        // The channel is optional and stays 0 when absent.
        c->QueryIntAttribute("chnl", &channel);
        // A glyph must sit on a page that exists: drawing reads it.
        if (page < 0 || page >= pages || (loadPages && !mPages[static_cast<size_t>(page)]))
            return QR_ERROR;
        Glyph& g = mGlyphs.Insert(static_cast<char16_t>(id));
        g.x = x * scale;
        g.y = y * scale;
        g.width = w * scale;
        g.height = h * scale;
        g.xOffset = xo * scale;
        g.yOffset = yo * scale;
        g.xAdvance = xa * scale;
        g.page = page;
        g.channel = channel;
        // Kerning is filled in from the kernings section, which is read only after every glyph is
        // in place.
        g.kerning.clear();
    }

    // kernings (optional)
    if (const tinyxml2::XMLElement* kernings = root->FirstChildElement("kernings"))
    {
        for (const tinyxml2::XMLElement* k = kernings->FirstChildElement("kerning"); k;
             k = k->NextSiblingElement("kerning"))
        {
            int first = 0, second = 0;
            float amount = 0.0f;
            if (!ReadInt(k, "first", first) || !ReadInt(k, "second", second) || !ReadFloat(k, "amount", amount))
                return QR_ERROR;
            // Kerning lives on the second glyph of a pair, keyed by the first. A pair whose second
            // glyph is unknown fails the parse; the first glyph is not checked.
            Glyph* g = mGlyphs.FindMutable(static_cast<char16_t>(second));
            if (!g)
                return QR_ERROR;
            g->SetKerning(static_cast<char16_t>(first), amount * scale);
        }
    }
    return QR_OK;
}

QRResultEnum BMFont::Measure(std::u16string_view text, const TextLayoutSettings& layout, math::Point2& outSize)
{
    // The size comes from the laid-out block, and nothing is drawn.
    mLayout.Break(text, layout, mGlyphs, mSize);
    outSize = {mLayout.GetWidth(), mLayout.GetHeight()};
    return QR_OK;
}

QRResultEnum BMFont::DrawText(Graphics* graphics, DrawTextParam& payload, std::u16string_view text,
                              const TextLayoutSettings& layout, math::Point2* outSize)
{
    // With neither target the result would go unused, so even the layout is skipped.
    if (!graphics && !outSize)
        return QR_OK;
    mLayout.Break(text, layout, mGlyphs, mSize);
    const float blockW = mLayout.GetWidth();
    const float blockH = mLayout.GetHeight();
    if (outSize)
        *outSize = {blockW, blockH};
    if (!graphics)
        return QR_OK;
    // The payload learns the block size before any run is submitted.
    payload.SetMeasuredSize(blockW, blockH);

    Render& render = RenderOf(*graphics);
    Render::VertexCache2D* vertexCache = render.GetVertexCache2D();
    Render::IndexCache16* indexCache = render.GetIndexCache16();
    if (!vertexCache || !indexCache)
        return QR_ERROR;
    const uint32_t diff = PackedColorOf(*graphics);
    const uint32_t spec = PackedTintOf(*graphics);
    const float spacing = layout.characterSpacing;
    const Glyph* space = nullptr;

    // The run being filled.
    size_t runIndex = 0;
    // Quads still to write in the current run; 0 means the next drawn glyph opens a new run.
    uint32_t left = 0;
    uint32_t quads = 0;
    SVertex2D* v = nullptr;
    uint16_t* idx = nullptr;
    Render::VertexCache2D::Placement vp;
    Render::IndexCache16::Placement ip;
    const Image* page = nullptr;
    float tw = 1.0f, th = 1.0f;

    float lineY = 0.0f;
    // Lines step down by the font size plus the layout's line spacing.
    for (size_t l = 0; l < mLayout.GetLineCount(); ++l, lineY += mSize + layout.lineSpacing)
    {
        const TextLine& line = mLayout.GetLine(l);
        float pen = line.startX;
        float extraSpace = 0.0f, extraChar = 0.0f;
        switch (layout.alignment)
        {
        case 1:
            pen = blockW - line.width;
            break;
        case 2:
            // Centring rounds down to whole units: blockW 100 and width 61 give 19 plus the line's
            // start.
            pen = std::floor((blockW - line.width) * 0.5f) + line.startX;
            break;
        case 3:
            // Only wrapped lines are spread. The extra width goes to stretchable spaces: blockW
            // 100, width 90 and 2 spaces give 5 per space. Without such spaces, and if the layout
            // allows it, it goes to the gaps between characters instead.
            if (line.wrapped)
            {
                if (line.stretch > 0)
                    extraSpace = (blockW - line.width) / static_cast<float>(line.stretch);
                else if (line.count > 1 && layout.justifyByCharacters)
                    extraChar = (blockW - line.width) / static_cast<float>(line.count - 1);
            }
            break;
        default:
            break;
        }
        for (uint32_t i = line.first; i < line.first + line.count; ++i)
        {
            const char16_t c = text[i];
            // Line-break characters take no room and get no quad.
            if (c == layout.lineBreak)
                continue;
            if (TextLayout::IsSpace(c))
            {
                space = mGlyphs.Find(c);
                pen += (space ? space->xAdvance : 0.0f) + spacing + extraSpace;
                continue;
            }
            // Unknown characters fall back to the replacement glyph; with no replacement they are
            // skipped and get no quad.
            const Glyph* g = mGlyphs.Resolve(c, layout.replacement);
            if (!g)
                continue;
            if (left == 0)
            {
                if (runIndex >= mLayout.GetRunCount())
                    return QR_ERROR; // cannot happen: the runs count these glyphs
                const PageRun& run = mLayout.GetRun(runIndex++);
                // Each run reserves exactly four vertices and six indices per glyph, so the run's
                // count must match the glyphs drawn for it here.
                if (vertexCache->Allocate(4 * run.count, v, vp) != QR_OK ||
                    indexCache->Allocate(6 * run.count, idx, ip) != QR_OK)
                    return QR_ERROR;
                left = run.count;
                quads = 0;
                page = mPages[static_cast<size_t>(run.page)].get();
                // Glyph rectangles were scaled at parse time, so the page size is scaled the same
                // way. A 256-pixel page at scale 2 gives 512, and a glyph at x 10 (20 after
                // scaling) gets u0 = 20/512. A size of zero falls back to 1 so the division stays
                // defined.
                tw = std::trunc(static_cast<float>(page->GetWidth()) * sContentScale);
                th = std::trunc(static_cast<float>(page->GetHeight()) * sContentScale);
                if (tw <= 0.0f)
                    tw = 1.0f;
                if (th <= 0.0f)
                    th = 1.0f;
            }
            const float x0 = pen + g->xOffset;
            const float y0 = lineY + g->yOffset;
            const float x1 = x0 + g->width;
            const float y1 = y0 + g->height;
            const float u0 = g->x / tw, v0 = g->y / th;
            const float u1 = (g->x + g->width) / tw, v1 = (g->y + g->height) / th;
            // Corners are written top-left, top-right, bottom-right, bottom-left, with y growing
            // downward as lineY does.
            SVertex2D* q = v + 4 * quads;
            q[0] = {x0, y0, 0.0f, 1.0f, diff, spec, u0, v0};
            q[1] = {x1, y0, 0.0f, 1.0f, diff, spec, u1, v0};
            q[2] = {x1, y1, 0.0f, 1.0f, diff, spec, u1, v1};
            q[3] = {x0, y1, 0.0f, 1.0f, diff, spec, u0, v1};
            // Indices start at the run's first vertex in the cache, offset by four for each
            // earlier quad.
            WriteQuadIndices(idx + 6 * quads, vp.first + 4 * quads);
            ++quads;
            pen += g->xAdvance + spacing + extraChar;
            if (--left == 0)
            {
                // A run is submitted as soon as its last glyph is written, with the texture of the
                // page the whole run shares.
                if (QRResultEnum r = payload.SubmitRun(v, quads, vp, ip, page->GetTexture()); r != QR_OK)
                    return r;
            }
        }
    }
    return QR_OK;
}
} // namespace render
