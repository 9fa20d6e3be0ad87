#pragma once

#include "timing/racefiles.h"

#include <QByteArray>
#include <QList>

// Heats as the pushing consoles send them, in each family's layout, for the tests of their road.
namespace pushedheats
{
// One lane: its laps in swimming order as "mm:ss.hh", the last the final time ("00:00.00": none).
struct Lane {
    int lane = 1;
    QList<QByteArray> laps;
};

inline QByteArray rightAligned(int number, int width, char fill = ' ')
{
    return QByteArray::number(number).rightJustified(width, fill);
}

// "mm:ss.hh" to "mmsshh".
inline QByteArray digitsOf(const QByteArray& time)
{
    return time.left(2) + time.mid(3, 2) + time.mid(6, 2);
}

inline int lapCount(const QList<Lane>& lanes)
{
    int n = 0;
    for (const Lane& l : lanes)
        n = qMax(n, static_cast<int>(l.laps.size()));
    return n;
}

inline char laneDigit(int lane)
{
    return lane == 10 ? '0' : static_cast<char>('0' + lane);
}

// Daktronic 1000: the header "EVENT  eee  HEAT hh" (event at 7-9, heat at 16-17), then one "LAP"
// block per lap; with `headerPerBlock` the header comes again before each block.
inline QByteArray daktronic(int event, int heat, const QList<Lane>& lanes, bool headerPerBlock = false)
{
    const QByteArray header = "EVENT " + rightAligned(event, 3) + "  HEAT" + rightAligned(heat, 2) + "\r\n";
    QByteArray text = header;
    for (int lap = 0; lap < lapCount(lanes); ++lap) {
        if (headerPerBlock && lap > 0)
            text += header;
        text += "LAP" + QByteArray(16, ' ');
        for (const Lane& l : lanes)
            if (lap < l.laps.size())
                text += QByteArray(1, laneDigit(l.lane)) + "  " + l.laps.at(lap) + "  ";
        text += "\r\n";
    }
    return text;
}

// Omega OSM 6: "OSM3", the event at 11-13 and the heat at 14-15, then a line per lap and lane.
inline QByteArray omega(int event, int heat, const QList<Lane>& lanes, char kind = '3')
{
    QByteArray text = QByteArray("OSM") + kind + QByteArray(6, ' ') + rightAligned(event, 3, '0') +
                      rightAligned(heat, 2, '0') + " \n";
    for (int lap = 0; lap < lapCount(lanes); ++lap)
        for (const Lane& l : lanes)
            if (lap < l.laps.size())
                text += QByteArray(1, laneDigit(l.lane)) + QByteArray(6, ' ') + l.laps.at(lap) + "\n";
    return text;
}

// Kyrotech: "KYRO  " with the event at 7-9 and the heat at 10-11, then the result records of the
// final times and the split records of the laps before them, each ending with a carriage return.
inline QByteArray kyrotech(int event, int heat, const QList<Lane>& lanes)
{
    QByteArray text = "KYRO  " + rightAligned(event, 3, '0') + rightAligned(heat, 2, '0') + " \r";
    for (const Lane& l : lanes)
        text += "01" + rightAligned(l.lane, 2, '0') + digitsOf(l.laps.last()) + "\r";
    for (const Lane& l : lanes)
        for (int lap = 0; lap + 1 < l.laps.size(); ++lap)
            text += "02" + rightAligned(l.lane, 2, '0') + "  " + digitsOf(l.laps.at(lap)) + "\r";
    return text;
}

// TimeTech: character 160, then for each lane its mark (160 + lane) and the final time's digits.
inline QByteArray timeTech(const QList<Lane>& lanes)
{
    QByteArray text = QByteArray(1, char(160)) + "HDR";
    for (const Lane& l : lanes)
        text += QByteArray(1, char(160 + l.lane)) + "xx" + digitsOf(l.laps.last());
    return text;
}

inline QByteArray heatOf(racefiles::Family family, int event, int heat, const QList<Lane>& lanes)
{
    switch (family) {
    case racefiles::Family::Daktronic1000:
        return daktronic(event, heat, lanes);
    case racefiles::Family::Omega:
        return omega(event, heat, lanes);
    case racefiles::Family::Kyrotech:
        return kyrotech(event, heat, lanes);
    case racefiles::Family::TimeTech:
        return timeTech(lanes);
    }
    return QByteArray();
}

inline const char* nameOf(racefiles::Family family)
{
    switch (family) {
    case racefiles::Family::Daktronic1000:
        return "Daktronic 1000";
    case racefiles::Family::Omega:
        return "Omega";
    case racefiles::Family::Kyrotech:
        return "Kyrotech";
    case racefiles::Family::TimeTech:
        return "TimeTech";
    }
    return "";
}
} // namespace pushedheats
