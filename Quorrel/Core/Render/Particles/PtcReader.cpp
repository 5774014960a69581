/*
 * Turns the text of a ".ptc" XML file into a PtcFile of atlases and emitter definitions. Read
 * rejects only an oversized buffer, broken XML or a root other than <ptc>; every other problem is
 * logged with its line through a Context and the bad value is replaced by a fallback, clamped or
 * skipped, so the file still loads. All top-level atlases are read before anything else, filling
 * Context::mFrames with one name-to-frame map per atlas, so that emitters, in any order and inside
 * nested folders, resolve atlas indices and frame names against them. Each emitter's lists share
 * one particle budget.
 */
#include "Quorrel/Core/Render/Particles/PtcReader.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace render
{
namespace
{
using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;

// The frames of one atlas by name, in pixels.
using FrameMap = std::map<std::string, ParticleFrame>;

// Shared state of one Read call. At must be called for an element before Problem is used for it,
// since Problem reports the last line set.
class Context
{
public:
    Context(const std::u16string& file, PtcFile& out) : mFile(file), mOut(out) {}
    // Context lives for one Read call, so the count of hidden problems is logged once, after
    // everything else.
    ~Context()
    {
        if (mSuppressed > 0)
            base::LogClassF(u"Particles '%s': %d more problems not shown\n", mFile, mSuppressed);
    }

    template <class... Args>
    void Problem(const char16_t* format, Args&&... args)
    {
        // After kMaxLogLines lines further problems are only counted, which bounds the log for a
        // badly broken file.
        if (mLogged >= PtcReader::kMaxLogLines)
        {
            ++mSuppressed;
            return;
        }
        ++mLogged;
        // The prefix's %s and %d take mFile and mLine; the caller's arguments fill the rest of its
        // format.
        std::u16string line = u"Particles '%s', line %d: ";
        line += format;
        line += u"\n";
        base::LogClassF(line, mFile, mLine, std::forward<Args>(args)...);
    }

    void At(const XMLElement* e) { mLine = e->GetLineNum(); }

    const std::u16string& mFile;
    PtcFile& mOut;
    std::vector<FrameMap> mFrames; // per atlas
    int mLine = 0;

private:
    int mLogged = 0;
    int mSuppressed = 0;
};

std::u16string W(const char* s)
{
    // A missing attribute arrives as null and reads as an empty string.
    return base::ToWide(s ? s : "");
}

bool Is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// Reports attributes of e that are not in known (a null-terminated list).
void CheckKeys(Context& c, const XMLElement* e, const char* const* known)
{
    // Unknown attributes are only reported; reading goes on and their values are never used.
    for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
    {
        bool found = false;
        for (const char* const* k = known; *k && !found; ++k)
            found = Is(a->Name(), *k);
        if (!found)
            c.Problem(u"unknown key '%s' on <%s> ignored", W(a->Name()), W(e->Name()));
    }
}

float Number(Context& c, const XMLElement* e, const char* name, float fallback, float lo, float hi)
{
    const char* text = e->Attribute(name);
    // A missing attribute yields the fallback without a problem; empty or non-numeric text,
    // anything but spaces or tabs after the number, NaN or infinity yields it with one. So "12px"
    // gives the fallback, while "12 " gives 12.
    if (!text)
        return fallback;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == text || (end && *end) || !std::isfinite(v))
    {
        c.Problem(u"'%s' of <%s> is not a number ('%s'); %g is used", W(name), W(e->Name()), W(text),
                  static_cast<double>(fallback));
        return fallback;
    }
    // Out-of-range values are clamped to the nearer bound and reported: spread="400" against
    // 0..360 gives 360.
    if (v < lo || v > hi)
    {
        const float clamped = static_cast<float>(v < lo ? lo : hi);
        c.Problem(u"'%s' of <%s> is out of range (%s); %g is used", W(name), W(e->Name()), W(text),
                  static_cast<double>(clamped));
        return clamped;
    }
    return static_cast<float>(v);
}

bool Flag(Context& c, const XMLElement* e, const char* name, bool fallback)
{
    const char* text = e->Attribute(name);
    if (!text)
        return fallback;
    // Exact, case-sensitive words only: "True" is reported and the fallback kept.
    if (Is(text, "1") || Is(text, "true") || Is(text, "yes"))
        return true;
    if (Is(text, "0") || Is(text, "false") || Is(text, "no"))
        return false;
    c.Problem(u"'%s' of <%s> is not 0 or 1 ('%s')", W(name), W(e->Name()), W(text));
    return fallback;
}

// "t:v t:v ..." (or "t:#rrggbb" for colours, one table per channel).
bool ReadKeys(Context& c, const XMLElement* e, bool colour, std::vector<std::pair<float, float>> out[3])
{
    // Whitespace separates keys; each is split at its first colon. Times are clamped to 0..1,
    // plain values to -1000..1000, and a colour key fills all three channel lists, e.g.
    // "0.5:#FF8000" adds 1.0, 128/255 and 0 at time 0.5. A bad key is reported and skipped.
    const char* text = e->GetText();
    std::istringstream in(text ? text : "");
    std::string word;
    while (in >> word)
    {
        // out[0] grows only with accepted keys, so the limit counts those and not rejected words.
        if (out[0].size() >= PtcReader::kMaxCurveKeys)
        {
            c.Problem(u"<%s> has more than %d keys; the rest are ignored", W(e->Name()),
                      static_cast<int>(PtcReader::kMaxCurveKeys));
            break;
        }
        const size_t colon = word.find(':');
        if (colon == std::string::npos)
        {
            c.Problem(u"key '%s' of <%s> is not time:value", W(word.c_str()), W(e->Name()));
            continue;
        }
        const std::string ts = word.substr(0, colon), vs = word.substr(colon + 1);
        char* end = nullptr;
        const double t = std::strtod(ts.c_str(), &end);
        if (ts.empty() || *end || !std::isfinite(t))
        {
            c.Problem(u"key '%s' of <%s> has a bad time", W(word.c_str()), W(e->Name()));
            continue;
        }
        const float tt = static_cast<float>(std::clamp(t, 0.0, 1.0));
        if (colour)
        {
            unsigned long rgb = 0;
            // A colour value needs '#' and six more characters, which strtoul must consume
            // entirely in base 16.
            bool ok = vs.size() == 7 && vs[0] == '#';
            if (ok)
            {
                rgb = std::strtoul(vs.c_str() + 1, &end, 16);
                ok = *end == 0;
            }
            if (!ok)
            {
                c.Problem(u"key '%s' of <%s> is not time:#rrggbb", W(word.c_str()), W(e->Name()));
                continue;
            }
            out[0].emplace_back(tt, static_cast<float>((rgb >> 16) & 0xFF) / 255.0f);
            out[1].emplace_back(tt, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f);
            out[2].emplace_back(tt, static_cast<float>(rgb & 0xFF) / 255.0f);
        }
        else
        {
            const double v = std::strtod(vs.c_str(), &end);
            if (vs.empty() || *end || !std::isfinite(v))
            {
                c.Problem(u"key '%s' of <%s> has a bad value", W(word.c_str()), W(e->Name()));
                continue;
            }
            out[0].emplace_back(tt, static_cast<float>(std::clamp(v, -1000.0, 1000.0)));
        }
    }
    // With no accepted key the caller keeps the existing table, which by default holds a constant
    // 1.
    if (out[0].empty())
    {
        c.Problem(u"<%s> has no keys; it is left at its default", W(e->Name()));
        return false;
    }
    return true;
}

void ReadAtlas(Context& c, const XMLElement* e)
{
    c.At(e);
    static const char* const kKeys[] = {"file", nullptr};
    CheckKeys(c, e, kKeys);
    // An atlas past the limit is dropped with its frames, so a list naming its index is reported
    // by ReadType as using an atlas the file does not have.
    if (c.mOut.atlases.size() >= PtcReader::kMaxAtlases)
    {
        c.Problem(u"more than %d atlases; the rest are ignored", static_cast<int>(PtcReader::kMaxAtlases));
        return;
    }
    PtcAtlas atlas;
    atlas.file = W(e->Attribute("file"));
    // An atlas without a file is still added, keeping later atlases at their file-order indices;
    // ParticleSystem::LoadFile leaves its picture null.
    if (atlas.file.empty())
        c.Problem(u"<atlas> has no file; its lists are not drawn");
    FrameMap frames;
    for (const XMLElement* f = e->FirstChildElement(); f; f = f->NextSiblingElement())
    {
        c.At(f);
        if (!Is(f->Name(), "frame"))
        {
            c.Problem(u"unknown element <%s> in <atlas> ignored", W(f->Name()));
            continue;
        }
        // The map's size is checked, so frames repeating an earlier name replace it and do not
        // count toward the limit.
        if (frames.size() >= PtcReader::kMaxFramesPerAtlas)
        {
            c.Problem(u"more than %d frames in one atlas; the rest are ignored",
                      static_cast<int>(PtcReader::kMaxFramesPerAtlas));
            break;
        }
        static const char* const kFrameKeys[] = {"name", "x", "y", "w", "h", nullptr};
        CheckKeys(c, f, kFrameKeys);
        ParticleFrame frame;
        frame.x = Number(c, f, "x", 0, 0, 16384);
        frame.y = Number(c, f, "y", 0, 0, 16384);
        // Width and height are at least 1, which keeps real frames apart from the zero-width
        // whole-picture mark that ReadType adds.
        frame.width = Number(c, f, "w", 1, 1, 16384);
        frame.height = Number(c, f, "h", 1, 1, 16384);
        // A frame without a name is stored under the empty name; a repeated name keeps the last
        // frame.
        frames[f->Attribute("name") ? f->Attribute("name") : ""] = frame;
    }
    c.mOut.atlases.push_back(std::move(atlas));
    c.mFrames.push_back(std::move(frames));
}

void ReadCurves(Context& c, const XMLElement* e, ParticleTypeDef& type)
{
    // Each child of <particles> sets one table; a later element of the same kind replaces the
    // earlier table, and an element with no usable keys leaves it alone.
    for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement())
    {
        c.At(k);
        std::vector<std::pair<float, float>> keys[3];
        if (Is(k->Name(), "size") || Is(k->Name(), "speed") || Is(k->Name(), "alpha"))
        {
            if (!ReadKeys(c, k, false, keys))
                continue;
            // Size and alpha values are floored at 0 and speed at -100; alpha is also capped at 1.
            for (auto& key : keys[0])
                key.second = std::max(key.second, Is(k->Name(), "speed") ? -100.0f : 0.0f);
            if (Is(k->Name(), "alpha"))
                for (auto& key : keys[0])
                    key.second = std::min(key.second, 1.0f);
            ParticleTable& table = Is(k->Name(), "size") ? type.sizeCurve
                                   : Is(k->Name(), "speed") ? type.speedCurve
                                                            : type.alphaCurve;
            table = ParticleTable::FromKeys(std::move(keys[0]));
        }
        else if (Is(k->Name(), "color"))
        {
            if (!ReadKeys(c, k, true, keys))
                continue;
            // One colour element sets the three channel tables together, and ReadKeys gives them
            // the same times.
            type.red = ParticleTable::FromKeys(std::move(keys[0]));
            type.green = ParticleTable::FromKeys(std::move(keys[1]));
            type.blue = ParticleTable::FromKeys(std::move(keys[2]));
        }
        else
        {
            c.Problem(u"unknown element <%s> in <particles> ignored", W(k->Name()));
        }
    }
}

