#include "test_savemeet.h"

#include "common/printreport.h"
#include "exchange/sdifexport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportcheck.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/val.h"
#include "reports/htmlreport.h"
#include "reports/meetresults.h"
#include "reports/specialreports.h"
#include "results/awardlabeloptions.h"
#include "results/awardlabelrun.h"
#include "results/eventresultspage.h"
#include "results/eventresultsprint.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "support/chromiumdom.h"
#include "support/scriptedprompts.h"
#include "support/seamanswer.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <deque>

#include <gtest/gtest.h>

// Meet Results prints the places the save stored, on paper (one and three columns), in the media
// text and on the web page, in every kind of meet: the rounds of a prelims/finals event (a mixed
// one's final as one list, its prelims under one GIRLS and one BOYS heading), diving highest score
// first, and the whole-event pass of a multi-age timed final in an A or A-B meet sub group by sub
// group. The A/B/C sections of a swimming timed final are numbered from 1 each, an exhibition swim
// taking no place in them.

namespace
{

class StoredPlacesPrinted : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        meetState().NoviceUser = 0;
        QStringList values;
        for (int p = 1; p <= 24; ++p)
            values << QString::number(30 - p);
        setPoints(values);
        exec(QStringLiteral("DELETE FROM meet"));
        exec(QStringLiteral("INSERT INTO meet (NAMEE, LANES) VALUES ('Spring Open', 8)"));
        meetState().MeetName = QStringLiteral("Spring Open");
        installResultsWebPage();
        previewBefore = installReportPreview([](const QString&, qint16, qint16) {});
    }
    void TearDown() override
    {
        installReportPreview(previewBefore);
        meetState().MastersMeet = 0;
        SaveMeet::TearDown();
    }

public:
    // A swim of an event: the swimmer (first name, sex, team, age), the prelims time when the event
    // has prelims, and the final time (a diving score, or a code).
    struct Swim {
        const char* name;
        char sex;
        const char* prelims; // nullptr: a timed final
        const char* final;   // nullptr: not in the final
        int multi = 0;       // the sub group of a multi-age event; in a masters meet 2 the second age group
        bool exhibition = false;
    };
    struct EventOf {
        int number = 1;
        int format = 1;
        const char* sex = "GIRLS"; // or MIXED
        const char* stroke = "FREESTYLE";
        const char* ir = "I";
        QVector<Swim> swims;
        QVector<std::pair<int, int>> subGroups{}; // a multi-age event's sub groups (low, high)
    };

