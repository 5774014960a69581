// The data checker's part for texts that must fit their places: every text of
// every language, measured in the font and box of each place that shows it with
// the rule the screens draw by (render::FitText).
#include "td/Tools/DataChecker.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "td/Data/LocalStrings.h"
#include "td/Names/AlmanacNames.h"
#include "td/Names/TextPlaces.h"
#include "td/Tools/RequiredNames.h"

#include <cstdio>
#include <memory>

namespace tdtools
{
namespace
{
// The text the player reads: escapes expanded, printf directives as a number.
std::u16string Shown(const std::string& text, const char16_t* sample)
{
    // Builds a list of places, each a font, a box and the text keys shown in it. The places come
    // from the text-place table, card boxes for every unit and tower line that checkSheets
    // collected, and the label layers of the required labelled buttons. Every language table in
    // mLanguageTexts, filled by checkLanguages, is then measured against every place with
    // render::FitText, and a text that does not fit gets a warning. Fonts are read and parsed once
    // per name and cached, including failures.
    std::u16string wide = LocalStrings::ExpandEscapes(base::ToWide(text));
    std::u16string out;
    for (size_t k = 0; k < wide.size(); ++k)
    {
        // A '%' that is the last character is kept as it is.
        if (wide[k] != u'%' || k + 1 >= wide.size())
        {
            out += wide[k];
            continue;
        }
        // Skips flags, width, precision and length letters. The character at end is the
        // conversion, which k = end then passes over.
        size_t end = k + 1;
        while (end < wide.size() && std::u16string_view(u"-=+ #0123456789.hlL").find(wide[end]) != std::u16string_view::npos)
            ++end;
        // "%5.1f%%" becomes "99%", and "%d gold" becomes "99 gold". A directive cut off at the end
        // still becomes "99".
        if (end < wide.size() && wide[end] == u'%')
            out += u'%';
        else
            out += u"99";
        k = end;
    }
    // The place's sample is appended so the width covers what follows the text on screen.
    if (sample)
        out += sample;
    return out;
}

std::string Pixels(float value)
{
    char text[32];
    // Rounded to whole pixels for the message.
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}
} // namespace

void DataChecker::checkTextFit()
{
    // The fonts, by name, measured from their descriptions (no page is loaded).
    std::map<std::string, std::unique_ptr<render::BMFont>> fonts;
    // The cache stores null for a font whose .fnt is unreadable or whose metrics don't parse, so
    // it is tried only once and its places are skipped.
    auto fontOf = [&](const std::u16string& name) -> render::BMFont* {
        const std::string key = base::ToUtf8(name);
        auto found = fonts.find(key);
        if (found == fonts.end())
        {
            std::unique_ptr<render::BMFont> font;
            std::string text;
            if (read(key + ".fnt", text, false))
            {
                font = std::make_unique<render::BMFont>();
                if (font->ParseMetrics(text) != QR_OK)
                    font.reset();
            }
            found = fonts.emplace(key, std::move(font)).first;
        }
        return found->second.get();
    };

    // One place may carry several keys that share the same font and box.
    struct Place
    {
        std::u16string font;
        render::TextBox box;
        std::string where; // for the message
        std::vector<std::string> keys;
        const char16_t* sample = nullptr;
    };
    std::vector<Place> places;
    // Width and height come from the layout's recorded layer size. A false return drops the place.
    auto boxOf = [&](const std::string& layout, const std::u16string& layer, render::TextBox& box) {
        const LayoutNames* names = layoutOf(layout);
        if (!names)
            return false;
        const auto size = names->sizes.find(layer);
        if (size == names->sizes.end())
            return false;
        box = render::MakeTextBox(static_cast<float>(size->second.first), static_cast<float>(size->second.second));
        return true;
    };

    for (const text_places::TextPlace& row : text_places::kTextPlaces)
    {
        Place place;
        place.font = row.font;
        place.sample = row.sample;
        if (row.layout)
        {
            place.where = std::string(row.what) + " (" + base::ToUtf8(row.layout) + " '" + base::ToUtf8(row.layer) + "')";
            if (!boxOf(base::ToUtf8(row.layout), row.layer, place.box))
                continue; // a missing layout or layer is reported by the checks of names
        }
        else
        {
            // Places without a layout use a fixed box from the table, including its scale.
            place.box = render::MakeTextBox(row.box.width, row.box.height, row.box.scale);
            place.where = row.what;
        }
        const std::string key = base::ToUtf8(row.key);
        // A range expands the key, e.g. "tip" with first 1 and last 3 gives tip1, tip2 and tip3.
        // Otherwise the bare key is used.
        if (row.first <= row.last)
            for (int k = row.first; k <= row.last; ++k)
                place.keys.push_back(key + std::to_string(k));
        else
            place.keys.push_back(key);
        places.push_back(std::move(place));
    }

    // Each enemy's and tower line's texts, in the card's boxes (the almanac's detail
    // panel shows them in boxes of the same sizes).
    namespace an = almanac_names;
    const std::string card = base::ToUtf8(an::kCardLayout);
    auto kindPlace = [&](const std::string& key, const char16_t* font, const char16_t* layer) {
        Place place;
        place.font = font;
        // A card layer missing from the layout drops this place silently.
        if (!boxOf(card, layer, place.box))
            return;
        place.where = "the first-sight card (" + card + " '" + base::ToUtf8(layer) + "')";
        place.keys.push_back(key);
        places.push_back(std::move(place));
    };
    for (int id : mUnitIds)
    {
        const std::string key = an::kUnitPrefix + std::to_string(id);
        kindPlace(key + an::kNameSuffix, screen_names::kFontCaption, u"text/caption");
        kindPlace(key + an::kAboutSuffix, screen_names::kFontMain, u"text/about");
        kindPlace(key + an::kCounterSuffix, screen_names::kFontMain, u"text/counter");
    }
    for (int id : mTowerLines)
    {
        const std::string key = an::kTowerPrefix + std::to_string(id);
        kindPlace(key + an::kNameSuffix, screen_names::kFontCaption, u"text/caption");
        kindPlace(key + an::kAboutSuffix, screen_names::kFontMain, u"text/about");
    }
    // The three stat labels all share the text/stats box.
    for (const char16_t* key : {an::kStrHealth, an::kStrSpeed, an::kStrLives})
        kindPlace(base::ToUtf8(key), screen_names::kFontMain, u"text/stats");

    // The labels of the labelled buttons, in their "label" boxes, as
    // HUDWindow::loadLabelledLayout finds them.
    for (size_t i = 0; i < mRequiredCount; ++i)
    {
        const RequiredName& row = mRequiredNames[i];
        if (row.kind != NameKind::LabelledButton || !row.where)
            continue;
        const std::string name = row.wide ? base::ToUtf8(row.wide) : std::string(row.narrow ? row.narrow : "");
        const std::string layout = base::ToUtf8(row.where);
        const LayoutNames* names = layoutOf(layout);
        if (!names)
            continue;
        for (const std::u16string& layer : names->order)
        {
            const std::string utf8 = base::ToUtf8(layer);
            const size_t split = utf8.find('_');
            // Search starts at 7, just past "button/". Accepted layers look like
            // "button/<group>/label" where group holds an underscore.
            const size_t slash = utf8.find('/', 7);
            if (utf8.rfind("button/", 0) != 0 || slash == std::string::npos || split == std::string::npos ||
                split > slash || utf8.compare(slash, std::string::npos, "/label") != 0)
                continue;
            const std::string group = utf8.substr(7, slash - 7);
            // Example: "button/3_play_big/label" gives group "3_play_big". split is 8, so label
            // starts at group index 2: "play_big", cut at its '_' to "play".
            std::string label = group.substr(split - 7 + 1);
            // With no further '_', find returns npos and min keeps the whole label.
            label.resize(std::min(label.size(), label.find('_')));
            if (label != name)
                continue;
            Place place;
            // The play group is drawn in the caption font; every other label uses the main font.
            place.font = group == base::ToUtf8(screen_names::kPlayGroup) ? screen_names::kFontCaption
                                                                          : screen_names::kFontMain;
            if (!boxOf(layout, layer, place.box))
                continue;
            place.where = "the label of button '" + name + "' (" + layout + " '" + utf8 + "')";
            // The label's text key is the group name itself.
            place.keys.push_back(group);
            places.push_back(std::move(place));
        }
    }

    for (const auto& [file, lines] : mLanguageTexts)
        for (const Place& place : places)
        {
            // Fonts are looked up per language and place, but the cache makes each one read at
            // most once.
            render::BMFont* font = fontOf(place.font);
            if (!font)
                continue;
            for (const std::string& key : place.keys)
            {
                const auto found = lines.find(key);
                if (found == lines.end())
                    continue; // a missing key is reported by the checks of languages
                // The text is measured as shown: escapes expanded, directives replaced and the
                // sample appended.
                const std::u16string text = Shown(found->second.second, place.sample);
                const render::TextFit fit = render::FitText(*font, text, place.box);
                if (fit.fits)
                    continue;
                // The warning gives the line of the key in that language file, the measured size
                // and the box size.
                mReport.warning(file, found->second.first,
                                "text of '" + key + "' does not fit " + place.where + " in " +
                                    base::ToUtf8(place.font) + " even at its smallest size (" + Pixels(fit.width) +
                                    " x " + Pixels(fit.height) + " px for " + Pixels(place.box.width) + " x " +
                                    Pixels(place.box.height) + ")");
            }
        }
}
} // namespace tdtools
