/*
 * Turns the finished report table into one HTML page. A Page object, made for a single run, writes
 * the head, results heading, event index and result rows in that order to an open text writer. The
 * index also fills the event descriptions that the rows later use as block titles, so it has to
 * come first. While walking the rows, the class remembers the heat, sub group, masters group and
 * prelims state last seen, and compares each new row with them to decide on headings. HTMLReport
 * creates the file, joins the page to a score page already at the same path when the shared meet
 * state asks for it, and tells the outcome.
 */
#include "reports/htmlreport.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "reports/resultreports.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetdate.h"
#include "store/meetstate.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVector>

#include <cmath>
#include <optional>
#include <utility>

namespace
{

const QString Q = QStringLiteral("\"");

// The last argument of leftJustified makes it cut as well as pad, so the result is exactly width
// characters and the next column cannot shift: "Smith" in 4 gives "Smit", "Al" in 4 gives "Al" and
// two blanks.
QString fit(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString right10(const QString& text)
{
    // Ten blanks in front guarantee at least ten characters, so right(10) aligns a short text:
    // "1:02.34" gets three blanks before it. A text longer than ten loses its left end.
    return (QString(10, QLatin1Char(' ')) + text).right(10);
}

QString indexFont()
{
    return QStringLiteral("<Font face = ") + Q + QStringLiteral("Arial, sans - serif") + Q + QStringLiteral(" size=") +
           Q + QStringLiteral("1") + Q + QStringLiteral(">");
}

// A whole number of a text field; a text without a number counts as 0.
int number(const QString& text)
{
    const double v = Val(text);
    // The range is checked before the conversion because a double outside int has no defined int
    // value; such a number counts as 0, like a non-finite one. Halves round away from zero, so 2.5
    // gives 3.
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return static_cast<int>(std::lround(v));
}

// Keeps only references to the options, the state and the writer, so all three must outlive it.
// The row memory in its members belongs to one pass over the table.
class Page
{
public:
    Page(MeetResultsOptions& o, MeetResultsState& s, TextFileWriter& f) : o(o), s(s), f(f) {}

    void write()
    {
        // In mode 1 the text of the score page already stands in the file ahead of this page, so
        // no second head is written.
        if (meetState().ScoreOutputMode != 1)
            head();
        heading();
        // Must stay before rows(), which takes the block titles from the m_lines that index()
        // fills.
        index();
        rows();
    }

private:
    void line(const QString& text) { f.writeLine(text); }

    void head()
    {
        const MeetState& m = meetState();
        const QString name = pageText(m.MeetName);
        line(QStringLiteral("<HTML>"));
        line(QStringLiteral("<HEAD>"));
        line(QStringLiteral("<TITLE>") + name + QStringLiteral("</TITLE>"));
        line(QStringLiteral("</HEAD>"));
        line(QStringLiteral("<BODY BGCOLOR=") + Q + QStringLiteral("white") + Q + QStringLiteral("TEXT=") + Q +
             QStringLiteral("black") + Q + QStringLiteral(">"));
        line(QStringLiteral("<P ALIGN=center>"));
        line(QStringLiteral("<A NAME=") + Q + QStringLiteral("top") + Q + QStringLiteral("></A>") +
             QStringLiteral("<BIG><BIG><B>") + QStringLiteral("<FONT COLOR=blue>") + name + QStringLiteral("</FONT>") +
             QStringLiteral("</B></BIG></BIG>"));
        for (const QString& headline : {m.MeetHead1, m.MeetHead2})
            if (!headline.isEmpty())
                line(QStringLiteral("<P ALIGN=center><BIG><B>") + QStringLiteral("<FONT COLOR=blue>") +
                     pageText(headline) + QStringLiteral("</FONT>") + QStringLiteral("</B></BIG>"));
        // These start as null, so when the meet table has no row the date line is still written
        // from null dates and no course line follows.
        QVariant start, end, course;
        resumeNext([&] {
            // END is an SQL keyword and has to be quoted to be read as a column name.
            Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT START, \"END\", COURSE FROM meet"));
            if (!rs.eof()) {
                start = rs.field(0);
                end = rs.field(1);
                course = rs.field(2);
            }
        });
        line(QStringLiteral("<P align=center>") + QStringLiteral("<FONT COLOR=blue>") +
             pageText(meetDateText(start)) + QStringLiteral(" - ") + pageText(meetDateText(end)));
        // Only the letters Y, S and L write a course line; a null or another value leaves it out.
        const QString c = course.isNull() ? QString() : course.toString();
        const QString lead = QStringLiteral("<P align=center FONT COLOR=blue>");
        if (c == QLatin1String("Y"))
            line(lead + QStringLiteral("Short Course Yards"));
        else if (c == QLatin1String("S"))
            line(lead + QStringLiteral("Short Course Meters"));
        else if (c == QLatin1String("L"))
            line(lead + QStringLiteral("Long Course Meters"));
    }

