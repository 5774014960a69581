/*
 * Loads a window from one layered layout container and then routes drawing, input and texts to
 * what it loaded. The plain loader makes a TDButtonFrame for each picture layer under "button/".
 * The labelled loader makes a HUDButtonOver for each group under "button/". Both loaders then
 * collect the top-level picture layers as images sorted by layer index, and the direct "text/"
 * layers as placeholders keyed by their stem. setText fills an ordered list of key and text pairs,
 * which drawTexts fits and centres into the placeholder with the same key. Input goes to both
 * button lists, but clickedName and addPointerTargets consult just one of them, chosen by
 * `labelled`.
 */
#include "td/Screens/HUDWindow.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "td/Names/ScreenNames.h"

#include <algorithm>
#include <set>

HUDWindow::HUDWindow()
{
    // With no renderer set yet, loadFont returns empty handles and drawTexts later skips every
    // text, so setRender must come before windows are built.
    font = loadFont(screen_names::kFontMain);
    captionFont = loadFont(screen_names::kFontCaption);
}

HUDWindow::~HUDWindow() = default;

resource::Handle<render::BMFont> HUDWindow::loadFont(const char16_t* name)
{
    if (!sRender)
        return {};
    render::BMFont::SetDefaultRender(sRender);
    auto handle = resource::ResourceManager::Instance().Get<render::BMFont>(name);
    // The font is loaded only on its first use. A failed load logs and returns an empty handle, so
    // callers see either a loaded font or none; a null handle from the manager is returned
    // unchanged.
    if (handle && !handle->IsLoaded() && handle->Load() != QR_OK)
    {
        base::LogClassF(u"Font %s cannot be loaded\n", std::u16string(name));
        return {};
    }
    return handle;
}

std::u16string HUDWindow::stem(const std::u16string& path)
{
    // For example, "button/ok.png" gives "ok" and "a\\b.c.d" gives "b.c"; a name whose only dot is
    // its first character, such as ".x", is kept whole.
    const size_t slash = path.find_last_of(u"/\\");
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string::npos && dot > 0)
        name.resize(dot);
    return name;
}

bool HUDWindow::openLayout(const std::u16string& path)
{
    // The path is stored even when opening fails, so this log and later missing-layer logs name
    // the layout; `layout` is then null and both loaders stop.
    layoutPath = path;
    layout = file::OpenImageContainer(file::FileManager::Instance(), path);
    if (!layout)
    {
        base::LogClassF(u"Layout %s cannot be opened\n", path);
        return false;
    }
    return true;
}

std::unique_ptr<TDFrameEntry> HUDWindow::makeEntry(const std::u16string& layerName, bool withPicture,
                                                   std::unique_ptr<TDFrameEntry> entry) const
{
    const base::ImageInfo* info = layout ? layout->FindInfo(layerName) : nullptr;
    if (!info)
    {
        base::LogClassF(u"Layout %s: layer %s is missing\n", layoutPath, layerName);
        return nullptr;
    }
    // A caller may pass a derived entry, as loadLayout does with TDButtonFrame; the same object is
    // filled and returned, or nullptr when the layer is missing.
    if (!entry)
        entry = std::make_unique<TDFrameEntry>();
    entry->mName = layerName;
    entry->mRect = {info->mX, info->mY, info->mWidth, info->mHeight};
    entry->mOrder = info->mLayerIndex;
    entry->mVisible = true;
    // The layer's 0–255 opacity becomes alpha, for example 128 gives about 0.502; the colour's r,
    // g and b fields are not set here.
    entry->mColor.a = static_cast<float>(info->mOpacity) / 255.0f;
    // Without a renderer, or for a layer with no picture, the entry keeps only its rectangle,
    // which still serves hit tests and placeholders. mImage points into mOwnedImage, which keeps
    // the picture alive for the entry's life.
    if (withPicture && info->mHasPicture && sRender)
    {
        std::unique_ptr<render::Image> image;
        // A picture that fails to load still leaves a usable entry without mImage; renderImages
        // skips such entries.
        if (sRender->LoadImage(info->mName, layout.get(), image) == QR_OK && image)
        {
            entry->mImage = image.get();
            entry->mOwnedImage = std::move(image);
        }
        else
        {
            base::LogClassF(u"Layout %s: the picture of layer %s cannot be loaded\n", layoutPath, layerName);
        }
    }
    return entry;
}