bool ReadType(Context& c, const XMLElement* e, ParticleTypeDef& t, uint32_t& budget)
{
    c.At(e);
    static const char* const kKeys[] = {"name",      "atlas",    "frames",   "intense",      "animate",   "align",
                                        "max",       "burst",    "rate",     "life",         "life_var",  "speed",
                                        "speed_var", "direction", "spread",  "gravity_x",    "gravity_y", "damping",
                                        "area_w",    "area_h",   "radius",   "size",         "size_var",  "rotation",
                                        "rotation_var", "spin",  "spin_var", nullptr};
    CheckKeys(c, e, kKeys);
    t.name = W(e->Attribute("name"));
    t.intense = Flag(c, e, "intense", false);
    t.animate = Flag(c, e, "animate", false);
    t.alignToMotion = Flag(c, e, "align", false);

    // The list's max is truncated and taken from the emitter's remaining budget: with 100 left, a
    // list asking for more keeps 100 with a problem, leaving 0, so any later list gets 0 and is
    // dropped by returning false.
    const float wanted = Number(c, e, "max", 64, 1, static_cast<float>(PtcReader::kMaxParticlesPerType));
    uint32_t max = static_cast<uint32_t>(wanted);
    if (max > budget)
    {
        c.Problem(u"the emitter's lists ask for more than %d particles; this list keeps %d",
                  static_cast<int>(PtcReader::kMaxParticlesPerEmitter), static_cast<int>(budget));
        max = budget;
    }
    // max is at least 1 after Number, so 0 here means the budget was already spent.
    if (max == 0)
        return false;
    budget -= max;
    t.maxParticles = max;
    // Burst is capped at the list's own max, so one burst cannot ask for more particles than the
    // pool holds.
    t.burst = Number(c, e, "burst", 0, 0, static_cast<float>(max));
    t.rate = Number(c, e, "rate", 0, 0, 100000);
    t.life = Number(c, e, "life", 1, 0.01f, 60);
    t.lifeVar = Number(c, e, "life_var", 0, 0, 60);
    t.speed = Number(c, e, "speed", 0, -10000, 10000);
    t.speedVar = Number(c, e, "speed_var", 0, 0, 10000);
    // fmod keeps the sign and folds whole turns away: 450 becomes 90 and -450 becomes -90.
    t.direction = std::fmod(Number(c, e, "direction", 0, -1e6f, 1e6f), 360.0f);
    t.spread = Number(c, e, "spread", 0, 0, 360);
    t.gravityX = Number(c, e, "gravity_x", 0, -100000, 100000);
    t.gravityY = Number(c, e, "gravity_y", 0, -100000, 100000);
    t.damping = Number(c, e, "damping", 0, 0, 100);
    t.areaWidth = Number(c, e, "area_w", 0, 0, 4096);
    t.areaHeight = Number(c, e, "area_h", 0, 0, 4096);
    t.radius = Number(c, e, "radius", 0, 0, 4096);
    t.size = Number(c, e, "size", 16, 0, 4096);
    t.sizeVar = Number(c, e, "size_var", 0, 0, 4096);
    t.rotation = std::fmod(Number(c, e, "rotation", 0, -1e6f, 1e6f), 360.0f);
    t.rotationVar = Number(c, e, "rotation_var", 0, 0, 360);
    t.spin = Number(c, e, "spin", 0, -100000, 100000);
    t.spinVar = Number(c, e, "spin_var", 0, 0, 100000);

    // The atlas and the frames used from it.
    c.At(e);
    if (e->Attribute("atlas"))
    {
        // A fractional index is truncated ("1.9" selects 1) and is checked against the atlases
        // actually read, after the atlas limit.
        const float index = Number(c, e, "atlas", -1, -1, static_cast<float>(PtcReader::kMaxAtlases));
        if (index >= 0 && static_cast<size_t>(index) < c.mOut.atlases.size())
            t.atlas = static_cast<int>(index);
        else
            c.Problem(u"<particles> names atlas %g, which the file does not have; the list is not drawn",
                      static_cast<double>(index));
    }
    else
    {
        c.Problem(u"<particles> has no atlas; the list is not drawn");
    }
    if (t.atlas >= 0)
    {
        const FrameMap& frames = c.mFrames[static_cast<size_t>(t.atlas)];
        std::istringstream names(e->Attribute("frames") ? e->Attribute("frames") : "");
        std::string name;
        // Names are comma-separated and trimmed of spaces, tabs and line breaks; empty entries are
        // skipped and repeats kept, so " a, b ,,a" yields frames a, b, a.
        while (std::getline(names, name, ','))
        {
            const size_t b = name.find_first_not_of(" \t\r\n");
            if (b == std::string::npos)
                continue;
            name = name.substr(b, name.find_last_not_of(" \t\r\n") - b + 1);
            auto it = frames.find(name);
            if (it == frames.end())
                c.Problem(u"frame '%s' is not in atlas %d", W(name.c_str()), t.atlas);
            else if (t.frames.size() < PtcReader::kMaxFramesPerAtlas)
                t.frames.push_back(it->second);
        }
        // Also reached when every named frame was missing; ParticleSystem::LoadFile later sizes
        // this frame to the picture.
        if (t.frames.empty())
        {
            // The whole picture: a zero width marks it until the picture's size is known.
            ParticleFrame whole;
            whole.width = 0.0f;
            t.frames.push_back(whole);
        }
    }
    ReadCurves(c, e, t);
    // A list without an atlas is still kept, so it is simulated though not drawn.
    return true;
}