    void heading()
    {
        line(QStringLiteral("<P ALIGN=center>"));
        // Choice 1 covers the whole meet, 2 the prelims and 3 the finals. With another value the
        // centred paragraph stays without a title.
        if (o.optinclude == 1)
            line(QStringLiteral("<FONT COLOR=red><B><BIG><BIG><BIG>") + QStringLiteral("Meet Results") +
                 QStringLiteral("</BIG></BIG></BIG></B></FONT>"));
        else if (o.optinclude == 2 || o.optinclude == 3)
            line(QStringLiteral("<FONT COLOR=red><B><BIG><BIG>") +
                 (o.optinclude == 2 ? QStringLiteral("Results of PRELIMS") : QStringLiteral("Results of FINALS")) +
                 QStringLiteral("</BIG></BIG></B></FONT>"));
        line(QStringLiteral("<HR>"));
        // The target of the "Event List" links that rows() writes above each event block and at
        // the end of the page. The table opened next is filled and closed by index().
        line(QStringLiteral("<A NAME=") + Q + QStringLiteral("events") + Q + QStringLiteral("></A>"));
        line(QStringLiteral("<TABLE align=center  cellspacing=") + Q + QStringLiteral("0") + Q +
             QStringLiteral(" cellpadding=") + Q + QStringLiteral("0") + Q + QStringLiteral(">"));
    }

