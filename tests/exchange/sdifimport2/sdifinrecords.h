/*
 * Builds single SDIF records as byte arrays from lists of column and text pairs, with columns
 * counted from 1. A record comes back without a line end, so a test joins records with sdifLines
 * or appends the ends itself, and the test also decides their order in the file. Callers pad
 * right-aligned values themselves, as in "  45" for an event number.
 */
#pragma once

#include "exchange/sdifimport/sdiffixture.h"

#include <QByteArray>

// Records laid out at the public SDIF version 3 columns, as another program writes them.
namespace sdifin
{


inline QByteArray a0()
{
    return sdifRecord("A0", {{3, "1"}, {4, "V3"}, {12, "02"}, {44, "Meet Desk 4"}, {106, "06202010"}});
}
inline QByteArray b1(const char* course = "Y")
{
    return sdifRecord("B1", {{3, "1"}, {12, "Summer Sprint"}, {122, "06182010"}, {150, course}});
}
inline QByteArray c1(const char* lsc, const char* code, const char* name, const char* fifth = " ")
{
    return sdifRecord("C1", {{3, "1"}, {12, lsc}, {14, code}, {18, name}, {64, "12 Harbor Road"},
                             {108, "Riverside"}, {128, "IL"}, {130, "60546     "}, {150, fifth}});
}
// The defaults make a complete girls' entry in event 1, so a test sets just the fields it is
// about. Member order matters: tests fill a Swim by position, as in Swim{"Day, Cyd", "06152010",
// "09", "F", "  45"}, or with designators, which C++ accepts in declaration order.
struct Swim {
    const char* name = "Smith, Jane";
    const char* dob = "06152010";
    const char* age = "09";
    const char* sex = "F";
    const char* event = "   1";
    const char* distance = " 100";
    const char* stroke = "1";
    const char* ages = "0910";
    const char* seed = " 1:15.32";
    const char* prelim = "";
    const char* finals = "";
    const char* prelimHeatLane = "";  // 4 columns: heat 125-126, lane 127-128
    const char* finalHeatLane = "";   // 129-132
    const char* places = "";          // 133-138
    const char* reg = "";             // the D0's own registration, 40-51
    const char* year = "";            // school year, 8-9
};
inline QByteArray d0(const Swim& s)
{
    // One sex value fills both 66, the swimmer's, and 67, the event's, so the two agree in any D0
    // built here.
    return sdifRecord("D0", {{3, "1"}, {8, s.year}, {12, s.name}, {40, s.reg}, {56, s.dob}, {64, s.age}, {66, s.sex},
                             {67, s.sex}, {68, s.distance}, {72, s.stroke}, {73, s.event}, {77, s.ages},
                             {81, "06182010"}, {89, s.seed}, {97, "Y"}, {98, s.prelim}, {106, "Y"},
                             {116, s.finals}, {124, "Y"}, {125, s.prelimHeatLane}, {129, s.finalHeatLane},
                             {133, s.places}});
}
inline QByteArray d3(const char* reg, const char* preferred = "")
{
    return sdifRecord("D3", {{3, reg}, {17, preferred}});
}
inline QByteArray g0(const char* name, std::initializer_list<const char*> splits, const char* round = "F",
                     const char* code = "C")
{
    QByteArray r = sdifRecord("G0", {{3, "1"}, {16, name}, {56, "1"}, {59, "  25"}, {63, code}, {144, round}});
    int column = 64;
    for (const char* s : splits) {
        // Each split takes eight columns from 64 on, so four splits start at 64, 72, 80 and 88.
        // Ten splits end at 143; an eleventh would overwrite the round at 144. An empty string
        // becomes eight blanks, a slot without a split.
        r.replace(column - 1, 8, QByteArray(s).rightJustified(8, ' '));
        column += 8;
    }
    return r;
}
inline QByteArray e0(const char* letter, const char* event, const char* seed = " 2:20.00", const char* finals = "",
                     const char* sex = "F")
{
    return sdifRecord("E0", {{3, "1"}, {12, letter}, {13, "ILRAYS"}, {21, sex}, {22, " 200"}, {26, "6"},
                             {27, event}, {31, "0910"}, {46, seed}, {54, "Y"}, {73, finals}, {81, "Y"}});
}
// `order` is the finals leg order (column 79), `prelimOrder` the prelim one (column 77).
inline QByteArray f0(const char* name, const char* order, const char* dob = "06152010", const char* age = "09",
                     const char* sex = "F", const char* prelimOrder = "")
{
    return sdifRecord("F0", {{3, "1"}, {16, "ILRAYS"}, {22, "A"}, {23, name}, {66, dob}, {74, age}, {76, sex},
                             {77, prelimOrder}, {79, order}});
}
inline QByteArray z0()
{
    return sdifRecord("Z0", {{3, "1"}, {12, "02"}});
}
} // namespace sdifin
