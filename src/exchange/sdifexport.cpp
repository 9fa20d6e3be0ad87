#include "exchange/sdifexport.h"

#include "common/texthelpers.h"
#include "exchange/mergefile.h"
#include "exchange/sdifwriter.h"
#include "meet/backup.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/timetext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStorageInfo>

#include <map>
#include <optional>

namespace sdiflists
{
const char* const Organizations[9] = {"1 USA Swimming", "2 Masters",      "3 NCAA", "4 NCAA Div I", "5 NCAA Div II",
                                      "6 NCAA Div III", "7 YMCA",         "8 FINA", "9 High School"};
const char* const Lscs[59] = {"AD", "AK", "AM", "AR", "AZ", "BD", "CA", "CC", "CO", "CT", "FG", "FL",
                              "GA", "GU", "HI", "IA", "IE", "IL", "IN", "KY", "LA", "LE", "MA", "MD",
                              "ME", "MI", "MN", "MR", "MS", "MT", "MV", "MW", "NC", "ND", "NE", "NI",
                              "NJ", "NM", "NT", "OH", "OK", "OR", "OZ", "PC", "PN", "PV", "SC", "SD",
                              "SE", "SI", "SN", "SR", "ST", "UT", "VA", "WI", "WT", "WV", "WY"};
const char* const FileTypes[6] = {"01 Meet Registrations Check", "02 Meet Results", "03 OVC",
                                  "09 LSC Best Times", "10 NEW USA Registration Data", "16 Top 16"};
const char* const MeetTypes[13] = {"1 Invitational", "2 Regional", "3 LSC Champ.", "4 Zone",     "5 Zone Champ.",
                                   "6 Nat. Champ.",  "7 Juniors",  "8 Seniors",    "9 Dual",     "0 Time Trials",
                                   "A International", "B Open",   "C League"};
const char* const SplitLengths[3] = {"25", "50", "100"};
} // namespace sdiflists