    // The event a position of the run names: a defined sequence maps it through its rounds.
    qint16 eventOf(int position)
    {
        // The publication order's positions are its event rows (an event in sub groups holds several).
        if (o.optnumbers == 5 && !o.chkUSMS)
            return position >= 0 && position < s.EventOrder.size() ? s.EventOrder[position] : 0;
        // Without a defined sequence (option 4) the position is the event number itself.
        if (o.optnumbers != 4)
            return static_cast<qint16>(position);
        qint16 ev = 0;
        // With a sequence there are two steps: the position picks an order value from EventOrder,
        // then the active sequence's row with that order gives the event. If EventOrder[2] is 7,
        // position 2 names the evnum of the row whose order is 7. A position outside the list
        // looks up order 0, and a lookup without a row gives event 0.
        const qint16 order = position >= 0 && position < s.EventOrder.size() ? s.EventOrder[position] : 0;
        resumeNext([&] {
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT evnum FROM allsequences WHERE \"order\" = ? AND sequ = ?"),
                {order, s.ActiveSequenceId});
            if (!rs.eof())
                ev = static_cast<qint16>(rs.field(0).toInt());
        });
        return ev;
    }

    void index()
    {
        qint16 count = 0;
        resumeNext([&] { LoadEventLines(m_lines, count, 0); });
        int entries = 0;
        // A step below 1 would keep the loop below from ever reaching LastIndex, so it is raised
        // to 1.
        const int step = s.IndexStep < 1 ? 1 : s.IndexStep;
        QString description;
        QSet<qint16> listed;
        for (int position = s.FirstIndex; position <= s.LastIndex; position += step) {
            const qint16 ev = eventOf(position);
            bool found = false;
            QString title;
            resumeNext([&] { GetEventName(ev, false, description, found, title); });
            // No event of that number: not listed. An event named twice by the range (a sequence names
            // it once per round and sub group, the publication order once per sub group) is listed once.
            if (!found || listed.contains(ev))
                continue;
            listed.insert(ev);
            // The description replaces the loaded line, so the block title in rows() shows the
            // same text as the index. The list is lengthened first because the event number may
            // lie past its end; a negative number cannot be an index and is not stored.
            if (ev >= 0) {
                if (m_lines.size() <= ev)
                    m_lines.resize(ev + 1);
                m_lines[ev] = description;
            }
            // The description's columns stand after the sex text and its two blanks (the sex words
            // differ in length, so fixed columns from the line's start would cut them apart).
            const qsizetype gap = description.indexOf(QLatin1String("  "));
            // If the first double blank is at position 5, the sex text is characters 0 to 4 and
            // the rest starts at 7. Without a double blank, or with one at the very start, the
            // first ten characters are taken instead.
            const QString sex = gap > 0 ? description.left(gap) : description.left(10);
            const QString rest = gap > 0 ? description.mid(gap + 2) : description.mid(10);
            // Cuts by position first, then trims and escapes. Escaping earlier would lengthen the
            // text and move the later columns.
            const auto col = [&](int from, int width) { return pageText(rest.mid(from, width).trimmed()); };
            const QString c1 = pageText(sex.trimmed());
            ++entries;
            const QString n = QString::number(ev);
            const QString e = QStringLiteral("<A href=") + Q + QStringLiteral("#") + n + Q + QStringLiteral(">") +
                              QStringLiteral("Ev# ") + n + QStringLiteral(" ") + c1 + QStringLiteral(" ") +
                              QStringLiteral("</a>") + QStringLiteral("</font/td>") + QStringLiteral("<td WIDTH=") + Q +
                              QStringLiteral("280") + Q + QStringLiteral(">") + indexFont() + col(0, 10) +
                              QStringLiteral(" ") + col(10, 10) + QStringLiteral(" ") + col(20, 20) +
                              QStringLiteral(" ") + col(40, 10);
            // Two events share a table row: an odd entry opens it and an even one closes it.
            if (entries % 2 == 1)
                line(QStringLiteral("<tr><td WIDTH=") + Q + QStringLiteral("80") + Q + QStringLiteral(">") +
                     indexFont() + e);
            else
                line(QStringLiteral("</font/td><td WIDTH=") + Q + QStringLiteral("80") + Q + QStringLiteral(">") +
                     indexFont() + e + QStringLiteral("</font/td/tr>"));
        }
        // After an odd number of events the last row is still open. With three events, the third
        // opened a row that only this line closes.
        if (entries % 2 == 1)
            line(QStringLiteral("</font/td/tr>"));
        line(QStringLiteral("</TABLE>"));
    }

    // The row's fields are found by name once, then read by position.
    void findColumns(const Recordset& rs)
    {
        // Names are compared in upper case on both sides, so the table's own spelling does not
        // matter. A column the table lacks gets -1, which value() reads as an empty text.
        QHash<QString, int> byName;
        for (int i = 0; i < rs.fieldCount(); ++i)
            byName.insert(rs.fieldName(i).toUpper(), i);
        const auto at = [&](const QString& name) { return byName.value(name.toUpper(), -1); };
        for (const char* name : {"EVNUM", "EVENT", "HEAT", "LANE", "NAMEE", "AGE", "TEAM", "TIME", "REC", "text3",
                                 "GROUP", "RELAY1", "RELAY2", "RELAY3", "RELAY4", "SEQUENCE"})
            m_col.insert(QString::fromLatin1(name), at(QString::fromLatin1(name)));
        // The order of appending is the order of printing under the event title: three messages,
        // six records, five cuts. The flag is true for RECORD1 alone and selects its closing tags
        // in rows().
        m_titleFields.clear();
        for (int i = 1; i <= 3; ++i)
            m_titleFields.append({at(QStringLiteral("MESSAGE%1").arg(i)), false});
        for (int i = 1; i <= 6; ++i)
            m_titleFields.append({at(QStringLiteral("RECORD%1").arg(i)), i == 1});
        for (int i = 1; i <= 5; ++i)
            m_titleFields.append({at(QStringLiteral("cut%1").arg(i)), false});
        // Holds 66 entries even when columns are missing, so entry i stays split i + 1 and the
        // grouping in htmlSplitLines stays right.
        m_splitCols.clear();
        for (int i = 1; i <= 66; ++i)
            m_splitCols.append(at(QStringLiteral("splits%1").arg(i)));
    }
    static QString value(const Recordset& rs, int column)
    {
        // A missing column and a Null field give the same empty text, so callers need no check of
        // their own.
        if (column < 0)
            return QString();
        const QVariant v = rs.field(column);
        return v.isNull() ? QString() : v.toString();
    }
    QString t(const Recordset& rs, const char* field) const
    {
        // The key is matched exactly as findColumns() spelled it, "text3" in lower case for
        // example. A name not in that list reads as empty even when the table has the column.
        return value(rs, m_col.value(QString::fromLatin1(field), -1));
    }

    void groupTable(const QString& colour, const QString& text)
    {
        // The heading table ends the preformatted text of the rows above. rows() opens it again
        // once all headings of the row are written, which is why groupHeadings() has to report
        // that it wrote one.
        line(QStringLiteral("</font></PRE>"));
        line(QStringLiteral("<table align=center >"));
        line(QStringLiteral("<tr><td ALIGN=left COLSPAN=6  BGCOLOR=") + colour + QStringLiteral(">") + pageText(text) +
             QStringLiteral("</td/tr>"));
        line(QStringLiteral("</table>"));
    }

    // The group headings of a row, in their order: a final's, a heat's, the sub group's (its label as
    // the paper prints it), the prelims list's, the girls' or boys' of a mixed event and the masters
    // age group's. newBlock: the event's heading stands right above; firstOfEvent: the event's first
    // row. True when one was written.
    bool groupHeadings(const Recordset& rs, bool newBlock, bool prelims, bool firstOfEvent)
    {
        bool headed = false;
        const QString heatText = t(rs, "HEAT");
        const int heat = number(heatText);
        // The values 999, 888 and 777 mark finals and are not compared with the row before, so
        // each row carrying one writes its heading. Plain heat headings appear only in heat mode
        // and only when the heat changes.
        if (heat == 999) {
            line(QStringLiteral("</font></PRE>"));
            line(QStringLiteral("<table align=center >"));
            line(QStringLiteral("<tr><td ALIGN=left COLSPAN=6 BGCOLOR=yellow>") + QStringLiteral("CHAMPIONSHIP FINAL") +
                 QStringLiteral("</font></td></tr>"));
            line(QStringLiteral("</table>"));
            line(QStringLiteral("</font></PRE>"));
            headed = true;
        } else if (heat == 888 || heat == 777) {
            groupTable(QStringLiteral("yellow"),
                       heat == 888 ? QStringLiteral("CONSOLATION FINAL") : QStringLiteral("BONUS FINAL"));
            headed = true;
        } else if (o.chkheatresults && heat != 666 && heat != m_previousHeat) {
            groupTable(QStringLiteral("lightyellow"), QStringLiteral("HEAT ") + heatText);
            headed = true;
        }
        // Stored for the final and prelims codes too, so a plain heat that follows one of them
        // counts as changed and gets its heading.
        m_previousHeat = heat;
        const QString group = t(rs, "GROUP");
        const QString groupText = group.trimmed();
        // A section's first row in an A or A-B meet heads its division, in a mixed event its sex too.
        const QString sexWord = groupText.section(QLatin1Char(' '), -1);
        // The sex word must be the whole text or follow " DIVISION ". "A DIVISION GIRLS" and
        // "GIRLS" both qualify, while another text that merely ends in GIRLS does not.
        const bool sexHeading =
            (sexWord == QLatin1String("GIRLS") || sexWord == QLatin1String("BOYS")) &&
            (groupText == sexWord || groupText.endsWith(QStringLiteral(" DIVISION ") + sexWord));
        // "A DIVISION" is exactly ten characters, so this cut separates it from a sex word behind
        // it. "B DIVISION BOYS" gives division "B DIVISION" and sex word "BOYS", and both headings
        // are due; any other tail after the division is refused below.
        const QString division = groupText.left(10);
        const bool divisionHeading =
            meetState().MastersMeet == 0 && division.endsWith(QLatin1String(" DIVISION")) &&
            (division.startsWith(QLatin1Char('A')) || division.startsWith(QLatin1Char('B')) ||
             division.startsWith(QLatin1Char('C'))) &&
            (groupText == division || sexHeading);
        QString subGroup = t(rs, "text3");
        // The prefix, eight characters with its blank, is dropped before the comparison as well as
        // the printing. The same label with and without it therefore counts as one sub group.
        if (subGroup.startsWith(QLatin1String("PRELIMS ")))
            subGroup.remove(0, 8);
        bool newSubGroup = false;
        // Each division section heads its sub groups anew, as the paper does.
        if (!subGroup.trimmed().isEmpty() && (subGroup != m_lastSubGroup || divisionHeading)) {
            groupTable(QStringLiteral("yellow"), subGroup);
            headed = true;
            newSubGroup = true;
            m_lastSubGroup = subGroup;
        }
        // The prelims heading comes after the sub group's. Besides the 666 code it is due on a
        // prelims row that starts a block, follows a new sub group heading or comes after a row
        // that was not prelims; further prelims rows do not repeat it.
        if (heat == 666 || (prelims && (newBlock || newSubGroup || !m_previousPrelims))) {
            groupTable(QStringLiteral("yellow"), QStringLiteral("PRELIM RESULTS"));
            headed = true;
        }
        // Outside a masters meet, a row whose GROUP names a division or sex writes that heading
        // without a comparison with the last one. The masters branch compares with m_lastGroup and
        // so heads a run of equal groups once.
        if (meetState().MastersMeet == 0 && (divisionHeading || sexHeading)) {
            if (divisionHeading)
                groupTable(QStringLiteral("yellow"), division);
            if (sexHeading)
                groupTable(QStringLiteral("yellow"), sexWord);
            headed = true;
        } else if (meetState().MastersMeet != 0 && !groupText.isEmpty() && group != m_lastGroup) {
            if (firstOfEvent)
                line(QStringLiteral("</table>"));
            line(QStringLiteral("</pre>"));
            line(QStringLiteral("<table><align=center >"));
            line(QStringLiteral("<tr><td ALIGN=left COLSPAN=6 BGCOLOR=wheat>") + QStringLiteral("<font face=") + Q +
                 QStringLiteral("courier new") + Q + QStringLiteral(">") + QStringLiteral(" <font size =") + Q +
                 QStringLiteral("2") + Q + QStringLiteral(">") + pageText(group) +
                 QStringLiteral("</font></font></td></tr></table>"));
            headed = true;
            m_lastGroup = group;
        }
        return headed;
    }

    void rows()
    {
        const bool heatMode = o.chkheatresults;
        Database& report = *meetState().ReportDatabase;
        const QString table = s.ReportTable.isEmpty() ? QStringLiteral("hstable") : s.ReportTable;
        // ifnull keeps rows whose NEXT is Null: Null <> 555 is not true in SQL, so they would drop
        // out. NEXT and ORDER are quoted as keywords, and the table name is put into the text
        // because a name cannot be bound as a parameter. In heat mode rows of equal ORDER go by
        // lane; rowid settles what is still tied, so the order is stable.
        Recordset rs = report.openRecordset(
            QStringLiteral("SELECT * FROM \"%1\" WHERE ifnull(\"NEXT\", 0) <> 555 ORDER BY \"ORDER\"%2, rowid")
                .arg(table, heatMode ? QStringLiteral(", LANE") : QString()));
        // An empty table ends the page after the index, without blocks or closing links.
        if (rs.eof())
            return;
        // Has to run before the first t() or value() call, which depend on the positions found
        // here.
        findColumns(rs);
        int previousEvent = 0;
        m_previousHeat = 0;
        m_lastSubGroup.clear();
        m_lastGroup = QStringLiteral(" ");
        m_previousPrelims = false;
        const QString fontArial = QStringLiteral("<font face=") + Q + QStringLiteral("Arial, sans - serif") + Q +
                                  QStringLiteral(" size=") + Q + QStringLiteral("2") + Q + QStringLiteral(">");
        char previousRound = 0;
        for (; !rs.eof(); rs.moveNext()) {
            bool headed = false;
            const QString evnum = t(rs, "EVNUM");
            const int ev = number(evnum);
            // The other round of the same event from another row of a sequence begins the event anew.
            const int sequence = number(t(rs, "SEQUENCE"));
            // SEQUENCE is used directly as an index into RowRounds and RowPrelims. Zero or a value
            // past the end gives round 0, meaning none known, and no prelims.
            const char round = sequence > 0 && sequence < static_cast<int>(s.RowRounds.size()) ? s.RowRounds[sequence] : 0;
            const bool prelims =
                sequence > 0 && sequence < static_cast<int>(s.RowPrelims.size()) && s.RowPrelims[sequence];
            // Both rows need a known round, so a row without one never splits an event.
            const bool anotherRound = ev == previousEvent && round && previousRound && round != previousRound;
            previousRound = round;
            if (ev != previousEvent || anotherRound) {
                // Forgets what the last block headed. Otherwise a first sub group or masters group
                // equal to the previous event's last one would get no heading in this block.
                m_previousHeat = 0;
                m_lastSubGroup.clear();
                m_lastGroup = QStringLiteral(" ");
                line(QStringLiteral("</font>"));
                line(QStringLiteral("<P>"));
                line(QStringLiteral("<align=left><font color=red") + QStringLiteral(" size=") + Q + QStringLiteral("2") +
                     Q + QStringLiteral(">[<A href=") + Q + QStringLiteral("#top") + Q +
                     QStringLiteral(">Top of Page</A>") + QStringLiteral("]  [") + QStringLiteral("<A href=") + Q +
                     QStringLiteral("#events") + Q + QStringLiteral("   >Event List</A>]</font></P>") +
                     QStringLiteral("</PRE>"));
                // The index links to the plain event number, so a link finds this anchor when the
                // EVNUM text is just that number.
                line(QStringLiteral("<A NAME=") + Q + pageText(evnum) + Q + QStringLiteral("></A>"));
                line(QStringLiteral("<HR>"));
                line(QStringLiteral("<TABLE  align=center BORDER=") + Q + QStringLiteral("0") + Q +
                     QStringLiteral(" CELLSPACING=") + Q + QStringLiteral("0") + Q + QStringLiteral(" CELLPADDING=") + Q +
                     QStringLiteral("0") + Q + QStringLiteral(">"));
                // A row whose number is no event of the list (a masters row holds minus its age
                // group) takes its own event text.
                const QString title = ev >= 1 && ev < m_lines.size() ? m_lines[ev] : t(rs, "EVENT");
                line(QStringLiteral("<TR><TD ALIGN=center COLSPAN=6 BGCOLOR=lightblue>") + QStringLiteral("Event ") +
                     pageText(evnum.trimmed()) + QStringLiteral(" ") + pageText(title) + QStringLiteral("</td></tr>"));
                // Blank fields write no line, so an event without records or cuts has no gaps
                // under its title.
                for (const auto& [column, first] : m_titleFields) {
                    const QString text = value(rs, column);
                    if (text.trimmed().isEmpty())
                        continue;
                    line(QStringLiteral("<TR><TD ALIGN=left COLSPAN=6 BGCOLOR=lightyellow>") + fontArial +
                         pageText(text) + (first ? QStringLiteral("</font></td></tr>") : QStringLiteral("</font/td/tr>")));
                }
                line(QStringLiteral("</table>"));
                headed = true;
                line(QStringLiteral("</font></PRE>"));
            }
            // The two flags differ when another round of the same event begins: headed is true
            // because a block was just opened, while the event comparison is false.
            if (groupHeadings(rs, headed, prelims, ev != previousEvent))
                headed = true;
            // Opened once after all headings of the row. A row without headings continues in the
            // block still open from the row above, which keeps the columns aligned.
            if (headed)
                line(QStringLiteral("<PRE>"));
            line(pageText(htmlResultLine(t(rs, "LANE"), t(rs, "NAMEE"), t(rs, "AGE"), t(rs, "TEAM"), t(rs, "TIME"),
                                         t(rs, "REC"), heatMode)));
            for (const QString& l : htmlRelayLines(t(rs, "RELAY1"), t(rs, "RELAY2"), t(rs, "RELAY3"), t(rs, "RELAY4")))
                line(pageText(l));
            // A value of 0 or less leaves the split lines out.
            if (o.combosplits > 0) {
                QStringList splits;
                splits.reserve(66);
                for (int column : std::as_const(m_splitCols))
                    splits << value(rs, column);
                for (const QString& l : htmlSplitLines(splits))
                    line(pageText(l));
            }
            // Updated last, because the tests above need the values of the row before.
            m_previousPrelims = prelims;
            previousEvent = ev;
        }
        line(QStringLiteral("</P></font><P>"));
        line(QStringLiteral("<align=left><font color=red><Font") + QStringLiteral(" size=") + Q + QStringLiteral("2") + Q +
             QStringLiteral(">[<A href=") + Q + QStringLiteral("#top") + Q + QStringLiteral(">Top of Page</A>") +
             QStringLiteral("]  [") + QStringLiteral("<A href=") + Q + QStringLiteral("#events") + Q +
             QStringLiteral("   >Event List</A>]</small></font></P>"));
    }

    MeetResultsOptions& o;
    MeetResultsState& s;
    TextFileWriter& f;
    QStringList m_lines; // the event lines by event number
    // Column position by field name, in the spelling used in findColumns(); -1 where the table
    // lacks the field.
    QHash<QString, int> m_col;
    QVector<std::pair<int, bool>> m_titleFields; // messages, records, cuts; true for RECORD1
    QVector<int> m_splitCols;
    // Within an event block: the heat, sub group and masters group last headed, and whether the
    // row before was of a prelims list.
    int m_previousHeat = 0;
    QString m_lastSubGroup;
    // A single blank stands for no group headed yet. Blank groups are never headed, so it cannot
    // equal one that is due.
    QString m_lastGroup = QStringLiteral(" ");
    bool m_previousPrelims = false;
};

} // namespace

