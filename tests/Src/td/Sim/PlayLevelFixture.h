// The small level of the simulation's play test: one road of two curved links,
// three spots (one closed), three waves. The play test and the balance runner's
// test play it with the same build order and must agree.
#pragma once

#include <string>

// Walking units and two towers (one with a level record) for plays of it.
inline const char* kPlayLevelUnits = "<unit id='1' health='60' speed='40' cost='5' strength='1' fps='10' dropChance='100'/>"
                         "<unit id='2' health='80' speed='50' cost='8' strength='2' fps='10' air='1'/>"
                         "<unit id='3' health='300' speed='25' cost='20' strength='3' fps='10'/>";
inline const char* kPlayLevelTowers =
    "<unit type='1' id='200' cost='100' strength='25' cooldown='0.6' r='300' speed='400' aimed='1' rotating='1'"
    " fps='20' ammoid='2000'>"
    "<unit type='1' id='201' parent='200' level='1' cost='120' strength='40' cooldown='0.5' r='320' speed='400'"
    " aimed='1' rotating='1' fps='20' ammoid='2000'/></unit>"
    "<unit type='1' id='210' cost='100' strength='45' cooldown='1.2' r='360' speed='350' rotating='1' fps='20'"
    " ammoid='2100' splash='1'/>";

inline std::string PlayLevel()
{
    std::string waves = "<wave timeout='2'>";
    for (int i = 0; i < 8; ++i)
        waves += "<e id='1' x='" + std::to_string(i * 40) + "' y='-65'/>";
    waves += "</wave><wave timeout='6' wipeAward='20'>";
    for (int i = 0; i < 6; ++i)
        waves += "<e id='1' x='" + std::to_string(i * 30) + "' y='-45'/>";
    waves += "<e id='2' x='60' y='-65'/><e id='2' x='120' y='-85'/></wave><wave timeout='10'>";
    for (int i = 0; i < 10; ++i)
        waves += "<e id='" + std::string(i % 3 == 2 ? "3" : "1") + "' x='" + std::to_string(i * 35) + "' y='-65'/>";
    waves += "</wave>";
    return "<map><budget>300</budget><points>"
           "<p id='0' x='0' y='300'><param name='spawn' value='1'/></p>"
           "<p id='1' x='500' y='300'/>"
           "<p id='2' x='1000' y='300'><param name='goal' value='1'/></p>"
           "</points><links><l sid='0' eid='1' anchor_x='250' anchor_y='260'/>"
           "<l sid='1' eid='2' anchor_x='750' anchor_y='340'/></links>"
           "<spots><spot x='250' y='220'/><spot x='500' y='370'/>"
           "<spot x='750' y='220'><param name='cost_gold' value='50'/></spot></spots>"
           "<waves timeout='0'>" +
           waves + "</waves></map>";
}