void HUDWindow::loadImagesAndPlaceholders()
{
    const size_t count = layout->LayerCount();
    for (size_t k = 0; k < count; ++k)
    {
        const base::ImageInfo* info = layout->LayerAt(k);
        if (!info)
            continue;
        const std::u16string& name = info->mName;
        // Only layers with no "/" and a picture become images, and only direct "text/" children
        // become placeholders; all other layers are left to the loaders.
        if (name.find(u'/') == std::u16string::npos)
        {
            if (info->mHasPicture)
                if (auto entry = makeEntry(name, true))
                    images.push_back(std::move(entry));
        }
        else if (name.rfind(u"text/", 0) == 0 && name.find(u'/', 5) == std::u16string::npos)
        {
            // The key is the stem after "text/", so "text/caption.png" becomes "caption"; a later
            // layer with the same stem replaces the earlier one.
            if (auto entry = makeEntry(name, false))
                placeholders[stem(name.substr(5))] = std::move(entry);
        }
    }
    std::stable_sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a->mOrder < b->mOrder; });
}

bool HUDWindow::loadLayout(const std::u16string& path)
{
    if (!openLayout(path))
        return false;
    const size_t count = layout->LayerCount();
    for (size_t k = 0; k < count; ++k)
    {
        const base::ImageInfo* info = layout->LayerAt(k);
        // The prefix test matches any depth, so "button/a/b.png" also becomes a button, named "b"
        // by its stem.
        if (!info || !info->mHasPicture || info->mName.rfind(u"button/", 0) != 0)
            continue;
        auto entry = makeEntry(info->mName, true, std::make_unique<TDButtonFrame>());
        if (!entry)
            continue;
        // The downcast holds because makeEntry fills and returns the TDButtonFrame it was given
        // rather than making a new entry.
        std::unique_ptr<TDButtonFrame> button(static_cast<TDButtonFrame*>(entry.release()));
        button->mName = stem(info->mName);
        buttons.push_back(std::move(button));
    }
    loadImagesAndPlaceholders();
    return true;
}

namespace
{
std::u16string trimBlanks(const std::u16string& text)
{
    // Only spaces and tabs are trimmed; a text made only of blanks becomes empty.
    const size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos)
        return {};
    const size_t last = text.find_last_not_of(u" \t");
    return text.substr(first, last - first + 1);
}
} // namespace