QString pageText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the source characters keeps the ampersand of an entity just written from being
    // escaped again, which successive replacements could do.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString htmlResultLine(const QString& lane, const QString& name, const QString& age, const QString& team,
                       const QString& time, const QString& rec, bool heatMode)
{
    const QString upper = time.toUpper();
    // In heat mode the first column holds the lane. The marks are looked for anywhere in the time
    // and in either case, so "dq" blanks it too.
    const bool blankPlace = heatMode && (upper.contains(QLatin1String("DQ")) || upper.contains(QLatin1String("SC")));
    // The place stands in columns 6-9, the name in 10-34, the age in 35-38, the team in 39-58, the
    // time in 59-68 and the marks from 69 on.
    return QString(5, QLatin1Char(' ')) + fit(blankPlace ? QString() : lane, 4) + fit(name, 25) + fit(age, 4) +
           fit(team, 20) + right10(time) + rec.left(4);
}

QStringList htmlRelayLines(const QString& relay1, const QString& relay2, const QString& relay3, const QString& relay4)
{
    // Only the first name decides. Once it is there both lines are returned, even if the third and
    // fourth names are blank.
    if (relay1.trimmed().isEmpty())
        return {};
    const auto pair = [](const QString& a, const QString& b) {
        // The first name fills columns 11-35 and the second starts at 41. The second is cut but
        // not padded, as nothing follows it.
        return QString(10, QLatin1Char(' ')) + fit(a, 25) + QString(5, QLatin1Char(' ')) + b.left(25);
    };
    return {pair(relay1, relay2), pair(relay3, relay4)};
}

