// A level fixture for the view tests: sprite sets written as layout folders whose
// frames get test pictures (one texture per picture kind, so that the played draws
// say what was drawn), records that use them, a level on a straight road with
// build spots, and units and towers put where a test wants them.
#pragma once

#include "tests/Quorrel/Core/File/TempFolder.h"
#include "tests/Quorrel/Core/Render/RenderFixture.h"
#include "tests/Src/td/Sim/SimTestSupport.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManagerDisk.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDUnit.h"
#include "td/Sprites/TDResources.h"
#include "td/View/LevelView.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace viewtest
{
// Builds one <Layer> element of a layout file, with index written as ind. The default 16 by 8 size
// matches the default size of the fixture's Image.
inline std::string Layer(const std::string& name, int x, int y, int w = 16, int h = 8, int index = 0)
{
    return "<Layer name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" opacity=\"255\" ind=\"" +
           std::to_string(index) + "\"/>";
}

// Frame k of a group lies 10 x k pixels right of the anchor (50, 30): the drawn
// position tells which frame was chosen.
inline std::string Frames(const std::string& base, const std::string& group, int count)
{
    std::string text;
    // Frame 00 is a 16 by 8 layer at (42, 26), so its centre is (50, 30); frame 2 is at x 62 with
    // its centre at x 70.
    for (int k = 0; k < count; ++k)
    {
        char name[16];
        // The names come out as 00, 01, and so on, so group "walk" gives walk00, walk01. The
        // counts used here go up to 32, which fits the buffer.
        std::snprintf(name, sizeof name, "%02d", k);
        text += Layer(base + "/" + group + name, 42 + 10 * k, 26);
    }
    return text;
}

// Units 1 and 4 share the mobA sprite set. Unit 3 is the air unit with the flyer set, and unit 4
// has ice set.
inline const char* kUnits = "<unit id='1' health='100' speed='0' cost='10' fps='10' psd='mobA'/>"
                            "<unit id='2' health='100' speed='0' cost='10' fps='10' psd='mobB'/>"
                            "<unit id='3' health='100' speed='0' cost='10' fps='10' air='1' psd='flyer'/>"
                            "<unit id='4' health='100' speed='0' cost='10' fps='10' ice='1' psd='mobA'/>";
// Tower 100 is rotating and uses the turret set. Tower 110 has no rotating attribute and uses the
// mage set. Both fire ammo 2000.
inline const char* kTowers =
    "<unit type='1' id='100' cost='100' strength='10' cooldown='1' r='200' speed='300' rotating='1' fps='10'"
    " ammoid='2000' psd='turret'/>"
    "<unit type='1' id='110' cost='100' strength='10' cooldown='1' r='200' speed='300' fps='10' ammoid='2000'"
    " psd='mage'/>";
inline const char* kAmmo = "<unit id='2000' r='40'/>";

class ViewFixture : public render::test::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // TDResources is one shared instance, so it is cleared first to drop any sets loaded by
        // earlier tests. No renderer is set, and the frames' images are assigned by hand below.
        TDResources& res = TDResources::Instance();
        res.Clear();
        res.SetFiles(&files);
        res.SetRender(nullptr);
        view.setFiles(&files);

        // Every sprite set gets a 1 by 1 s_point layer at (50, 30), the anchor the Frames offsets
        // are measured from.
        Write("td/units/t1units", Frames("mobA", "walk", 3) + Frames("mobA", "death", 3) +
                                      Frames("mobA", "special", 2) + Layer("mobA/s_point", 50, 30, 1, 1) +
                                      Frames("mobB", "walk", 1) + Layer("mobB/s_point", 50, 30, 1, 1) +
                                      Frames("flyer", "walk", 1) + Layer("flyer/s_point", 50, 30, 1, 1));
        Write("td/towers/dart", Frames("turret", "rotate", 32) + Layer("turret/s_point", 50, 30, 1, 1) +
                                    Frames("mage", "idle", 2) + Frames("mage", "blast", 3) +
                                    Frames("mage", "shot", 1) + Layer("mage/s_point", 50, 30, 1, 1));
        Write("td/data/ui_parts", Layer("ui/wave_hint", 0, 0, 40, 20) + Layer("ui/money", 0, 0) +
                                      Layer("ui/immune", 0, 0) + Layer("spots/s", 0, 0, 61, 41) +
                                      Layer("spots/g", 0, 0, 30, 20) + Layer("ui/radius_boost", 0, 0) +
                                      Layer("ui/power_boost", 0, 0) + Layer("shadows/wywern_shadow", 0, 0) +
                                      Layer("shadows/money_shadow", 0, 0));
        // map_t is written but never loaded as sets. Load names td/data/map_t/bg as the level's
        // artwork.
        Write("td/data/map_t", Layer("far", 0, 0, 1024, 768, 1) + Layer("sky", 0, 0, 1024, 768, 0));
        res.LoadFolderSets(u"td/units/t1units");
        res.LoadFolderSets(u"td/towers/dart");
        res.LoadFolderSets(u"td/data/ui_parts");

        // Every frame of a group shares one picture, so the draw log names the group, and only the
        // drawn position tells the frames apart.
        Picture(u"td/mobA", "walk", "walkA");
        Picture(u"td/mobA", "death", "deathA");
        Picture(u"td/mobA", "special", "specialA");
        Picture(u"td/mobB", "walk", "walkB");
        Picture(u"td/flyer", "walk", "flyer");
        Picture(u"td/turret", "rotate", "turret");
        Picture(u"td/mage", "idle", "idle");
        Picture(u"td/mage", "blast", "blast");
        Picture(u"td/mage", "shot", "shot");
        for (const char* name : {"ui/wave_hint", "ui/money", "ui/immune", "spots/s", "spots/g", "ui/radius_boost",
                                 "ui/power_boost", "shadows/wywern_shadow", "shadows/money_shadow"})
        {
            const std::string n = name;
            // The set is td/ plus the part before the slash. For example, "ui/money" looks in set
            // u"td/ui" for frame u"ui/money".
            const std::u16string set = u"td/" + base::ToWide(n.substr(0, n.find('/')));
            // Each UI frame gets its own picture at its layer's size, for example 61 by 41 for
            // spots/s.
            if (TDFrameEntry* f = res.FindFrame(set, u"", base::ToWide(n)))
                f->mImage = Image(n, static_cast<uint32_t>(f->mRect.width), static_cast<uint32_t>(f->mRect.height));
        }

        tinyxml2::XMLDocument document;
        const std::string text = std::string("<data><units>") + kUnits + "</units><towers>" + kTowers +
                                 "</towers><ammo>" + kAmmo + "</ammo></data>";
        document.Parse(text.c_str());
        // The records are built only after the sets are loaded and given pictures, so the resolver
        // runs against sets that are already in TDResources.
        records = std::make_unique<TDProtoList>(
            TDProtoList::BuildProtoList(*document.FirstChildElement("data"), TDResources::Resolver()));
        level = std::make_unique<simtest::TestLevel>(*records);
    }

    void TearDown() override
    {
        // The effects and the level are dropped first. The shared resources are then cleared and
        // detached from files, a member that is destroyed with the fixture.
        view.effects().clear();
        level.reset();
        TDResources::Instance().Clear();
        TDResources::Instance().SetFiles(nullptr);
    }

    void Write(const std::string& folder, const std::string& layers)
    {
        // Each call writes one layers.xml into the given folder of the temporary folder.
        testutil::TempFolder::Write(folder + "/layers.xml", "<Layers>" + layers + "</Layers>");
    }

    // A picture of its own texture, named for the draw log.
    render::Image* Image(const std::string& name, uint32_t w = 16, uint32_t h = 8)
    {
        // Each call makes a new texture, and names maps that texture's address to the name
        // DrawLevel reports.
        textures.push_back(MakeTexture(w, h));
        names[textures.back().get()] = name;
        images.push_back(std::make_unique<render::Image>(textures.back().get(), w, h));
        return images.back().get();
    }
    void Picture(const std::u16string& set, const char* group, const std::string& name)
    {
        render::Image* image = Image(name);
        // GetSet is dereferenced, so the set must already be loaded.
        for (const auto& f : TDResources::Instance().GetSet(set)->GetGroup(group))
            f->mImage = image;
    }

    // The level on the road, with these spots ("<spot .../>" rows) and artwork.
    void Load(const std::string& spots = "<spot x='500' y='300'/>", const std::string& art = "td/data/map_t/bg")
    {
        // One wave with a timeout of 1000 holds a single unit 1. The spots and the artwork path
        // are spliced into the road level's extra XML.
        level->loadLevelText(simtest::RoadLevel("<wave timeout='1000'><e id='1'/></wave>",
                                                "<li>" + art + "</li><spots>" + spots + "</spots>"),
                             "view");
        view.load(*level);
        // Each background entry gets a 1024 by 768 picture named after the entry, with the name
        // narrowed one char at a time.
        for (const auto& entry : view.background())
            entry->mImage = Image(std::string(entry->mName.begin(), entry->mName.end()), 1024, 768);
    }

    TDUnit& AddUnit(int id, float x, float y)
    {
        entries.emplace_back();
        entries.back().unitId = id;
        // entries is a deque, so earlier wave entries keep their addresses when more are added,
        // and each TDUnit refers to its own entry.
        auto unit = std::make_unique<TDUnit>(*level, entries.back(), *level->unitRecord(id));
        // The draw position equals the simulated one. A fade of 1 with a rate of 0 keeps the unit
        // fully shown, and an animTime of 0 keeps it on its first frame.
        unit->x = unit->drawX = x;
        unit->y = unit->drawY = y;
        unit->placed = true;
        unit->fade = 1.0f;
        unit->fadeRate = 0.0f;
        unit->animTime = 0.0f;
        unit->facingLeft = true;
        level->waveManager.units.push_back(std::move(unit));
        return *level->waveManager.units.back();
    }

    TDTower& AddTower(int id, size_t spot)
    {
        // The spot index must exist. The tower is linked both ways, from the tower list and from
        // the spot.
        level->towers.push_back(std::make_unique<TDTower>(*level, *level->towerRecord(id), *level->spots[spot]));
        TDTower& tower = *level->towers.back();
        tower.appear = 1.0f;
        tower.appearRate = 0.0f;
        level->spots[spot]->tower = &tower;
        return tower;
    }

    struct Drawn
    {
        std::string name; // the picture's name, "rect" for untextured draws
        float x = 0.0f, y = 0.0f; // the quad's centre
        float alpha = 1.0f;
        bool flipped = false;
    };

    // Draws the level once and lists the pictures in drawing order.
    std::vector<Drawn> DrawLevel()
    {
        std::vector<Drawn> out;
        const auto played = Frame([&](render::Graphics& g) { view.draw(g, *level); });
        const render::SVertex2D* v = Vertices2D();
        for (const render::PlayedCommand& c : played)
        {
            if (c.id != render::RenderCommand::DrawIndexed && c.id != render::RenderCommand::Draw)
                continue;
            // Consecutive quads of one picture are played as one draw: one entry per quad.
            const uint32_t quads = std::max(1u, (c.id == render::RenderCommand::DrawIndexed ? c.u[3] : c.u[2]) / 2);
            for (uint32_t i = 0; i < quads; ++i)
            {
                Drawn d;
                auto it = names.find(static_cast<const render::Texture*>(c.texture));
                // Textures without a name report "rect". Only named indexed draws read vertices;
                // the others keep position 0, 0, alpha 1 and no flip.
                d.name = it != names.end() ? it->second : "rect";
                if (c.id == render::RenderCommand::DrawIndexed && it != names.end())
                {
                    // Quad i starts 4 vertices after the command's first vertex, u[4]. Its centre
                    // is halfway between corners 0 and 2, shifted by half a pixel, and its alpha
                    // is the top byte of the colour over 255.
                    const render::SVertex2D* q = v + c.u[4] + 4 * i;
                    d.x = (q[0].x + q[2].x) / 2.0f + 0.5f;
                    d.y = (q[0].y + q[2].y) / 2.0f + 0.5f;
                    d.alpha = static_cast<float>(q[0].diff >> 24) / 255.0f;
                    d.flipped = q[0].tu > q[1].tu;
                }
                out.push_back(d);
            }
        }
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Drawn>& drawn)
    {
        std::vector<std::string> n;
        for (const Drawn& d : drawn)
            n.push_back(d.name);
        return n;
    }
    // The entry points into drawn: keep the list alive while the entry is used.
    static const Drawn* Find(const std::vector<Drawn>& drawn, const std::string& name)
    {
        // Returns the first entry with that name.
        for (const Drawn& d : drawn)
            if (d.name == name)
                return &d;
        return nullptr;
    }

    testutil::TempFolder temp;
    file::FileManagerDisk files;
    // These own the pictures that frames and background entries point at.
    std::vector<std::unique_ptr<render::TextureNull>> textures;
    std::vector<std::unique_ptr<render::Image>> images;
    std::map<const render::Texture*, std::string> names;
    std::deque<TDWaveEntry> entries;
    // records is declared before level, so level, which is built from *records, is destroyed first
    // even without the reset in TearDown.
    std::unique_ptr<TDProtoList> records;
    LevelView view;
    std::unique_ptr<simtest::TestLevel> level;
};
} // namespace viewtest
