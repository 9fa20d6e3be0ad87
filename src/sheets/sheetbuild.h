#pragma once

#include <functional>

#include "sheets/linefields.h"
#include "sheets/sheetrows.h"
#include "sheets/sheetsteps.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The event number a blank lane card carries in place of an event (its EVENT is a single blank).
inline constexpr const char* BlankCardEvent = "999";

// One document being built: the options it was asked for, the screen's builder state, and the rows
// of its scratch table. The procedures below are the builder's steps; each reads and leaves its
// values in the state, as the screen's procedures do.
struct SheetBuild {
    SheetBuild(const HeatSheetOptions& options, HeatSheetBuilder& state, SheetRows& sheet, SheetProgress bar)
        : o(options), s(state), rows(sheet), progress(std::move(bar))
    {
    }
    const HeatSheetOptions& o;
    HeatSheetBuilder& s;
    SheetRows& rows;
    SheetProgress progress;
    // The title of each event (and sub group) once made.
    QHash<qint32, QString> titles;
    // The entrant of the current row of s.Entrants.
    EntrantRow entrant;
    // The relay swimmers of the meet by the relay entry's EID, read once per document when first
    // needed, in relay order.
    struct RelaySwimmer {
        QString nickname, first, last, age, sex, gender, agee;
        bool prelims = false; // a leg of the prelims (ROUND "P"); else of the finals
    };
    QHash<qint64, QVector<RelaySwimmer>> relays;
    bool relaysRead = false;
};

// Event title of s.EventNum into EventTitle (and EventHeading, StrokeText).
void SetEvent(SheetBuild& b);

// Messages, records and cut times of s.EventNum on the pending row.
void GetEvExtras(SheetBuild& b);

// One record line of 78 characters (or a single blank when shorter than 21 characters). Exposed for
// the tests. columns: optcolumn; finals: "Finals" chosen; group: SubAgeGroup of the record's sub
// event (only read when the sub age group style applies).
struct RecordRow {
    QString NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB;
};
QString recordLine(const RecordRow& r, qint16 columns, bool finals, const QString& group);

// Block line counts and page breaks.
void UpdateLineCount1(SheetBuild& b);
void UpdateLineCount2(SheetBuild& b);
void UpdateLineCount3(SheetBuild& b);
void UpdateNewPageCount(SheetBuild& b);

// The PLACE code of a heat-layout row of heat `heat`.
QString heatCode(const SheetBuild& b, qint32 heat, bool emptyLane);

// Empty-lane rows up to UpToLane (or to the end of the heat with FillToEnd).
void fillEmptyLanes(SheetBuild& b);

// Relay swimmer lines of the current entrant on the pending row.
void relayLines(SheetBuild& b);

// The two finals alternates of the event.
void finalsAlternates(SheetBuild& b);

// The pair of alternating events of s.EventNum.
void alternating(SheetBuild& b);

// The time choice of the current document and event.
TimeChoice timeChoice(const SheetBuild& b);

// The output step: the message when nothing was built, the numbering of cards and labels and the
// finish-judge lines (inside the build's transaction).
void completeRows(SheetBuild& b);
// The renderer after the rows are committed.
void outputDocument(const HeatSheetOptions& o, const HeatSheetBuilder& s);

// Line-printer writers of the document's rows.
void PRINTLABELS(const HeatSheetOptions& o, const HeatSheetBuilder& s);
// For tests: while set, the send of one piece (the opening byte, a label or a card) to a printer
// port fails when `fault` returns true, as an off-line printer makes it fail. Returns the one replaced.
using PortSendFault = std::function<bool(const QString& port, const QByteArray& piece)>;
PortSendFault setPortSendFault(PortSendFault fault);
void PRINTCONTCARDS(const HeatSheetOptions& o, const HeatSheetBuilder& s);
// Sends the pieces to a printer port; a failure asks "Continue Printing?" and Yes sends the failed
// piece again. False when the director answered No.
bool sendToPort(const QString& port, const QList<QByteArray>& pieces);
// The meet's first day (the meet table's START) in the meet's date format; empty when unset.
QString meetStartText();