QStringList htmlSplitLines(const QStringList& splits)
{
    QStringList lines;
    // Groups start at 0, 8 and so on up to 64. The last would run to 71, so the inner loop also
    // stops at 66 and takes just two values.
    for (int group = 0; group < 66; group += 8) {
        QString current;
        bool written = false;
        for (int i = group; i < group + 8 && i < 66; ++i) {
            // A list shorter than 66 reads as empty past its end.
            const QString value = i < splits.size() ? splits[i].trimmed() : QString();
            // A blank value leaves no gap: with splits 1 and 3 filled and 2 blank, the line is 20
            // characters long and split 3 stands in the second column.
            if (value.isEmpty())
                continue;
            written = true;
            current += right10(value);
        }
        if (written)
            lines << current;
    }
    return lines;
}

void HTMLReport(MeetResultsOptions& options, MeetResultsState& state, const MeetResultsContext&)
{
    MeetState& meet = meetState();
    const QString path = state.OutputPath;
    // Set only from the result of commit(), so every early return inside the block below ends in
    // the failure message.
    bool written = false;
    {
        // Lives in this inner block, so it is gone before a message box opens.
        BusyPointer busy;
        resumeNext([&] {
            // An append cannot keep the old file whole: the score page already written is read back and
            // the whole file written again, score page first.
            std::optional<QString> scores;
            if (meet.ScoreOutputMode == 1 && QFileInfo(path).isFile()) {
                // Read before the writer is created for the same path. If reading fails, the run
                // stops here without opening the file for writing.
                scores = readText1252(path);
                if (!scores)
                    return;
            }
            TextFileWriter file(path);
            if (!file.isOpen())
                return;
            if (scores)
                file.write(*scores);
            Page(options, state, file).write();
            written = file.commit();
        });
    }
    // Reset only now, because write() reads the mode to decide about the head. It is also reset
    // after a failure, so the mode does not carry over into the next report.
    meet.ScoreOutputMode = 0;
    if (!written) {
        MsgBox(QString::fromLatin1(htmlmsg::Failed).arg(path), vb::Critical, QString::fromLatin1(htmlmsg::FailedTitle));
        return;
    }
    MsgBox(QString::fromLatin1(htmlmsg::Saved) + path, vb::Information, QString::fromLatin1(htmlmsg::SavedTitle));
}

void installResultsWebPage()
{
    // The function itself is registered, so its parameters must stay as setResultsReport expects
    // them, including the context it does not use.
    setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), &HTMLReport);
}
