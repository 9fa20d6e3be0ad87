#pragma once

#include "exchange/sdifimport2/sdifinrecords.h"

// An SD3 results file of another program, written at the public record columns, whose result codes
// all come placed 0: girls' events 1 (a timed final), 7 (prelims and finals, one final heat of 4),
// 13 (prelims and finals, two final heats of 3) and the relay event 19 (a timed final), one team
// RAYS of swimmers Ann ... Gil and relays A, B, C.
namespace resultcodes
{
using namespace sdifin;

// A D0 of event `event` with a prelim and a finals result, their heats and lanes and places.
inline QByteArray swim(const char* name, const char* event, const char* prelim, const char* finals,
                       const char* prelimHL, const char* finalHL, const char* places)
{
    Swim s;
    s.name = name;
    s.event = event;
    s.prelim = prelim;
    s.finals = finals;
    s.prelimHeatLane = prelimHL;
    s.finalHeatLane = finalHL;
    s.places = places;
    return d0(s);
}

// An E0 of the girls' 200 free relay, a timed final: finals time, heat and lane, place.
inline QByteArray relay(const char* letter, const char* finals, const char* finalHL, const char* place)
{
    return sdifRecord("E0", {{3, "1"},
                             {12, letter},
                             {13, "ILRAYS"},
                             {21, "F"},
                             {22, " 200"},
                             {26, "6"},
                             {27, "  19"},
                             {31, "0910"},
                             {46, " 2:20.00"},
                             {54, "Y"},
                             {73, finals},
                             {81, "Y"},
                             {86, finalHL},
                             {93, place}});
}

// The whole file.
inline QByteArray resultCodesFile()
{
    QByteArray out = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team")});
    const QByteArray lines[] = {
        // Timed final: two codes after three times, one of them placed 0.
        swim("Ann, A", "   1", "", " 1:05.00", "", "0101", "000001"),
        swim("Bea, B", "   1", "", " 1:06.00", "", "0102", "000002"),
        swim("Cat, C", "   1", "", "      DQ", "", "0103", "000000"),
        swim("Dot, D", "   1", "", " 1:07.00", "", "0104", "000000"),
        swim("Eve, E", "   1", "", "      NS", "", "0105", "000000"),
        // One final heat: two DQs share a prelim place; the finalist DQ'd goes after the final's
        // times.
        swim("Ann, A", "   7", " 1:01.00", " 1:00.50", "0101", "0101", "001001"),
        swim("Bea, B", "   7", " 1:02.00", "      DQ", "0102", "0102", "002000"),
        swim("Cat, C", "   7", " 1:03.00", " 1:01.50", "0103", "0103", "003002"),
        swim("Dot, D", "   7", " 1:04.00", " 1:02.00", "0104", "0104", "004003"),
        swim("Eve, E", "   7", "      DQ", "", "0105", "", "000000"),
        swim("Fay, F", "   7", "      DQ", "", "0106", "", "000000"),
        swim("Gil, G", "   7", "      NS", "", "0107", "", "000000"),
        // Two final heats: the A final (the last heat) DQ goes to the end of its own heat.
        swim("Ann, A", "  13", " 1:01.00", " 1:00.00", "0101", "0201", "001001"),
        swim("Bea, B", "  13", " 1:02.00", "      DQ", "0102", "0202", "002000"),
        swim("Cat, C", "  13", " 1:03.00", " 1:01.00", "0103", "0203", "003002"),
        swim("Dot, D", "  13", " 1:04.00", " 1:02.00", "0104", "0101", "004004"),
        swim("Eve, E", "  13", " 1:05.00", " 1:03.00", "0105", "0102", "005005"),
        swim("Fay, F", "  13", " 1:06.00", " 1:04.00", "0106", "0103", "006006"),
        swim("Gil, G", "  13", "      DQ", "", "0107", "", "000000"),
        relay("A", " 2:10.00", "0101", "001"),
        relay("B", "      DQ", "0102", "000"),
        relay("C", " 2:12.00", "0103", "002"),
    };
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out + z0() + "\r\n";
}

} // namespace resultcodes
