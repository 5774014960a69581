// Feeds arbitrary bytes to the level loader as a level file and plays the level for
// a while: loading, routing, sampling, waves and units must neither crash nor hang
// on anything a modder could write, and the level's counters stay sane.
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const TDProtoList& Records()
{
    static const TDProtoList records = [] {
        tinyxml2::XMLDocument document;
        document.Parse("<data><units>"
                       "<unit id='0' health='30' speed='25' cost='3' strength='1' fps='10'/>"
                       "<unit id='1' health='100' speed='20' cost='10' strength='1' fps='10' explodeStr='50' explodeRadius='60'/>"
                       "<unit id='2' health='80' speed='30' cost='10' strength='2' fps='10' carrier='1' dropChance='50'/>"
                       "<unit id='6' health='100' speed='40' cost='5' strength='3' air='1' straight='1'/>"
                       "<unit id='8' health='100' speed='5' fps='10' raiseDead='1' r='100'/>"
                       "<unit id='11' health='10' speed='20' cost='1' strength='1' fps='10'/>"
                       "<unit id='39' health='50' speed='20' cost='1' strength='1' fps='10'/>"
                       "</units><towers><unit id='1001' type='1' cost='70'/></towers><ammo/></data>");
        return TDProtoList::BuildProtoList(*document.FirstChildElement("data"));
    }();
    return records;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TDLevel level(Records());
    level.levelMode = size % 4;
    level.loadLevelText(text, "fuzz");
    Check(level.links.size() <= level.points.size() * level.points.size());
    for (const auto& point : level.points)
        Check(std::isfinite(point->x) && std::isfinite(point->y));
    for (const auto& link : level.links)
        Check(link->sid != link->eid && level.pointById(link->sid) && level.pointById(link->eid));

    // A minute of play in coarse steps, killing now and then.
    for (int frame = 0; frame < 120 && level.screenState == ScreenState::Playing; ++frame)
    {
        level.update(0.5f);
        level.events().clear();
        if (frame % 7 == 3)
            for (const auto& unit : level.waveManager.units)
                unit->takeDamage(40.0f);
        if (frame == 5)
            level.callWaveEarly(0, 0);
        for (const auto& unit : level.waveManager.units)
            Check(unit->entry && unit->record);
    }
    Check(level.lives >= 0.0f);
    return 0;
}