protected:
    // The meet's kind: "" ordinary, "A" an A meet (type, ACUT), "A-B" (type, ACUT, BCUT), "masters".
    void meetKind(const QString& kind, const QString& type = QString(), const QString& aCut = QString(),
                  const QString& bCut = QString())
    {
        for (const char* t : {"entries", "events", "athletes", "cuts1", "agegroups"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        clearWorkRows();
        eidOf.clear();
        nextEid = 0;
        meetState().MastersMeet = kind == QLatin1String("masters") ? 1 : 0;
        meetState().MeetTypeCode = kind == QLatin1String("masters")       ? 3
                                   : kind == QLatin1String("high school") ? 2
                                                                          : 1;
        if (kind == QLatin1String("masters"))
            exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '25', '29', 'I'), "
                                "(2, '30', '34', 'I')"));
        if (type.isEmpty())
            return;
        cutsOf(1, type, aCut, bCut);
    }
    // The event's A and B cuts of the meet's cut type.
    void cutsOf(int event, const QString& type, const QString& aCut, const QString& bCut)
    {
        const QString insert = QStringLiteral(
            "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, ?, ?, ?, 'M', '')");
        exec(insert, {event, aCut.isEmpty() ? QStringLiteral(" ") : aCut, type, QStringLiteral("ACUT")});
        exec(insert, {event, bCut.isEmpty() ? QStringLiteral(" ") : bCut, type, QStringLiteral("BCUT")});
    }

    // A swimmer's age: of her sub group, or of her masters age group (multi 2 the second).
    static int ageOf(const EventOf& ev, const Swim& s)
    {
        if (!ev.subGroups.isEmpty()) {
            const auto [low, high] = ev.subGroups[s.multi - 1];
            return low > 0 ? low : high;
        }
        return meetState().MastersMeet ? (s.multi == 2 ? 31 : 27) : 10;
    }

    // The time as the results screen shows it: under a minute with its leading colon.
    static QString shown(const char* time)
    {
        const QString t = QString::fromLatin1(time);
        return t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(':')) && Val(t) < 60 &&
                       !t.contains(QLatin1String("DIV"))
                   ? QStringLiteral("  :") + t
                   : t;
    }

    // The event made, its swimmers entered, and every round typed and saved as the results screen
    // saves it: the prelims, then the final the save seeded from them.
    void swimAndSave(const EventOf& ev)
    {
        const bool diving = QString::fromLatin1(ev.stroke).contains(QLatin1String("DIVING"));
        const QString sx =
            QString::fromLatin1(ev.sex) == QLatin1String("MIXED") ? QStringLiteral("X") : QStringLiteral("F");
        const QStringList subs =
            ev.subGroups.isEmpty()
                ? QStringList{QString()}
                : QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.mid(
                      0, ev.subGroups.size());
        for (int i = 0; i < subs.size(); ++i) {
            Event e;
            e.number = ev.number;
            e.desc = QString::number(ev.format);
            e.eventsex = QString::fromLatin1(ev.sex);
            e.sx = sx;
            e.stroke = QString::fromLatin1(ev.stroke);
            e.ir = QString::fromLatin1(ev.ir);
            if (!ev.subGroups.isEmpty()) {
                e.multiage = QStringLiteral("YES");
                e.sub = subs[i];
                e.subLow = QString::number(ev.subGroups[i].first);
                e.subHigh = QString::number(ev.subGroups[i].second);
            }
            addEvent(e);
        }
        exec(QStringLiteral("UPDATE events SET score = 'YES'"));
        exec(QStringLiteral("UPDATE events SET ShortStroke = ? WHERE EVENTNUM = ?"),
             {QString::fromLatin1(ev.stroke).left(5), ev.number});
        const bool twoRounds = ev.format > 3 && ev.format != 7;
        QVector<int> eids;
        for (int k = 1; k <= ev.swims.size(); ++k) {
            const Swim& s = ev.swims[k - 1];
            const int eid = ++nextEid;
            eids << eid;
            const int age = ageOf(ev, s);
            addAthlete(eid, QString(QLatin1Char(s.sex)), age, k % 2 + 1);
            exec(QStringLiteral("UPDATE athletes SET FIRST = ?, LAST = 'Swim', IR = ? WHERE ID = ?"),
                 {QString::fromLatin1(s.name), QString::fromLatin1(ev.ir), eid});
            eidOf[QString::fromLatin1(s.name)] = eid;
            if (QString::fromLatin1(ev.ir) == QLatin1String("R")) // a relay is named by its team
                eidOf[k % 2 + 1 == 1 ? QStringLiteral("Lakeside") : QStringLiteral("Riverside")] = eid;
            const int heat = (k - 1) / 8 + 1;
            const int lane = (k - 1) % 8 + 1;
            QVariantMap fields{{QStringLiteral("MULTI"), ev.subGroups.isEmpty() ? 0 : s.multi},
                               {QStringLiteral("EXHIBITION"), s.exhibition ? -1 : 0}};
            if (twoRounds) {
                fields.insert(QStringLiteral("PRELIMHEAT"), heat);
                fields.insert(QStringLiteral("PRELIMLANE"), lane);
            } else {
                fields.insert(QStringLiteral("FINALHEAT"), heat);
                fields.insert(QStringLiteral("FINALLANE"), lane);
            }
            addEntry(eid, ev.number, fields);
        }
        const auto saveRound = [&](int roundOption) {
            show(ev.number, roundOption);
            clearWorkRows();
            for (int k = 1; k <= ev.swims.size(); ++k) {
                const Swim& s = ev.swims[k - 1];
                const bool finals = roundOption == 2 || !twoRounds;
                const char* time = finals ? s.final : s.prelims;
                int heat = (k - 1) / 8 + 1;
                int lane = (k - 1) % 8 + 1;
                if (roundOption == 2) {
                    heat = value(QStringLiteral("SELECT FINALHEAT FROM entries WHERE EID = ?"), {eids[k - 1]})
                               .toInt();
                    lane = value(QStringLiteral("SELECT FINALLANE FROM entries WHERE EID = ?"), {eids[k - 1]})
                               .toInt();
                    if (heat <= 0 || !time)
                        continue;
                }
                const int age = ageOf(ev, s);
                QVariantMap more{{QStringLiteral("SEX"), QString(QLatin1Char(s.sex))},
                                 {QStringLiteral("AGE"), QString::number(age)},
                                 {QStringLiteral("EXHIB"), s.exhibition ? -1 : 0}};
                if (meetState().MastersMeet)
                    more.insert(QStringLiteral("NOMINALAGE"), s.multi == 2 ? 30 : 25);
                addSwim(eids[k - 1], diving ? QString::fromLatin1(time) : shown(time), heat, lane, more);
            }
            show(ev.number, roundOption);
            state.RoundLanes = currentEvent().CurFinalLanes;
            ASSERT_EQ(save(), 0) << ev.number << "/" << roundOption;
        };
        saveRound(1);
        if (twoRounds)
            saveRound(2);
    }

    MeetResultsOptions options(qint16 include, qint16 columns = 1) const
    {
        MeetResultsOptions o;
        o.opttype = resultstype::Complete;
        o.optinclude = include;
        o.optcolumn = columns;
        o.optnumbers = 1;
        o.optteam = 1;
        o.ChkPoints = true;
        o.chkEXH = true;
        o.chkDQ = true;
        o.txtstartnum = QStringLiteral("1");
        o.txtendnum = QString::number(lastEvent);
        o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
        return o;
    }
    void print(MeetResultsOptions o)
    {
        runState = MeetResultsState{};
        meetResultsOpeningValues(runState);
        printMeetResults(o, runState, {});
    }

    // What a document shows of the results, in its order: the round labels ("Final",
    // "Preliminaries"), the headings (a division, a sex, a sub group, a masters age group) and each
    // swim as "place name" ("-" for no place).
    static void heading(QStringList& out, const QString& text)
    {
        static const QRegularExpression group(QStringLiteral("^(([ABC] DIVISION)\\s*)?(GIRLS|BOYS)?$"));
        const auto m = group.match(text);
        if (m.hasMatch() && !text.isEmpty()) {
            if (!m.captured(2).isEmpty())
                out << m.captured(2);
            if (!m.captured(3).isEmpty())
                out << m.captured(3);
        } else {
            out << text;
        }
    }
    static bool isHeading(const QString& text)
    {
        static const QRegularExpression h(
            QStringLiteral("^(Final|Preliminaries|([ABC] "
                           "DIVISION)?\\s*(GIRLS|BOYS)?|\\d+-\\d+|\\d+&(UN|OV)|(Women|Men) \\d+-\\d+)$"));
        return !text.isEmpty() && h.match(text).hasMatch();
    }
    // A page's lines column by column, each column's read as ReportPage::lines reads a page.
    static QStringList columnLines(const ReportPage& page, int columns)
    {
        // The page's margin, and the column width with the gap of the three-column layout.
        const double margin = 36, pitch = 172 + 12;
        QStringList out;
        for (int c = 0; c < columns; ++c) {
            ReportPage column;
            for (const PageText& t : page.texts)
                if (columns == 1 || int((t.rect.left() - margin + 1) / pitch) == c)
                    column.texts << t;
            out << column.lines();
        }
        return out;
    }
    QStringList paper(qint16 columns)
    {
        print(options(1, columns));
        ReportTemplate t;
        QString error;
        const QString name = columns == 3 ? QStringLiteral("zarnmeetres3") : QStringLiteral("zarnmeetres1");
        EXPECT_TRUE(loadReportTemplate(name, t, error)) << error.toStdString();
        DatabaseRowSource source(meetState().ReportDatabase);
        const auto model = layoutReport(t, source, {}, error);
        EXPECT_TRUE(model.has_value()) << error.toStdString();
        if (!model)
            return {};
        for (const ReportLayoutFinding& f : checkReportLayout(*model))
            ADD_FAILURE() << f.describe(name).toStdString();
        static const QRegularExpression swim(QStringLiteral("^((\\d+|EX) )?(\\w+) Swim\\b"));
        QStringList out;
        for (const ReportPage& page : model->pages)
            for (const QString& line : columnLines(page, columns)) {
                if (isHeading(line)) {
                    heading(out, line);
                    continue;
                }
                const auto m = swim.match(line);
                if (m.hasMatch())
                    out << (m.captured(2).isEmpty() ? QStringLiteral("-") : m.captured(2)) +
                               QLatin1Char(' ') + m.captured(3);
            }
        return out;
    }
    QStringList page()
    {
        const QString file = path(QStringLiteral("Results.htm"));
        MeetResultsOptions o = options(1);
        o.chkHTML = true;
        answerSaveFile(file);
        expectMsg(QStringLiteral("Saved"), QStringLiteral("File saved as    ") + file, vb::OK);
        print(o);
        verifyPrompts();
        QString why;
        bool missing = false;
        const QString dom = chromiumDom(file, why, missing);
        EXPECT_FALSE(dom.isEmpty()) << why.toStdString();
        static const QRegularExpression item(
            QStringLiteral("bgcolor=\"?(?:yellow|wheat)\"?[^>]*>(?:\\s*<font[^>]*>)*\\s*([^<]+)<|"
                           "(?:\\n|<pre>)\\s*(\\d+|EX)?\\s+(\\w+) Swim\\b"),
            QRegularExpression::CaseInsensitiveOption);
        QStringList out;
        for (auto it = item.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                const QString h =
                    m.captured(1).trimmed().replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                heading(out, h == QLatin1String("PRELIM RESULTS") ? QStringLiteral("Preliminaries") : h);
            } else {
                out << (m.captured(2).isEmpty() ? QStringLiteral("-") : m.captured(2)) + QLatin1Char(' ') +
                           m.captured(3);
            }
        }
        return out;
    }
    // The media text of the finals (or the only round) and then of the prelims: its round label, sex
    // headings and paragraphs, each paragraph as its swims "place name" joined by ", ".
    QStringList media()
    {
        QStringList out;
        const bool twoRounds =
            value(QStringLiteral("SELECT count(*) FROM events WHERE val(DESC) > 3 AND val(DESC) <> 7"))
                .toInt() > 0;
        for (const qint16 include : {3, 2}) {
            if (include == 2 && !twoRounds)
                continue;
            const QString file = path(QStringLiteral("APResults.txt"));
            QFile::remove(file);
            MeetResultsOptions o = options(include);
            o.ChkAPFormat = true;
            o.chkteamscores = false;
            answerSaveFile(file);
            expectMsg(QStringLiteral("AP Results"), QStringLiteral("File saved as ") + file, vb::OK);
            print(o);
            verifyPrompts();
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue; // no event of that round
            const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
            QStringList paragraph;
            static const QRegularExpression swim(
                QStringLiteral("(?:^|;)\\s*(?:(\\d+|EX)\\. )?(\\w+) Swim\\b"));
            static const QRegularExpression subGroup(QStringLiteral("^\\d+(-\\d+|&UN|&OV)$"));
            const auto flush = [&] {
                QStringList swims;
                for (auto it = swim.globalMatch(paragraph.join(QLatin1Char(' '))); it.hasNext();) {
                    const auto m = it.next();
                    swims << (m.captured(1).isEmpty() ? QStringLiteral("-") : m.captured(1)) +
                                 QLatin1Char(' ') + m.captured(2);
                }
                if (!swims.isEmpty())
                    out << swims.join(QStringLiteral(", "));
                paragraph.clear();
            };
            for (int i = 1; i < lines.size(); ++i) {
                const QString& line = lines[i];
                if (line == QLatin1String("PRELIM RESULTS") || line == QLatin1String("GIRLS") ||
                    line == QLatin1String("BOYS") || subGroup.match(line).hasMatch()) {
                    flush();
                    out << (line == QLatin1String("PRELIM RESULTS") ? QStringLiteral("Preliminaries") : line);
                } else if (line.trimmed().isEmpty() ||
                           (line.endsWith(QLatin1Char(':')) && !line.startsWith(' '))) {
                    flush();
                } else {
                    paragraph << line;
                }
            }
            flush();
        }
        return out;
    }
    // The documents' view of `shown`: the web page has no label over a final; the media text lists
    // each run of swims as one paragraph, headed only by its round, sub group and sex.
    static QStringList webOf(const QStringList& shown)
    {
        QStringList out = shown;
        out.removeAll(QStringLiteral("Final"));
        return out;
    }
    static QStringList mediaOf(const QStringList& shown)
    {
        static const QRegularExpression swim(QStringLiteral("^(\\d+|EX|-) \\w+$"));
        static const QRegularExpression subGroup(QStringLiteral("^\\d+(-\\d+|&UN|&OV)$"));
        QStringList finals, prelims;
        QStringList* out = &finals;
        bool open = false;
        for (const QString& s : shown) {
            if (s == QLatin1String("Preliminaries")) {
                out = &prelims;
                *out << s;
                open = false;
            } else if (s == QLatin1String("Final")) {
                out = &finals; // each final heat in the same paragraph
            } else if (s == QLatin1String("GIRLS") || s == QLatin1String("BOYS") ||
                       subGroup.match(s).hasMatch()) {
                *out << s;
                open = false;
            } else if (swim.match(s).hasMatch()) {
                if (open)
                    out->last() += QStringLiteral(", ") + s;
                else
                    *out << s;
                open = true;
            }
        }
        return finals + prelims;
    }

    // Each printed row whose place is a number against the place and points the save stored: the
    // final's (or the only round's) or the prelims'.
    void printedAsStored(const QSet<int>& bySections = {})
    {
        print(options(1));
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT NAMEE, trim(ifnull(LANE, '')), trim(ifnull(POINTS, '')), SEQUENCE FROM hstable "
            "WHERE ifnull(\"NEXT\", 0) <> 555 AND trim(ifnull(TIME, '')) <> '' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = rs.field(0).toString();
            const int eid = eidOfName(name);
            const int sequence = rs.field(3).toInt();
            const bool prelims =
                sequence < static_cast<int>(runState.RowPrelims.size()) && runState.RowPrelims[sequence];
            const int event =
                sequence < static_cast<int>(runState.RowEvents.size()) ? runState.RowEvents[sequence] : 0;
            const QString lane = rs.field(1).toString();
            SCOPED_TRACE(name.toStdString());
            if (lane.isEmpty() || lane == QLatin1String("EX"))
                continue;
            if (!bySections.contains(event)) {
                EXPECT_EQ(lane, storedPlace(eid, prelims));
            }
            const QString points =
                value(QStringLiteral("SELECT trim(FINALPOINTS) FROM entries WHERE EID = ?"), {eid})
                    .toString();
            EXPECT_EQ(rs.field(2).toString(), prelims || Val(points) <= 0 ? QString() : points);
        }
    }
    // The entry of a printed name: a swimmer by her first name, a relay by its team.
    int eidOfName(const QString& printed) const
    {
        const QString first = printed.simplified().section(QLatin1Char(' '), 0, 0);
        for (auto it = eidOf.cbegin(); it != eidOf.cend(); ++it)
            if (it.key().compare(first, Qt::CaseInsensitive) == 0)
                return it.value();
        return 0;
    }
    QString storedPlace(int eid, bool prelims)
    {
        return value(prelims ? QStringLiteral("SELECT PRELIMPLACE FROM entries WHERE EID = ?")
                             : QStringLiteral("SELECT FINALPLACE FROM entries WHERE EID = ?"),
                     {eid})
            .toString();
    }
    // The event print of the results screen (its paper and F10 page) of each round of the event:
    // "place name" in its order, each place those the save stored (unless by `sections`: the print's
    // classes, each numbered from 1).
    QStringList eventPrint(int event, bool sections = false)
    {
        QStringList out;
        const bool twoRounds =
            value(QStringLiteral("SELECT val(DESC) FROM events WHERE EVENTNUM = ?"), {event}).toInt() > 3;
        for (const int round : twoRounds ? QVector<int>{2, 1} : QVector<int>{1}) {
            show(event, round);
            EventResultsOptions options;
            QVector<ReportRow> rows;
            EXPECT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
            QSet<int> listed;
            QStringList printed;
            for (const ReportRow& r : rows) {
                const QString name = r.NAMEE.simplified().section(QLatin1Char(' '), 0, 0);
                if (name.isEmpty())
                    continue;
                listed << eidOfName(name);
                const QString place = r.PLACE.trimmed();
                printed << (place.isEmpty() ? QStringLiteral("-") : place) + QLatin1Char(' ') + name;
                const bool placed = !place.isEmpty() && place.at(0).isDigit();
                if (placed && !sections) {
                    EXPECT_EQ(place, storedPlace(eidOfName(name), round == 1 && twoRounds))
                        << "event print: " << name.toStdString();
                }
            }
            // Every swim of the round with a result (not a code, which the print leaves out unless
            // asked) is listed.
            const bool prelims = round == 1 && twoRounds;
            const QString result = prelims ? QStringLiteral("PRELIMTIME") : QStringLiteral("FINALTIME");
            for (const QString& swim : column(
                     QStringLiteral(
                         "SELECT EID FROM entries e WHERE e.EVENT = ? AND val(ifnull(e.%1, 0)) > 1 "
                         "AND val(e.%1) < 9999 %2 ORDER BY e.EID")
                         .arg(result, prelims ? QString() : QStringLiteral("AND ifnull(e.FINALHEAT, 0) > 0")),
                     {event})) {
                EXPECT_TRUE(listed.contains(swim.toInt()))
                    << "event print lists entry " << swim.toStdString();
            }
            EXPECT_EQ(f10Page(rows), printed) << "F10 page";
            out << printed;
        }
        return out;
    }
    // The F10 page of the rows, as the print hands them to it: "place name" of each result line.
    QStringList f10Page(const QVector<ReportRow>& rows)
    {
        storeEventResultRows(state.WorkTableName, rows);
        setupValue(SetupHtmlFolder) = path(QString());
        state.HtmlFileName = QStringLiteral("event.htm");
        EXPECT_TRUE(PRINTHTML(state));
        QFile f(path(QStringLiteral("event.htm")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList out;
        for (const QString& line :
             QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")))) {
            const QString name = line.mid(4, 25).simplified().section(QLatin1Char(' '), 0, 0);
            if (name.isEmpty() || eidOfName(name) == 0 || line.startsWith(QLatin1Char('<')))
                continue;
            const QString place = line.left(4).trimmed();
            out << (place.isEmpty() ? QStringLiteral("-") : place) + QLatin1Char(' ') + name;
        }
        return out;
    }

    // The SD3 export of the meet's results: each swimmer's D0 record and each relay team's E0 record
    // with the prelims and finals places and the points the save stored, a code or an exhibition swim
    // with none (0).
    void exportedAsStored()
    {
        SdifExportSettings settings;
        loadSdifScreen(settings, false);
        settings.fileTypeIndex = 1;
        settings.fileType = QString::fromLatin1(sdiflists::FileTypes[1]);
        const QString file = path(QStringLiteral("results.sd3"));
        QFile::remove(file);
        ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
        said.install();
        said.answerTitled(QStringLiteral("NOT MEET RESULTS"), vb::Yes);
        said.answerSaveFile(file);
        const bool written =
            ExportNow(settings, QStringLiteral("1"), QString::number(lastEvent), 1, false).written;
        said.uninstall();
        ASSERT_TRUE(written);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int swims = 0, relays = 0;
        for (const QByteArray& bytes : f.readAll().split('\n')) {
            const QString line = QString::fromLatin1(bytes);
            // A swimmer's D0 record, or a relay team's E0 record (its team's initials after the LSC).
            const bool relay = line.startsWith(QLatin1String("E0"));
            if (!line.startsWith(QLatin1String("D0")) && !relay)
                continue;
            const int shift = relay ? 43 : 0; // the E0 record's places and points
            const QString who = relay ? line.mid(12, 6).trimmed().right(4)
                                      : line.mid(11, 28).section(QLatin1Char(','), 1).trimmed();
            const int event = line.mid(relay ? 26 : 72, 4).trimmed().toInt();
            Recordset rs = meetState().MeetDatabase->openRecordset(
                QStringLiteral(
                    "SELECT ifnull(PRELIMPLACE, 0), ifnull(FINALPLACE, 0), val(FINALPOINTS), "
                    "val(ifnull(EXHIBITION, 0)), val(FINALTIME), val(PRELIMTIME) FROM entries "
                    "JOIN athletes ON athletes.ID = entries.ATHLETEID JOIN teams ON teams.TEAMID = "
                    "athletes.CLUB WHERE %1 = ? AND entries.EVENT = ?")
                    .arg(relay ? QStringLiteral("trim(teams.INITIALS)") : QStringLiteral("athletes.FIRST")),
                {who, event});
            QVariantList stored;
            for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
                stored << rs.field(i);
            SCOPED_TRACE(line.toStdString());
            ASSERT_EQ(stored.size(), 6);
            ++swims;
            relays += relay ? 1 : 0;
            const bool none = stored[3].toDouble() == -1;
            const double finalTime = stored[4].toDouble();
            const bool finalCode = finalTime > 9999 || (finalTime > 0 && finalTime < 1);
            EXPECT_EQ(line.mid(135 - shift, 3).trimmed().toInt(), none || finalCode ? 0 : stored[1].toInt())
                << "finals place";
            EXPECT_EQ(Val(line.mid(138 - shift, 4)), none || finalCode ? 0 : stored[2].toDouble())
                << "points";
            const QString prelimPlace = line.mid(132 - shift, 3).trimmed();
            const double prelimTime = stored[5].toDouble();
            if (!prelimPlace.isEmpty() && prelimTime > 0) {
                EXPECT_EQ(prelimPlace.toInt(), none || prelimTime > 9999 ? 0 : stored[0].toInt())
                    << "prelims place";
            }
        }
        EXPECT_GT(swims, 0);
        EXPECT_EQ(relays,
                  value(QStringLiteral("SELECT count(*) FROM entries JOIN events ON events.EVENTNUM = "
                                       "entries.EVENT WHERE events.IR = 'R'"))
                      .toInt());
    }

    // The award labels of every event as the results screen's label run prints them (labels by place,
    // eight places): each label's place against the final place the save stored. A timed final in
    // classes (`bySections`) is labelled class by class, each from 1: its label's place is one more
    // than the scoring swims of its class that were faster.
    void labelsAsStored(const QSet<int>& bySections)
    {
        QString record(40, QLatin1Char(' '));
        record.replace(0, 3, QStringLiteral("8  "));
        record[20] = QLatin1Char('1');
        record[22] = QLatin1Char('1');
        record.replace(23, 3, QStringLiteral("8  "));
        setupValue(SetupAwardLabelOptions) = record;
        ScopedAnswer<void(LabelInfo&, bool)> dialog(notifier().labelinfo, [&](LabelInfo& info, bool) {
            info.start = 1;
            info.finish = qint16(lastEvent);
            info.IndivPlaces = 8;
            info.RelayPlaces = 8;
            info.cflag = 1;
            info.PrintPreview1 = 1;
        });
        QStringList printed;
        const ReportPrinter before =
            installReportPrinter([&](const QString& report, qint16, qint16, const QString&, const QString&) {
                printed << report;
            });
        show(1);
        cmdAwardLabels_Click(state);
        installReportPrinter(before);
        EXPECT_EQ(printed, QStringList{QStringLiteral("zarnawards.rpt")});
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT trim(NAMEE), trim(PLACE), val(EVNUM) FROM hstable4 WHERE val(EVNUM) > 0 ORDER BY rowid"));
        QMap<int, int> labels; // of each entry: one, or one for each swimmer of a relay team
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = rs.field(0).toString();
            SCOPED_TRACE(name.toStdString());
            const int eid = eidOfName(name);
            ++labels[eid];
            EXPECT_EQ(value(QStringLiteral("SELECT EVENT FROM entries WHERE EID = ?"), {eid}).toInt(),
                      rs.field(2).toInt());
            const QString inClass =
                value(
                    QStringLiteral("SELECT 1 + count(*) FROM entries o JOIN entries e ON e.EID = ? WHERE "
                                   "o.EVENT = e.EVENT AND o.ABC = e.ABC AND val(ifnull(o.EXHIBITION, 0)) = 0 "
                                   "AND val(o.FINALTIME) > 0 AND val(o.FINALTIME) < val(e.FINALTIME)"),
                    {eid})
                    .toString();
            EXPECT_EQ(rs.field(1).toString(),
                      bySections.contains(rs.field(2).toInt()) ? inClass : storedPlace(eid, false))
                << "award label";
        }
        // Every placed swim of the eight places takes its labels, once.
        for (const QString& placed : column(QStringLiteral(
                 "SELECT e.EID || ' ' || (SELECT v.IR FROM events v WHERE v.EVENTNUM = e.EVENT LIMIT 1) FROM "
                 "entries e WHERE e.FINALPLACE BETWEEN 1 AND 8 AND "
                 "val(ifnull(e.EXHIBITION, 0)) = 0 AND val(e.FINALTIME) > 1 AND val(e.FINALTIME) < 9999"))) {
            const int eid = placed.section(QLatin1Char(' '), 0, 0).toInt();
            const bool relay = placed.section(QLatin1Char(' '), 1, 1) == QLatin1String("R");
            EXPECT_EQ(labels.value(eid), relay ? 4 : 1) << "award labels of entry " << eid;
        }
    }

    // The dual sheet of the two teams places by its own rule, not by the stored places: each group
    // the save places apart (a sub group, a sex of a mixed timed final, a masters age group) ranks
    // the two teams' placed swims by result, exhibition swims passed over, tied swims sharing the
    // points of their places, each swim's points printed to one decimal. Its totals against that
    // count by hand.
    void dualSheetCounts()
    {
        SpecialReportOptions o;
        o.opttype = 6;
        o.combohowmany = 0;
        o.optnumbers = 1;
        SpecialReportRun r;
        r.FirstIndex = 1;
        r.LastIndex = qint16(lastEvent);
        r.IndexStep = 1;
        ASSERT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r, {}));
        const QStringList sheet =
            column(QStringLiteral("SELECT RUN1 || '/' || RUN2 FROM stable ORDER BY rowid"));
        ASSERT_FALSE(sheet.isEmpty());

        QVector<double> table(64, 0.0);
        Recordset pts =
            meetState().MeetDatabase->openRecordset(QStringLiteral("SELECT PLACE, INDIV FROM points"));
        for (; !pts.eof(); pts.moveNext())
            table[pts.field(0).toInt()] = Val(pts.field(1).toString());
        // Each placed swim with its group and its result, best first within the group (the final
        // heats of a prelims/finals event in their order, the first the fastest).
        struct Placed {
            QString group;
            int heat;
            double result;
            int club;
        };
        QVector<Placed> swims;
        Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral(
            "SELECT e.EVENT, e.MULTI, a.SEX, e.MASTERSPLACE, val(e.FINALTIME), a.CLUB, v.SX, val(v.DESC), "
            "v.STROKENAME, e.FINALHEAT FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN events v ON "
            "v.rowid = (SELECT min(rowid) FROM events WHERE EVENTNUM = e.EVENT) "
            "WHERE val(ifnull(e.EXHIBITION, 0)) = 0 AND val(e.FINALPLACE) > 0 AND val(e.FINALTIME) > 1 AND "
            "val(e.FINALTIME) < 9999 AND ifnull(e.SCR, 0) <> -1"));
        for (; !rs.eof(); rs.moveNext()) {
            const bool diving = rs.field(8).toString().contains(QLatin1String("DIVING"));
            const bool timedFinal = rs.field(7).toInt() <= 3 || rs.field(7).toInt() == 7;
            // Sub groups divide an event of an age-group meet only.
            QString group = rs.field(0).toString() + QLatin1Char('/') +
                            (meetState().MeetTypeCode == 1 ? rs.field(1).toString() : QString());
            if (rs.field(6).toString() == QLatin1String("X") && timedFinal)
                group += QLatin1Char('/') + rs.field(2).toString();
            if (meetState().MastersMeet && timedFinal)
                group += QLatin1Char('/') + rs.field(3).toString().left(7);
            const double result = rs.field(4).toDouble();
            swims.push_back({group, timedFinal ? 0 : rs.field(9).toInt(), diving ? -result : result,
                             rs.field(5).toInt()});
        }
        std::stable_sort(swims.begin(), swims.end(), [](const Placed& a, const Placed& b) {
            return std::make_tuple(a.group, a.heat, a.result) < std::make_tuple(b.group, b.heat, b.result);
        });
        double totals[3] = {0, 0, 0};
        for (int i = 0; i < swims.size();) {
            int place = 1;
            for (int k = i - 1; k >= 0 && swims[k].group == swims[i].group; --k)
                ++place;
            int tied = 1;
            while (i + tied < swims.size() && swims[i + tied].group == swims[i].group &&
                   swims[i + tied].heat == swims[i].heat && swims[i + tied].result == swims[i].result)
                ++tied;
            double sum = 0;
            for (int k = 0; k < tied; ++k)
                sum += table.value(place + k);
            for (int k = 0; k < tied; ++k)
                totals[qBound(1, swims[i + k].club, 2)] += QString::number(sum / tied, 'f', 1).toDouble();
            i += tied;
        }
        EXPECT_EQ(sheet.last(),
                  QString::number(totals[1], 'f', 1) + QLatin1Char('/') + QString::number(totals[2], 'f', 1))
            << "dual sheet totals";
    }

    // A team-score run as the Scoring screen starts it changes no stored point, and its team totals are
    // the sums of the stored points.
    void runKeepsTheStoredPoints()
    {
        const QString points =
            QStringLiteral("SELECT EID || ':' || trim(FINALPOINTS) FROM entries ORDER BY EID");
        const QStringList before = column(points);
        if (value(QStringLiteral("SELECT count(*) FROM entries WHERE val(FINALPOINTS) > 0")).toInt() == 0)
            return; // nothing to score: the run would only say so
        QStringList sums;
        for (const QString& team :
             column(QStringLiteral("SELECT trim(t.NAMEE) || ' ' || printf('%.1f', sum(val(e.FINALPOINTS))) "
                                   "FROM entries e JOIN athletes a "
                                   "ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB GROUP BY t.NAMEE "
                                   "HAVING sum(val(e.FINALPOINTS)) > 0 ORDER BY 1")))
            sums << team;
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0'"));
        ScoringState scoring;
        ScoringScreenOptions options;
        HeadlessScoringView view;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QString::number(lastEvent);
        qint16 start = 1, end = lastEvent, sequence = 1, kind = 0, type = 1, html = 0, age = 0;
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
        EXPECT_EQ(column(points), before) << "after the scoring run";
        QStringList totals;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT trim(TEAM) || ' ' || printf('%.1f', val(POINTS)) FROM hstable WHERE \"NEXT\" = 555 AND "
            "val(POINTS) > 0 ORDER BY 1"));
        for (; !rs.eof(); rs.moveNext())
            totals << rs.field(0).toString();
        EXPECT_EQ(totals, sums);
    }

    // Every road shows `shown`; the stored places are printed where `asStored`.
    // (`mediaText` when its titles stand for the headings).
    void everyRoadShows(const QStringList& shown, bool asStored, const QStringList& mediaText = {})
    {
        EXPECT_EQ(paper(1), shown) << "paper, one column";
        EXPECT_EQ(paper(3), shown) << "paper, three columns";
        EXPECT_EQ(media(), mediaText.isEmpty() ? mediaOf(shown) : mediaText) << "media text";
        EXPECT_EQ(page(), webOf(shown)) << "web page";
        if (asStored)
            printedAsStored();
    }

    // A text kept for the test's swims.
    const char* kept(const QString& text)
    {
        texts.push_back(text.toLatin1());
        return texts.back().constData();
    }

    std::deque<QByteArray> texts;
    QMap<QString, int> eidOf;
    int nextEid = 0;
    int lastEvent = 1;
    MeetResultsState runState;
    ReportPreviewHandler previewBefore;
};