void ReadEmitter(Context& c, const XMLElement* e, const std::u16string& folder)
{
    c.At(e);
    // Emitters past the limit are skipped whole, including any in later folders.
    if (c.mOut.emitters.size() >= PtcReader::kMaxEmitters)
    {
        c.Problem(u"more than %d emitters; the rest are ignored", static_cast<int>(PtcReader::kMaxEmitters));
        return;
    }
    static const char* const kKeys[] = {"name", "duration", "loop", "warmup", "interpolation", "step", nullptr};
    CheckKeys(c, e, kKeys);
    auto def = std::make_shared<ParticleEmitterDef>();
    def->name = W(e->Attribute("name"));
    // Keys are checked before the name, so a nameless emitter still has its unknown keys reported
    // before it is dropped.
    if (def->name.empty())
    {
        c.Problem(u"<emitter> without a name ignored");
        return;
    }
    def->folder = folder;
    def->duration = Number(c, e, "duration", 1, 0.01f, 3600);
    def->loop = Flag(c, e, "loop", false);
    def->warmup = Number(c, e, "warmup", 0, 0, 10);
    def->interpolation = Flag(c, e, "interpolation", true);
    def->step = Number(c, e, "step", 1.0f / 60.0f, 0.001f, 0.5f);
    // Each emitter starts with a fresh particle budget that its lists draw from in file order.
    uint32_t budget = PtcReader::kMaxParticlesPerEmitter;
    for (const XMLElement* p = e->FirstChildElement(); p; p = p->NextSiblingElement())
    {
        c.At(p);
        if (!Is(p->Name(), "particles"))
        {
            c.Problem(u"unknown element <%s> in <emitter> ignored", W(p->Name()));
            continue;
        }
        if (def->types.size() >= PtcReader::kMaxTypesPerEmitter)
        {
            c.Problem(u"emitter '%s' has more than %d lists; the rest are ignored", def->name,
                      static_cast<int>(PtcReader::kMaxTypesPerEmitter));
            break;
        }
        ParticleTypeDef type;
        if (ReadType(c, p, type, budget))
            def->types.push_back(std::move(type));
    }
    // An emitter with no lists is reported but kept, so it still becomes a template.
    if (def->types.empty())
        c.Problem(u"emitter '%s' has no particle lists", def->name);
    c.mOut.emitters.push_back(std::move(def));
}

