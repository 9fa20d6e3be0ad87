/*
 * Fills each report template in the resources with rows as wide as its fields can hold, lays it
 * out and fails on whatever checkReportLayout finds. The name-dependent texts are globals that
 * useName sets for a pass, and the row builders read them, so useName has to run before
 * documentsFor. documentsFor picks the builders by template name and table. Their rows become
 * positional tables in schema order, go into a MemoryRowSource and from there into layoutReport.
 * The later tests use the same path to pin how a name is shrunk or cut, and feed small
 * hand-written templates to the checker to pin its findings.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "platform/report/reportcheck.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportmeasure.h"
#include "platform/report/reportrows.h"
#include "platform/report/reporttemplate.h"
#include "store/schema.h"
#include "store/updateschema.h"
#include "support/pageimage.h"

// Every template in templates/ laid out with the longest values its fields can hold, checked as
// paper: no text over other text, none cut at its box or off the page.

namespace
{

using Row = QHash<QString, QVariant>;

// Exactly `n` characters: the sample repeated and cut.
QString fit(const QString& sample, int n)
{
    // The sample starts over without a separator, so fit("NWAQUA", 10) gives "NWAQUANWAQ"; samples
    // that should read as separate words end in a blank. The sample must hold at least one
    // character when n is above 0, or the loop would not end. A sample longer than n is just cut.
    QString s;
    while (s.size() < n)
        s += sample;
    return s.left(n);
}

// The stored width of a field.
int width(const char* table, const char* field)
{
    // An unknown table or field gives 0, and fit then returns an empty text, which could hide a
    // layout problem. The size assertions at the start of the first test catch this for the name,
    // event, team and record samples.
    const SchemaTable* t = schemaTable(QString::fromLatin1(table));
    const int i = t ? t->indexOf(QString::fromLatin1(field)) : -1;
    return i >= 0 ? t->fields[size_t(i)].width : 0;
}

// Longest values of the texts the builders write, as wide as the stored fields they come from, in
// letters that occur in real names: names of 30 characters, a team name of 20 capitals.
//
// Wide real names, as "FIRST LAST" and as "LAST, FIRST" (cut to the stored width). Names print
// capitalised by default and as typed otherwise: the check lays every template out with each, in
// capitals and in mixed case.
const QStringList WideNames{
    QStringLiteral("BARTHOLOMEW HOLMWOOD-WADSWORTH"), QStringLiteral("WADSWORTH-MONTGOMERY, MOHAMMED"),
    QStringLiteral("GWENDOLYN WADSWORTH-MONTGOMERY"), QStringLiteral("MONTGOMERY-WOODWARD, GWENDOLYN"),
    QStringLiteral("BARTHOLOMEW WORTHINGTON-MAXWEL"), QStringLiteral("WORTHINGTON-MAXWEL, BARTHOLOMEW"),
};

// "Wadsworth-Montgomery, Mohammed": each part of the name with its first letter a capital.
QString mixedCase(const QString& caps)
{
    // A capital follows the start or anything that is not a letter, so a hyphen, a blank and an
    // apostrophe each begin a new part: "O'BRIEN" gives "O'Brien". Capitals inside a part are
    // lost: "MCDONALD" gives "Mcdonald".
    QString s = caps.toLower();
    for (int i = 0; i < s.size(); ++i)
        if (i == 0 || !s.at(i - 1).isLetter())
            s[i] = s.at(i).toUpper();
    return s;
}

// The name of the current pass of the check, wherever a template prints a name.
QString Name30 = fit(WideNames.first(), width("HSTABLE", "NAMEE"));
// Globals of one source file are initialised from top to bottom, so this must stay above Record78,
// which is put together from it.
const QString TeamName20 = fit(QStringLiteral("NORTHWESTERN AQUATIC"), width("TEAMS", "NAMEE"));
// The same name shortened where a layout is narrow: an initial and the last name ("B. HOLMWOOD-WADSWORTH",
// "WADSWORTH-MONTGOMERY, M").
QString NarrowName;
const QString Initials6 = fit(QStringLiteral("NWAQUA"), width("TEAMS", "INITIALS"));
// An 8-character time with the exhibition mark before it and the course letter after it.
const QString Time10 = QStringLiteral("X10:59.99Y");
// An event's text as the event lines give it, its number first.
const QString Event35 =
    fit(QStringLiteral("999 A WOMEN 13&OVER 1650Y BREASTSTROKE"), width("HSTABLE", "EVENT"));
// Tied points keep three decimals.
const QString Points = QStringLiteral("999.500");
const QString Message35 =
    fit(QStringLiteral("Warm-up in lanes 1-4, no diving ok. "), width("HSTABLE", "MESSAGE1"));
// A record line: set 10, holder 30, team 20, time 10, date 8 = 78 characters.
const QString Record78 = QStringLiteral("NATIONAL  ") + QStringLiteral("Alexandrina Montgomery-Westbro") +
                         TeamName20 + QStringLiteral("  10:59.99") + QStringLiteral("12/31/26");
// A cut line: list name 10 and six sub groups of letter, time and a blank.
const QString Cut70 = QStringLiteral("JR NATIONA") + QStringLiteral("A10:59.99 ").repeated(6);
// A relay swimmer as the sheets write one: "LAST,FIRST" of the pass's name, cut to the stored width.
QString Relay20;
// The same on an award label: the name in 13 characters, sex and age.
QString AwardRelay20;

// Makes `name` the name of the pass, in its forms.
void useName(const QString& name)
{
    // A name shorter than the field is repeated until it fills it, so each pass prints a name of
    // full width whatever was passed in.
    Name30 = fit(name, width("HSTABLE", "NAMEE"));
    // A comma means the name is written last name first; without one, the first blank parts first
    // and last name.
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    // The +2 skips the comma and the blank after it. A name with neither comma nor blank leaves
    // `blank` at -1: left(-1) returns the whole string and mid(0) does too, so first and last are
    // both the whole name. The pass of thirty "W" takes this path.
    const QString first = comma >= 0 ? name.mid(comma + 2) : name.left(blank);
    const QString last = comma >= 0 ? name.left(comma) : name.mid(blank + 1);
    // Taken from the uncut name, and not fitted to a width: "BARTHOLOMEW HOLMWOOD-WADSWORTH" gives
    // "B. HOLMWOOD-WADSWORTH".
    NarrowName = comma >= 0 ? last + QStringLiteral(", ") + first.left(1)
                            : first.left(1) + QStringLiteral(". ") + last;
    // Last name first whichever way the name came in, and without a blank after the comma. A short
    // name is repeated to the stored width here too.
    Relay20 = fit(last + QLatin1Char(',') + first, width("HSTABLE", "RELAY1"));
    // Always capitals, even in a mixed-case pass. The 13 characters and the 5 of sex and age make
    // at most 18.
    AwardRelay20 = (last + QLatin1Char(',') + first).toUpper().left(13) + QStringLiteral(" F 18");
}
// Needs Event35, so it must stay below it. In a field of 40 characters this would be the 35 of the
// event, a blank and the event's first four again.
const QString Title40 = fit(Event35 + QStringLiteral(" "), width("HSTABLE", "text1"));

// A table of these fields, a row for each of `rows` (Null where it has no value).
ReportTable tableOfFields(std::span<const SchemaField> fields, const QVector<Row>& rows)
{
    // The fields come first because each row is then filled by walking them: a value's place in
    // its row is its field's place in t.fields.
    ReportTable t;
    for (const SchemaField& f : fields)
        t.fields << QString::fromLatin1(f.name);
    for (const Row& r : rows) {
        // The lookup takes the field's exact spelling, capitals included. A key in the row that
        // matches no field name is dropped without a message, and a field without a key becomes an
        // invalid QVariant, so each row still has one value per field.
        QVariantList values;
        for (const QString& f : t.fields)
            values << r.value(f);
        t.rows << values;
    }
    return t;
}

// The schema must exist under this name, since the pointer is used unchecked.
ReportTable tableOf(const QString& schemaName, const QVector<Row>& rows)
{
    return tableOfFields(schemaTable(schemaName)->fields, rows);
}

// Adds the rows of `from` to `to`, each field by its name (Null where `from` has none).
void appendRows(ReportTable& to, const ReportTable& from)
{
    // The two tables may order their fields differently or have different ones. A field that `to`
    // lacks is dropped, and the rows keep their order after those already there.
    for (const QVariantList& v : from.rows) {
        QVariantList values;
        for (const QString& f : to.fields) {
            // The position is looked up in `from`, because `v` is ordered by its fields and not by
            // those of `to`.
            const int i = from.fields.indexOf(f);
            values << (i >= 0 ? v.at(i) : QVariant());
        }
        to.rows << values;
    }
}

// The meet's heading row as SetReportHeader writes it.
ReportTable genericHeader()
{
    // One row with the three title lines at 60 characters and the place at 40. documentsFor adds
    // it to the documents as the table "generic", and zarnusa and zarncheckins also carry it among
    // their own rows.
    Row r;
    r[QStringLiteral("LINE1")] = fit(QStringLiteral("Northwestern Aquatic Invitational Championships "), 60);
    r[QStringLiteral("LINE2")] =
        fit(QStringLiteral("Hosted by the Northwestern Aquatic Club of Springs "), 60);
    r[QStringLiteral("LINE3")] =
        fit(QStringLiteral("Sanctioned meet, held under the rules of the season "), 60);
    r[QStringLiteral("LINE4")] = QStringLiteral("Short Course Yards");
    r[QStringLiteral("LINE5")] = QStringLiteral("12/31/2026");
    r[QStringLiteral("LINE6")] = QStringLiteral("12/31/2026");
    r[QStringLiteral("LINE7")] = fit(QStringLiteral("Northwestern Aquatic Center, Springfield "), 40);
    return tableOf(QStringLiteral("GENERIC"), {r});
}

// How a template's document fills TEAM.
enum class TeamText { Initials, Name, FinishPlace };

// The rows of a heat-sheet document with every kind the builder writes, each at its longest.
// `name`: the widest name the document's layout prints (names may be capitalised).
QVector<Row> sheetRows(TeamText team, bool psych, const QString& name = Name30)
{
    // A heat document holds 23 rows: 20 of the heat layout and the 3 list rows at the end. A psych
    // document holds just those 3.
    QVector<Row> rows;
    int sequence = 0;
    // ORDER goes up by one before each new group of rows, so rows with the same value belong
    // together. The psych list gets -9998 to -9996; in a heat document the heat groups take 1 to
    // 12 and the list goes on with 13 to 15.
    int order = psych ? -9999 : 0;
    // Takes the lane because the text for a finish sheet is built around it.
    const auto teamText = [&](const QString& lane) {
        switch (team) {
        case TeamText::Initials:
            return Initials6;
        case TeamText::Name:
            return TeamName20;
        case TeamText::FinishPlace:
            // Lane 10 gives "PLACE  10  _______", a line to be filled in by hand in place of a
            // team.
            return QStringLiteral("PLACE  ") + lane + QStringLiteral("  _______");
        }
        // Reached by no enumerator, since each has its own return; it gives the lambda a value on
        // the path after the switch.
        return QString();
    };
    // The heading lines of an event: three messages, six records and six cut lines. Just the first
    // row of a group that prints a heading gets them; on the other rows these fields stay Null.
    const auto extras = [&](Row& r) {
        for (int i = 1; i <= 3; ++i)
            r[QStringLiteral("MESSAGE%1").arg(i)] = Message35;
        for (int i = 1; i <= 6; ++i) {
            r[QStringLiteral("RECORD%1").arg(i)] = Record78;
            r[QStringLiteral("cut%1").arg(i)] = Cut70;
        }
        // Must follow the loop, which has just put the long message into MESSAGE1.
        if (team == TeamText::FinishPlace)
            r[QStringLiteral("MESSAGE1")] = QStringLiteral("FILL IN LANES IN ORDER OF FINISH");
    };
    // Appends one row under the current ORDER and returns its index. An index stays valid when a
    // later append moves the rows in memory, which a reference would not.
    const auto add = [&](const QString& evnum, const QString& heat, const QString& lane, const QString& place,
                         bool swimmer, bool relay) {
        Row r;
        // SEQUENCE counts on across groups and documents start it at 1; ID repeats it, so both are
        // unique within one document.
        r[QStringLiteral("SEQUENCE")] = ++sequence;
        r[QStringLiteral("ID")] = sequence;
        r[QStringLiteral("ORDER")] = order;
        r[QStringLiteral("EVNUM")] = evnum;
        r[QStringLiteral("EVENT")] = Event35;
        r[QStringLiteral("HEAT")] = heat;
        r[QStringLiteral("totalheats")] = QStringLiteral("99");
        r[QStringLiteral("LANE")] = lane;
        r[QStringLiteral("PLACE")] = place;
        r[QStringLiteral("NEXT")] = 3;
        r[QStringLiteral("TEAM")] = teamText(lane);
        // A finish sheet's time stays blank, for swimmers too: the assignment further down leaves
        // out FinishPlace.
        r[QStringLiteral("TIME")] = team == TeamText::FinishPlace ? QStringLiteral(" ") : Time10;
        // Without a swimmer NAMEE and AGE stay Null, while TEAM and TIME above are set all the
        // same.
        if (swimmer) {
            r[QStringLiteral("NAMEE")] = name;
            r[QStringLiteral("AGE")] = QStringLiteral("18  F");
            if (team != TeamText::FinishPlace)
                r[QStringLiteral("TIME")] = Time10;
        }
        // Eight swimmers, so that a layout with room for alternates prints its fullest relay.
        if (relay)
            for (int i = 1; i <= 8; ++i)
                r[QStringLiteral("RELAY%1").arg(i)] = Relay20;
        rows.append(r);
        return rows.size() - 1;
    };

    if (!psych) {
        // Heat layout: the event's first heat with its heading lines, a relay and an empty lane;
        // the C, B and A finals; alternates; a later heat; then the results of earlier heats.
        ++order;
        // This row carries the heading lines, a swimmer's name and eight relay names at once, so
        // the tallest combination is laid out in a single group.
        extras(rows[add(QStringLiteral("1234"), QStringLiteral("1"), QStringLiteral("10"),
                        QStringLiteral("1111"), true, true)]);
        add(QStringLiteral("1234"), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("1111"), true,
            false);
        // The empty lane: no name or age, but still a team text and a time beside the gap.
        add(QStringLiteral("1234"), QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("1111"), false,
            false);
        // Each final has its own ORDER and two lanes, the first with relay names and the second
        // without, so a row follows directly on a relay block.
        for (const auto& [heat, place] : {std::pair{"97", "777"}, {"98", "888"}, {"99", "999"}}) {
            ++order;
            add(QStringLiteral("1234"), QString::fromLatin1(heat), QStringLiteral("10"),
                QString::fromLatin1(place), true, true);
            add(QStringLiteral("1234"), QString::fromLatin1(heat), QStringLiteral("9"),
                QString::fromLatin1(place), true, false);
        }
        ++order;
        add(QStringLiteral("1234"), QStringLiteral("100"), QStringLiteral("ALT"), QStringLiteral("666"), true,
            false);
        add(QStringLiteral("1234"), QStringLiteral("100"), QStringLiteral("ALT"), QStringLiteral("666"), true,
            false);
        ++order;
        // A later heat of the same event without the heading lines, to lay out the heading an
        // event gets when it goes on.
        add(QStringLiteral("1234"), QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("0"), true,
            true);
        // The three rows have the heats -1000, -1001 and -1002 with the lanes and points 99, 100
        // and 101, so both two and three digits print. The first has a place of four digits, and
        // the second has relay names.
        for (int i = 0; i < 3; ++i) {
            ++order;
            const int at = add(QStringLiteral("1234"), QString::number(-1000 - i), QString::number(99 + i),
                               i == 0 ? QStringLiteral("2222") : QStringLiteral("0"), true, i == 1);
            rows[at][QStringLiteral("POINTS")] = QString::number(99 + i);
        }
        // A pair of alternating events: the title row, then the sheet heats of both events.
        {
            ++order;
            // The row stands for a pair of events, 1236 and 1237: its own number is in EVNUM and
            // the partner's in splits66.
            const int at = add(QStringLiteral("1236"), QStringLiteral("-1001"), QString(),
                               QStringLiteral("0"), false, false);
            rows[at][QStringLiteral("splits66")] = QStringLiteral("1237");
            // add has filled the team and the time of this row as it does for any; a title row has
            // neither, so both are cleared again.
            rows[at][QStringLiteral("TEAM")] = QVariant();
            rows[at][QStringLiteral("TIME")] = QVariant();
            extras(rows[at]);
        }
        // The heats are numbered 3099 and 3100. Relay names go to the first, and TEXT1 is set on
        // each lane's row and not just on the first of a heat.
        for (int h = 1; h <= 2; ++h) {
            ++order;
            for (const char* lane : {"10", "9"}) {
                const int at = add(QStringLiteral("1236"), QString::number(3000 + 98 + h),
                                   QString::fromLatin1(lane), QStringLiteral("0"), true, h == 1);
                rows[at][QStringLiteral("TEXT1")] = Title40;
            }
        }
    }
    // List layout (psych sheets, diving): positions with ties, the running number, a page break.
    for (int i = 0; i < 3; ++i) {
        // Each list row is its own group. The heats are 0, -1 and -2, the lane number has three
        // digits, and the middle row brings relay names between two plain ones.
        ++order;
        const int at = add(QStringLiteral("1238"), QString::number(-i), QStringLiteral("999"),
                           QStringLiteral("0"), true, i == 1);
        rows[at][QStringLiteral("POINTS")] = QStringLiteral("999");
        // Heading lines on the first row only: the rows after it test the list without them.
        if (i == 0)
            extras(rows[at]);
        if (i == 2)
            rows[at][QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
    }
    return rows;
}

// Lane cards and card labels: a relay card, a card of "NO Heats/Lanes Shown", a blank card, a
// label already used.
QVector<Row> cardRows()
{
    // The first three rows of a heat sheet are a relay with heading lines, a plain swimmer and an
    // empty lane. Adding rows at the start of the heat part of sheetRows changes which cards are
    // tested here.
    QVector<Row> rows = sheetRows(TeamText::Initials, false).mid(0, 3);
    // Copied from the plain swimmer, so the card differs from a normal one just in its heat and
    // lane of 0.
    Row hidden = rows[1];
    hidden[QStringLiteral("HEAT")] = QStringLiteral("0");
    hidden[QStringLiteral("LANE")] = QStringLiteral("0");
    rows << hidden;
    Row label = rows[1];
    label[QStringLiteral("HEAT")] = QStringLiteral("-1");
    // A text of 15 digits in the first cut line; the copied row is not the one that carried
    // heading lines, so the other cut lines stay Null.
    label[QStringLiteral("cut1")] = fit(QStringLiteral("123456789012345"), 15); // masters: the registration
    rows << label;
    // Built from nothing instead of from a swimmer's row: what is not set here must stay Null, or
    // the card would not be blank.
    Row blank;
    blank[QStringLiteral("EVENT")] = QStringLiteral(" ");
    blank[QStringLiteral("EVNUM")] = QStringLiteral("999");
    blank[QStringLiteral("HEAT")] = QStringLiteral("0");
    blank[QStringLiteral("LANE")] = QStringLiteral("0");
    blank[QStringLiteral("NAMEE")] = QStringLiteral("NAME:_____________________ ");
    blank[QStringLiteral("AGE")] = QStringLiteral("  ");
    blank[QStringLiteral("TEAM")] = QStringLiteral("TEAM ______________________ ");
    blank[QStringLiteral("TIME")] = QStringLiteral(" ");
    rows << blank;
    Row skip;
    skip[QStringLiteral("HEAT")] = QStringLiteral("9999");
    // Put in front, so the real cards start one position later on the sheet.
    rows.prepend(skip);
    // The copies above brought the ID 2 of their source row along and the first row has none.
    // Numbering last, after the prepend, makes the IDs 1 to 7 in the order of the rows; SEQUENCE
    // is left as it was.
    for (int i = 0; i < rows.size(); ++i)
        rows[i][QStringLiteral("ID")] = i + 1;
    return rows;
}

// The rows of a meet results document with every kind the results builder writes, each at its longest.
// `name` and `team`: the widest the template's layout prints (capitalised names; a narrow layout
// shortens them; the two-column layout of initials shows initials).
ReportTable resultRows(const QString& name, const QString& team, const QString& relay)
{
    // Gives 39 rows in seven groups of ORDER. HEAT tells the row kinds apart, so the special
    // numbers passed to `add` choose what a row prints as.
    QVector<Row> rows;
    int sequence = 0;
    // The return type is spelled out so the caller gets the stored row and not a copy. The
    // reference holds until the next call, which may move the rows in memory; the callers below
    // finish with a row before they add another.
    const auto add = [&](int order, const QString& heat) -> Row& {
        Row r;
        r[QStringLiteral("ORDER")] = order;
        r[QStringLiteral("SEQUENCE")] = ++sequence;
        r[QStringLiteral("NEXT")] = 3;
        r[QStringLiteral("EVNUM")] = QStringLiteral("1234A");
        r[QStringLiteral("EVENT")] = Event35;
        r[QStringLiteral("HEAT")] = heat;
        r[QStringLiteral("LANE")] = QStringLiteral("SF");
        r[QStringLiteral("NAMEE")] = name;
        r[QStringLiteral("AGE")] = QStringLiteral("JR  F");
        r[QStringLiteral("TEAM")] = team;
        r[QStringLiteral("TIME")] = QStringLiteral("J10:59.99");
        r[QStringLiteral("REC")] = QStringLiteral("*j");
        r[QStringLiteral("POINTS")] = Points;
        r[QStringLiteral("SEED")] = QStringLiteral("10:59.99");
        for (const char* m : {"MESSAGE1", "MESSAGE2", "MESSAGE3"})
            r[QString::fromLatin1(m)] = Message35;
        // Records and cut lines are set on every row, whether or not its kind prints them, so a
        // band that shows them has the longest text in any group. A cut line is 14 + 60 + 1 = 75
        // characters.
        for (int i = 1; i <= 6; ++i) {
            r[QStringLiteral("RECORD%1").arg(i)] = Record78;
            r[QStringLiteral("cut%1").arg(i)] = QStringLiteral("JR NATIONA    ") + QStringLiteral("A10:59.99 ").repeated(6) + "a";
        }
        rows.append(r);
        return rows.last();
    };
    // The one row with GROUP, an event text cut to 30 characters.
    add(1, QStringLiteral("0"))[QStringLiteral("GROUP")] = Event35.left(30);
    add(1, QStringLiteral("555"));
    add(1, QStringLiteral("-1"));
    add(2, QStringLiteral("666"));
    // The label text goes in before the next add, while the reference is valid.
    Row& label = add(3, QStringLiteral("1007"));
    label[QStringLiteral("text3")] = QStringLiteral("PRELIMS 15&OV");
    // Two entries of the same group, first a plain one and then one with relay names, so that both
    // heights follow each other.
    add(4, QStringLiteral("12"));
    Row& relayRow = add(4, QStringLiteral("12"));
    for (int i = 1; i <= 8; ++i)
        relayRow[QStringLiteral("RELAY%1").arg(i)] = relay;
    Row& splits = add(5, QStringLiteral("-3"));
    // A heading stands at 1, 9, 17 and so on to 65, that is 9 headings and 57 times: each line of
    // eight starts with its heading.
    for (int i = 1; i <= 66; ++i)
        splits[QStringLiteral("splits%1").arg(i)] = i % 8 == 1 ? QStringLiteral("Splits: ") : QStringLiteral("[1:02.34]");
    // Thirty more rows, heats -4 to -33, enough of one kind to fill a good part of a page. The
    // last of them carries NEWPAGE, and the row after the loop follows that break.
    for (int i = 0; i < 30; ++i)
        add(6, QString::number(-4 - i));
    rows.last()[QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
    add(7, QStringLiteral("0"));
    return tableOf(QStringLiteral("HSTABLE"), rows);
}

// The special results reports' rows at their longest: the dual-meet sheet's stable row, the team
// summaries' entry and team rows, the records broken, the DQ summary and the DQ totals.
ReportTable stableOf(const QVector<Row>& rows)
{
    // This table's fields come in two lists, the base ones and those added by an update. They are
    // joined in one vector because tableOfFields takes a single run of fields; the names are
    // copied into the result, so the vector need not outlive the call.
    std::vector<SchemaField> fields(updateschema::stable().fields.begin(), updateschema::stable().fields.end());
    fields.insert(fields.end(), updateschema::stable().added.begin(), updateschema::stable().added.end());
    return tableOfFields(fields, rows);
}

// Returns true with the schema name and the rows for a report it knows. For another name it
// returns false and leaves both untouched, which documentsFor takes as the sign to try its other
// branches.
bool specialReportDocument(const QString& name, QString& schema, QVector<Row>& rows)
{
    // The largest 32-bit signed value, ten digits: the widest count an int field can print.
    const QString count = QStringLiteral("2147483647");
    const QString time9 = QStringLiteral("100:59.99");
    if (name == QLatin1String("zarndual")) {
        schema = QStringLiteral("STABLE");
        Row r;
        // Each of these fields packs four cells of 20 characters, 80 in all, so the name is cut to
        // its cell before it is repeated.
        const QString name20 = fit(Name30, 20);
        for (const char* f : {"record1", "record2", "record3", "record4", "NAME1", "NAME2", "NAME3", "NAME4", "NAME5",
                              "NAME6", "NAME7", "NAME8"})
            r[QString::fromLatin1(f)] = name20.repeated(4);
        // Columns packed as fixed-width cells, 24 to a field: times of 8 characters make 192,
        // places of 2 make 48 and points of 6 make 144. Cells of another width would shift what
        // the template cuts out of the text.
        r[QStringLiteral("TM1")] = r[QStringLiteral("TM2")] = QStringLiteral("10:59.99").repeated(24);
        r[QStringLiteral("PL1")] = r[QStringLiteral("PL2")] = QStringLiteral("EX").repeated(24);
        r[QStringLiteral("PT1")] = r[QStringLiteral("PT2")] = QStringLiteral("9999.5").repeated(24);
        // 6 characters of event number and 74 of text fill the 80 of the line.
        r[QStringLiteral("record6")] = QStringLiteral("#9999 ") + fit(Event35 + QStringLiteral(" "), 74);
        r[QStringLiteral("message1")] = r[QStringLiteral("message2")] = TeamName20;
        r[QStringLiteral("EVPT1")] = r[QStringLiteral("EVPT2")] = QStringLiteral("99999999.5");
        r[QStringLiteral("RUN1")] = r[QStringLiteral("RUN2")] = QStringLiteral("99999999.5");
        r[QStringLiteral("message3")] = fit(QStringLiteral("INDIV: 99.5,"), 35);
        r[QStringLiteral("ex1")] = fit(QStringLiteral("RELAY: 99.5,"), 30);
        r[QStringLiteral("evnum")] = QStringLiteral("9999");
        rows = {r, r, r};
        return true;
    }
    // The team rows are shared by both summaries, so the counts and percentages have the same
    // widths in each.
    const auto teamRow = [&] {
        Row r;
        r[QStringLiteral("ORDER")] = 999;
        r[QStringLiteral("TEAM")] = TeamName20;
        for (int i = 1; i <= 8; ++i)
            r[QStringLiteral("RELAY%1").arg(i)] = count;
        r[QStringLiteral("splits1")] = r[QStringLiteral("splits2")] = QStringLiteral("100.00%");
        for (int i = 3; i <= 6; ++i)
            r[QStringLiteral("splits%1").arg(i)] = QStringLiteral("99999.99");
        r[QStringLiteral("text1")] = r[QStringLiteral("text2")] = QStringLiteral("9999.99");
        return r;
    };
    if (name == QLatin1String("zarnsummary1") || name == QLatin1String("zarnsummary2")) {
        schema = QStringLiteral("HSTABLE");
        // Just the first summary lists entries before its team rows; the second gets the two team
        // rows and nothing else.
        if (name == QLatin1String("zarnsummary1")) {
            Row e;
            e[QStringLiteral("ORDER")] = 999;
            e[QStringLiteral("TEAM")] = TeamName20;
            e[QStringLiteral("NAMEE")] = Name30;
            e[QStringLiteral("EVNUM")] = QStringLiteral("9999");
            e[QStringLiteral("EVENT")] = Event35;
            e[QStringLiteral("cut1")] = e[QStringLiteral("cut2")] = e[QStringLiteral("cut3")] = time9;
            e[QStringLiteral("cut4")] = QStringLiteral("99:59.99");
            e[QStringLiteral("cut5")] = QStringLiteral("999.99 Seconds per Event");
            rows = {e, e, e};
        }
        // Appended and not assigned, or the entry rows set above would be lost.
        rows << teamRow() << teamRow();
        return true;
    }
    if (name == QLatin1String("zarnbrokenrecords")) {
        schema = QStringLiteral("GENERIC");
        Row record;
        record[QStringLiteral("LINE1")] = fit(QStringLiteral("EV# 9999 ") + Event35, 30);
        record[QStringLiteral("LINE2")] = Name30;
        record[QStringLiteral("LINE3")] = TeamName20;
        record[QStringLiteral("LINE4")] = QStringLiteral(" 10:59.99 ");
        record[QStringLiteral("LINE5")] = QStringLiteral("12/31/2026");
        record[QStringLiteral("LINE6")] = fit(QStringLiteral("NATIONAL AGE GROUP "), 20);
        record[QStringLiteral("LINE7")] = QString();
        // A swim starts as a copy of the record and then loses the date and the record's name.
        // LINE7 is "P" here and empty on a record, and LINE11 to LINE14 hold four relay names.
        Row swim = record;
        swim[QStringLiteral("LINE4")] = time9;
        swim[QStringLiteral("LINE5")] = swim[QStringLiteral("LINE6")] = QString();
        swim[QStringLiteral("LINE7")] = QStringLiteral("P");
        for (int i = 11; i <= 14; ++i)
            swim[QStringLiteral("LINE%1").arg(i)] = Name30;
        // The first record is followed by two swims and the second by one, so a record prints both
        // at the top and after another record's swims.
        rows = {record, swim, swim, record, swim};
        return true;
    }
    if (name == QLatin1String("zarnDQSUMMARY")) {
        schema = QStringLiteral("HSTABLE");
        Row r;
        r[QStringLiteral("TEAM")] = TeamName20;
        r[QStringLiteral("NAMEE")] = Name30;
        r[QStringLiteral("AGE")] = QStringLiteral("99-99");
        r[QStringLiteral("SEX")] = QStringLiteral("M");
        r[QStringLiteral("EVNUM")] = QStringLiteral("9999");
        r[QStringLiteral("EVENT")] = Event35;
        r[QStringLiteral("RECORD1")] = r[QStringLiteral("RECORD2")] = r[QStringLiteral("RECORD3")] = time9;
        r[QStringLiteral("cut1")] = QStringLiteral("Prelims:");
        r[QStringLiteral("cut2")] = QStringLiteral("Finals:");
        r[QStringLiteral("RECORD4")] = r[QStringLiteral("RECORD5")] =
            fit(QStringLiteral("Did not touch the wall with both hands at the turn. "), 80);
        r[QStringLiteral("NEWPAGE")] = QStringLiteral("N");
        // 17 characters of name and " 99" give 20.
        for (int i = 1; i <= 4; ++i)
            r[QStringLiteral("RELAY%1").arg(i)] = fit(Name30, 17) + QStringLiteral(" 99");
        // The third row changes the team and sets NEWPAGE, so the start of a further team on a new
        // page is laid out besides two rows of the same team.
        Row next = r;
        next[QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
        next[QStringLiteral("TEAM")] = fit(QStringLiteral("Second Team of the Meet "), 30);
        rows = {r, r, next};
        return true;
    }
    if (name == QLatin1String("zarnDQtotals")) {
        schema = QStringLiteral("HSTABLE");
        Row r;
        r[QStringLiteral("ORDER")] = 999;
        r[QStringLiteral("TEAM")] = TeamName20;
        r[QStringLiteral("MESSAGE1")] = r[QStringLiteral("MESSAGE2")] = r[QStringLiteral("MESSAGE3")] =
            QStringLiteral("99999   (100.0%)");
        r[QStringLiteral("RELAY1")] = QStringLiteral("ONLY  PRELIM TIMES");
        r[QStringLiteral("RELAY2")] = r[QStringLiteral("RELAY3")] = QStringLiteral("99999");
        rows = {r, r, r};
        return true;
    }
    if (name == QLatin1String("zarnimprovementScores")) {
        // The improvement listing: team 30, initials 10, counts of five digits, the share.
        schema = QStringLiteral("HSTABLE");
        Row r;
        r[QStringLiteral("ORDER")] = 99999;
        // Padded with blanks to the fixed column: the 20 characters of the team name are followed
        // by 10 blanks. The initials are padded to 10 in the same way.
        r[QStringLiteral("RECORD1")] = TeamName20.leftJustified(30);
        r[QStringLiteral("RECORD2")] = Initials6.leftJustified(10);
        r[QStringLiteral("RECORD3")] = r[QStringLiteral("RECORD4")] = QStringLiteral("99999");
        r[QStringLiteral("RECORD5")] = QStringLiteral("1.000");
        rows = {r, r, r};
        return true;
    }
    return false;
}

// The summary reports' rows at their longest: common athlete columns, the fixed-column cells each
// report packs, times of 100 minutes, counts and amounts of five digits.
QVector<Row> summaryReportRows(const QString& name)
{
    // The columns the reports share are set first. A branch below adds its own and may overwrite
    // these, so the order matters; two branches return rows of their own.
    Row r;
    r[QStringLiteral("NAMEE")] = Name30;
    r[QStringLiteral("MESSAGE1")] = TeamName20;
    r[QStringLiteral("TEAM")] = TeamName20;
    r[QStringLiteral("SEX")] = QStringLiteral("X");
    r[QStringLiteral("AGE")] = QStringLiteral("99999");
    r[QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
    r[QStringLiteral("text1")] = fit(QStringLiteral("Sequence: SATURDAY MORNING SESSION "), 30);
    // Event texts as fixed-width cells. Four of 20 make 80 characters and three of 26 make 78, so
    // both kinds pack into one field.
    const QString cell20 = fit(QStringLiteral("1234 15&OVER 1650 BREAST "), 20);
    const QString cell26 = fit(QStringLiteral("1234WOMEN 15&OVER 1650 BREASTSTROKE "), 26);
    const QString time9 = QStringLiteral("100:59.99");
    if (name == QLatin1String("zarnexceptionsmaxevents")) {
        for (int i = 1; i <= 4; ++i)
            r[QStringLiteral("splits%1").arg(i)] = cell20.repeated(4);
        // The heading has 23 characters and eleven numbers of 5 make 55, together 78.
        r[QStringLiteral("splits5")] = QStringLiteral("RELAY EVENT NUMBER(S)  ") + QStringLiteral("1234 ").repeated(11);
        r[QStringLiteral("RELAY1")] = r[QStringLiteral("RELAY2")] = r[QStringLiteral("RELAY3")] = QStringLiteral("99999");
    } else if (name == QLatin1String("zarnexceptionstimestandards")) {
        // Four fields of four cells give 16 events, with 48 times in splits11 to splits58.
        for (int i = 1; i <= 4; ++i)
            r[QStringLiteral("splits%1").arg(i)] = cell20.repeated(4);
        for (int i = 11; i <= 58; ++i)
            r[QStringLiteral("splits%1").arg(i)] = time9;
    } else if (name == QLatin1String("zarnexceptionsusa")) {
        r[QStringLiteral("RELAY1")] = QStringLiteral("      MAXQOUAR");
        r[QStringLiteral("RELAY2")] = fit(QStringLiteral("123456789012345678901 "), 20);
    } else if (name == QLatin1String("zarnexceptionsage")) {
        r[QStringLiteral("RELAY1")] = QStringLiteral("-9999");
        r[QStringLiteral("RELAY2")] = QStringLiteral("12/31/2026");
    } else if (name == QLatin1String("zarnexceptionsrelayage")) {
        // The name column holds an event and the team column a relay letter in this report, so
        // both shared values are replaced.
        r[QStringLiteral("NAMEE")] = fit(QStringLiteral("EV# 1234WOMEN 15&OVER 1650 FREE RELAY "), 30);
        r[QStringLiteral("TEAM")] = fit(TeamName20, 20) + QStringLiteral(" 'A'");
        for (int i = 1; i <= 8; ++i)
            r[QStringLiteral("RELAY%1").arg(i)] = fit(QStringLiteral("8] Quartermaine-Wolfe,Maximiliana F99 "), 20);
    } else if (name == QLatin1String("zarnexceptionseventageathlete")) {
        for (int i = 1; i <= 5; ++i)
            r[QStringLiteral("splits%1").arg(i)] = cell26.repeated(3);
        r[QStringLiteral("splits6")] = cell26;
    } else if (name == QLatin1String("zarnexceptionssyncdata")) {
        // Here the name is split into last and first name, and MESSAGE1, the team elsewhere, holds
        // a single letter. TEAM itself stays as set above.
        r[QStringLiteral("NAMEE")] = fit(QStringLiteral("Quartermaine-Wolfe "), 20);
        r[QStringLiteral("MESSAGE3")] = fit(QStringLiteral("Maximiliana "), 15);
        r[QStringLiteral("MESSAGE1")] = QStringLiteral("W");
        r[QStringLiteral("RECORD1")] = QStringLiteral("12/31/2026");
        r[QStringLiteral("MESSAGE2")] = fit(QStringLiteral("123456789012345678901 "), 20);
    } else if (name == QLatin1String("zarnentries")) {
        // Five fields of three cells and one of a single cell give 16 events.
        for (int i = 1; i <= 5; ++i)
            r[QStringLiteral("splits%1").arg(i)] = cell26.repeated(3);
        r[QStringLiteral("splits6")] = cell26;
        // One value of each kind for each of the 16 events: times in splits7 to 22, heat and lane
        // in 30 to 45, the third kind in 48 to 63. The ranges must not meet, or one kind would
        // overwrite another.
        for (int k = 0; k < 16; ++k) {
            r[QStringLiteral("splits%1").arg(7 + k)] = time9;
            r[QStringLiteral("splits%1").arg(30 + k)] = QStringLiteral("H9999L9999");
            r[QStringLiteral("splits%1").arg(48 + k)] = QStringLiteral("A[8]");
        }
        r[QStringLiteral("RELAY1")] = QStringLiteral("12/31/2026");
    } else if (name == QLatin1String("zarnfees")) {
        // A fresh row, without the shared columns: the fields of this report mean something else,
        // and `r` is not used for it.
        Row team;
        team[QStringLiteral("RELAY3")] = TeamName20;
        team[QStringLiteral("RELAY4")] = Initials6;
        team[QStringLiteral("text1")] = QStringLiteral("Female Entries Only");
        for (const char* f : {"cut1", "cut2", "cut3"})
            team[QString::fromLatin1(f)] = QStringLiteral("99999");
        for (const char* f : {"cut4", "cut5", "cut6", "RELAY1", "RELAY2"})
            team[QString::fromLatin1(f)] = QStringLiteral("$99999.99");
        // The totals are one digit wider than the team rows, as a sum needs: three teams of 99999
        // make 299997. They go in other fields, splits1 to splits8, which the team rows leave
        // Null.
        Row totals;
        for (int i = 1; i <= 3; ++i)
            totals[QStringLiteral("splits%1").arg(i)] = QStringLiteral("999999");
        for (int i = 4; i <= 8; ++i)
            totals[QStringLiteral("splits%1").arg(i)] = QStringLiteral("$999999.99");
        return {team, team, team, totals};
    } else if (name == QLatin1String("zarncheckinbyevent")) {
        QVector<Row> rows;
        // Two blocks of three athletes. ORDER and EX1 both change between the blocks, so a group
        // break is laid out whichever of them a template groups by.
        for (int block = 1; block <= 2; ++block)
            for (int i = 1; i <= 3; ++i) {
                Row c;
                c[QStringLiteral("NAMEE")] = Name30;
                c[QStringLiteral("ID")] = 9999;
                c[QStringLiteral("ORDER")] = block;
                c[QStringLiteral("EX1")] = QString::number(block);
                c[QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
                c[QStringLiteral("RECORD1")] = QStringLiteral("EV # 1234WOMEN 15&OVER 1650 BREASTSTROKE -PRELIM");
                c[QStringLiteral("TEAM")] = TeamName20;
                c[QStringLiteral("AGE")] = QStringLiteral("99999");
                c[QStringLiteral("splits1")] = QStringLiteral("H32767L10");
                c[QStringLiteral("text1")] = r[QStringLiteral("text1")];
                rows << c;
            }
        return rows;
    } else if (name == QLatin1String("zarnexceptionssomenoshows")) {
        r[QStringLiteral("ORDER")] = 99999;
        // 8 characters of heading and fourteen numbers of 5 make 78.
        r[QStringLiteral("splits1")] = QStringLiteral("EVENT(S)") + QStringLiteral(" 1234").repeated(14);
    }
    // Equal rows in a row also bring text that grows out of its band up against the next copy of
    // itself.
    return {r, r, r};
}

// The other sheets of the heat sheet screen: each document's rows at their longest.
bool otherSheetDocument(const QString& name, QVector<Row>& rows)
{
    // Lets a row be written as a list of pairs. A field that is not listed stays Null; one listed
    // twice would keep its last value.
    const auto row = [](std::initializer_list<std::pair<const char*, QVariant>> values) {
        Row r;
        for (const auto& [f, v] : values)
            r[QString::fromLatin1(f)] = v;
        return r;
    };
    if (name.startsWith(QLatin1String("zarnlanesheets"))) {
        // Two lanes, each with ORDER as its group, twelve heats and a closing row: 26 rows.
        for (int order = 1; order <= 2; ++order) {
            for (int h = 1; h <= 12; ++h) {
                Row r = row({{"NAMEE", Name30},
                             {"AGE", QStringLiteral("SR  F")},
                             {"TEAM", Initials6},
                             {"TIME", QStringLiteral("10:59.99")},
                             {"EVENT", Event35},
                             {"EVNUM", QStringLiteral("1234")},
                             {"HEAT", QString::number(h + 87)},
                             {"SEQUENCE", h},
                             {"LANE", QStringLiteral("10")},
                             {"NEWPAGE", h == 12 ? QStringLiteral("Y") : QStringLiteral("N")},
                             {"ORDER", order}});
                // Heats 3, 6, 9 and 12 are relays, so plain and relay rows alternate. The numbers
                // printed are h + 87, that is 88 to 99, so each heat has two digits.
                if (h % 3 == 0)
                    for (int k = 1; k <= 8; ++k)
                        r[QStringLiteral("RELAY%1").arg(k)] = Relay20;
                rows << r;
            }
            // The closing row has the highest SEQUENCE of its lane and no swimmer.
            rows << row({{"HEAT", QStringLiteral("999")}, {"SEQUENCE", 999}, {"ORDER", order}});
        }
        return true;
    }
    if (name == QLatin1String("zarnrelaysheet")) {
        // Five lines of one relay. The break stands on the last, where the next sheet would begin.
        for (int line = 1; line <= 5; ++line)
            rows << row({{"EVENT", Event35},
                         {"EVNUM", QStringLiteral("1234")},
                         {"TEAM", TeamName20},
                         {"IR", QStringLiteral("W")},
                         {"RELAY1", Name30.left(20)},
                         {"RELAY2", QStringLiteral("BREASTSTROKE")},
                         {"RELAY3", QStringLiteral("2147483647")},
                         {"ORDER", 32767},
                         {"HEAT", QStringLiteral("99")},
                         {"LANE", QStringLiteral("10")},
                         {"SEQUENCE", line},
                         {"NEWPAGE", line == 5 ? QStringLiteral("Y") : QString()}});
        return true;
    }
    if (name == QLatin1String("zarnentriescount")) {
        const Row team = row({{"MESSAGE1", TeamName20}, {"MESSAGE2", Initials6}, {"RECORD4", QStringLiteral("Male=99999")},
                              {"RECORD5", QStringLiteral("Female=99999")}, {"RECORD1", QStringLiteral("TOTAL=99999")},
                              {"RECORD2", QStringLiteral("99999")}, {"RECORD3", QStringLiteral("99999")}});
        // A copy of the team row, so the totals have the same widths in their columns and differ
        // in the two label texts alone.
        Row totals = team;
        totals[QStringLiteral("MESSAGE1")] = QStringLiteral("      TOTALS");
        totals[QStringLiteral("MESSAGE2")] = QStringLiteral(" ");
        // The rule above the totals is a row of its own: the underscores are texts in the count
        // columns and take part in the check like numbers.
        rows << team << team
             << row({{"MESSAGE1", QStringLiteral(" ")}, {"MESSAGE2", QStringLiteral(" ")},
                     {"RECORD1", QString(31, QLatin1Char('_'))}, {"RECORD2", QStringLiteral("     _____")},
                     {"RECORD3", QStringLiteral("     _____")}})
             << totals;
        return true;
    }
    if (name == QLatin1String("zarnhsbyathlete")) {
        // The division is by whole numbers: i / 3 is 0 for 1 and 2 and 1 for 3 and 4. Two athletes
        // with two rows each result, so the change of athlete falls in the middle.
        for (int i = 1; i <= 4; ++i)
            rows << row({{"ATHID", 2147483647 - i / 3},
                         {"NAMEE", Name30},
                         {"EVNUM", QStringLiteral("1234")},
                         {"EVENT", Event35},
                         {"HEAT", QStringLiteral("99")},
                         {"LANE", QStringLiteral("10")},
                         {"SEX", QStringLiteral("M")},
                         {"ORDER", 1234},
                         {"RELAY1", i == 2 ? QStringLiteral("4") : QString()}});
        return true;
    }
    if (name == QLatin1String("zarnschedule")) {
        // The long event heading stands on the first of the four rows; the others have an empty
        // one.
        for (int i = 1; i <= 4; ++i)
            rows << row({{"Message1", i == 1 ? fit(QStringLiteral("Ev 1234 MIXED 13&OVER 1650 Y FREE "), 35) : QString()},
                         {"message2", QStringLiteral("32767")}, {"record1", QStringLiteral("12:59:59")},
                         {"record2", QStringLiteral("12:59:59")}, {"record3", QStringLiteral("32767")},
                         {"record5", QStringLiteral("32767")}, {"record6", QStringLiteral("32767")},
                         {"cut1", QStringLiteral("32767")}, {"Order", i}, {"cut2", fit(Event35, 40)},
                         {"ID", 99}, {"NewPage", QStringLiteral("Y")}});
        return true;
    }
    if (name == QLatin1String("zarnwarmup")) {
        const QString team = TeamName20;
        // Two groups of three teams. The long texts are built from the team name, so they are
        // wider than the name column itself.
        for (int order = 1; order <= 2; ++order)
            for (int i = 0; i < 3; ++i)
                rows << row({{"order", order}, {"record1", Initials6}, {"record2", team.toUpper()},
                             {"record3", QStringLiteral("99999")}, {"record4", QStringLiteral("99999")},
                             {"record5", QStringLiteral("99999")}, {"next", 99999},
                             {"cut1", team + QStringLiteral("-Starts: 12:45PM")},
                             {"cut2", team + QStringLiteral("-WARM UP STARTS: 12:45PM")},
                             {"cut3", QStringLiteral("Day 999 of Meet")}, {"message1", QStringLiteral("TOTAL: 99999")},
                             {"message2", QStringLiteral("Female: 99999")}, {"message3", QStringLiteral("Male: 99999")},
                             {"newpage", QStringLiteral("Y")}});
        return true;
    }
    if (name == QLatin1String("zarncomma")) {
        // An entry file's preview: the team line and the name at their stored widths, the header
        // cell's text cut to EVNUM, an event of 35, a time of 10; then a further entry, and an
        // athlete without entries.
        const QString team = fit(QStringLiteral("Northwestern Aquatic Club WWW "), width("HSTABLE", "TEAM"));
        // The sample holds blanks and "W", a wide letter, so a field longer than the club's
        // initials is filled with wide text.
        const QString initials = fit(QStringLiteral("NWAQUA WWW "), width("HSTABLE", "EX1"));
        // The rows share the team and differ in what else they have: name with entry, entry
        // without a name, name without an entry, and a rejected entry without initials. Each
        // leaves other columns Null.
        rows << row({{"TEAM", team}, {"EX1", initials}, {"text1", QStringLiteral(" ")}, {"SEX", QStringLiteral("M")},
                     {"NAMEE", Name30}, {"RECORD2", QStringLiteral("WWWW")}, {"AGE", QStringLiteral("9999")},
                     {"TIME", Time10}, {"EVNUM", QStringLiteral("999999")}, {"EVENT", Event35}})
             << row({{"TEAM", team}, {"EX1", initials}, {"text1", QStringLiteral(" ")}, {"TIME", QStringLiteral("H999 L99")},
                     {"EVNUM", QStringLiteral("999999")}, {"EVENT", Event35}})
             << row({{"TEAM", team}, {"EX1", initials}, {"text1", QStringLiteral(" ")}, {"SEX", QStringLiteral("F")},
                     {"NAMEE", Name30}, {"RECORD2", QStringLiteral("WWWW")}, {"AGE", QStringLiteral("9999")}})
             // An entry an import or a merge did not take: its age code and birth date on the team line.
             << row({{"TEAM", team}, {"SEX", QStringLiteral("F")}, {"NAMEE", Name30}, {"AGE", QStringLiteral("99  ")},
                     {"EVENT", Event35}, {"GROUP", QStringLiteral("UNOV")}, {"RECORD4", QStringLiteral("DOB: 12312010")}});
        // A comma-delimited entry: its registration number and eight relay swimmers under the team line.
        rows << row({{"TEAM", team}, {"EX1", initials}, {"NAMEE", Name30}, {"SEX", QStringLiteral("F")},
                     {"text1", fit(QStringLiteral("123456789ABCDEFGHIJK"), 20)}, {"EVNUM", QStringLiteral("999999")},
                     {"EVENT", Event35}, {"TIME", Time10}, {"RELAY1", Relay20}, {"RELAY2", Relay20}, {"RELAY3", Relay20},
                     {"RELAY4", Relay20}, {"RELAY5", Relay20}, {"RELAY6", Relay20}, {"RELAY7", Relay20},
                     {"RELAY8", Relay20}});
        return true;
    }
    // `rows` is untouched here, and the caller goes on to the next branch.
    return false;
}

// The entry printouts' rows at their longest: names cut to 25, registration numbers to 15, event
// texts to 30, three-digit event numbers, times of 100 minutes; labels with every line filled.
QVector<Row> entryPrintoutRows(const QString& name)
{
    // Stays empty for a template that is not an entry printout; documentsFor reads an empty result
    // as "not one of these", so a known name must return at least one row.
    QVector<Row> rows;
    if (name == QLatin1String("zarnentrylabel") || name == QLatin1String("zarnentrylabel2")) {
        Row label;
        label[QStringLiteral("LINE1")] = fit(Name30, 25);
        label[QStringLiteral("LINE2")] = Initials6 + QStringLiteral(" ") + fit(QStringLiteral("0123456789ABCDEFGHIJ"), 20) +
                                         QStringLiteral("  ") + QStringLiteral("99-99");
        // LINE3 to LINE20 make 18 entry lines, each an event number and a stroke without a blank
        // between them.
        for (int i = 3; i <= 20; ++i)
            label[QStringLiteral("LINE%1").arg(i)] = QStringLiteral("999") + QStringLiteral("200 M.R.");
        rows = {label, label, label, label};
        return rows;
    }
    // Both grids get the same packed rows, so a change of cell width has to suit both templates.
    if (name == QLatin1String("zarnentrygrid1") || name == QLatin1String("zarnentrygrid2")) {
        Row g;
        g[QStringLiteral("ORDER")] = 99999;
        g[QStringLiteral("record1")] = QStringLiteral("B") + TeamName20 + QStringLiteral("    Meet Entries: ");
        g[QStringLiteral("Message1")] = QStringLiteral("BFEMALE 15&OV");
        g[QStringLiteral("namee")] = fit(Name30, 20);
        g[QStringLiteral("Age")] = QStringLiteral("99-99");
        g[QStringLiteral("record2")] = QStringLiteral("N");
        // Ten times of 8 characters fill 80, and the four heat and lane cells below them 32.
        g[QStringLiteral("splits1")] = QStringLiteral("10:59.99").repeated(10);
        g[QStringLiteral("splits2")] = QStringLiteral("   H9 L9").repeated(4);
        // A column heading of two halves of 10 characters, distance and stroke. Three fields of
        // four and Text1 with two give 14 columns, matching the fourteen event numbers in splits6.
        const QString slot = QStringLiteral("1650Y     BREAST    ");
        g[QStringLiteral("splits3")] = g[QStringLiteral("splits4")] = g[QStringLiteral("splits5")] = slot.repeated(4);
        g[QStringLiteral("Text1")] = slot.repeated(2);
        g[QStringLiteral("splits6")] = QStringLiteral("999").repeated(14);
        // Changes the group text and the flag in record2, but keeps the team.
        Row next = g;
        next[QStringLiteral("Message1")] = QStringLiteral("CMALE 15&OV");
        next[QStringLiteral("record2")] = QStringLiteral("Y");
        Row team = g;
        team[QStringLiteral("record1")] = QStringLiteral("C") + TeamName20 + QStringLiteral("    Meet Entries: ");
        // The group changes after the second row and the team on the fifth, so both headings are
        // laid out after rows and not just at the top of the page.
        rows = {g, g, next, next, team};
        return rows;
    }
    if (name != QLatin1String("zarnbycode2") && name != QLatin1String("zarnbyreg") &&
        name != QLatin1String("zarnroster3") && name != QLatin1String("zarnroster4"))
        return rows;
    // These four listings share one row with the columns of all of them; a template takes the ones
    // it prints.
    Row r;
    r[QStringLiteral("CODE")] = 2147483647;
    r[QStringLiteral("EVNUM")] = 999;
    r[QStringLiteral("ATHLETE")] = fit(Name30, 25);
    r[QStringLiteral("AGE")] = QStringLiteral("99-99");
    r[QStringLiteral("SEX")] = QStringLiteral("M");
    r[QStringLiteral("REG")] = fit(QStringLiteral("0123456789ABCDE"), 15);
    r[QStringLiteral("TEAM")] = TeamName20;
    r[QStringLiteral("EVENT")] = fit(Event35, 30);
    r[QStringLiteral("FEE")] = QStringLiteral("99.99");
    r[QStringLiteral("SEED")] = QStringLiteral("100:59.99");
    r[QStringLiteral("IIRR")] = QStringLiteral("I");
    if (name == QLatin1String("zarnroster3")) {
        r[QStringLiteral("R1")] = QStringLiteral("EXCEPTIONS REPORT");
        r[QStringLiteral("R2")] = r[QStringLiteral("R3")] = r[QStringLiteral("R4")] = QStringLiteral("99");
    }
    // Differs in team, code and event number at once, each still at full width: 2147483646 and
    // 998. A listing grouped by any of the three therefore starts a new group here.
    Row next = r;
    next[QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
    next[QStringLiteral("TEAM")] = fit(QStringLiteral("Second Team of the Meet "), 20);
    next[QStringLiteral("CODE")] = 2147483646;
    next[QStringLiteral("EVNUM")] = 998;
    // The same as the first row but with NEWPAGE set to "N", where the first has none at all, so
    // both ways of having no break are laid out.
    Row listed = r;
    listed[QStringLiteral("NEWPAGE")] = QStringLiteral("N");
    rows = {r, r, next, next, listed};
    return rows;
}

// One set of rows to lay a template out with, and the words that name it in a failure message.
struct Document {
    QString what;
    MemoryRowSource source;
};

// The documents a template prints, by the table it reads.
std::vector<std::unique_ptr<Document>> documentsFor(const ReportTemplate& t)
{
    // The first branch that matches returns, so order decides: exact names come before the
    // prefixes that would also match them, and branches by name before those by table alone. Each
    // path adds at least one document, which laidOut relies on when it takes the first.
    std::vector<std::unique_ptr<Document>> out;
    const auto add = [&](const QString& what, const QString& table, const ReportTable& rows) {
        auto d = std::make_unique<Document>();
        d->what = what;
        // A template that reads generic itself has both calls use that name, with the report's
        // rows second. That is why zarnusa and zarncheckins bring the heading row along in their
        // own rows.
        d->source.setTable(QStringLiteral("generic"), genericHeader());
        d->source.setTable(table, rows);
        out.push_back(std::move(d));
    };
    const QString name = t.name;
    // The comparisons below are with lower-case names, whatever case the template uses.
    const QString table = t.table.toLower();
    {
        // The special reports come first, and the scope keeps their two variables out of the
        // branches below. Their schema decides which of the two ways of building a table is used.
        QString schema;
        QVector<Row> rows;
        if (specialReportDocument(name, schema, rows)) {
            add(QStringLiteral("special report"), table,
                schema == QLatin1String("STABLE") ? stableOf(rows) : tableOf(schema, rows));
            return out;
        }
    }
    if (name == QLatin1String("zarnsdif1") || name == QLatin1String("zarnsdifproblems")) { // the SDIF import's listings at their longest
        Row r;
        r[QStringLiteral("ORDER")] = 500000;
        r[QStringLiteral("IR")] = QStringLiteral("R");
        r[QStringLiteral("TEAM")] = TeamName20;
        r[QStringLiteral("MESSAGE1")] = QStringLiteral("NWAQX") + QString(16, QLatin1Char(' '));
        r[QStringLiteral("NAMEE")] = Name30;
        r[QStringLiteral("AGE")] = QStringLiteral("99");
        r[QStringLiteral("SEX")] = QStringLiteral("F");
        r[QStringLiteral("cut1")] = QStringLiteral("12");
        r[QStringLiteral("RECORD4")] = QStringLiteral("12/31/2010");
        r[QStringLiteral("MESSAGE2")] = QStringLiteral("123456789012AB");
        r[QStringLiteral("RECORD5")] = QStringLiteral("Event # 9999T UN OV 1650 INDIVIDUAL MEDLEY");
        for (const char* f : {"RECORD1", "RECORD2", "RECORD3"})
            r[QString::fromLatin1(f)] = QStringLiteral("10:59.99 Y");
        for (int k = 1; k <= 6; ++k)
            r[QStringLiteral("splits%1").arg(k)] = QStringLiteral("10:59.99").repeated(10);
        for (int k = 1; k <= 8; ++k)
            r[QStringLiteral("RELAY%1").arg(k)] = Relay20;
        r[QStringLiteral("EVNUM")] = QStringLiteral("9999");
        r[QStringLiteral("EVENT")] = Event35;
        // After the loop, which has just set RECORD1 to a time: the listing of problems prints a
        // long text there.
        if (name == QLatin1String("zarnsdifproblems"))
            r[QStringLiteral("RECORD1")] = Record78;
        add(QStringLiteral("sdif import"), table, tableOf(table.toUpper(), {r, r, r}));
        return out;
    }
    if (name == QLatin1String("zarnsdifgrid")) { // the import event grid: 130-character lines
        QVector<Row> rows;
        for (int i = 1; i <= 60; ++i) {
            Row g;
            g[QStringLiteral("ORDER")] = i;
            // Seventeen cells of 8 characters make 136. The first 100 go to cut1, the next 30 to
            // text1 and the last 6 are dropped, so a line prints as 130 characters over two
            // fields.
            const QString line = QStringLiteral("|2:59.99").repeated(17);
            g[QStringLiteral("cut1")] = line.left(100);
            g[QStringLiteral("text1")] = line.mid(100, 30);
            g[QStringLiteral("IR")] = i % 9 == 1 ? QStringLiteral("B") : QStringLiteral("N");
            g[QStringLiteral("NEWPAGE")] = i == 52 ? QStringLiteral("Y") : QStringLiteral("N");
            rows << g;
        }
        add(QStringLiteral("event grid"), table, tableOf(QStringLiteral("HSTABLE7"), rows));
        return out;
    }
    if (name == QLatin1String("zarnusa")) { // missing registrations under the header row
        // Starts with the heading row; the registrations are appended behind it and use LINE10 to
        // LINE15, which the heading leaves Null.
        ReportTable rows = genericHeader();
        Row m;
        m[QStringLiteral("LINE10")] = fit(Name30, 15);
        m[QStringLiteral("LINE11")] = fit(Name30, 20);
        m[QStringLiteral("LINE12")] = QStringLiteral("99");
        m[QStringLiteral("LINE13")] = TeamName20;
        m[QStringLiteral("LINE14")] = QStringLiteral("NWAQX");
        m[QStringLiteral("LINE15")] = QStringLiteral("123456789012AB");
        appendRows(rows, tableOf(QStringLiteral("GENERIC"), {m, m, m}));
        add(QStringLiteral("missing registrations"), table, rows);
        return out;
    }
    if (name == QLatin1String("zarncheckins")) { // rejected check-ins, then the meet's header row
        QVector<Row> rows;
        // Forty entries of three long lines each, more than a few rows, so that the listing is
        // tested over a greater length.
        for (int i = 0; i < 40; ++i) {
            Row r;
            r[QStringLiteral("LINE11")] = QStringLiteral("NAME:  ") + Name30 + QStringLiteral(" ") + Name30;
            r[QStringLiteral("LINE12")] = QStringLiteral("TEAM:  ") + fit(Name30 + Name30, 60);
            r[QStringLiteral("LINE13")] = QStringLiteral("EVENT:  Timed Final Event  9999  10:59.99");
            rows << r;
        }
        // The other way round than for the missing registrations: here the heading row comes last.
        ReportTable all = tableOf(QStringLiteral("GENERIC"), rows);
        appendRows(all, genericHeader());
        add(QStringLiteral("rejected check-ins"), table, all);
        return out;
    }
    // zarncheckins shares this prefix and has to be taken out above. A template with the prefix
    // but no lookup goes on to the branches below; zarncheckinbyevent is named there.
    if (name.startsWith(QLatin1String("zarncheckin")) && t.lookup) {
        // Check-in sheets by group: two groups, each a generic row (ID) with its event lines at their
        // longest and the meet's texts, and athlete rows (ORDER) marked in every column.
        const int columns = name == QLatin1String("zarncheckin4") ? 4 : name == QLatin1String("zarncheckin8") ? 8 : 16;
        QVector<Row> groups;
        QVector<Row> athletes;
        for (int g = 1; g <= 2; ++g) {
            Row group;
            // The key of the group: the athletes below carry the same number in ORDER, and that is
            // how they find their event lines and texts.
            group[QStringLiteral("ID")] = g;
            // One line per event column, at most LINE1 to LINE16, which keeps clear of the texts
            // in LINE17 to LINE20. The event text is filled up with "W" to 75 characters.
            for (int k = 1; k <= columns; ++k)
                group[QStringLiteral("LINE%1").arg(k)] =
                    QStringLiteral("EV# 999A WOMEN 100-109 1650 BREASTSTROKE PRELIMS  [99999 Entrants]").leftJustified(75, QLatin1Char('W'));
            group[QStringLiteral("LINE17")] = fit(QStringLiteral("Northwestern Aquatic Center, Springfield "), 40);
            group[QStringLiteral("LINE18")] = fit(QStringLiteral("Northwestern Aquatic Invitational Championships "), 60);
            group[QStringLiteral("LINE19")] = fit(QStringLiteral("Hosted by the Northwestern Aquatic Club of Springs "), 60);
            group[QStringLiteral("LINE20")] = fit(QStringLiteral("Sanctioned meet, held under the rules of the season "), 60);
            groups << group;
            for (int i = 1; i <= 3; ++i) {
                Row a;
                a[QStringLiteral("ORDER")] = g;
                a[QStringLiteral("ID")] = 9999;
                a[QStringLiteral("NAMEE")] = Name30;
                a[QStringLiteral("TEAM")] = QStringLiteral("WWWWWW");
                a[QStringLiteral("AGE")] = QStringLiteral("99999");
                a[QStringLiteral("MESSAGE1")] = QStringLiteral("WOMEN 100-109 WWWWWW");
                a[QStringLiteral("RECORD2")] = QStringLiteral("PRELIM");
                a[QStringLiteral("text1")] = QStringLiteral("Sequence: ") + Name30;
                a[QStringLiteral("NEWPAGE")] = QStringLiteral("Y");
                a[QStringLiteral("HEAT")] = QStringLiteral("Y");
                // Two marks for each column, at k and at 20 + k. With 16 columns these are splits1
                // to 16 and 21 to 36, which do not meet.
                for (int k = 1; k <= columns; ++k) {
                    a[QStringLiteral("splits%1").arg(k)] = QStringLiteral("999W");
                    a[QStringLiteral("splits%1").arg(20 + k)] = QStringLiteral("999W");
                }
                athletes << a;
            }
        }
        // Built without `add`, which would put the meet's heading row into generic, where this
        // template looks for its groups.
        auto d = std::make_unique<Document>();
        d->what = QStringLiteral("check-in sheets by group");
        d->source.setTable(QStringLiteral("generic"), tableOf(QStringLiteral("GENERIC"), groups));
        d->source.setTable(table, tableOf(QStringLiteral("HSTABLE"), athletes));
        out.push_back(std::move(d));
        return out;
    }
    // The rows are the same whichever table the template reads, but their fields differ, so the
    // schema is chosen by the table.
    if (const QVector<Row> entry = entryPrintoutRows(name); !entry.isEmpty()) {
        add(QStringLiteral("entry printout"), table,
            tableOf(table == QLatin1String("roster")    ? QStringLiteral("ROSTER")
                    : table == QLatin1String("hstable") ? QStringLiteral("HSTABLE")
                                                        : QStringLiteral("GENERIC"),
                    entry));
        return out;
    }
    if (table == QLatin1String("hstable")) {
        // The rows exist just for this test and its branch; on false they are still empty and
        // nothing is passed on.
        if (QVector<Row> rows; otherSheetDocument(name, rows)) {
            add(QStringLiteral("other sheet"), table, tableOf(QStringLiteral("HSTABLE"), rows));
            return out;
        }
        // The prefix covers the exceptions reports. One that has no branch of its own in
        // summaryReportRows still gets three rows with the shared columns.
        if (name.startsWith(QLatin1String("zarnexceptions")) || name == QLatin1String("zarnentries") ||
            name == QLatin1String("zarnfees") || name == QLatin1String("zarncheckinbyevent")) {
            add(QStringLiteral("summary report"), table, tableOf(QStringLiteral("HSTABLE"), summaryReportRows(name)));
            return out;
        }
        if (name == QLatin1String("zarncuts")) {
            // Cut lists: the screen's names (8 characters; display lines cut them to 10) and times.
            Row r;
            r[QStringLiteral("ORDER")] = 999;
            r[QStringLiteral("MESSAGE2")] = QStringLiteral("A");
            r[QStringLiteral("EVENT")] = Event35;
            for (int i = 1; i <= 5; ++i) {
                r[QStringLiteral("cut%1").arg(i)] = QStringLiteral("JR NATIONA");
                r[QStringLiteral("RELAY%1").arg(i)] = QStringLiteral("10:59.99");
            }
            add(QStringLiteral("cut lists"), table, tableOf(QStringLiteral("HSTABLE"), {r, r, r}));
            return out;
        }
        if (name.startsWith(QLatin1String("zarnmeetres"))) {
            // These two layouts print the shortened name; the other results print the full one.
            // The width of the column decides, so a new narrow layout has to be added here or it
            // is tested with names it does not get.
            const bool narrow =
                name == QLatin1String("zarnmeetres2full") || name == QLatin1String("zarnmeetres3");
            // A relay swimmer: the name cut to leave room for the age (in three columns an initial
            // and the last name), in capitals.
            add(QStringLiteral("meet results"), table,
                resultRows(narrow ? NarrowName : Name30,
                           name == QLatin1String("zarnmeetres2") ? Initials6
                                                                 : QStringLiteral("UN-") + TeamName20,
                           name == QLatin1String("zarnmeetres3") ? QStringLiteral("A. ADAMS-WORTHIN 12")
                                                                 : QStringLiteral("ADAMS-WORTHINGTON 12")));
            return out;
        }
        if (name.startsWith(QLatin1String("zarnscore")) || name.startsWith(QLatin1String("zarnhplabels"))) {
            // Score rows of a scoring run: a team and an individual section at their longest, the
            // second starting a new page; titles of 80 characters.
            QVector<Row> rows;
            // The sample has a run of blanks inside, since the title is made of fixed columns, and
            // is then fitted to the 80 characters.
            const QString title = fit(QStringLiteral("FEMALE INDIVIDUAL Age Group 13-14 Girls Only   As of event 999 "
                                                     "        Northwestern Division "),
                                      80);
            Row team;
            team[QStringLiteral("NEXT")] = 555;
            team[QStringLiteral("SEQUENCE")] = 1;
            team[QStringLiteral("ORDER")] = 1;
            team[QStringLiteral("IR")] = QStringLiteral("T");
            team[QStringLiteral("PLACE")] = QStringLiteral("9999");
            team[QStringLiteral("TEAM")] = fit(QStringLiteral("Northwestern Aquatic Club "), 30);
            team[QStringLiteral("NAMEE")] = Initials6;
            team[QStringLiteral("POINTS")] = QStringLiteral("99999.000");
            team[QStringLiteral("cut1")] = QStringLiteral("999");
            team[QStringLiteral("cut2")] = QStringLiteral("9999");
            team[QStringLiteral("cut3")] = QStringLiteral("99999.000");
            team[QStringLiteral("RECORD1")] = title;
            team[QStringLiteral("RECORD2")] = QStringLiteral("RESTRICTED Scoring is ACTIVE");
            team[QStringLiteral("RECORD3")] = QStringLiteral("QUALITY POINT SCORING   As of event 999");
            team[QStringLiteral("LANE")] = QStringLiteral("0");
            // The second section has its own SEQUENCE. As a copy of the team row it must clear
            // what a swimmer's row does not have: the third title line and the three counts.
            Row indiv = team;
            indiv[QStringLiteral("SEQUENCE")] = 2;
            indiv[QStringLiteral("IR")] = QStringLiteral("I");
            indiv[QStringLiteral("TEAM")] = Name30;
            indiv[QStringLiteral("NAMEE")] = fit(QStringLiteral("NORTHWESTERN AQUATIC CLUB "), 30);
            indiv[QStringLiteral("AGE")] = QStringLiteral("99   ");
            indiv[QStringLiteral("LANE")] = QStringLiteral("99");
            indiv[QStringLiteral("RECORD3")] = QString();
            indiv[QStringLiteral("cut1")] = indiv[QStringLiteral("cut2")] = indiv[QStringLiteral("cut3")] = QString();
            for (int i = 0; i < 3; ++i)
                rows << team;
            // Quality scoring totals teams only: its template never gets a swimmer's row.
            if (name != QLatin1String("zarnscore2"))
                for (int i = 0; i < 4; ++i)
                    rows << indiv;
            add(QStringLiteral("score rows"), table, tableOf(QStringLiteral("HSTABLE"), rows));
            return out;
        }
        if (name == QLatin1String("zarnrecords")) {
            // A record set's rows at the lengths its grid and exchange file keep: first name 15, last
            // name and team 20, relay swimmers 15.
            Row r;
            r[QStringLiteral("ORDER")] = 999;
            r[QStringLiteral("cut2")] = QStringLiteral("A");
            r[QStringLiteral("cut1")] = QStringLiteral("JR NATIONA");
            r[QStringLiteral("EVENT")] = Event35;
            // The sets take the name in separate fields, so the pass's name is cut to 15 here and
            // the last name is a fixed sample.
            r[QStringLiteral("MESSAGE1")] = Name30.left(15);
            r[QStringLiteral("MESSAGE2")] = fit(QStringLiteral("Quartermaine-Wolfe "), 20);
            r[QStringLiteral("MESSAGE3")] = TeamName20;
            r[QStringLiteral("RECORD1")] = QStringLiteral("10:59.99");
            r[QStringLiteral("RECORD2")] = QStringLiteral("12/31/2026");
            for (int i = 3; i <= 6; ++i)
                r[QStringLiteral("RECORD%1").arg(i)] = Name30.left(15);
            add(QStringLiteral("record sets"), table, tableOf(QStringLiteral("HSTABLE"), {r, r, r}));
            return out;
        }
        if (name == QLatin1String("zarnmessages")) {
            Row r;
            r[QStringLiteral("EVNUM")] = QStringLiteral("999");
            r[QStringLiteral("NEXT")] = 999;
            r[QStringLiteral("EVENT")] = Event35;
            for (int i = 1; i <= 3; ++i)
                r[QStringLiteral("MESSAGE%1").arg(i)] = Message35;
            add(QStringLiteral("event messages"), table, tableOf(QStringLiteral("HSTABLE"), {r, r, r}));
            return out;
        }
        if (name.startsWith(QLatin1String("zarncard"))) {
            add(QStringLiteral("cards"), table, tableOf(QStringLiteral("HSTABLE"), cardRows()));
            return out;
        }
        // Initials and finish places are the exceptions; another heat sheet template prints full
        // team names and is tested with the widest of them.
        TeamText team = TeamText::Name;
        if (name.startsWith(QLatin1String("zarnfinish")))
            team = TeamText::FinishPlace;
        else if (name == QLatin1String("zarnhs2") || name == QLatin1String("zarnhs3"))
            team = TeamText::Initials;
        // Two columns of team names and three columns shorten the names.
        const QString shown =
            name == QLatin1String("zarnhs2full") || name == QLatin1String("zarnhs3") ? NarrowName : Name30;
        // Each of these templates gets two documents, since it may print either kind. The heat
        // sheet stays first: laidOut takes the first document, and the tests of names count on its
        // lanes.
        add(QStringLiteral("heat sheet"), table,
            tableOf(QStringLiteral("HSTABLE"), sheetRows(team, false, shown)));
        add(QStringLiteral("psych sheet"), table,
            tableOf(QStringLiteral("HSTABLE"), sheetRows(team, true, shown)));
        return out;
    }
    if (name == QLatin1String("zarnbackup")) { // backup times of a heat: one generic row per lane
        QVector<Row> lanes;
        // Twelve lanes, numbered with one and two digits. The meet, event and summary texts are
        // repeated on each lane's row.
        for (int lane = 1; lane <= 12; ++lane) {
            Row b;
            b[QStringLiteral("LINE1")] = QString::number(lane);
            for (const char* f : {"LINE18", "LINE19", "LINE20", "LINE5", "LINE6", "LINE8"})
                b[QString::fromLatin1(f)] = QStringLiteral("100:59.99");
            b[QStringLiteral("LINE7")] = QStringLiteral("-999.99");
            b[QStringLiteral("LINE9")] = fit(QStringLiteral("Northwestern Aquatic Invitational Championships "), 60);
            b[QStringLiteral("LINE10")] = QStringLiteral("12/31/2026");
            b[QStringLiteral("LINE11")] = QStringLiteral("1234   Heat 99");
            b[QStringLiteral("LINE12")] = Event35.left(30);
            b[QStringLiteral("LINE13")] = QStringLiteral("N");
            b[QStringLiteral("LINE14")] = QStringLiteral("Total of Differences = -9999.99");
            b[QStringLiteral("LINE15")] = QStringLiteral("Average of Differences = -999.99");
            lanes << b;
        }
        add(QStringLiteral("backup sheet"), table, tableOf(QStringLiteral("GENERIC"), lanes));
        return out;
    }
    if (name.startsWith(QLatin1String("zarnevresults"))) { // event results: every row kind at its longest
        // The layouts in two columns have room for initials; the others get "UN-" and the team
        // name, 23 characters.
        const bool twoColumns = name == QLatin1String("zarnevresults12") || name == QLatin1String("zarnevresults2");
        QVector<Row> rows;
        for (int i = 0; i < 3; ++i) {
            Row e;
            e[QStringLiteral("SEQUENCE")] = i + 1;
            e[QStringLiteral("ORDER")] = i;
            e[QStringLiteral("EVNUM")] = QStringLiteral("1234");
            e[QStringLiteral("EVENT")] = Event35;
            for (const char* m : {"MESSAGE1", "MESSAGE2", "MESSAGE3"})
                e[QString::fromLatin1(m)] = Message35;
            for (int k = 1; k <= 6; ++k) {
                e[QStringLiteral("RECORD%1").arg(k)] = Record78;
                e[QStringLiteral("cut%1").arg(k)] = QStringLiteral("JR NATIONA    10:59.99 f");
            }
            e[QStringLiteral("GROUP")] = fit(QStringLiteral("GIRLS 13&OV 1650 YARD FREE "), 30);
            e[QStringLiteral("text2")] = QStringLiteral("CHAMPIONSHIP FINALISTS");
            e[QStringLiteral("PLACE")] = QStringLiteral("EXH");
            e[QStringLiteral("NAMEE")] = Name30; // "Capitalize" is an option of the results
            e[QStringLiteral("AGE")] = QStringLiteral("12345");
            e[QStringLiteral("TEAM")] = twoColumns ? Initials6 : QStringLiteral("UN-") + TeamName20;
            // The first row has a heat of two digits and the others "0", so rows with and without
            // a heat number are both laid out.
            e[QStringLiteral("HEAT")] = i == 0 ? QStringLiteral("99") : QStringLiteral("0");
            e[QStringLiteral("LANE")] = QStringLiteral("12");
            e[QStringLiteral("SEED")] = QStringLiteral("10:59.99");
            e[QStringLiteral("TIME")] = QStringLiteral("J 10:59.99");
            e[QStringLiteral("REC")] = QStringLiteral("*a");
            e[QStringLiteral("POINTS")] = Points;
            e[QStringLiteral("text3")] = fit(QStringLiteral("Did not touch the wall with both hands. "), 40);
            for (int k = 1; k <= 8; ++k)
                e[QStringLiteral("RELAY%1").arg(k)] = Relay20;
            e[QStringLiteral("splits1")] = QStringLiteral("Splits:");
            for (int k = 2; k <= 66; ++k)
                e[QStringLiteral("splits%1").arg(k)] = QStringLiteral("[10:59.99]");
            rows << e;
        }
        add(QStringLiteral("event results"), table, tableOf(QStringLiteral("HSTABLE6"), rows));
        // Not each of these templates has a second part. Where it has one, the rows go into the
        // source of the document just added, so listing and scores are laid out as one report and
        // checked on the same pages.
        if (t.more) { // the team scores of the scoring run after the listing
            QVector<Row> scores;
            for (int i = 0; i < 3; ++i) {
                Row sc;
                sc[QStringLiteral("SEQUENCE")] = 1;
                // Two team rows and then an individual one under the same SEQUENCE, so a change of
                // IR alone is covered.
                sc[QStringLiteral("IR")] = i == 2 ? QStringLiteral("I") : QStringLiteral("T");
                sc[QStringLiteral("PLACE")] = QStringLiteral("9999");
                sc[QStringLiteral("TEAM")] = TeamName20;
                sc[QStringLiteral("NAMEE")] = Name30;
                sc[QStringLiteral("POINTS")] = QStringLiteral("99999.000");
                sc[QStringLiteral("RECORD1")] = fit(QStringLiteral("Combined Team Scores through Event 1234 "), 80);
                scores << sc;
            }
            out.back()->source.setTable(t.more->table, tableOf(QStringLiteral("HSTABLE"), scores));
        }
        return out;
    }
    if (table == QLatin1String("hstable4")) {
        // Award labels: filler rows first, then labels with every field at its longest.
        QVector<Row> rows;
        // Number 0, place 9999 and blanks elsewhere: the three fillers come before the first label
        // that has text.
        Row filler;
        filler[QStringLiteral("EVNUM")] = QStringLiteral("0");
        filler[QStringLiteral("PLACE")] = QStringLiteral("9999");
        for (const char* f : {"NAMEE", "TEAM", "TIME", "AGE", "EVENT"})
            filler[QString::fromLatin1(f)] = QStringLiteral(" ");
        rows << filler << filler << filler;
        for (int i = 1; i <= 8; ++i) {
            Row label;
            label[QStringLiteral("ORDER")] = i;
            label[QStringLiteral("EVENT")] = Event35;
            label[QStringLiteral("MESSAGE1")] = Message35;
            label[QStringLiteral("NAMEE")] = Name30;
            // Cut or repeated to the stored width, so a label is not tested with a text its field
            // could not hold. HEAT, EVNUM and PLACE below are treated the same way.
            label[QStringLiteral("AGE")] = fit(QStringLiteral("SR 18"), width("HSTABLE", "AGE"));
            label[QStringLiteral("TEAM")] =
                TeamName20 + QStringLiteral("  A"); // a relay: the team and its letter
            label[QStringLiteral("TIME")] = Time10;
            label[QStringLiteral("RELAY1")] = AwardRelay20;
            label[QStringLiteral("HEAT")] = fit(QStringLiteral("99999"), width("HSTABLE", "HEAT"));
            label[QStringLiteral("EVNUM")] = fit(QStringLiteral("999999"), width("HSTABLE", "EVNUM"));
            label[QStringLiteral("PLACE")] = fit(QStringLiteral("8888888888"), width("HSTABLE", "PLACE"));
            rows << label;
        }
        add(QStringLiteral("award labels"), table, tableOf(QStringLiteral("HSTABLE4"), rows));
        return out;
    }
    // What is left is lists of equal rows: each branch fills this one row by the table it is for.
    // A table without a branch leaves it empty, and its template is laid out with Null values.
    Row r;
    if (table == QLatin1String("hstable5")) { // team list
        r[QStringLiteral("ORDER")] = 1;
        r[QStringLiteral("TEAM")] = TeamName20;
        r[QStringLiteral("EVENT")] = Initials6;
    } else if (table == QLatin1String("hstable6")) { // event lists
        r[QStringLiteral("ORDER")] = 1;
        r[QStringLiteral("EVENT")] = QStringLiteral("1234A");
        r[QStringLiteral("MESSAGE1")] = Event35;
        r[QStringLiteral("MESSAGE2")] = QStringLiteral("1235A");
        r[QStringLiteral("MESSAGE3")] = Event35;
        r[QStringLiteral("ROUND")] = QStringLiteral("P");
        r[QStringLiteral("LANE")] = QStringLiteral("10");
        r[QStringLiteral("TIME")] = QStringLiteral("$1,000.00");
    } else if (table == QLatin1String("hstable3")) { // backup times: every kind, each at its longest
        r[QStringLiteral("ORDER")] = 1;
        r[QStringLiteral("EVENT")] = Event35;
        r[QStringLiteral("EVNUM")] = QStringLiteral("999");
        r[QStringLiteral("HEAT")] = QStringLiteral("99");
        r[QStringLiteral("NEXT")] = 99;
        r[QStringLiteral("LANE")] = QStringLiteral("10");
        r[QStringLiteral("NAMEE")] = Name30;
        r[QStringLiteral("TEAM")] = TeamName20;
        // Times of 100 minutes or more keep their minutes; a difference from a result code's value.
        const QString time9 = QStringLiteral("100:59.99");
        r[QStringLiteral("SEED")] = time9;
        r[QStringLiteral("TIME")] = time9;
        r[QStringLiteral("splits19")] = time9;
        // The first splits field of each kind. A kind takes six in a row, three pairs of label and
        // time: "W1" is in splits1 with its time in 2, "W2" in 3 and 4, "W3" in 5 and 6. Its
        // differences start at 41 in the same way, those of "B" at 21 and those of "D" at 31, so
        // no two ranges meet, and splits19 lies outside them.
        const int labels[] = {1, 7, 13};
        const int diffs[] = {41, 21, 31};
        const char* const letters[] = {"W", "B", "D"};
        for (int k = 0; k < 3; ++k) {
            for (int n = 0; n < 3; ++n) {
                r[QStringLiteral("splits%1").arg(labels[k] + 2 * n)] = QString::fromLatin1(letters[k]) + QString::number(n + 1);
                r[QStringLiteral("splits%1").arg(labels[k] + 2 * n + 1)] = time9;
                r[QStringLiteral("splits%1").arg(diffs[k] + 2 * n)] = QStringLiteral("(Diff");
                r[QStringLiteral("splits%1").arg(diffs[k] + 2 * n + 1)] = QStringLiteral("-9999.87)");
            }
        }
    } else if (table == QLatin1String("hstable8")) { // DQ codes: dq.DESCRIPTION 20, code 5, infraction 80
        r[QStringLiteral("MESSAGE2")] = fit(QStringLiteral("Individual Medley "), 20);
        r[QStringLiteral("MESSAGE1")] = QStringLiteral("10M5A");
        r[QStringLiteral("RECORD1")] =
            fit(QStringLiteral("Did not touch the wall with both hands at the turn. "), 80);
    } else if (table == QLatin1String("generic")) { // team address label: teams fields
        const ReportTable header = genericHeader();
        Row label;
        // The labels come from fields of 30 characters. Four of them are laid out, so neighbours
        // on the sheet are checked against each other.
        label[QStringLiteral("LINE1")] = fit(QStringLiteral("Head Coach Maximiliana Wolfe "), 30);
        label[QStringLiteral("LINE2")] = fit(QStringLiteral("1234 Northwestern Aquatic Way "), 30);
        label[QStringLiteral("LINE3")] = fit(QStringLiteral("Springfield Heights Township "), 30);
        label[QStringLiteral("LINE4")] = QStringLiteral("ST");
        label[QStringLiteral("LINE5")] = QStringLiteral("12345-6789");
        add(QStringLiteral("labels"), table,
            tableOf(QStringLiteral("GENERIC"), {label, label, label, label}));
        return out;
    }
    // The schema has the table's name in capitals. tableOf needs it to exist, so a template that
    // reads a new table needs a schema or a branch above.
    const QString schemaName = table.toUpper();
    add(QStringLiteral("list"), table, tableOf(schemaName, {r, r, r}));
    return out;
}

} // namespace

TEST(TemplateLayout, EveryTemplateLaysOutItsLongestValuesWithoutAFinding)
{
    QStringList names;
    // Each of the six names is taken as it stands and in mixed case. With the one added below that
    // makes 13 passes for each template.
    for (const QString& caps : WideNames) {
        // Guards the names themselves: this fails if the stored width of NAMEE changes or is not
        // found. "WORTHINGTON-MAXWEL, BARTHOLOMEW" has 31 characters and loses its last letter.
        ASSERT_EQ(fit(caps, width("HSTABLE", "NAMEE")).size(), 30);
        names << caps << mixedCase(caps);
    }
    // The mixed-case sample of earlier checks.
    names << QStringLiteral("Alexandrina Montgomery-Westbro");
    // The list holds pairs of capitals and mixed case, so index 3 is the mixed-case form of the
    // second name. This pins mixedCase along with the order.
    ASSERT_EQ(names[3], QStringLiteral("Wadsworth-Montgomery, Mohammed"));
    // These texts are cut or joined from stored widths. If one came out short, the check would
    // still pass but would no longer test the longest value.
    ASSERT_EQ(Event35.size(), 35);
    ASSERT_EQ(TeamName20.size(), 20);
    ASSERT_EQ(Record78.size(), 78);
    const QStringList files =
        QDir(QStringLiteral(":/templates")).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // Counts the templates really laid out, so that a run in which each file was skipped fails at
    // the end.
    int checked = 0;
    for (const QString& file : files) {
        QFile f(QStringLiteral(":/templates/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray json = f.readAll();
        if (!QJsonDocument::fromJson(json).object().contains(QLatin1String("data")))
            continue; // a shared band, laid out inside the templates that include it
        // Takes off ".json", five characters: the loader wants the bare name.
        const QString name = file.chopped(5);
        ReportTemplate t;
        QString error;
        ASSERT_TRUE(loadReportTemplate(name, t, error)) << error.toStdString();
        for (const QString& sample : names) {
            // Before documentsFor, whose builders copy the names of the pass into their rows; the
            // rows do not follow a later change.
            useName(sample);
            for (const auto& doc : documentsFor(t)) {
                const auto model = layoutReport(t, doc->source, {}, error);
                ASSERT_TRUE(model.has_value()) << name.toStdString() << ": " << error.toStdString();
                // A layout without any text has nothing to overlap or run out, so an empty one
                // would pass the check. Counting the texts rules that out.
                int texts = 0;
                for (const ReportPage& p : model->pages)
                    texts += p.texts.size();
                EXPECT_GT(texts, 0) << name.toStdString();
                // Each finding is reported by itself and the loop goes on, so one run shows the
                // findings of all templates. The name of the pass is in the message because a
                // finding may come up with one name and not with another.
                for (const ReportLayoutFinding& finding : checkReportLayout(*model))
                    ADD_FAILURE() << doc->what.toStdString() << " (" << Name30.toStdString()
                                  << "): " << finding.describe(name).toStdString();
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

namespace
{

// The first document of a built-in template laid out with `name` as the name of the pass.
ReportPageModel laidOut(const QString& templateName, const QString& name)
{
    // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and cannot be used in
    // a function that returns one. After a failure the caller gets an empty model.
    ReportTemplate t;
    QString error;
    EXPECT_TRUE(loadReportTemplate(templateName, t, error)) << error.toStdString();
    // Leaves the globals set to this name, so a later use of the builders has to set its own name
    // first.
    useName(name);
    const auto docs = documentsFor(t);
    std::optional<ReportPageModel> model = layoutReport(t, docs.front()->source, {}, error);
    EXPECT_TRUE(model.has_value()) << error.toStdString();
    // An empty model has no texts, which the callers' own assertions then report.
    return model.value_or(ReportPageModel());
}

// Collects in page order and then in the order of the texts on the page. The item is matched by
// name alone, so like-named items of different bands come together.
QVector<PageText> textsOf(const ReportPageModel& model, const QString& item)
{
    QVector<PageText> out;
    for (const ReportPage& p : model.pages)
        for (const PageText& t : p.texts)
            if (t.item == item)
                out << t;
    return out;
}

} // namespace

// A name prints at its item's size when it fits, else at the largest smaller size that fits; a name
// that does not fit even at the readable size prints at that size, cut at its box, and is reported.
TEST(TemplateLayout, ANameKeepsItsSizeWhenItFitsAndElsePrintsAsLargeAsItsBoxHoldsIt)
{
    ReportTextMeasure measure;
    // This layout prints the full-width form, so "ANN AVERY" is repeated to the stored width
    // before it is laid out, and is still expected to fit its box.
    const QVector<PageText> fits = textsOf(
        laidOut(QStringLiteral("zarnmeetres1"), QStringLiteral("ANN AVERY")), QStringLiteral("NAMEE"));
    ASSERT_FALSE(fits.isEmpty());
    for (const PageText& t : fits) {
        // The item's own size is 9. A baselineSize of 0 marks a text that was not shrunk; on a
        // shrunk one it holds the size the item asked for, as the next part expects.
        EXPECT_EQ(t.font.size, 9);
        EXPECT_EQ(t.baselineSize, 0);
    }
    const ReportPageModel wide =
        laidOut(QStringLiteral("zarnmeetres1"), QStringLiteral("GWENDOLYN WADSWORTH-MONTGOMERY"));
    ASSERT_FALSE(textsOf(wide, QStringLiteral("NAMEE")).isEmpty());
    for (const PageText& t : textsOf(wide, QStringLiteral("NAMEE"))) {
        EXPECT_EQ(t.baselineSize, 9);
        // Smaller than asked for, but not below the readable size: within these bounds a name may
        // shrink instead of being cut.
        EXPECT_LT(t.font.size, 9);
        EXPECT_GE(t.font.size, ReadableFontSize);
        // Measured at the size chosen, the name has to lie within its box.
        EXPECT_LE(measure.line(t.font, t.text).width(), t.rect.width()) << t.font.size;
        // About the size at which the name takes the whole box (its width is nearly proportional).
        ReportFontSpec own = t.font;
        // Measured again at the item's size to work out the ideal: 9 times the box width over the
        // width at 9 pt. A name of 150 pt in a box of 120 would have 9 * 120 / 150 = 7.2 pt, and
        // must then print above 6.9. Without this a needlessly small size would pass.
        own.size = 9;
        EXPECT_GT(t.font.size, 9 * t.rect.width() / measure.line(own, t.text).width() - 0.3);
    }
    // Times, places, points and codes keep their size.
    for (const char* item : {"TIME", "SEED", "LANE", "POINTS", "AGE"})
        for (const PageText& t : textsOf(wide, QString::fromLatin1(item)))
            EXPECT_EQ(t.baselineSize, 0) << item;

    // 30 "W" are wider at 6 pt than the name boxes of 138 pt.
    for (const char* name : {"zarnhs2", "zarnevresults2", "zarnevresults12"}) {
        // The name has no blank and no comma, which useName allows. These three templates print
        // the full form and not the shortened one.
        const ReportPageModel model = laidOut(QString::fromLatin1(name), QString(30, QLatin1Char('W')));
        const QVector<PageText> names = textsOf(model, QStringLiteral("NAMEE"));
        ASSERT_FALSE(names.isEmpty()) << name;
        for (const PageText& t : names) {
            // Three conditions together show the case is the one meant: the size is at its lower
            // limit, the box has the expected width and the text is still wider than it. If a
            // template's box changes, the second fails first and points to the cause.
            EXPECT_EQ(t.font.size, ReadableFontSize) << name;
            EXPECT_EQ(t.rect.width(), 138) << name;
            EXPECT_GT(measure.line(t.font, t.text).width(), t.rect.width()) << name;
        }
        int cut = 0;
        for (const ReportLayoutFinding& f : checkReportLayout(model)) {
            // An overlap names two items, and the name may be either of them, so both are looked
            // at. Findings about other items are not this test's concern.
            if (f.item != QLatin1String("NAMEE") && f.otherItem != QLatin1String("NAMEE"))
                continue;
            EXPECT_EQ(f.kind, ReportLayoutFinding::OutOfBox)
                << f.describe(QString::fromLatin1(name)).toStdString();
            // The comparison counts as 1 or 0, so `cut` is the number of names reported as cut.
            cut += f.kind == ReportLayoutFinding::OutOfBox;
        }
        // One finding for each name printed: none is missed and none reported twice.
        EXPECT_EQ(cut, names.size()) << name;
        // Painted, the name stays inside its box: it is cut there, not drawn over the age beside it.
        EXPECT_EQ(
            inkOutside(itemImage(model, QStringLiteral("NAMEE"), false), model, QStringLiteral("NAMEE")), 0)
            << name;
    }
}

// On the painted page a name fitted to its box is whole and stands on the line of its row.
TEST(TemplateLayout, AFittedNameStandsWholeOnItsRowsBaseline)
{
    const QString name = QStringLiteral("GWENDOLYN WADSWORTH-MONTGOMERY");
    for (const char* templateName : {"zarnhs2", "zarnhs1", "zarnmeetres3", "zarnmeetres1"}) {
        SCOPED_TRACE(templateName);
        // The third template prints the shortened form, "G. WADSWORTH-MONTGOMERY", and the others
        // the full name, so both are checked as painted.
        const ReportPageModel model = laidOut(QString::fromLatin1(templateName), name);
        ASSERT_FALSE(model.pages.isEmpty());
        // LANE is the item of the same row the name is compared with. The result must be above 0,
        // so that a page without such a pair does not pass unnoticed.
        EXPECT_GT(expectWholeOnTheBaseline(model, QStringLiteral("NAMEE"), QStringLiteral("LANE")), 0);
    }
    // On the heat sheet the name is fitted smaller than its row's font: the line compared is a fitted name's.
    bool smaller = false;
    // A text that was not shrunk has a baselineSize of 0 and cannot satisfy this, so one hit
    // proves that the page held a fitted name.
    for (const PageText& t : textsOf(laidOut(QStringLiteral("zarnhs2"), name), QStringLiteral("NAMEE")))
        smaller = smaller || t.baselineSize > t.font.size;
    EXPECT_TRUE(smaller);
}

TEST(TemplateLayout, TheCheckNamesTextOverTextCutTextTextOffThePageAndTinyText)
{
    // Each item is placed to cause one finding or none. A and B have boxes that share the area
    // from x 40 to 110 and y 12 to 24. C has a long text in 30 pt, "low" has a box from 95 to 109
    // on a page 100 high, D has a box 5 pt high for a font of 10, and "tiny" is set at 3.6 pt. The
    // text with {C} has the same long value in 150 pt and must not be reported.
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(QByteArray(R"({
        "data": { "table": "t" },
        "page": { "size": [200, 100], "margins": 0 },
        "fonts": { "default": { "family": "sans", "size": 10 } },
        "detail": [ { "height": 100, "items": [
            { "field": "A", "x": 10, "y": 10, "w": 100, "h": 14 },
            { "field": "B", "x": 40, "y": 12, "w": 100, "h": 14 },
            { "field": "C", "x": 10, "y": 40, "w": 30, "h": 14 },
            { "text": "fits {C}", "x": 10, "y": 60, "w": 150, "h": 14 },
            { "text": "low", "x": 10, "y": 95, "w": 50, "h": 14 },
            { "field": "D", "x": 10, "y": 80, "w": 50, "h": 5 },
            { "text": "tiny", "x": 120, "y": 40, "w": 60, "h": 14, "font": { "size": 3.6 } }
        ] } ] })"),
                                    QStringLiteral("mine"), t, error))
        << error.toStdString();
    MemoryRowSource rows;
    // Four values in the order of the four fields, in a single row, so the detail band prints once
    // and each finding can come from just one place.
    rows.setTable(QStringLiteral("t"),
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
                  {{QStringLiteral("Over here"), QStringLiteral("and there"),
                    QStringLiteral("Too long for it"), QStringLiteral("tall")}});
    const auto model = layoutReport(t, rows, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    QStringList found;
    // Keeps what stands before the first " (", that is the place and the item without the text and
    // the measures, and adds the second item for an overlap. The list below then does not depend
    // on font widths.
    for (const ReportLayoutFinding& f : checkReportLayout(*model))
        found << f.describe(t.name).section(QStringLiteral(" ("), 0, 0) + QStringLiteral(" | ") +
                     (f.kind == ReportLayoutFinding::Overlap ? f.otherItem : QString());
    // Overlaps come after the findings about single items, so the pair of A and B is last although
    // A is the first item of the band.
    EXPECT_EQ(found, QStringList({
                         "mine, page 1, detail[0], item \"C\" | ",
                         "mine, page 1, detail[0], item \"low\" | ",
                         "mine, page 1, detail[0], item \"D\" | ",
                         "mine, page 1, detail[0], item \"tiny\" | ",
                         "mine, page 1, detail[0], item \"A\" | B",
                     }))
        << found.join(QLatin1Char('\n')).toStdString();
    const QVector<ReportLayoutFinding> all = checkReportLayout(*model);
    // An assertion, since the lines below index the findings up to 4.
    ASSERT_EQ(all.size(), 5);
    // The kinds in the order of the list above: C is cut in its width and D in its height, and
    // both count as out of their box.
    EXPECT_EQ(all[0].kind, ReportLayoutFinding::OutOfBox);
    EXPECT_EQ(all[1].kind, ReportLayoutFinding::OffPage);
    EXPECT_EQ(all[2].kind, ReportLayoutFinding::OutOfBox);
    EXPECT_EQ(all[3].kind, ReportLayoutFinding::TooSmall);
    EXPECT_EQ(all[4].kind, ReportLayoutFinding::Overlap);
    // The message gives the size found and the limit, both with one decimal.
    EXPECT_TRUE(
        all[3].describe(t.name).contains(QLatin1String("is too small to read (3.6 pt, below 6.0 pt)")));
    EXPECT_TRUE(all[0].describe(t.name).contains(QLatin1String("runs out of its box")));
    EXPECT_TRUE(all[1].describe(t.name).contains(QLatin1String("runs off the page")));
    EXPECT_TRUE(
        all[4].describe(t.name).contains(QLatin1String("prints over detail[0], item \"B\" (\"and there\")")));
}

// On a round label a line may fit its box and still reach past the circle.
TEST(TemplateLayout, TheCheckKeepsTheLinesOfARoundLabelInsideItsCircle)
{
    // The cell of 100 by 100 has a circle of radius 50. The box of A begins 5 pt below the top, 45
    // above the centre, where the circle is 2 * sqrt(50² - 45²) = 43.6 pt wide. That of B reaches
    // 5 pt above and below the centre, where it is still 99.5 wide, more than the whole box of 90.
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(QByteArray(R"({
        "data": { "table": "t" },
        "page": { "size": [200, 200], "margins": 0 },
        "fonts": { "default": { "family": "sans", "size": 8 } },
        "labels": { "across": 1, "down": 1, "cell": [100, 100], "origin": [10, 10], "round": true },
        "detail": { "items": [
            { "field": "A", "x": 5, "y": 5, "w": 90, "h": 10, "align": "center" },
            { "field": "B", "x": 5, "y": 45, "w": 90, "h": 10, "align": "center" }
        ] } })"),
                                    QStringLiteral("round"), t, error))
        << error.toStdString();
    // Both lines have the same text, font and box width, so just their height on the label can
    // make the difference.
    MemoryRowSource rows;
    rows.setTable(QStringLiteral("t"), {QStringLiteral("A"), QStringLiteral("B")},
                  {{QStringLiteral("WWWWWWWWWW"), QStringLiteral("WWWWWWWWWW")}});
    const auto model = layoutReport(t, rows, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    const QVector<ReportLayoutFinding> found = checkReportLayout(*model);
    // Near the top the circle is narrow: the line of A leaves it; across the middle B fits.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].item, QStringLiteral("A"));
    // The radius in the message is half the cell's 100 pt.
    EXPECT_TRUE(found[0].describe(t.name).contains(
        QLatin1String("from the centre of a round label of radius 50.0 pt")))
        << found[0].describe(t.name).toStdString();
}
