/*
 * Builds SDIF text in memory for import tests. sdifRecord lays fields into a fixed-width line, the
 * sdiffix functions call it with the columns of one record type, and sdifLines joins the results
 * into file bytes; sdifFixture reads a stored file instead. Records come out in the order the
 * caller lists them.
 */
#pragma once

#include "support/testpaths.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

// SDIF records written by hand at the column positions of the public SDIF version 3 layout, as
// another program writes them: 160 columns, blanks where a field is empty.
inline QByteArray sdifRecord(const char* code, std::initializer_list<std::pair<int, const char*>> fields)
{
    QByteArray line(160, ' ');
    line.replace(0, 2, code);
    for (const auto& [column, text] : fields) {
        const QByteArray t(text);
        // Columns count from 1: {12, "RAYS"} fills bytes 11 to 14. Replacing as many bytes as the
        // text has keeps later columns in place; where fields overlap, the later one in the list
        // wins.
        line.replace(column - 1, t.size(), t);
    }
    return line;
}

inline QByteArray sdifLines(std::initializer_list<QByteArray> records, const char* end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& r : records)
        out += r + end;
    return out;
}

inline QByteArray sdifFixture(const QString& name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/exchange/sdif/") + name);
    // A file that can't be opened reads as empty bytes, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a small entry file from another program: one team, two swimmers, one relay.
namespace sdiffix {
inline QByteArray a0()
{
    return sdifRecord("A0", {{3, "1"}, {4, "V3"}, {12, "01"}, {44, "ClubEntry Tool"}, {106, "05202010"}});
}
inline QByteArray b1(const char* course)
{
    return sdifRecord("B1", {{3, "1"}, {12, "Spring Splash Invitational"}, {122, "06122010"}, {150, course}});
}
inline QByteArray c1(const char* team = "RAYS", const char* name = "Riverside Rays Swim Team")
{
    return sdifRecord("C1", {{3, "1"}, {12, "IL"}, {14, team}, {18, name}});
}
inline QByteArray d0(const char* name, const char* event, const char* sex = "F", const char* distance = " 100",
                     const char* stroke = "1", const char* ages = "0910")
{
    return sdifRecord("D0", {{3, "1"}, {12, name}, {56, "06152010"}, {64, "09"}, {66, sex}, {67, sex},
                             {68, distance}, {72, stroke}, {73, event}, {77, ages}, {89, " 1:15.32"}, {97, "Y"}});
}
inline QByteArray d3(const char* reg, const char* preferred)
{
    return sdifRecord("D3", {{3, reg}, {17, preferred}});
}
// The team is fixed at ILRAYS, which is c1's IL plus its default RAYS, so a c1 with another team
// no longer matches.
inline QByteArray e0(const char* letter, const char* event)
{
    return sdifRecord("E0", {{3, "1"}, {12, letter}, {13, "ILRAYS"}, {21, "F"}, {22, " 200"}, {26, "6"},
                             {27, event}, {31, "0910"}, {46, " 2:20.00"}, {54, "Y"}});
}
inline QByteArray f0(const char* name)
{
    return sdifRecord("F0", {{3, "1"}, {16, "ILRAYS"}, {22, "A"}, {23, name}, {79, "1"}});
}
inline QByteArray g0(const char* name, std::initializer_list<const char*> splits)
{
    QByteArray r = sdifRecord("G0", {{3, "1"}, {16, name}, {56, "1"}, {59, "  25"}, {63, "C"}});
    int column = 64;
    for (const char* s : splits) {
        // Splits are 8 wide from column 64: the second starts at 72, a twelfth ends at 159.
        // "35.10" gets three leading blanks; text longer than 8 isn't cut and would shift what
        // follows.
        r.replace(column - 1, 8, QByteArray(s).rightJustified(8, ' '));
        column += 8;
    }
    return r;
}
inline QByteArray z0()
{
    return sdifRecord("Z0", {{3, "1"}, {12, "01"}});
}
} // namespace sdiffix