namespace
{
const QString CR = QStringLiteral("\r");
const char* const NameSuffixes[6] = {"-REG", "-RES", "-OVC", "-LSC", "-REG", "-TOP"};

QDate& todayOverride()
{
    static QDate day;
    return day;
}

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QString str(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString monthDay(const QString& box)
{
    return (QStringLiteral("00") + box.trimmed()).right(2);
}

bool validDate(const QString& d)
{
    if (d.size() != 8)
        return false;
    const double m = Val(d.left(2));
    const double day = Val(d.mid(2, 2));
    return m >= 1 && m <= 12 && day >= 1 && day <= 31;
}

// One row of a block's selection.
struct SelRow {
    QString subb;
    qint16 event = 0;
    QString seed, prelim, fin;
    QVariant prelimPlace, prelimHeat, prelimLane, finalHeat, finalLane, finalPlace, finalPoints;
    qint32 unat = 0;
    QString schoolyr;
    qint32 id = 0;
    qint32 club = 0;
    QString mi, first, last, nickname, age, sex, birthdate, reg, ir;
    bool exhibition = false;
    bool scratched = false; // scr -1
    bool finalScratch = false; // finalscr "Y"
};

// A 9-character time text that holds a result code ("NT", "DQ", "SCR", "NS") rather than a time.
bool resultCode(const QString& timeText)
{
    return !timeText.trimmed().isEmpty() && !timeText.contains(QLatin1Char('.'));
}

// A diving event's seed or result as the merge reads a diving record: the result codes as their
// text ("NS", "DQ", "SCR"), a score as stored, right-aligned; blank for none.
QString divingText(const QString& stored, const QString& courseLetter)
{
    const QString s = stored.trimmed();
    if (s.isEmpty() || Val(s) <= 0)
        return QString(9, QLatin1Char(' '));
    const QString shown = SecondsToTime(s, true).trimmed();
    const QString t = shown.contains(QLatin1Char('.')) ? s.rightJustified(8) : sdif::padCut(shown, 8);
    return t + courseLetter.left(1);
}

// A place or points field: "0" for a swim without a place of its own, else the stored value.
QString placeText(bool none, const QVariant& stored)
{
    return none ? QStringLiteral("0") : sdif::numberText(stored);
}

struct EventInfo {
    bool diving = false;
    bool multiAge = false;
    bool prelimFinal = false;
};

class SdifRun
{
public:
    SdifRun(SdifExportSettings& s, bool merge, const SdifProgress& progress)
        : m_s(s), m_merge(merge), m_progress(progress), m_db(meetDatabase())
    {
        m_org = s.org.left(1).isEmpty() ? QStringLiteral(" ") : s.org.left(1);
        m_fileCode = s.fileType.left(2);
        m_dayFirst = meetState().DateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
    }

    // Steps 13 and 14: every block into `out`. False when the run stopped (its message shown).
    bool teams(QStringList& out);

    int swimmers = 0;
    int entries = 0;
    int relays = 0;
    qint16 first = 0;
    qint16 last = 0;
    qint16 step = 1;
    qint16 highest = 0;
    QStringList eventLines;

private:
    struct Block {
        qint32 teamId = 0;
        QString abbrev;  // 4
        QString abbrev5; // 5
        QString lsc;     // 2
        QString name;    // C1 name
        QString nameUpper;
        QString relayCode; // LSC + the initials trimmed, cut or padded to 4
        QString progressName;
        bool unattached = false;
        QVector<qint32> athleteIds; // unattached block
    };

    bool block(const Block& b, QStringList& out);
    std::vector<SelRow> select(const Block& b);
    // The team blocks' rows of every team read by one query, by team (the same filters and order).
    std::optional<QHash<qint32, std::vector<SelRow>>> m_teamRows;
    bool walk(const Block& b, const std::vector<SelRow>& rows);
    bool individual(const Block& b, const SelRow& r);
    void relay(const Block& b, const SelRow& r);
    bool splits(const SelRow& r, const QString& round);
    bool checkReg(const QString& reg, const QString& first, const QString& last);
    void swimmerPart(sdif::Record& d, const QString& schoolyr, const QString& last, const QString& first,
                     const QString& mi, const QString& reg, const QString& age);
    bool withoutEntries(const Block& b); // AddSwimmersWithoutEntries
    void d3(const QString& reg, const QString& nickname);
    const EventInfo& eventInfo(qint16 n);
    void convertCodes(const SelRow& r);
    // A scratched entry of the merge file: "SCR" in its scoring round's time when that is blank.
    void scratchCode(const QString& course);
    QString eventLine(qint16 n) const
    {
        return n >= 1 && n < eventLines.size() ? eventLines.at(n) : QString();
    }

    SdifExportSettings& m_s;
    bool m_merge;
    SdifProgress m_progress;
    Database& m_db;
    QString m_org;
    QString m_fileCode;
    bool m_dayFirst = false;
    bool m_ignoreRegErrors = false;
    std::map<qint16, EventInfo> m_events;
    QHash<QString, QString> m_subAges;
    std::optional<Statement> m_splits;
    std::optional<Statement> m_legs;

    // Per block.
    QStringList m_individual;
    QStringList m_relay;
    int m_d0 = 0, m_athletes = 0, m_relayEntries = 0, m_relaySwimmers = 0, m_splitRecords = 0;
    // Per swimmer.
    QString m_swimmerKey;
    QString m_birth, m_reg, m_swimmerSex;
    bool m_d3Written = false;
    // Per entry.
    QString m_attach, m_eventSex, m_distance, m_swimDate, m_stroke, m_ageCode;
    QString m_seed, m_prelimT, m_finalT;
    // Places and points are written as 0 for a swim that has no place of its own (set per row).
    bool m_noPrelimPlace = false;
    bool m_noFinalPlace = false;
    qint16 m_eventNumber = 0;
    bool m_prelimFinal = false;
};

const EventInfo& SdifRun::eventInfo(qint16 n)
{
    auto it = m_events.find(n);
    if (it != m_events.end())
        return it->second;
    GetEventData(n);
    const CurrentEvent& c = currentEvent();
    EventInfo e;
    e.diving = c.CurDiving != 0;
    e.multiAge = c.CurMultiAge != 0;
    e.prelimFinal = isPrelimFinalFormat(c.CurEventFormat);
    return m_events.emplace(n, e).first->second;
}

void SdifRun::convertCodes(const SelRow& r)
{
    m_stroke.clear();
    if (m_eventNumber > highest)
        return;
    const QString line = eventLine(m_eventNumber);
    const bool relayEvent = line.mid(49, 1) == QLatin1String("R");
    // The merge file carries diving as the merge reads it: stroke "H" (the SD3 export leaves it out).
    m_stroke = m_merge && eventInfo(m_eventNumber).diving ? QStringLiteral("H")
                                                          : sdif::strokeCode(line.mid(20, 20), relayEvent);
    const QString sub = r.subb.trimmed();
    if (!sub.isEmpty() && eventInfo(m_eventNumber).multiAge) {
        const QString key = QString::number(m_eventNumber) + QLatin1Char('|') + r.subb;
        auto it = m_subAges.constFind(key);
        if (it == m_subAges.cend()) {
            Recordset rs = m_db.openRecordset(
                QStringLiteral("SELECT SubAgeGroup, Sublow, Subhigh FROM events WHERE EVENTNUM = ? AND SUB = ?"),
                {m_eventNumber, r.subb});
            QString code = QStringLiteral("UNOV");
            if (!rs.eof() && !str(rs.field(0)).trimmed().isEmpty())
                code = sdif::agePart(str(rs.field(1)), "UN", false) + sdif::agePart(str(rs.field(2)), "OV", true);
            it = m_subAges.insert(key, code);
        }
        m_ageCode = *it;
    } else {
        m_ageCode = sdif::agePart(line.mid(9, 2), "UN", false) + sdif::agePart(line.mid(12, 2), "OV", false);
    }
}

bool SdifRun::checkReg(const QString& reg, const QString& first, const QString& last)
{
    if (m_ignoreRegErrors || meetState().MastersMeet != 0 || !sdif::invalidRegNumber(reg))
        return true;
    const int answer = MsgBox(S(sdifmsg::RegInvalid) + first.trimmed() + QLatin1Char(' ') + last.trimmed() +
                                  S(sdifmsg::RegTail),
                              vb::YesNo + vb::Critical + vb::DefaultButton2, S(sdifmsg::RegTitle));
    if (answer == vb::Yes) {
        m_ignoreRegErrors = true;
        return true;
    }
    MsgBox(S(sdifmsg::Cancelled), vb::OKOnly + vb::Exclamation, S(sdifmsg::CancelledTitle));
    return false;
}

std::vector<SelRow> SdifRun::select(const Block& b)
{
    QString sql = QStringLiteral(
        "SELECT e.SUBB, e.EVENT, e.SEEDTIME, e.PRELIMTIME, e.PRELIMPLACE, e.FINALTIME, e.PRELIMHEAT, e.PRELIMLANE, "
        "e.FINALHEAT, e.FINALLANE, e.FINALPLACE, e.FINALPOINTS, a.UNAT, a.SCHOOLYR, a.ID, a.CLUB, a.MI, a.FIRST, "
        "a.LAST, a.NICKNAME, a.AGE, a.SEX, a.BIRTHDATE, a.REG, a.IR, e.EXHIBITION, e.scr, e.FINALSCR "
        "FROM athletes AS a INNER JOIN entries AS e ON a.ID = e.ATHLETEID WHERE ");
    QVariantList p;
    const QString notScratched = QStringLiteral(" AND COALESCE(e.scr, 0) <> -1");
    if (m_merge) {
        sql += QStringLiteral("a.CLUB = ? AND e.EVENT >= ? AND e.EVENT <= ? AND (e.EVENT - ?) % ? = 0");
        p << b.teamId << first << last << first << qMax<qint16>(1, step);
    } else if (b.unattached) {
        QStringList marks;
        for (qint32 id : b.athleteIds) {
            marks << QStringLiteral("?");
            p << id;
        }
        sql += QStringLiteral("a.IR = 'I' AND a.ID IN (%1)").arg(marks.join(QLatin1Char(',')));
    } else {
        if (m_teamRows) {
            auto it = m_teamRows->find(b.teamId);
            return it == m_teamRows->end() ? std::vector<SelRow>() : std::move(*it);
        }
        sql += QStringLiteral("COALESCE(a.UNAT, 0) <> -1");
        if (m_fileCode == QLatin1String("01")) {
            sql += QStringLiteral(" AND a.IR = 'I'");
        } else {
            sql += notScratched;
            if (m_fileCode == QLatin1String("03"))
                sql += QStringLiteral(" AND COALESCE(e.ovc, 0) = -1 AND length(trim(COALESCE(a.REG, ''))) > 8");
        }
        if (m_s.sequenceIndex > 0 && m_s.sequenceId() > 0) {
            sql += QStringLiteral(" AND e.EVENT IN (SELECT evnum FROM allsequences WHERE Sequ = ?)");
            p << m_s.sequenceId();
        } else if (!m_s.allEvents) {
            sql += QStringLiteral(" AND e.EVENT >= ? AND e.EVENT <= ?");
            p << ValInt(m_s.txtStart) << ValInt(m_s.txtEnd);
        }
    }
    const bool allTeams = !m_merge && !b.unattached;
    if (!b.unattached)
        sql += allTeams ? QStringLiteral(" ORDER BY a.CLUB, a.IR, a.LAST, a.FIRST")
                        : QStringLiteral(" ORDER BY a.IR, a.LAST, a.FIRST");
    std::vector<SelRow> rows;
    if (b.unattached && b.athleteIds.isEmpty())
        return rows;
    Statement st = m_db.prepare(sql);
    st.bindAll(p);
    while (st.step()) {
        SelRow r;
        r.subb = str(st.value(0));
        r.event = qint16(st.value(1).toInt());
        r.seed = str(st.value(2));
        r.prelim = str(st.value(3));
        r.prelimPlace = st.value(4);
        r.fin = str(st.value(5));
        r.prelimHeat = st.value(6);
        r.prelimLane = st.value(7);
        r.finalHeat = st.value(8);
        r.finalLane = st.value(9);
        r.finalPlace = st.value(10);
        r.finalPoints = st.value(11);
        r.unat = st.value(12).toInt();
        r.schoolyr = str(st.value(13));
        r.id = st.value(14).toInt();
        r.club = st.value(15).toInt();
        r.mi = str(st.value(16));
        r.first = str(st.value(17));
        r.last = str(st.value(18));
        r.nickname = str(st.value(19));
        r.age = str(st.value(20));
        r.sex = str(st.value(21));
        r.birthdate = str(st.value(22));
        r.reg = str(st.value(23));
        r.ir = str(st.value(24));
        r.exhibition = st.value(25).toInt() == -1;
        r.scratched = st.value(26).toInt() == -1;
        r.finalScratch = str(st.value(27)).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
        rows.push_back(std::move(r));
    }
    if (allTeams) {
        QHash<qint32, std::vector<SelRow>> byTeam;
        for (SelRow& r : rows)
            byTeam[r.club].push_back(std::move(r));
        m_teamRows = std::move(byTeam);
        return select(b);
    }
    return rows;
}

void SdifRun::swimmerPart(sdif::Record& d, const QString& schoolyr, const QString& last, const QString& first,
                          const QString& mi, const QString& reg, const QString& age)
{
    d.put(3, m_org);
    d.put(8, schoolyr.trimmed(), 2);
    d.put(12, sdif::swimmerName(last, first, mi, true), 28);
    d.put(40, reg, 12);
    d.put(52, m_attach, 1);
    d.put(53, QStringLiteral("USA"));
    d.put(56, m_birth, 8);
    d.putRight(64, age.trimmed(), 2);
    d.put(66, m_swimmerSex, 1);
}

void SdifRun::d3(const QString& reg, const QString& nickname)
{
    if (m_d3Written)
        return;
    sdif::Record r(QStringLiteral("D3"));
    r.put(3, reg, 14);
    r.put(17, nickname, 15);
    m_individual << r.text();
    m_d3Written = true;
    ++m_athletes;
}

bool SdifRun::splits(const SelRow& r, const QString& round)
{
    const bool finalRound = round == QLatin1String("F");
    if (!m_s.includeSplits || m_fileCode == QLatin1String("01"))
        return true;
    if (!finalRound && !m_prelimFinal)
        return true;
    if (!m_splits)
        m_splits = m_db.prepare(
            QStringLiteral("SELECT TIME FROM splits WHERE EVENT = ? AND ATHLETE = ? AND ROUND = ? ORDER BY SPLITNUM"));
    Statement& st = *m_splits;
    st.reset();
    st.bindAll({m_eventNumber, r.id, round});
    QStringList times;
    while (st.step())
        times << str(st.value(0));
    st.reset();
    if (times.isEmpty())
        return true;
    if (finalRound && Val(m_s.splitLength) < 1) {
        MsgBox(S(sdifmsg::SplitLength), vb::OKOnly + vb::Critical, S(sdifmsg::SplitLengthTitle));
        return false;
    }
    const QString name = sdif::swimmerName(r.last, r.first, r.mi, finalRound);
    std::optional<sdif::Record> g;
    int slot = 0;
    for (const QString& t : times) {
        if (!g || slot == 10) {
            if (g)
                m_individual << g->text();
            g.emplace(QStringLiteral("G0"));
            g->put(3, m_org).put(16, name, 28).put(44, m_reg.left(12), 12).put(56, QStringLiteral("1"));
            g->putRight(57, QString::number(times.size()), 2);
            g->putRight(59, m_s.splitLength.trimmed(), 4).put(63, QStringLiteral("C")).put(144, round);
            ++m_splitRecords;
            slot = 0;
        }
        g->put(64 + 8 * slot, sdif::splitSlot(t.trimmed()), 8);
        ++slot;
    }
    m_individual << g->text();
    return true;
}

bool SdifRun::individual(const Block& b, const SelRow& r)
{
    Q_UNUSED(b);
    if (!checkReg(r.reg, r.first, r.last))
        return false;
    sdif::Record d(QStringLiteral("D0"));
    swimmerPart(d, r.schoolyr, r.last, r.first, r.mi, r.reg, r.age);
    const bool eventPart = !m_fileCode.trimmed().isEmpty() && m_fileCode != QLatin1String("01") && m_eventNumber > 0;
    if (eventPart) {
        QString sex = m_eventSex;
        if (sex != QLatin1String("X") && sex != m_swimmerSex)
            sex = m_swimmerSex;
        const QString c = m_s.meetCourseLetter;
        d.put(67, sex, 1).put(68, m_distance, 4).put(72, m_stroke, 1);
        d.putRight(73, QString::number(m_eventNumber), 4).put(77, m_ageCode, 4).put(81, m_swimDate, 8);
        d.put(89, m_seed.left(8)).put(97, c, 1).put(98, m_prelimT.left(8)).put(106, c, 1);
        d.put(116, m_finalT.left(8)).put(124, c, 1);
        if (m_prelimFinal) {
            d.putRight(125, sdif::numberText(r.prelimHeat), 2).putRight(127, sdif::numberText(r.prelimLane), 2);
            d.putRight(133, placeText(m_noPrelimPlace, r.prelimPlace), 3);
        }
        d.putRight(129, sdif::numberText(r.finalHeat), 2).putRight(131, sdif::numberText(r.finalLane), 2);
        d.putRight(136, placeText(m_noFinalPlace, r.finalPlace), 3);
        d.putRight(139, sdif::pointsField(placeText(m_noFinalPlace, r.finalPoints)), 4);
        d.put(143, QStringLiteral("UO"));
        // The merge file tells the other computer of a final scratch, in a column of the record's
        // unused tail (SD3 readers take nothing from it).
        if (m_merge && m_prelimFinal)
            d.put(MergeFinalScratchColumn, r.finalScratch ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    m_individual << d.text();
    ++m_d0;
    d3(r.reg, r.nickname);
    if (eventPart)
        return splits(r, QStringLiteral("F")) && splits(r, QStringLiteral("P"));
    return true;
}

void SdifRun::relay(const Block& b, const SelRow& r)
{
    sdif::Record e(QStringLiteral("E0"));
    ++m_relayEntries;
    const QString c = m_s.meetCourseLetter;
    e.put(3, m_org).put(12, r.first.trimmed().left(1), 1).put(13, b.relayCode, 6);
    e.put(21, m_eventSex, 1).put(22, m_distance, 4).put(26, m_stroke, 1);
    e.putRight(27, QString::number(m_eventNumber), 4).put(31, m_ageCode, 4).put(35, r.age.trimmed().left(3), 3);
    e.put(38, m_swimDate, 8).put(46, m_seed.left(8), 8).put(54, c, 1).put(55, m_prelimT.left(8), 8).put(63, c, 1);
    e.put(73, m_finalT.left(8), 8).put(81, c, 1);
    if (m_prelimFinal) {
        e.putRight(82, sdif::numberText(r.prelimHeat), 2).putRight(84, sdif::numberText(r.prelimLane), 2);
        e.putRight(90, placeText(m_noPrelimPlace, r.prelimPlace), 3);
    }
    e.putRight(86, sdif::numberText(r.finalHeat), 2).putRight(88, sdif::numberText(r.finalLane), 2);
    e.putRight(93, placeText(m_noFinalPlace, r.finalPlace), 3);
    e.putRight(96, sdif::pointsField(placeText(m_noFinalPlace, r.finalPoints)), 4);
    e.put(100, QStringLiteral("UO"));

    QStringList splitTimes;
    if (m_s.includeSplits) {
        if (!m_splits)
            m_splits = m_db.prepare(QStringLiteral(
                "SELECT TIME FROM splits WHERE EVENT = ? AND ATHLETE = ? AND ROUND = ? ORDER BY SPLITNUM"));
        Statement& st = *m_splits;
        st.reset();
        st.bindAll({m_eventNumber, r.id, QStringLiteral("F")});
        while (st.step())
            splitTimes << str(st.value(0)).trimmed(); // placed right-aligned, as the swimmers' are
        st.reset();
        while (splitTimes.size() % 4 != 0)
            splitTimes << QString(8, QLatin1Char(' '));
    }
    const bool masters = meetState().MastersMeet != 0;
    if (!m_legs) {
        QString sql = QStringLiteral(
            "SELECT r.LETTER, r.POSITION, a.FIRST, a.LAST, a.MI, a.SEX, a.AGE, a.SCHOOLYR, a.REG, a.BIRTHDATE "
            "FROM relaynames AS r INNER JOIN athletes AS a ON r.NAMEE = a.ID "
            "WHERE r.EVENT = ? AND r.TEAM = ? AND r.LETTER = ? AND r.ROUND = 'F' "
            // In a multi-age event one team's relays of a letter swim in several sub-events: each its own.
            "AND (? = 0 OR r.RELAYID IN (SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = r.EVENT))");
        if (masters)
            sql += QStringLiteral(" AND r.AGEE = ? AND r.GENDER = ?");
        sql += QStringLiteral(" ORDER BY r.POSITION");
        m_legs = m_db.prepare(sql);
    }
    Statement& legs = *m_legs;
    legs.reset();
    QVariantList p{m_eventNumber, b.teamId, r.first.trimmed(), eventInfo(m_eventNumber).multiAge ? 1 : 0, r.id};
    if (masters)
        p << r.age << r.sex;
    legs.bindAll(p);
    QStringList out;
    int legCount = 0;
    const int count = int(splitTimes.size());
    const int share = count / 4;
    int start = 1;
    while (legs.step()) {
        const int position = legs.value(1).toInt();
        if (position > 4)
            continue;
        const QString first = str(legs.value(2)), last = str(legs.value(3)), mi = str(legs.value(4));
        const QString reg = str(legs.value(8));
        const QString name = sdif::swimmerName(last, first, mi, true);
        sdif::Record f(QStringLiteral("F0"));
        f.put(3, m_org).put(12, QString::number(m_eventNumber), 4).put(16, b.relayCode, 6);
        f.put(22, str(legs.value(0)).left(1), 1).put(23, name, 28).put(51, reg.left(12), 12);
        f.put(63, QStringLiteral("USA")).put(66, sdif::birthDateText(str(legs.value(9)), m_dayFirst), 8);
        f.put(74, sdif::legAgeOrClass(str(legs.value(6)), str(legs.value(7)), meetState().MeetTypeCode), 2);
        f.put(76, str(legs.value(5)).left(1), 1).put(77, QStringLiteral("0")).put(78, QStringLiteral("0"));
        f.put(79, QString::number(position).left(1)).put(88, m_s.meetCourseLetter, 1).put(93, reg);
        out << f.text();
        ++legCount;
        ++m_relaySwimmers;
        if (m_s.includeSplits && count > 0 && start <= count) {
            // A leg's share of the relay's splits; more than ten go on in a further record.
            std::optional<sdif::Record> g;
            int slot = 0;
            for (int k = start; k < start + share && k <= count; ++k) {
                if (!g || slot == 10) {
                    if (g)
                        out << g->text();
                    g.emplace(QStringLiteral("G0"));
                    g->put(3, m_org).put(16, name, 28).put(44, reg.left(12), 12).put(56, QStringLiteral("1"));
                    g->putRight(57, QString::number(count), 2).putRight(59, m_s.splitLength.trimmed(), 4);
                    g->put(63, QStringLiteral("C")).put(144, QStringLiteral("F"));
                    ++m_splitRecords;
                    slot = 0;
                }
                g->put(64 + 8 * slot, sdif::splitSlot(splitTimes.at(k - 1)), 8);
                ++slot;
            }
            if (g)
                out << g->text();
            start += share;
        }
    }
    legs.reset();
    e.putRight(19, QString::number(legCount), 2); // the number of F0 records that follow
    m_relay << e.text() << out;
}

void SdifRun::scratchCode(const QString& course)
{
    // The other computer reads a blank scoring round as a swim without a result, and leaves the
    // event incomplete there; the scratch code tells it the swimmer is out.
    QString& scoring = m_prelimFinal ? m_prelimT : m_finalT;
    if (scoring.trimmed().isEmpty())
        scoring = sdif::timeText(QString::number(timecode::SCR, 'f', 2), course);
}

bool SdifRun::walk(const Block& b, const std::vector<SelRow>& rows)
{
    const bool type01 = m_fileCode == QLatin1String("01");
    int n = 0;
    for (const SelRow& r : rows) {
        ++n;
        if (m_progress)
            m_progress(n, int(rows.size()), b.progressName);
        m_eventNumber = r.event;
        const EventInfo& ev = eventInfo(m_eventNumber);
        if (ev.diving && !m_merge)
            continue;
        m_attach = (r.unat == -1 || b.nameUpper.trimmed() == QLatin1String("UNAT")) ? QStringLiteral("U")
                                                                                     : QStringLiteral("A");
        const QString ir = r.ir.trimmed().toUpper();
        if (ir == QLatin1String("I")) {
            const QString key = r.first + r.last + QString::number(r.club) + r.age + r.sex;
            if (key != m_swimmerKey) {
                ++swimmers;
                m_birth = sdif::birthDateText(r.birthdate, m_dayFirst);
                m_reg = sdif::padCut(r.reg, 14);
                m_swimmerSex = r.sex;
                m_swimmerKey = key;
                m_d3Written = false;
            } else if (type01) {
                continue;
            }
        } else if (type01) {
            continue;
        }
        const QString line = eventLine(m_eventNumber);
        m_eventSex = QStringLiteral("M");
        if (m_eventNumber <= highest) {
            m_eventSex = sdif::eventSexCode(line.left(10));
            m_distance = sdif::distanceText(line.mid(15, 4));
        }
        if (m_swimmerSex != QLatin1String("M") && m_swimmerSex != QLatin1String("F"))
            m_swimmerSex = m_eventSex;
        m_swimDate = monthDay(m_s.startMonth) + monthDay(m_s.startDay) +
                     (QStringLiteral("0000") + m_s.startYear.trimmed()).right(4);
        convertCodes(r);
        if (m_stroke.isEmpty())
            continue;
        m_prelimFinal = ev.prelimFinal;
        const QString c = m_s.meetCourseLetter;
        const auto text = [&](const QString& stored) {
            return ev.diving ? divingText(stored, c) : sdif::timeText(stored, c);
        };
        m_seed = text(r.seed);
        m_prelimT = text(r.prelim);
        m_finalT = text(r.fin);
        if (m_merge && r.scratched)
            scratchCode(c);
        // In the SD3 file a result code or an exhibition swim ranks nowhere: its places and points are
        // 0 (the columns are mandatory, so never blank). The merge file keeps the stored places, which
        // the other computer stores as they are.
        const QString& resultT = m_finalT.trimmed().isEmpty() ? m_prelimT : m_finalT;
        m_noPrelimPlace = !m_merge && (r.exhibition || resultCode(m_prelimT));
        m_noFinalPlace = !m_merge && (r.exhibition || resultCode(resultT));
        const bool result = !m_prelimT.trimmed().isEmpty() || !m_finalT.trimmed().isEmpty();
        if (m_fileCode == QLatin1String("02") && !result)
            continue;
        if (ir == QLatin1String("R"))
            relay(b, r);
        else if (ir == QLatin1String("I") && !individual(b, r))
            return false;
    }
    return true;
}

bool SdifRun::withoutEntries(const Block& b)
{
    QString sql = QStringLiteral(
        "SELECT a.ID, a.FIRST, a.LAST, a.MI, a.REG, a.AGE, a.SEX, a.BIRTHDATE, a.SCHOOLYR, a.NICKNAME, a.UNAT "
        "FROM athletes AS a WHERE a.IR = 'I' AND NOT EXISTS (SELECT 1 FROM entries AS e WHERE e.ATHLETEID = a.ID)");
    QVariantList p;
    if (b.unattached) {
        QStringList marks;
        for (qint32 id : b.athleteIds) {
            marks << QStringLiteral("?");
            p << id;
        }
        sql += QStringLiteral(" AND a.ID IN (%1)").arg(marks.join(QLatin1Char(',')));
    } else {
        sql += QStringLiteral(" AND a.CLUB = ? AND COALESCE(a.UNAT, 0) <> -1");
        p << b.teamId;
    }
    Recordset rs = m_db.openRecordset(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        const QString first = str(rs.field(1)), last = str(rs.field(2)), reg = str(rs.field(4));
        if (!checkReg(reg, first, last))
            return false;
        m_attach = (rs.field(10).toInt() == -1 || b.nameUpper.trimmed() == QLatin1String("UNAT"))
                       ? QStringLiteral("U")
                       : QStringLiteral("A");
        m_birth = sdif::birthDateText(str(rs.field(7)), m_dayFirst);
        m_swimmerSex = str(rs.field(6));
        sdif::Record d(QStringLiteral("D0"));
        swimmerPart(d, str(rs.field(8)), last, first, str(rs.field(3)), reg, str(rs.field(5)));
        m_individual << d.text();
        ++m_d0;
        m_d3Written = false;
        d3(reg, str(rs.field(9)));
    }
    return true;
}

bool SdifRun::block(const Block& b, QStringList& out)
{
    m_individual.clear();
    m_relay.clear();
    m_d0 = m_athletes = m_relayEntries = m_relaySwimmers = m_splitRecords = 0;
    m_swimmerKey.clear();
    m_d3Written = false;

    sdif::Record c1(QStringLiteral("C1"));
    const QString teamCode = b.lsc + b.abbrev;
    c1.put(3, m_org).put(12, teamCode, 6).put(18, b.unattached ? QStringLiteral("Unattached") : b.name, 30);
    c1.put(140, QStringLiteral("USA")).put(150, b.abbrev5.mid(4, 1), 1);

    if (!m_merge && !b.unattached && m_s.sequenceIndex > 0 && m_s.sequenceId() > 0) {
        const int events =
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM allsequences WHERE Sequ = ?"), {m_s.sequenceId()}).toInt();
        if (events == 0) {
            MsgBox(S(sdifmsg::NoSequenceEvents), vb::OKOnly, QString());
            return false;
        }
    }
    const std::vector<SelRow> rows = select(b);
    if (rows.empty())
        return true;
    if (!walk(b, rows))
        return false;
    if (m_fileCode == QLatin1String("01") && !withoutEntries(b))
        return false;

    sdif::Record c2(QStringLiteral("C2"));
    c2.put(3, m_org).put(12, teamCode, 6).put(18, QStringLiteral("COACH")).put(48, m_s.phone.left(12), 12);
    c2.putRight(60, QString::number(m_d0), 6).putRight(66, QString::number(m_athletes), 6);
    c2.putRight(72, QString::number(m_relayEntries), 5).putRight(77, QString::number(m_relaySwimmers), 6);
    c2.putRight(83, QString::number(m_splitRecords), 6).put(89, b.nameUpper, 16);
    out << c1.text() << c2.text();
    for (const QString& line : std::as_const(m_individual)) {
        out << line;
        if (line.startsWith(QLatin1String("D0")))
            ++entries;
    }
    for (const QString& line : std::as_const(m_relay)) {
        out << line;
        if (line.startsWith(QLatin1String("E0")))
            ++relays;
    }
    return true;
}

bool SdifRun::teams(QStringList& out)
{
    QVector<int> visit;
    if (m_s.oneTeam && !m_merge) {
        if (m_s.currentTeam >= 0 && m_s.currentTeam < m_s.teams.size())
            visit << m_s.currentTeam;
    } else {
        for (int i = 0; i < m_s.teams.size(); ++i)
            visit << i;
    }
    for (int i : std::as_const(visit)) {
        const SdifTeamRow& t = m_s.teams.at(i);
        Block b;
        b.teamId = t.id;
        b.abbrev5 = sdif::padCut(t.initials, 5);
        b.abbrev = b.abbrev5.left(4);
        b.lsc = sdif::padCut(t.lsc, 2);
        if (b.lsc.trimmed().isEmpty())
            b.lsc = sdif::padCut(m_s.lsc.left(2), 2);
        b.name = t.name;
        b.nameUpper = t.name.trimmed().toUpper();
        b.relayCode = b.lsc + sdif::padCut(t.initials.trimmed(), 4);
        b.progressName = t.name.trimmed();
        if (!block(b, out))
            return false;
    }
    if (m_merge)
        return true;

    // The unattached swimmers, one block per LSC of their teams in first-met order. In one-team mode
    // only the highlighted team's own: the file is that team's alone.
    QString sql = QStringLiteral("SELECT a.ID, a.CLUB FROM athletes AS a WHERE COALESCE(a.UNAT, 0) = -1");
    QVariantList p;
    if (m_s.oneTeam) {
        if (visit.isEmpty())
            return true;
        sql += QStringLiteral(" AND a.CLUB = ?");
        p << m_s.teams.at(visit.first()).id;
    }
    sql += QStringLiteral(" ORDER BY a.CLUB");
    Recordset rs = m_db.openRecordset(sql, p);
    QStringList lscOrder;
    QHash<QString, QVector<qint32>> byLsc;
    QHash<qint32, std::optional<QString>> teamLsc;
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 club = rs.field(1).toInt();
        if (!teamLsc.contains(club)) {
            const QVariant v = m_db.scalar(QStringLiteral("SELECT LSC FROM teams WHERE TEAMID = ?"), {club});
            const bool exists =
                m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM teams WHERE TEAMID = ?"), {club}).toInt() > 0;
            teamLsc.insert(club, exists ? std::optional<QString>(sdif::padCut(str(v), 2)) : std::nullopt);
        }
        const std::optional<QString>& lsc = teamLsc.value(club);
        if (!lsc)
            continue; // a swimmer whose team is gone belongs to no LSC
        if (!byLsc.contains(*lsc))
            lscOrder << *lsc;
        byLsc[*lsc] << rs.field(0).toInt();
    }
    for (const QString& lsc : std::as_const(lscOrder)) {
        Block b;
        b.unattached = true;
        b.abbrev = QStringLiteral("UN  ");
        b.abbrev5 = QStringLiteral("UN   ");
        b.lsc = lsc;
        b.nameUpper = QStringLiteral("UNATTACHED");
        b.relayCode = lsc + b.abbrev;
        b.progressName = QStringLiteral("Unattached");
        b.athleteIds = byLsc.value(lsc);
        if (!block(b, out))
            return false;
    }
    return true;
}

// The archive beside the file: its whole name with ".ZIP" in place of its extension. A period
// followed by a blank ("St. Mary's") is part of the name, not an extension.
QString zipPathOf(const QString& path)
{
    const qsizetype dot = fileExtensionDot(path);
    QString base = dot >= 0 ? path.left(dot) : path;
    if (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base + QStringLiteral(".ZIP");
}

// A name typed ending ".ZIP", in any case, names the archive: the file takes its own extension, so
// the two never share a name (on Windows "Winter.zip" is "Winter.ZIP").
QString apartFromZip(const QString& path, const QString& extension)
{
    if (!path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return path;
    const QString base = path.chopped(4);
    const QString own = QLatin1Char('.') + extension;
    return base.endsWith(own, Qt::CaseInsensitive) ? base : base + own;
}

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

void halted(const QString& text)
{
    MsgBox(text, vb::OKOnly + vb::Critical, S(sdifmsg::HaltedTitle));
}

void diskFailure(const QString& path, qint64 bytes)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    const bool full = disk.isValid() && disk.bytesAvailable() < bytes;
    halted(S(full ? sdifmsg::DiskFull : sdifmsg::DiskProblem) + CR + CR + S(sdifmsg::DiskAdvice));
}

// Steps 10 to 19 once the path is settled. False when the run stopped.
bool writeExport(SdifExportSettings& s, SdifRun& run, const QString& path, const QString& zipPath, bool makeZip,
                 bool merge, SdifExportOutcome& outcome)
{
    BusyPointer busy;
    const QDate today = todayOverride().isValid() ? todayOverride() : QDate::currentDate();
    QString created = today.toString(QStringLiteral("MMddyyyy"));
    if (!validDate(created)) {
        created = monthDay(s.endMonth) + monthDay(s.endDay) + sdif::padCut(s.endYear, 4);
        if (!validDate(created)) {
            created = QStringLiteral("01012001");
            if (MsgBox(S(sdifmsg::BadEndDate), vb::YesNo + vb::Critical + vb::DefaultButton2,
                       S(sdifmsg::WarningTitle)) != vb::Yes)
                return false;
        }
    }
    Database& db = meetDatabase();
    Recordset meet = db.openRecordset(QStringLiteral("SELECT ADDRESS, ADDRESS2, CITY, STATE, ZIP FROM meet"));
    if (meet.eof()) {
        MsgBox(S(sdifmsg::DataError), vb::OKOnly, QString());
        return false;
    }
    if (s.phone == QLatin1String("111-111-1111"))
        s.phone = QStringLiteral("222-222-2222");
    const QString org = s.org.left(1).isEmpty() ? QStringLiteral(" ") : s.org.left(1);
    const QString fileCode = s.fileType.left(2);
    QStringList lines;
    sdif::Record a0(QStringLiteral("A0"));
    a0.put(3, org).put(4, QStringLiteral("Ver. 3.0")).put(12, fileCode, 2).put(44, QStringLiteral("Corvalen"), 20);
    a0.put(64, QStringLiteral("V") + QString::fromLatin1(ProgramVersion), 10).put(74, s.hostName, 20);
    a0.put(94, s.phone).put(106, created, 8);
    sdif::Record b1(QStringLiteral("B1"));
    const auto asRead = [&](int field, int width) { return str(meet.field(field)).left(width); };
    b1.put(3, org).put(12, s.meetName.trimmed(), 30).put(42, asRead(0, 22)).put(64, asRead(1, 22));
    b1.put(86, asRead(2, 20)).put(106, asRead(3, 2)).put(108, asRead(4, 10)).put(118, QStringLiteral("USA"));
    if (!s.meetType.isEmpty())
        b1.put(121, s.meetType.left(1));
    b1.put(122, monthDay(s.startMonth) + monthDay(s.startDay) + sdif::padCut(s.startYear, 4));
    b1.put(130, monthDay(s.endMonth) + monthDay(s.endDay) + sdif::padCut(s.endYear, 4));
    b1.put(150, s.meetCourseLetter, 1);
    sdif::Record b2(QStringLiteral("B2"));
    b2.put(3, org).put(12, s.hostName, 30).put(118, QStringLiteral("USA")).put(121, s.phone, 12);
    lines << a0.text() << b1.text() << b2.text();

    if (!run.teams(lines))
        return false;
    sdif::Record z0(QStringLiteral("Z0"));
    z0.put(3, org).put(12, fileCode, 2);
    lines << z0.text();

    TextFileWriter out(path);
    if (!out.isOpen()) {
        diskFailure(path, 0);
        return false;
    }
    for (const QString& line : std::as_const(lines))
        out.writeLine(line);
    if (!out.commit()) {
        diskFailure(path, qint64(lines.size()) * (sdif::RecordLength + 2));
        return false;
    }
    outcome.written = true;
    outcome.path = path;
    outcome.swimmers = run.swimmers;
    outcome.entries = run.entries;
    outcome.relays = run.relays;
    if (makeZip) {
        QCoreApplication::processEvents();
        QString archive = zipPath;
        qint16 error = 0;
        ZIP(path, archive, error);
        if (error == 0)
            outcome.zipPath = zipPath;
    }
    if (merge) {
        MsgBox(QStringLiteral("Saved %1 Swimmers and %2 relays.").arg(run.swimmers).arg(run.relays), vb::OKOnly,
               QString());
    } else {
        QString text = QStringLiteral("You just exported SD3 (SDIF) data to file: ") + path + CR + CR;
        if (!outcome.zipPath.isEmpty())
            text += QStringLiteral(" and a ZIP version: ") + outcome.zipPath + CR + CR;
        text += QStringLiteral("Number of swimmers: %1").arg(run.swimmers) + CR + CR +
                QStringLiteral("Number of entries: %1").arg(run.entries) + CR + CR +
                QStringLiteral("Number of relays: %1").arg(run.relays) + CR + CR + CR +
                QStringLiteral("IF YOU ARE EMAILING THIS FILE, SENDING THE .ZIP VERSION IS RECOMMENDED.");
        MsgBox(text, vb::OKOnly + vb::Information, S(sdifmsg::ReportTitle));
    }
    s.alternateInitials.clear();
    return true;
}

} // namespace

QString SdifExportSettings::sequenceText() const
{
    return sequenceIndex >= 0 && sequenceIndex < sequenceItems.size() ? sequenceItems.at(sequenceIndex) : QString();
}

qint16 SdifExportSettings::sequenceId() const
{
    return SequenceItemId(sequenceText());
}

QDate setSdifExportToday(const QDate& day)
{
    const QDate old = todayOverride();
    todayOverride() = day;
    return old;
}

QString defaultContactPhone()
{
    const QSettings ini(QDir(programFolder()).filePath(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
    const QString phone = ini.value(QStringLiteral("Export/DefaultContactPhone")).toString().trimmed();
    return phone.isEmpty() ? QStringLiteral("111-111-1111") : phone;
}

SdifExportOutcome ExportNow(SdifExportSettings& s, const QString& St, const QString& En, qint16 step,
                            bool ExternalCall, const SdifProgress& progress)
{
    SdifExportOutcome outcome;
    try {
        qint16 highest = 0;
        GetLastEvent(highest);
        QStringList lines;
        qint16 count = 0;
        LoadEventLines(lines, count, 0);

        if (!ExternalCall) {
            if (blank(s.phone)) {
                MsgBox(S(sdifmsg::EnterPhone), vb::OKOnly, QString());
                return outcome;
            }
            const bool incomplete = s.org.isEmpty() || s.lsc.isEmpty() || s.fileType.isEmpty() ||
                                    s.meetType.isEmpty() || blank(s.meetName) || blank(s.hostName) ||
                                    blank(s.startMonth) || blank(s.startDay) || blank(s.startYear) ||
                                    blank(s.endMonth) || blank(s.endDay) || blank(s.endYear);
            if (incomplete && MsgBox(S(sdifmsg::NonStandard), vb::YesNo + vb::Critical + vb::DefaultButton2,
                                     S(sdifmsg::NonStandardTitle)) != vb::Yes)
                return outcome;
        }
        qint16 first = 0;
        qint16 last = 0;
        const bool sequence = s.sequenceIndex > 0 && s.sequenceId() > 0;
        if (!ExternalCall && !s.allEvents && !sequence) {
            const qint32 f = ValInt(s.txtStart);
            const qint32 l = ValInt(s.txtEnd);
            if (f < 1 || l < f || l > highest) {
                MsgBox(S(sdifmsg::BadRange), vb::OKOnly + vb::Critical, S(sdifmsg::BadRangeTitle));
                return outcome;
            }
            first = qint16(f);
            last = qint16(l);
        } else {
            first = qint16(qBound(-32768, ValInt(St), 32767));
            last = qint16(qBound(-32768, ValInt(En), 32767));
        }
        if (!ExternalCall && s.fileTypeIndex != 1 &&
            MsgBox(S(sdifmsg::NotResults), vb::YesNo + vb::Question, S(sdifmsg::NotResultsTitle)) != vb::Yes)
            return outcome;

        QString folder;
        QString suggested;
        QString filter;
        QString suffix;
        if (ExternalCall) {
            folder = setupValue(SetupMergeFolder).trimmed();
            suggested = QStringLiteral("MERGEev") + St + QLatin1Char('-') + En + QStringLiteral(".CVF");
            filter = QStringLiteral("CVF Files (*.cvf)");
        } else {
            if (setupValue(SetupBackupFolder).size() > 1)
                folder = setupValue(SetupBackupFolder);
            const QString name =
                meetDatabase().scalar(QStringLiteral("SELECT NAMEE FROM meet")).toString().left(15);
            const int t = s.fileTypeIndex;
            // The suggestion carries its extension: a period in the meet's name is none, so the dialog
            // would add nothing to "St. Mary's Invi-RES". A name typed without one still gets "SD3",
            // so the file shows in the lists of SD3 files (our own import's among them).
            suggested = FileNameText(name) + (t >= 0 && t < 6 ? S(NameSuffixes[t]) : QString()) +
                        QStringLiteral(".SD3");
            filter = QStringLiteral("SD3 Files (*.sd3)");
            suffix = QStringLiteral("SD3");
        }
        const QString path = apartFromZip(
            prompts().saveFileNameWithSuffix(
                QString(), folder.isEmpty() ? suggested : QDir(folder).filePath(suggested), filter, suffix),
            ExternalCall ? QStringLiteral("CVF") : QStringLiteral("SD3"));
        if (!path.trimmed().isEmpty() && path.contains(QLatin1Char('/'))) {
            MeetState& m = meetState();
            getsetup(m.SetupValues);
            setupValue(SetupMergeFolder) = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
            savesetup(m.SetupValues);
        }
        if (path.trimmed().isEmpty())
            return outcome;
        const QString zipPath = zipPathOf(path);
        if (QFileInfo::exists(path) &&
            MsgBox(S(sdifmsg::Overwrite) + path + QStringLiteral(" ?"), vb::YesNo + vb::DefaultButton2,
                   S(sdifmsg::OverwriteTitle)) != vb::Yes)
            return outcome;
        // The archive is never replaced unasked; No keeps it and the run makes no copy.
        bool makeZip = true;
        if (QFileInfo::exists(zipPath))
            makeZip = MsgBox(S(sdifmsg::Overwrite) + zipPath + QStringLiteral(" ?"), vb::YesNo + vb::DefaultButton2,
                             S(sdifmsg::OverwriteTitle)) == vb::Yes;

        SdifRun run(s, ExternalCall, progress);
        run.first = first;
        run.last = last;
        run.step = step;
        run.highest = highest;
        run.eventLines = lines;
        writeExport(s, run, path, zipPath, makeZip, ExternalCall, outcome);
    } catch (const DbError& e) {
        halted(notSavedReason(e));
        outcome = SdifExportOutcome();
    }
    return outcome;
}

void loadSdifScreen(SdifExportSettings& s, bool novice)
{
    if (novice)
        MsgBox(S(sdifmsg::Novice), vb::OKOnly + vb::Information, S(sdifmsg::NoviceTitle));
    s = SdifExportSettings();
    s.org = S(sdiflists::Organizations[0]);
    s.lsc = S(sdiflists::Lscs[0]);
    s.fileType = S(sdiflists::FileTypes[1]);
    s.meetType = S(sdiflists::MeetTypes[0]);

    int selected = 0;
    FillSequenceCombo(s.sequenceItems, selected);
    qint16 sid = qint16(ValInt(setupValue(SetupActiveSequenceId)));
    SelectSequence(sid, s.sequenceItems, selected);
    s.sequenceIndex = selected;
    if (s.sequenceIndex > 0) {
        qint16 count = 0;
        QVector<qint16> positions;
        bool failed = false;
        GetSequenceOrder(count, positions, s.sequenceId(), failed);
        if (failed)
            s.sequenceIndex = 0;
    }

    Database& db = meetDatabase();
    Recordset meet = db.openRecordset(QStringLiteral("SELECT NAMEE, COURSE, START, \"END\", ex1 FROM meet"));
    QString ex1;
    if (!meet.eof()) {
        const QString course = str(meet.field(1)).trimmed().toUpper();
        if (course == QLatin1String("S")) {
            s.courseLabel = QStringLiteral("Short Course Meters");
            s.meetCourseLetter = QStringLiteral("S");
        } else if (course == QLatin1String("L")) {
            s.courseLabel = QStringLiteral("Long Course Meters");
            s.meetCourseLetter = QStringLiteral("L");
        } else {
            s.courseLabel = QStringLiteral("Short Course Yards");
            s.meetCourseLetter = QStringLiteral("Y");
        }
        s.meetName = str(meet.field(0));
        const auto dateBoxes = [](const QVariant& v, QString& m, QString& d, QString& y) {
            const QDate date = v.toDateTime().date();
            if (v.isNull() || !date.isValid())
                return;
            m = date.toString(QStringLiteral("MM"));
            d = date.toString(QStringLiteral("dd"));
            y = date.toString(QStringLiteral("yyyy"));
        };
        dateBoxes(meet.field(2), s.startMonth, s.startDay, s.startYear);
        dateBoxes(meet.field(3), s.endMonth, s.endDay, s.endYear);
        ex1 = str(meet.field(4));
    } else {
        s.courseLabel = QStringLiteral("Short Course Yards");
    }
    s.hostName = QStringLiteral("Meet Director");
    if (ex1.trimmed().size() >= 50) {
        const auto position = [&](int at, int items) {
            const int v = ValInt(ex1.mid(at, 2));
            return v >= 0 && v < items ? v : 0;
        };
        s.orgIndex = position(0, 9);
        s.lscIndex = position(2, 59);
        s.meetTypeIndex = position(6, 13);
        s.org = S(sdiflists::Organizations[s.orgIndex]);
        s.lsc = S(sdiflists::Lscs[s.lscIndex]);
        s.meetType = S(sdiflists::MeetTypes[s.meetTypeIndex]);
        s.hostName = ex1.mid(8, 30).trimmed();
        s.phone = ex1.mid(38, 12).trimmed();
    }
    Recordset teams =
        db.openRecordset(QStringLiteral("SELECT NAMEE, INITIALS, LSC, TEAMID FROM teams ORDER BY NAMEE"));
    for (; !teams.eof(); teams.moveNext())
        s.teams.append({str(teams.field(0)), sdif::padCut(str(teams.field(1)), 5), sdif::padCut(str(teams.field(2)), 2),
                        teams.field(3).toInt()});
    s.currentTeam = 0;
    if (s.meetName.trimmed().size() < 3)
        s.meetName = QStringLiteral("Meet Name");
    if (s.hostName.trimmed().size() < 3)
        s.hostName = QStringLiteral("Meet Host");
    if (s.phone.trimmed().size() < 5)
        s.phone = defaultContactPhone();
    const auto month = [](const QString& m) {
        const double v = Val(m);
        return !m.trimmed().isEmpty() && v >= 1 && v <= 12;
    };
    if (!month(s.startMonth)) {
        s.startMonth = QStringLiteral("01");
        s.startDay = QStringLiteral("01");
        s.startYear = QStringLiteral("2001");
    }
    if (!month(s.endMonth)) {
        s.endMonth = QStringLiteral("01");
        s.endDay = QStringLiteral("01");
        s.endYear = QStringLiteral("2001");
    }
}

bool storeSdifContact(const SdifExportSettings& s)
{
    if (blank(s.phone)) {
        MsgBox(S(sdifmsg::EnterPhone), vb::OKOnly, QString());
        return false;
    }
    const auto pos = [](int i) { return QString::number(qMax(0, i)).leftJustified(2); };
    const QString ex1 = pos(s.orgIndex) + pos(s.lscIndex) + pos(s.fileTypeIndex) + pos(s.meetTypeIndex) +
                        sdif::padCut(s.hostName, 30) + sdif::padCut(s.phone, 12);
    const bool stored = savedOrReported(QStringLiteral("The export contact"), [&] {
        meetDatabase().execute(QStringLiteral("UPDATE meet SET ex1 = ?"), {ex1});
    });
    setupValue(SetupActiveSequenceId) = s.sequenceText().mid(SequenceItemIdColumn, SequenceItemIdWidth);
    savesetup(meetState().SetupValues);
    return stored;
}

bool sdifDateKey(int keyAscii)
{
    return keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9');
}

QString sdifMonthOrDay(const QString& text)
{
    return text.size() < 2 ? QStringLiteral("0") + text : text;
}

bool sdifDateLeft(QString& text, bool yearBox)
{
    if (yearBox) {
        if (text.size() < 4) {
            text.clear();
            return false;
        }
        return true;
    }
    if (text.size() < 2) {
        text = sdifMonthOrDay(text);
        return false;
    }
    return true;
}

bool mergeExportAsked(const QString& start, const QString& end, int option)
{
    const qint32 a = ValInt(start);
    const qint32 b = ValInt(end);
    if (a == 0 || b == 0 || b < a) {
        MsgBox(S(sdifmsg::MergeNumbers), vb::OKOnly, S(sdifmsg::MergeTitle));
        return false;
    }
    qint16 step = 1;
    if (option == 1 || option == 2) {
        const bool even = option == 1;
        const bool fits = even ? (a % 2 == 0 && b % 2 == 0) : (a % 2 != 0 && b % 2 != 0);
        if (!fits) {
            MsgBox(S(even ? sdifmsg::MergeEven : sdifmsg::MergeOdd), vb::OKOnly, S(sdifmsg::MergeTitle));
            return false;
        }
        const QString q = QStringLiteral("Exporting %1 events from event ").arg(even ? "EVEN" : "ODD") + start +
                          QStringLiteral(" to event ") + end + QStringLiteral("?");
        if (MsgBox(q, vb::YesNo + vb::Question, S(sdifmsg::VerifyTitle)) != vb::Yes)
            return false;
        step = 2;
    }
    SdifExportSettings s;
    try {
        loadSdifScreen(s, false);
    } catch (const DbError& e) {
        halted(notSavedReason(e));
        return true;
    }
    ExportNow(s, start, end, step, true);
    return true;
}