// Eight swimmers of a prelims/finals event: the prelims F1 ... F8 by time, the final in reverse.
QVector<StoredPlacesPrinted::Swim> eightGirls()
{
    return {{"Fa", 'F', "30.00", "30.70"}, {"Fb", 'F', "30.10", "30.60"}, {"Fc", 'F', "30.20", "30.50"},
            {"Fd", 'F', "30.30", "30.40"}, {"Fe", 'F', "30.40", "30.30"}, {"Ff", 'F', "30.50", "30.20"},
            {"Fg", 'F', "30.60", "30.10"}, {"Fh", 'F', "30.70", "30.00"}};
}
// Four girls and four boys: the girls' prelims first, the final placed across the sexes.
QVector<StoredPlacesPrinted::Swim> fourAndFour()
{
    return {{"Fa", 'F', "31.00", "29.50"}, {"Fb", 'F', "31.10", "29.70"}, {"Fc", 'F', "31.20", "29.90"},
            {"Fd", 'F', "31.30", "30.10"}, {"Ma", 'M', "30.00", "29.60"}, {"Mb", 'M', "30.10", "29.80"},
            {"Mc", 'M', "30.20", "30.00"}, {"Md", 'M', "30.30", "30.20"}};
}
const QStringList kEightGirls{"Final", "1 Fh", "2 Fg", "3 Ff",          "4 Fe", "5 Fd",
                              "6 Fc",  "7 Fb", "8 Fa", "Preliminaries", "1 Fa", "2 Fb",
                              "3 Fc",  "4 Fd", "5 Fe", "6 Ff",          "7 Fg", "8 Fh"};