bool HUDWindow::loadLabelledLayout(const std::u16string& path)
{
    if (!openLayout(path))
        return false;
    // This is set before any button is made, so from here on clicks and pointer targets use
    // labelledButtons only, even if no group yields a button.
    labelled = true;
    // The groups directly under "button", in the order the layout lists them.
    std::vector<std::u16string> groups;
    std::set<std::u16string> seen;
    const size_t count = layout->LayerCount();
    for (size_t k = 0; k < count; ++k)
    {
        const base::ImageInfo* info = layout->LayerAt(k);
        if (!info || info->mName.rfind(u"button/", 0) != 0)
            continue;
        // The offset 7 is the length of "button/"; a layer directly under "button/", with no
        // further "/", names no group.
        const size_t slash = info->mName.find(u'/', 7);
        if (slash == std::u16string::npos)
            continue;
        std::u16string group = info->mName.substr(7, slash - 7);
        // The set drops repeated groups while the vector keeps the order in which each group is
        // first seen.
        if (seen.insert(group).second)
            groups.push_back(group);
    }
    for (const std::u16string& rawGroup : groups)
    {
        const std::u16string group = trimBlanks(rawGroup);
        // For example, group "play_start_x" gives base "play" and name "start"; group "quit" gives
        // base "quit" and an empty name. The name is what clickedName returns.
        const size_t split = group.find(u'_');
        const std::u16string base = group.substr(0, split);
        std::u16string name = split == std::u16string::npos ? std::u16string() : group.substr(split + 1);
        if (const size_t next = name.find(u'_'); next != std::u16string::npos)
            name.resize(next);
        // Layer paths use the raw group, blanks included; the trimmed form serves only the base,
        // the name, the font choice and the localization key.
        const std::u16string prefix = u"button/" + rawGroup + u"/";
        const base::ImageInfo* pos = layout->FindInfo(prefix + u"pos");
        if (!pos)
        {
            base::LogClassF(u"Layout %s: layer %s is missing\n", layoutPath, prefix + u"pos");
            continue;
        }
        auto button = std::make_unique<HUDButtonOver>();
        button->name = name;
        button->font = loadFont(group == screen_names::kPlayGroup ? screen_names::kFontCaption : screen_names::kFontMain);
        if (const base::ImageInfo* label = layout->FindInfo(prefix + u"label"))
        {
            button->hasLabel = true;
            button->labelX = label->mX;
            button->labelY = label->mY;
            button->labelWidth = label->mWidth;
            button->labelHeight = label->mHeight;
        }
        // The label's key is the whole trimmed group; without a "label" layer, hasLabel stays
        // false while the text is still set.
        button->labelText = localized(group);
        for (int k = 0; k < 2; ++k)
        {
            // The pictures are the top-level layers "button/<base>_normal" and
            // "button/<base>_over"; k == 0 fills normalImage and k == 1 fills pressedImage, both
            // moved onto the group's "pos" rectangle. A missing picture is logged by makeEntry and
            // skipped.
            auto entry = makeEntry(u"button/" + base + (k == 0 ? u"_normal" : u"_over"), true);
            if (!entry)
                continue;
            entry->mRect = {pos->mX, pos->mY, pos->mWidth, pos->mHeight};
            (k == 0 ? button->normalImage : button->pressedImage) = std::move(entry);
        }
        if (!button->normalImage)
        {
            // Without a picture the button keeps its position as an invisible hit box.
            button->normalImage = std::make_unique<TDFrameEntry>();
            button->normalImage->mRect = {pos->mX, pos->mY, pos->mWidth, pos->mHeight};
        }
        labelledButtons.push_back(std::move(button));
    }
    loadImagesAndPlaceholders();
    return true;
}

void HUDWindow::setText(const std::u16string& key, const std::u16string& text)
{
    // An existing key is updated in place, so texts draw in the order their keys were first set.
    for (auto& pair : texts)
        if (pair.first == key)
        {
            pair.second = text;
            return;
        }
    texts.emplace_back(key, text);
}

void HUDWindow::setImageVisible(const std::u16string& name, bool visible)
{
    // Every image with the name changes, not just the first.
    for (auto& image : images)
        if (image->mName == name)
            image->mVisible = visible;
}

TDButtonFrame* HUDWindow::findButton(const std::u16string& name) const
{
    for (const auto& button : buttons)
        if (button->mName == name)
            return button.get();
    return nullptr;
}

HUDButtonOver* HUDWindow::findLabelledButton(const std::u16string& name) const
{
    for (const auto& button : labelledButtons)
        if (button->name == name)
            return button.get();
    return nullptr;
}

const TDFrameEntry* HUDWindow::findPlaceholder(const std::u16string& key) const
{
    auto found = placeholders.find(key);
    return found == placeholders.end() ? nullptr : found->second.get();
}

const std::u16string* HUDWindow::findText(const std::u16string& key) const
{
    for (const auto& pair : texts)
        if (pair.first == key)
            return &pair.second;
    return nullptr;
}

void HUDWindow::update(float dt)
{
    timer += dt;
    for (auto& button : buttons)
        button->Update(dt);
    for (auto& button : labelledButtons)
        button->update(dt);
}

void HUDWindow::mouseMove(float x, float y)
{
    lastMouseX = x;
    lastMouseY = y;
    for (auto& button : buttons)
        button->OnPointer(x, y);
    for (auto& button : labelledButtons)
        button->mouseMove(x, y);
}

void HUDWindow::mouseDown(float x, float y)
{
    // Only labelled buttons receive presses and releases; plain buttons react through Update,
    // OnPointer and clickedName.
    for (auto& button : labelledButtons)
        button->mouseDown(x, y);
}

void HUDWindow::mouseUp(float x, float y)
{
    for (auto& button : labelledButtons)
        button->mouseUp(x, y);
}

int HUDWindow::hitIndex(float x, float y) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const TDFrameEntry::Rect& r = buttons[i]->mRect;
        // Edges are inclusive: a rectangle at x 10 with width 20 is hit at both x 10 and x 30, and
        // overlapping buttons resolve to the earlier one.
        if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
            return static_cast<int>(i);
    }
    return -1;
}

