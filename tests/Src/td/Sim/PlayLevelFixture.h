// The small level of the simulation's play test: one road of two curved links,
// three spots (one closed), three waves. The play test and the balance runner's
// test play it with the same build order and must agree.
#pragma once

#include <string>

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