const QStringList kFourAndFour{"Final", "1 Fa", "2 Ma",          "3 Fb",  "4 Mb", "5 Fc", "6 Mc",
                               "7 Fd",  "8 Md", "Preliminaries", "GIRLS", "1 Fa", "2 Fb", "3 Fc",
                               "4 Fd",  "BOYS", "5 Ma",          "6 Mb",  "7 Mc", "8 Md"};

} // namespace

TEST_F(StoredPlacesPrinted, BothRoundsOfAPrelimsFinalsEventPrintTheirStoredPlacesInEveryKindOfMeet)
{
    const struct {
        const char* name;
        const char* kind;
        const char* type;
        const char* sex;
        QStringList shown;
    } cases[] = {
        {"ordinary meet", "", "", "GIRLS", kEightGirls},
        {"A meet", "A", "2", "GIRLS", kEightGirls},
        {"A-B meet", "A-B", "3", "GIRLS", kEightGirls},
        {"ordinary meet, mixed", "", "", "MIXED", kFourAndFour},
        {"A meet, mixed", "A", "2", "MIXED", kFourAndFour},
        {"A-B meet, mixed", "A-B", "3", "MIXED", kFourAndFour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        meetKind(QString::fromLatin1(c.kind), QString::fromLatin1(c.type));
        lastEvent = 1;
        EventOf ev;
        ev.format = 4;
        ev.sex = c.sex;
        ev.swims = QString::fromLatin1(c.sex) == QLatin1String("MIXED") ? fourAndFour() : eightGirls();
        swimAndSave(ev);
        everyRoadShows(c.shown, true);
    }
}

// An A-B meet whose timed final before it was divided by letters: the prelims/finals event after it
// prints its stored places, no section of its own.
TEST_F(StoredPlacesPrinted, APrelimsFinalsEventAfterATimedFinalWithLettersPrintsItsStoredPlaces)
{
    for (const char* sex : {"GIRLS", "MIXED"}) {
        SCOPED_TRACE(sex);
        meetKind(QStringLiteral("A-B"), QStringLiteral("312 3"), QStringLiteral("30.50"),
                 QStringLiteral("31.50"));
        EventOf timed;
        timed.swims = {{"Ta", 'F', nullptr, "30.00"},
                       {"Tb", 'F', nullptr, "30.20"},
                       {"Tc", 'F', nullptr, "31.00"},
                       {"Td", 'F', nullptr, "32.00"}};
        swimAndSave(timed);
        ASSERT_EQ(column(QStringLiteral("SELECT ifnull(ABC, '') FROM entries ORDER BY EID")),
                  QStringList({"A", "A", "B", "C"}));
        EventOf ev;
        ev.number = 2;
        ev.format = 4;
        ev.sex = sex;
        ev.stroke = "BACKSTROKE";
        ev.swims = QString::fromLatin1(sex) == QLatin1String("MIXED") ? fourAndFour() : eightGirls();
        swimAndSave(ev);
        lastEvent = 2;
        QStringList shown{"A DIVISION", "1 Ta", "2 Tb", "B DIVISION", "1 Tc", "C DIVISION", "1 Td"};
        const QStringList& second =
            QString::fromLatin1(sex) == QLatin1String("MIXED") ? kFourAndFour : kEightGirls;
        // The media text: each event's final (or only round) a paragraph of its own, then the prelims.
        QStringList media = mediaOf(second);
        media.prepend(QStringLiteral("1 Ta, 2 Tb, 1 Tc, 1 Td"));
        everyRoadShows(shown + second, false, media);
    }
}

// An A/B and an A/B/C finals event of an A meet: each final heat by its stored places, the prelims
// by theirs.
TEST_F(StoredPlacesPrinted, TheFinalsOfAnABAndAnABCFinalsEventPrintTheirStoredPlaces)
{
    for (const int finals : {2, 3}) {
        SCOPED_TRACE(finals);
        meetKind(QStringLiteral("A"), QStringLiteral("2"));
        static const char* const names[] = {"Sa", "Sb", "Sc", "Sd", "Se", "Sf", "Sg", "Sh",
                                            "Si", "Sj", "Sk", "Sl", "Sm", "Sn", "So", "Sp",
                                            "Sq", "Sr", "Ss", "St", "Su", "Sv", "Sw", "Sx"};
        EventOf ev;
        ev.format = 3 + finals;
        const int count = 8 * finals;
        for (int k = 0; k < count; ++k)
            ev.swims.push_back({names[k], 'F', kept(QString::number(40.0 + k * 0.1, 'f', 2)),
                                kept(QString::number(39.0 + ((k / 8) * 8 + 7 - k % 8) * 0.1, 'f', 2))});
        swimAndSave(ev);
        // Each final heat reversed: the slowest qualifier of a heat wins it.
        QStringList shown;
        for (int heat = 0; heat < finals; ++heat) {
            shown << QStringLiteral("Final");
            for (int k = 7; k >= 0; --k)
                shown
                    << QStringLiteral("%1 %2").arg(heat * 8 + 8 - k).arg(QLatin1String(names[heat * 8 + k]));
        }
        shown << QStringLiteral("Preliminaries");
        for (int k = 0; k < count; ++k)
            shown << QStringLiteral("%1 %2").arg(k + 1).arg(QLatin1String(names[k]));
        everyRoadShows(shown, true);
    }
}

// A timed final of an A meet keeps its sections, each sex of a mixed one from 1 under its heading.
TEST_F(StoredPlacesPrinted, ATimedFinalOfAnAMeetKeepsItsSectionsNumberedFromOne)
{
    meetKind(QStringLiteral("A"), QStringLiteral("21  1"), QStringLiteral("31.00"));
    EventOf ev;
    ev.sex = "MIXED";
    ev.swims = {{"Fa", 'F', nullptr, "30.00"},
                {"Ma", 'M', nullptr, "30.50"},
                {"Fb", 'F', nullptr, "31.50"},
                {"Mb", 'M', nullptr, "32.00"},
                {"Fc", 'F', nullptr, "30.80"}};
    swimAndSave(ev);
    everyRoadShows({"A DIVISION", "GIRLS", "1 Fa", "2 Fc", "BOYS", "1 Ma", "B DIVISION", "GIRLS", "1 Fb",
                    "BOYS", "1 Mb"},
                   false);
}

// Diving is placed best score first, codes last, and printed by its stored places: in an A meet and
// an A-B meet (whose diving carries no letters) as in an ordinary meet, single-sex and mixed, a tie at
// 2nd among them; a masters meet places each age group so.
TEST_F(StoredPlacesPrinted, DivingIsPlacedAndPrintedHighestScoreFirstInEveryKindOfMeet)
{
    const QVector<Swim> girls{{"Bo", 'F', nullptr, "230.00"},
                              {"Cay", 'F', nullptr, "240.00"},
                              {"Dq", 'F', nullptr, "DQ"},
                              {"Dee", 'F', nullptr, "250.00"},
                              {"Cia", 'F', nullptr, "240.00"}};
    const QVector<Swim> mixed{{"Gia", 'F', nullptr, "200.00"},
                              {"Hope", 'F', nullptr, "210.00"},
                              {"Ike", 'M', nullptr, "190.00"},
                              {"Hal", 'M', nullptr, "220.00"}};
    const QStringList girlsShown{"1 Dee", "2 Cay", "2 Cia", "4 Bo", "- Dq"};
    const QStringList mixedShown{"GIRLS", "1 Hope", "2 Gia", "BOYS", "1 Hal", "2 Ike"};
    const struct {
        const char* name;
        const char* kind;
        const char* type;
        const char* sex;
        const QVector<Swim>* swims;
        const QStringList* shown;
    } cases[] = {
        {"ordinary meet", "", "", "GIRLS", &girls, &girlsShown},
        {"A meet", "A", "2", "GIRLS", &girls, &girlsShown},
        {"A meet with an A cut", "A", "21  1", "GIRLS", &girls, &girlsShown},
        {"A-B meet", "A-B", "312 3", "GIRLS", &girls, &girlsShown},
        {"A meet, mixed", "A", "2", "MIXED", &mixed, &mixedShown},
        {"A-B meet, mixed", "A-B", "312 3", "MIXED", &mixed, &mixedShown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        meetKind(QString::fromLatin1(c.kind), QString::fromLatin1(c.type), QStringLiteral("245.00"),
                 QStringLiteral("235.00"));
        EventOf ev;
        ev.sex = c.sex;
        ev.stroke = "1M DIVING";
        ev.swims = *c.swims;
        swimAndSave(ev);
        everyRoadShows(*c.shown, true);
        // The event print (its paper and F10 page) lists every diver by the stored places, in a meet
        // that scores one class too: diving carries no class letters.
        QStringList places = *c.shown;
        places.removeAll(QStringLiteral("GIRLS"));
        places.removeAll(QStringLiteral("BOYS"));
        EXPECT_EQ(eventPrint(1), places) << "event print";
        runKeepsTheStoredPoints();
    }
}

TEST_F(StoredPlacesPrinted, AMastersMeetPlacesEachAgeGroupsDivingHighestScoreFirst)
{
    ScopedAnswer<bool()> ages(saveServices().ASSIGNAGE, [] { return true; });
    meetKind(QStringLiteral("masters"));
    EventOf ev;
    ev.sex = "WOMENS";
    ev.stroke = "1M DIVING";
    ev.swims = {{"Cia", 'F', nullptr, "240.00"},    {"Ada", 'F', nullptr, "250.00"},
                {"Bel", 'F', nullptr, "250.00"},    {"Hae", 'F', nullptr, "190.00", 2},
                {"Eva", 'F', nullptr, "200.00", 2}, {"Dq", 'F', nullptr, "DQ"}};
    swimAndSave(ev);
    EXPECT_EQ(
        column(QStringLiteral("SELECT MASTERSPLACE FROM entries WHERE val(FINALPOINTS) > 0 ORDER BY EID")),
        QStringList({"F    25     3", "F    25     1", "F    25     1", "F    30     2", "F    30     1"}));
    everyRoadShows({"Women 25-29", "1 Ada", "1 Bel", "3 Cia", "- Dq", "Women 30-34", "1 Eva", "2 Hae"}, true);
    EXPECT_EQ(eventPrint(1), QStringList({"1 Ada", "1 Bel", "3 Cia", "- Dq", "1 Eva", "2 Hae"}))
        << "event print";
    runKeepsTheStoredPoints();
}

// In an A meet and an A-B meet the one pass over a multi-age timed final prints, within each section,
// each sub group under its label from 1 (within each sex of a mixed one); an ordinary meet prints the
// same event sub group by sub group, each under its own title.
TEST_F(StoredPlacesPrinted, AMultiAgeTimedFinalOfAnAMeetPrintsEachSubGroupFromOneWithinItsSection)
{
    const QVector<std::pair<int, int>> twoGroups{{9, 10}, {11, 12}};
    const QVector<Swim> girls{{"Amy", 'F', nullptr, "36.00", 1},
                              {"Ada", 'F', nullptr, "36.50", 1},
                              {"Bea", 'F', nullptr, "33.00", 2},
                              {"Bel", 'F', nullptr, "33.50", 2}};
    const QVector<Swim> boys{{"Al", 'M', nullptr, "45.00", 1},
                             {"Ben", 'M', nullptr, "40.00", 2},
                             {"Bob", 'M', nullptr, "40.50", 2},
                             {"Cal", 'M', nullptr, "37.00", 3}};
    const QVector<Swim> mixed{{"Gia", 'F', nullptr, "80.00", 1},  {"Gus", 'M', nullptr, "78.00", 1},
                              {"Gem", 'F', nullptr, "81.00", 1},  {"Hal", 'M', nullptr, "74.00", 2},
                              {"Hana", 'F', nullptr, "75.00", 2}, {"Hep", 'M', nullptr, "76.00", 2}};
    const struct {
        const char* name;
        const char* kind;
        const char* type;
        const char* aCut;
        const char* bCut;
        const char* sex;
        QVector<std::pair<int, int>> groups;
        const QVector<Swim>* swims;
        QStringList letters;
        QStringList shown;
        bool asStored;
        QStringList media;
    } cases[] = {
        {"an A meet without cut times",
         "A",
         "2",
         "",
         "",
         "GIRLS",
         twoGroups,
         &girls,
         {"", "", "", ""},
         {"9-10", "1 Amy", "2 Ada", "11-12", "1 Bea", "2 Bel"},
         true,
         {}},
        {"an A meet, three sub groups",
         "A",
         "2",
         "",
         "",
         "BOYS",
         {{0, 8}, {9, 10}, {11, 12}},
         &boys,
         {"", "", "", ""},
         {"8&UN", "1 Al", "9-10", "1 Ben", "2 Bob", "11-12", "1 Cal"},
         true,
         {}},
        {"an A meet, mixed",
         "A",
         "2",
         "",
         "",
         "MIXED",
         twoGroups,
         &mixed,
         {"", "", "", "", "", ""},
         {"9-10", "GIRLS", "1 Gia", "2 Gem", "11-12", "1 Hana", "9-10", "BOYS", "1 Gus", "11-12", "1 Hal",
          "2 Hep"},
         true,
         {}},
        {"an A meet with cut times scoring every class (no letters)",
         "A",
         "21   ",
         "34.00",
         "",
         "GIRLS",
         twoGroups,
         &girls,
         {"", "", "", ""},
         {"9-10", "1 Amy", "2 Ada", "11-12", "1 Bea", "2 Bel"},
         true,
         {}},
        {"an A meet, a sub group split across A and B",
         "A",
         "21  1",
         "36.20",
         "",
         "GIRLS",
         twoGroups,
         &girls,
         {"A", "B", "A", "A"},
         {"9-10", "A DIVISION", "1 Amy", "11-12", "1 Bea", "2 Bel", "9-10", "B DIVISION", "1 Ada"},
         false,
         {}},
        {"an A-B meet",
         "A-B",
         "312 3",
         "34.00",
         "36.20",
         "GIRLS",
         twoGroups,
         &girls,
         {"B", "C", "A", "A"},
         {"11-12", "A DIVISION", "1 Bea", "2 Bel", "9-10", "B DIVISION", "1 Amy", "9-10", "C DIVISION",
          "1 Ada"},
         false,
         {}},
        {"an ordinary meet",
         "",
         "",
         "",
         "",
         "GIRLS",
         twoGroups,
         &girls,
         {"", "", "", ""},
         {"9-10", "1 Amy", "2 Ada", "11-12", "1 Bea", "2 Bel"},
         true,
         {"1 Amy, 2 Ada", "1 Bea, 2 Bel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        meetKind(QString::fromLatin1(c.kind), QString::fromLatin1(c.type), QString::fromLatin1(c.aCut),
                 QString::fromLatin1(c.bCut));
        EventOf ev;
        ev.sex = c.sex;
        ev.subGroups = c.groups;
        ev.swims = *c.swims;
        swimAndSave(ev);
        ASSERT_EQ(column(QStringLiteral("SELECT ifnull(ABC, '') FROM entries ORDER BY EID")), c.letters);
        everyRoadShows(c.shown, c.asStored, c.media);
    }
}

// An exhibition swim of an A meet's section prints "EX" and takes no place there, whether it is
// the section's first, in the middle (its time equal to the next swims', which tie with each other
// only) or last.
TEST_F(StoredPlacesPrinted, AnExhibitionSwimTakesNoPlaceInItsSection)
{
    const struct {
        const char* name;
        const char* kind;
        const char* type;
        const char* aCut;
        const char* bCut;
        QStringList shown;
    } cases[] = {
        {"an A meet",
         "A",
         "21  1",
         "31.00",
         "",
         {"A DIVISION", "EX Bea", "1 Ava", "EX Fay", "2 Cat", "2 Cay", "EX Gus", "B DIVISION", "1 Eva"}},
        {"an A-B meet",
         "A-B",
         "312 3",
         "30.00",
         "31.00",
         {"A DIVISION", "EX Bea", "1 Ava", "B DIVISION", "EX Fay", "1 Cat", "1 Cay", "EX Gus", "C DIVISION",
          "1 Eva"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        meetKind(QString::fromLatin1(c.kind), QString::fromLatin1(c.type), QString::fromLatin1(c.aCut),
                 QString::fromLatin1(c.bCut));
        EventOf ev;
        ev.swims = {{"Bea", 'F', nullptr, "29.00", 0, true}, {"Ava", 'F', nullptr, "29.80"},
                    {"Fay", 'F', nullptr, "30.20", 0, true}, {"Cat", 'F', nullptr, "30.20"},
                    {"Cay", 'F', nullptr, "30.20"},          {"Gus", 'F', nullptr, "30.90", 0, true},
                    {"Eva", 'F', nullptr, "32.00"}};
        swimAndSave(ev);
        everyRoadShows(c.shown, false);
    }
}

// An exhibition swim is never marked or listed as breaking a record, on any road: the results
// screen's rows as it loads them, the event print (the rows of its paper and F10 page), Meet Results
// on paper, in the media text (which keeps the swim, without record names) and on the web page, and
// Records Broken. A scoring swim that ties a record is marked. In the prelims and the final, and for
// an exhibition relay.
TEST_F(StoredPlacesPrinted, AnExhibitionSwimBreaksNoRecordOnAnyRoad)
{
    meetKind(QString());
    const char* record = "INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
                         "VALUES (?, ?, 'Rita', 'Holder', 'Old Club', ?, '06', '15', '11', '')";
    exec(record, {1, "MEET", "  :30.00"});
    exec(record, {1, "POOL", "  :29.50"});
    exec(record, {2, "POOL", " 1:05.00"});
    exec(record, {3, "POOL", " 2:00.00"});
    EventOf timed;
    timed.swims = {{"Bea", 'F', nullptr, "29.00", 0, true},
                   {"Ann", 'F', nullptr, "29.50"},
                   {"Cat", 'F', nullptr, "31.00"}};
    swimAndSave(timed);
    EventOf twoRounds;
    twoRounds.number = 2;
    twoRounds.format = 4;
    twoRounds.stroke = "BACKSTROKE";
    twoRounds.swims = {{"Eve", 'F', "64.00", "63.00", 0, true},
                       {"Fay", 'F', "65.00", "66.00"},
                       {"Gil", 'F', "66.00", "65.00"}};
    swimAndSave(twoRounds);
    EventOf relay;
    relay.number = 3;
    relay.stroke = "FREE RELAY";
    relay.ir = "R";
    relay.swims = {{"Rx", 'F', nullptr, " 1:59.00", 0, true}, {"Ry", 'F', nullptr, " 2:00.00"}};
    swimAndSave(relay);
    lastEvent = 3;

    // The swims, each with its record mark: "*" for a record equalled or beaten, "" for none. The
    // relay teams are known by their team.
    const QMap<QString, QString> marks{{"Bea", ""},  {"Ann", "*"}, {"Cat", ""}, {"Eve", ""},
                                       {"Fay", "*"}, {"Gil", "*"}, {"Rx", ""},  {"Ry", "*"}};
    const auto who = [](const QString& name) {
        const QString n = name.simplified();
        if (n.contains(QLatin1String("Riverside"), Qt::CaseInsensitive))
            return QStringLiteral("Rx");
        if (n.contains(QLatin1String("Lakeside"), Qt::CaseInsensitive))
            return QStringLiteral("Ry");
        const QString first = n.section(QLatin1Char(' '), 0, 0);
        return first.left(1).toUpper() + first.mid(1).toLower();
    };
    // Each reader's marks, swim by swim and round by round ("P" the prelims); every exhibition swim
    // among them.
    const auto expectMarks = [&](const QStringList& shown, const char* reader) {
        QStringList names;
        for (const QString& swim : shown) {
            const QString name = swim.section(QLatin1Char('|'), 0, 0);
            const QString prelims = swim.section(QLatin1Char('|'), 2, 2);
            names << name;
            QString expected = marks.value(name);
            if (name == QLatin1String("Gil") && prelims == QLatin1String("P"))
                expected.clear(); // 66.00 in the prelims
            if (name == QLatin1String("Fay") && prelims.isEmpty())
                expected.clear(); // 66.00 in the final
            EXPECT_EQ(swim.section(QLatin1Char('|'), 1, 1), expected) << reader << ": " << swim.toStdString();
        }
        for (const char* exhibition : {"Bea", "Eve", "Rx"})
            EXPECT_TRUE(names.contains(QLatin1String(exhibition))) << reader << ": " << exhibition;
    };

    // The results screen's rows as it loads each round, and the event print's rows of it.
    QStringList screen, eventPrint;
    for (const auto& [event, round] : {std::pair(1, 1), std::pair(2, 1), std::pair(2, 2), std::pair(3, 1)}) {
        SCOPED_TRACE(event * 10 + round);
        show(event, round);
        state.Options.chkrecords = 1;
        ASSERT_EQ(getevent(state), LoadOutcome::Loaded);
        QStringList loaded;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT NAMEE, trim(ifnull(REC, '')) FROM hstable6 WHERE trim(ifnull(NAMEE, '')) <> ''"));
        for (; !rs.eof(); rs.moveNext())
            loaded << who(rs.field(0).toString()) + QLatin1Char('|') +
                          rs.field(1).toString().remove(QLatin1Char('c')) +
                          (round == 1 && event == 2 ? "|P" : "");
        screen << loaded;
        EventResultsOptions options;
        options.chkrecords = true;
        QVector<ReportRow> rows;
        ASSERT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
        for (const ReportRow& r : rows)
            if (!r.NAMEE.trimmed().isEmpty())
                eventPrint << who(r.NAMEE) + QLatin1Char('|') + r.REC.trimmed() +
                                  (round == 1 && event == 2 ? "|P" : "");
    }
    expectMarks(screen, "results screen");
    expectMarks(eventPrint, "event print");

    // Meet Results on paper.
    MeetResultsOptions o = options(1);
    o.chkrecords = true;
    print(o);
    QStringList paper;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT NAMEE, trim(ifnull(REC, '')), SEQUENCE FROM hstable WHERE trim(ifnull(TIME, "
                       "'')) <> '' ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        const int sequence = rs.field(2).toInt();
        const bool prelims =
            sequence < static_cast<int>(runState.RowPrelims.size()) && runState.RowPrelims[sequence];
        paper << who(rs.field(0).toString()) + QLatin1Char('|') + rs.field(1).toString() +
                     (prelims ? "|P" : "");
    }
    expectMarks(paper, "paper");

    // The web page: each swim's line ends with its time and mark.
    const QString file = path(QStringLiteral("Results.htm"));
    o.chkHTML = true;
    answerSaveFile(file);
    expectMsg(QStringLiteral("Saved"), QStringLiteral("File saved as    ") + file, vb::OK);
    print(o);
    verifyPrompts();
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QStringList web;
    bool webPrelims = false;
    // A result line: its place, the name up to the wide gap after it, its time and mark at the end.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\d+|EX)\\s+(\\S+(?: \\S+)*)\\s{2,}.*\\d\\d\\.\\d\\d(\\S*)\\s*$"));
    for (const QString& l : QString::fromLatin1(page.readAll()).split(QStringLiteral("\r\n"))) {
        if (l.contains(QLatin1String("PRELIM RESULTS")))
            webPrelims = true;
        if (l.contains(QLatin1String("NAME=")))
            webPrelims = false;
        const auto m = line.match(l);
        if (m.hasMatch())
            web << who(m.captured(2)) + QLatin1Char('|') + m.captured(3) + (webPrelims ? "|P" : "");
    }
    expectMarks(web, "web page");

    // The media text: the finals, then the prelims; the exhibition swims with "EX" and no record name.
    QStringList media;
    for (const qint16 include : {3, 2}) {
        const QString text = path(QStringLiteral("APResults.txt"));
        MeetResultsOptions m = options(include);
        m.ChkAPFormat = true;
        m.chkteamscores = false;
        m.chkrecords = true;
        answerSaveFile(text);
        expectMsg(QStringLiteral("AP Results"), QStringLiteral("File saved as ") + text, vb::OK);
        print(m);
        verifyPrompts();
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString flat =
            QString::fromLatin1(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Each swim: its place, its name (up to its team or its time) and its record names.
        static const QRegularExpression swim(
            QStringLiteral("(\\d+|EX)\\. ([^,;]+?)(?:,[^;]*?)? [0-9:]*\\d\\.\\d\\d((?: \\(\\w+\\))*);"));
        for (auto it = swim.globalMatch(flat); it.hasNext();) {
            const auto mm = it.next();
            const QString name = who(mm.captured(2));
            media << name + QLatin1Char('|') + (mm.captured(3).isEmpty() ? QString() : QStringLiteral("*")) +
                         (include == 2 ? "|P" : "");
            if (name == QLatin1String("Bea")) {
                EXPECT_EQ(mm.captured(1), QStringLiteral("EX"));
            }
            if (name == QLatin1String("Ann")) {
                EXPECT_EQ(mm.captured(3), QStringLiteral(" (MEET) (POOL)"));
            }
        }
    }
    expectMarks(media, "media text");

    // Records Broken: the record holders and the swims listed under them.
    SpecialReportOptions ro;
    ro.opttype = 9;
    ro.comboteam = specialReportTeamItems();
    ro.comboteams = ro.comboteam;
    SpecialReportRun rr;
    rr.FirstIndex = 1;
    rr.LastIndex = 3;
    rr.IndexStep = 1;
    FillEventList(rr.EventListLines, false, 2);
    RECORDBREAKERS(ro, rr, {});
    EXPECT_EQ(column(QStringLiteral("SELECT trim(LINE2) || '|' || trim(ifnull(LINE6, '')) || '|' || "
                                    "trim(ifnull(LINE7, '')) FROM generic ORDER BY rowid")),
              QStringList({"Rita Holder|MEET|", "Ann Swim||", "Rita Holder|POOL|", "Ann Swim||",
                           "Rita Holder|POOL|", "Gil Swim||F", "Rita Holder|POOL|", "Fay Swim||P",
                           "Rita Holder|POOL|", "Ry Swim||"}));
}

// Every document that carries places and points holds the stored ones, in every meet shape: each
// round of a timed final with a tie, an exhibition swim and codes, a relay, a mixed event, a
// prelims/finals event, diving, a mixed multi-age timed final, an A/B finals event and a timed final
// of two heats, saved through the save, then Meet Results, the event print, the SD3 export, the award
// labels, the dual sheet (its own places: its team points against a count by hand) and a scoring run
// (which changes no stored point and totals them). Where a document prints other places by
// design, the shape says so: an A or A-B meet's swimming timed final in sections, each from 1 (in
// Meet Results, the event print and the award labels).
TEST_F(StoredPlacesPrinted, EveryDocumentHoldsTheStoredPlacesInEveryMeetShape)
{
    const struct {
        const char* name;
        const char* kind;
        const char* type;
        const char* aCut;
        const char* bCut;
    } shapes[] = {
        {"an ordinary meet", "", "", "", ""},
        {"an A meet without cut times", "A", "2", "", ""},
        {"an A meet scoring class A", "A", "21  1", "31.00", ""},
        {"an A meet scoring every class", "A", "21   ", "31.00", ""},
        {"an A-B meet scoring class A", "A-B", "312 3", "30.40", "31.00"},
        {"a masters meet", "masters", "", "", ""},
        {"a high-school meet", "high school", "", "", ""},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ScopedAnswer<bool()> ages(saveServices().ASSIGNAGE, [] { return true; });
        meetKind(QString::fromLatin1(shape.kind), QString::fromLatin1(shape.type),
                 QString::fromLatin1(shape.aCut), QString::fromLatin1(shape.bCut));
        EventOf timed;
        // The exhibition swim ties a scoring swim inside class A.
        timed.swims = {{"Ta", 'F', nullptr, "30.00"},
                       {"Tg", 'F', nullptr, "30.20"},
                       {"Tx", 'F', nullptr, "30.20", 0, true},
                       {"Tb", 'F', nullptr, "30.50"},
                       {"Tc", 'F', nullptr, "30.50"},
                       {"Td", 'F', nullptr, "31.50"},
                       {"Te", 'F', nullptr, "DQ"},
                       {"Tf", 'F', nullptr, "NS"}};
        swimAndSave(timed);
        EventOf relay;
        relay.number = 2;
        relay.stroke = "FREE RELAY";
        relay.ir = "R";
        relay.swims = {{"Ra", 'F', nullptr, " 2:00.00"}, {"Rb", 'F', nullptr, " 2:01.00"}};
        swimAndSave(relay);
        EventOf mixed;
        mixed.number = 3;
        mixed.sex = "MIXED";
        mixed.swims = {{"Mfa", 'F', nullptr, "30.00"},
                       {"Mma", 'M', nullptr, "30.10"},
                       {"Mfb", 'F', nullptr, "30.40"},
                       {"Mmb", 'M', nullptr, "30.20"}};
        swimAndSave(mixed);
        EventOf twoRounds;
        twoRounds.number = 4;
        twoRounds.format = 4;
        twoRounds.stroke = "BACKSTROKE";
        twoRounds.swims = {{"Pa", 'F', "65.00", "66.00"},
                           {"Pb", 'F', "65.50", "65.20"},
                           {"Pc", 'F', "66.00", "65.80"},
                           {"Pd", 'F', "67.00", "64.90"}};
        swimAndSave(twoRounds);
        EventOf diving;
        diving.number = 5;
        diving.stroke = "1M DIVING";
        diving.swims = {{"Da", 'F', nullptr, "200.00"},
                        {"Db", 'F', nullptr, "250.00"},
                        {"Dc", 'F', nullptr, "200.00"},
                        {"Dd", 'F', nullptr, "DQ"}};
        if (*shape.type) // diving of a meet with cut times: no class letters
            cutsOf(5, QString::fromLatin1(shape.type), QStringLiteral("225.00"), QStringLiteral("210.00"));
        swimAndSave(diving);
        lastEvent = 5;
        // A mixed multi-age timed final; outside an age-group meet it is one event without sub
        // groups (a masters meet has its own age groups).
        {
            EventOf multi;
            multi.number = 6;
            multi.sex = "MIXED";
            multi.stroke = "BUTTERFLY";
            multi.subGroups = {{9, 10}, {11, 12}};
            multi.swims = {{"Sga", 'F', nullptr, "40.00", 1}, {"Sgb", 'F', nullptr, "39.00", 1},
                           {"Sba", 'M', nullptr, "38.00", 1}, {"Sgc", 'F', nullptr, "35.00", 2},
                           {"Sbb", 'M', nullptr, "36.00", 2}, {"Sbc", 'M', nullptr, "34.00", 2}};
            swimAndSave(multi);
        }
        // An A/B finals event: sixteen to two final heats.
        EventOf finals;
        finals.number = 7;
        finals.format = 5;
        finals.stroke = "BREASTSTROKE";
        static const char* const names[] = {"Fa", "Fb", "Fc", "Fd", "Fe", "Ff", "Fg", "Fh",
                                            "Fi", "Fj", "Fk", "Fl", "Fm", "Fn", "Fo", "Fp"};
        for (int k = 0; k < 16; ++k)
            finals.swims.push_back({names[k], 'F', kept(QString::number(40.0 + k * 0.1, 'f', 2)),
                                    kept(QString::number(41.0 - (k % 8) * 0.1, 'f', 2))});
        swimAndSave(finals);
        // A timed final typed heat by heat and lane by lane: ten swims over two heats, the second
        // heat the faster, a tie across the heats.
        EventOf heats;
        heats.number = 8;
        heats.stroke = "INDIVIDUAL MEDLEY";
        static const char* const heatNames[] = {"Ha", "Hb", "Hc", "Hd", "He", "Hf", "Hg", "Hh", "Hi", "Hj"};
        static const char* const heatTimes[] = {"70.00", "71.00", "72.00", "69.00", "73.00",
                                                "74.00", "75.00", "76.00", "66.00", "69.00"};
        for (int k = 0; k < 10; ++k)
            heats.swims.push_back({heatNames[k], 'F', nullptr, heatTimes[k]});
        swimAndSave(heats);
        ASSERT_EQ(value(QStringLiteral("SELECT max(FINALHEAT) FROM entries WHERE EVENT = 8")).toInt(), 2);
        lastEvent = 8;
        // The swimming timed finals given letters print by sections (each from 1).
        QSet<int> bySections;
        for (const QString& e : column(QStringLiteral(
                 "SELECT DISTINCT entries.EVENT FROM entries JOIN events ON events.EVENTNUM = entries.EVENT "
                 "WHERE trim(ifnull(entries.ABC, '')) <> '' AND val(events.DESC) <= 3")))
            bySections << e.toInt();
        printedAsStored(bySections);
        for (const QString& event :
             column(QStringLiteral("SELECT DISTINCT EVENTNUM FROM events ORDER BY 1"))) {
            SCOPED_TRACE(event.toStdString());
            eventPrint(event.toInt(), bySections.contains(event.toInt()));
        }
        exportedAsStored();
        labelsAsStored(bySections);
        dualSheetCounts();
        runKeepsTheStoredPoints();
    }
}

// A disqualified diver takes no place or points on the dual sheet, as a disqualified swim takes none.
TEST_F(StoredPlacesPrinted, TheDualSheetGivesADisqualifiedDiverNoPlaceOrPoints)
{
    meetKind(QString());
    EventOf ev;
    ev.stroke = "1M DIVING";
    ev.swims = {{"Da", 'F', nullptr, "200.00"}, {"Db", 'F', nullptr, "DQ"}, {"Dc", 'F', nullptr, "210.00"}};
    swimAndSave(ev);
    dualSheetCounts();
    // Lakeside's column holds the DQ dive, Riverside's the two scores.
    QStringList cells;
    for (const QString& cell :
         column(QStringLiteral("SELECT PL1 || '|' || PT1 || '|' || PL2 || '|' || PT2 FROM stable")))
        cells << cell.simplified();
    EXPECT_EQ(cells, QStringList({"| |1 2 |29.0 28.0"}));
}