std::u16string HUDWindow::clickedName(float x, float y)
{
    // In a labelled window, plain buttons are never reported as clicked.
    if (labelled)
    {
        for (auto& button : labelledButtons)
            if (button->hitTest(x, y))
            {
                playSound(screen_names::kSoundSimple);
                return button->name;
            }
        return {};
    }
    for (auto& button : buttons)
    {
        const TDFrameEntry::Rect& r = button->mRect;
        if (button->mVisible && x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
        {
            playSound(screen_names::kSoundSimple);
            return button->mName;
        }
    }
    return {};
}

void HUDWindow::addPointerTargets(PointerTargets& out) const
{
    if (labelled)
    {
        // A labelled button counts only when visible and showing an image; its xOffset shifts the
        // centre horizontally only.
        for (const auto& button : labelledButtons)
            if (const TDFrameEntry* image = button->current(); button->visible && image)
                out.push_back({image->mRect.x + button->xOffset + image->mRect.width * 0.5f,
                               image->mRect.y + image->mRect.height * 0.5f});
        return;
    }
    for (const auto& button : buttons)
        if (button->mVisible)
            out.push_back({button->mRect.x + button->mRect.width * 0.5f, button->mRect.y + button->mRect.height * 0.5f});
}

void HUDWindow::renderImages(render::Graphics& graphics)
{
    for (auto& image : images)
    {
        if (!image->mVisible || !image->mImage)
            continue;
        graphics.SetColor(image->mColor.r, image->mColor.g, image->mColor.b, image->mColor.a);
        // Each image is drawn at its own size, moved to its rectangle's centre shifted by the
        // window offset, and scaled by the window scale about the screen centre.
        auto d = graphics.DrawImage(*image->mImage).Transformed(1.0f, 1.0f);
        placeAboutCentre(d, image->mRect.x + offsetX + image->mRect.width * 0.5f,
                         image->mRect.y + offsetY + image->mRect.height * 0.5f, scale);
        d->alignX = 2;
        d->alignY = 2;
    }
}

void HUDWindow::drawCentredText(render::Graphics& graphics, render::BMFont* font, const std::u16string& text,
                                float cx, float cy, const render::TextBox& box, float windowScale)
{
    // A null font or an empty text draws nothing.
    if (!font || text.empty())
        return;
    const render::TextFit fit = render::FitText(*font, text, box);
    graphics.SetFont(font);
    // The fit scale is applied about the text's own centre before placement, so the window scale
    // multiplies it.
    auto d = graphics.DrawText(text, render::FittedLayout(fit)).Transformed(fit.scale, fit.scale);
    placeAboutCentre(d, cx, cy, windowScale);
    d->alignX = 2;
    d->alignY = 2;
}

void HUDWindow::render(render::Graphics& graphics)
{
    // Images draw first, then buttons, with texts last on top. The colour is reset to opaque white
    // because renderImages leaves the last image's colour set.
    renderImages(graphics);
    for (auto& button : buttons)
        if (button->mVisible)
            button->Draw(graphics, scale);
    for (auto& button : labelledButtons)
        button->render(graphics, scale);
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    drawTexts(graphics);
}

void HUDWindow::drawTexts(render::Graphics& graphics)
{
    render::BMFont* caption = captionFont.Get();
    for (const auto& [key, text] : texts)
    {
        const TDFrameEntry* place = findPlaceholder(key);
        if (!place || text.empty())
            continue;
        // Only the caption and level-result keys use the caption font, and only when it loaded;
        // every other key uses the window font, and a text is skipped when its font is missing.
        render::BMFont* useFont =
            (key == screen_names::kTextCaption || key == screen_names::kTextLevelResult) && caption ? caption
                                                                                                   : font.Get();
        if (!useFont)
            continue;
        // Each text is fitted to its placeholder's size and centred on the placeholder shifted by
        // the window offset.
        drawCentredText(graphics, useFont, text, place->mRect.x + offsetX + place->mRect.width * 0.5f,
                        place->mRect.y + offsetY + place->mRect.height * 0.5f,
                        render::MakeTextBox(place->mRect.width, place->mRect.height), scale);
    }
}