void ReadFolder(Context& c, const XMLElement* folderElement, const std::u16string& path, int depth)
{
    for (const XMLElement* e = folderElement->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        c.At(e);
        if (Is(e->Name(), "emitter"))
        {
            ReadEmitter(c, e, path);
        }
        else if (Is(e->Name(), "folder"))
        {
            static const char* const kKeys[] = {"name", nullptr};
            CheckKeys(c, e, kKeys);
            // The top-level folder is depth 1; a folder that would exceed kMaxFolderDepth is
            // skipped with all its contents.
            if (depth + 1 > PtcReader::kMaxFolderDepth)
            {
                c.Problem(u"folders nested deeper than %d are ignored", PtcReader::kMaxFolderDepth);
                continue;
            }
            const std::u16string name = W(e->Attribute("name"));
            // Paths join names with '/', giving "a/b" for b inside a; atlases inside a folder fall
            // to the unknown-element branch.
            ReadFolder(c, e, path.empty() ? name : path + u"/" + name, depth + 1);
        }
        else
        {
            c.Problem(u"unknown element <%s> ignored", W(e->Name()));
        }
    }
}
} // namespace

QRResultEnum PtcReader::Read(const char* data, size_t size, const std::u16string& fileName, PtcFile& out)
{
    // The output is reset first, so a failed read leaves an empty PtcFile.
    out = PtcFile();
    // The limit is checked here as well as in ParticleSystem::LoadFile, before tinyxml2 sees the
    // buffer.
    if (size > kMaxFileSize)
    {
        base::LogClassF(u"Particles '%s': the file is larger than %d bytes\n", fileName,
                        static_cast<int>(kMaxFileSize));
        return QR_ERROR;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS)
    {
        base::LogClassF(u"Particles '%s': not readable XML (%s)\n", fileName, W(document.ErrorStr()));
        return QR_ERROR;
    }
    const XMLElement* root = document.RootElement();
    if (!root || !Is(root->Name(), "ptc"))
    {
        base::LogClassF(u"Particles '%s': the root element is not <ptc>\n", fileName);
        return QR_ERROR;
    }
    Context c(fileName, out);
    c.At(root);
    static const char* const kKeys[] = {"version", nullptr};
    CheckKeys(c, root, kKeys);
    // A missing version counts as 1; any other number is only logged and the file is read as
    // version 1.
    if (root->IntAttribute("version", 1) != 1)
        c.Problem(u"version %d is newer than this reader; reading what it knows", root->IntAttribute("version", 1));
    // Atlases may follow the emitters that use them: read them first.
    for (const XMLElement* e = root->FirstChildElement("atlas"); e; e = e->NextSiblingElement("atlas"))
        ReadAtlas(c, e);
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        // Atlases were read in the first pass.
        if (Is(e->Name(), "atlas"))
            continue;
        c.At(e);
        if (Is(e->Name(), "emitter"))
            ReadEmitter(c, e, u"");
        else if (Is(e->Name(), "folder"))
        {
            const std::u16string name = W(e->Attribute("name"));
            static const char* const kFolderKeys[] = {"name", nullptr};
            CheckKeys(c, e, kFolderKeys);
            // The top-level folder's name is its whole path, and its depth is 1.
            ReadFolder(c, e, name, 1);
        }
        else
            c.Problem(u"unknown element <%s> ignored", W(e->Name()));
    }
    // Success even when problems were logged or no emitter was read.
    return QR_OK;
}
} // namespace render
