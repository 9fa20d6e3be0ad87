/*
 * Fills the meet setup dialog's values from the setup array, the meet row and the printers table,
 * and writes them back. loadMeetSetup supplies defaults for what is missing or unusable, while
 * saveMeetSetup runs its checks and questions before its first write, then stores the meet row,
 * the setup file, the program's shared state, the events' course and the printer choice in that
 * order. Dates travel as box texts whose day and month order depends on one setup element, so the
 * same order must be used to write and to read them; changing it also rewrites the athletes'
 * stored birth date texts.
 */
#include "meet/meetsetupvalues.h"

#include "common/namesdates.h"
#include "common/printers.h"
#include "meet/fixsetup.h"
#include "meet/meetsetuprules.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updatedatabase.h"

#include <QDateTime>

#include <cmath>

namespace m = meetsetupmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

bool isEmptyField(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

// A null gives an invalid date, and text goes through ReadDateText; callers test isValid before
// showing anything.
QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return ReadDateText(v.toString(), QString());
}

// True (ticked) unless the field holds False; `onlyTrue` ticks only a True field.
bool yesNo(const QVariant& v, bool onlyTrue)
{
    // The two modes differ for empty and unreadable values: both are ticked in the loose mode and
    // unticked with onlyTrue. The stored -1 counts as true in either mode, because Val gives a
    // number other than 0.
    if (isEmptyField(v))
        return !onlyTrue;
    const QString t = v.toString().trimmed();
    const bool isFalse =
        t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    const bool isTrue = Val(t) != 0 || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return onlyTrue ? isTrue : !isFalse;
}

// Takes one two-character slice of the limits text. Zero becomes an empty box, which is how the
// dialog shows that there is no limit.
QString numberOrEmpty(const QString& pair)
{
    const int n = ValInt(pair);
    return n == 0 ? QString() : QString::number(n);
}

// Uses the same numbering as courseLetter (1 yards, 2 short metres, 3 long metres), and the two
// must stay in step because the row stores both results side by side. Other numbers count as
// yards.
QString poolText(int pool)
{
    switch (pool) {
    case 2:
        return QStringLiteral("25 METERS");
    case 3:
        return QStringLiteral("50 METERS");
    default:
        return QStringLiteral("25 YARDS");
    }
}

QString courseLetter(int pool)
{
    switch (pool) {
    case 2:
        return QStringLiteral("S");
    case 3:
        return QStringLiteral("L");
    default:
        return QStringLiteral("Y");
    }
}

// The limits and surcharges are stored as fixed columns, three of two characters and three of six,
// and are read back by position, so each part must have its exact width.
QString padded(const QString& s, int n)
{
    return fixWidth(s, n);
}

// The date fields hold a date with time, so midnight is added.
QDateTime stored(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// A stored birth date text ("07/01/2014", or "07/01/14" in older files) written in the other order:
// day and month change places, the year stays as written. A text that is no date in the old order
// is written from DOB; one without either stays as it is.
QString birthDateInOrder(const QString& text, const QVariant& dob, bool dayFirstBefore, bool dayFirstAfter)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return text;
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() == 3) {
        bool ok1 = false, ok2 = false, ok3 = false;
        const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2), y = parts[2].toInt(&ok3);
        // Two-digit and four-digit years are both accepted; another length goes to the DOB
        // fallback.
        const bool yearShape = parts[2].size() == 4 || parts[2].size() == 2;
        // A two-digit year is checked in a leap year's century, so 29 February stays a date.
        const int year = parts[2].size() == 2 ? 2000 + y : y;
        // The parts are swapped as text, which keeps leading zeros and the year's length. With day
        // first before, 25/12/14 is checked as 25 December 2014 and becomes 12/25/14. With month
        // first before, the same text names month 25, is no date, and falls through to DOB.
        if (ok1 && ok2 && ok3 && yearShape && y >= 0 &&
            (dayFirstBefore ? QDate(year, b, a) : QDate(year, a, b)).isValid())
            return parts[1] + QLatin1Char('/') + parts[0] + QLatin1Char('/') + parts[2];
    }
    // Reached when the text cannot be read in the old order; DOB then supplies the date with a
    // four-digit year.
    const QDate born = dob.toDateTime().date();
    if (born.isValid())
        return born.toString(dayFirstAfter ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
    return text;
}

// Every athlete's stored birth date text in the new order, so that every reader, which reads the
// meet's order of the moment, reads the same date. DOB and the sync marks are not touched.
void rewriteBirthDates(Database& db, bool dayFirstBefore, bool dayFirstAfter)
{
    // Prepared once and run for each changed row. The call belongs inside the caller's
    // transaction, so that a failure halfway does not leave some athletes in the old order and
    // some in the new.
    Statement update = db.prepare(QStringLiteral("UPDATE athletes SET BIRTHDATE = ? WHERE ID = ?"));
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ID, BIRTHDATE, DOB FROM athletes WHERE trim(coalesce(BIRTHDATE, '')) <> ''"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString text = rs.field(1).toString();
        const QString rewritten = birthDateInOrder(text, rs.field(2), dayFirstBefore, dayFirstAfter);
        // A text such as 05/05/2014 reads the same in both orders and needs no write.
        if (rewritten != text)
            update.execute({rewritten, rs.field(0)});
    }
}

} // namespace

// An index of -1, used when no printer is installed, or one past the end gives an empty text.
QString MeetSetupValues::primaryPrinterText() const
{
    return primaryPrinter >= 0 && primaryPrinter < printers.size() ? printers.at(primaryPrinter) : QString();
}

// An empty result here makes saveMeetSetup use the report printer for labels as well.
QString MeetSetupValues::labelPrinterText() const
{
    return labelPrinter >= 0 && labelPrinter < labelPrinters.size() ? labelPrinters.at(labelPrinter)
                                                                    : QString();
}

QDate boxDate(const QString& text, bool dayFirst)
{
    // Accepts only three numeric parts with a two-digit year: 01/02/14 is read, 01/02/2014 is
    // refused, and a box with underscores left in it fails the number conversion. Every refusal is
    // an invalid date, so callers need one test only.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2), y = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || parts[2].size() != 2)
        return {};
    // A part such as -5 is two characters long and converts to a number, so the sign needs its own
    // check.
    if (y < 0)
        return {};
    const int year = widenTwoDigitYear(y);
    // QDate itself rejects impossible days and months: 13/01/14 is a date with day first and none
    // with month first.
    return dayFirst ? QDate(year, b, a) : QDate(year, a, b);
}

// An invalid date would give an empty text in place of the mask, so callers check the date first.
QString dateBoxText(const QDate& date, bool dayFirst)
{
    return date.toString(dayFirst ? QStringLiteral("dd/MM/yy") : QStringLiteral("MM/dd/yy"));
}

QString reorderedDateBox(const QString& text, bool dayFirstBefore, bool dayFirstAfter)
{
    // A text that is no date in the old order, the empty mask included, is returned unchanged.
    const QDate date = boxDate(text, dayFirstBefore);
    return date.isValid() ? dateBoxText(date, dayFirstAfter) : text;
}

// Reads the setup file first, because the date order in it decides how every date of the meet row
// is shown. Database errors from the meet row reach the caller, while the printers and lanes
// tables are read under resumeNext and cannot stop the dialog from opening.
void loadMeetSetup(MeetSetupValues& v)
{
    MeetState& s = meetState();
    getsetup(s.SetupValues);

    v.showSize = setupValue(SetupPrintSize);
    // An empty or unreadable size counts as 0 and gets the default too; 20 and 200 themselves are
    // kept.
    if (Val(v.showSize) < 20 || Val(v.showSize) > 200)
        v.showSize = QStringLiteral("87");

    OpenDB();
    Database& db = meetDatabase();

    v.dateFormat = setupValue(SetupDateFormat) == QLatin1String("1") ? 1 : 0;
    const bool dayFirst = v.dateFormat == 1;
    v.hostTeam = setupValue(SetupHostTeam).trimmed().left(40);
    // These defaults stand when there is no meet row or when a field holds nothing usable.
    v.dataType = 1;
    v.meetType = 1;
    v.poolLength = 1;
    v.meetStart = v.meetEnd = v.ageUp = L(EmptyDateMask);

    Recordset meet = db.openRecordset(QStringLiteral("meet"));
    // An empty table is an allowed state: the dialog gets sample texts, and saving adds the row.
    v.hasMeetRow = !meet.eof();
    if (!meet.eof()) {
        // An empty field leaves the target as it was, so the default or earlier content of v
        // survives.
        auto text = [&](const char* f, QString& target) {
            const QVariant x = meet.field(L(f));
            if (!isEmptyField(x))
                target = x.toString();
        };
        text("dirname", v.director);
        text("address", v.address);
        text("address2", v.poolAddress);
        text("City", v.city);
        text("ZIP", v.zip);
        // The state list holds the 51 codes; anything else shows the first, "AL".
        v.state = meet.field(QStringLiteral("State")).toString().toUpper();
        v.enforce = yesNo(meet.field(QStringLiteral("enforceqtimes")), false);
        v.relayConversions = yesNo(meet.field(QStringLiteral("relaycourseconversion")), false);
        v.minQTime = yesNo(meet.field(QStringLiteral("miniqtimefornonconform")), true);
        const QString age = meet.field(QStringLiteral("miniageforopen")).toString();
        // Only an age above 0 is shown as stored; blank, 0 or unreadable text gives 12.
        v.minAge = Val(age) > 0 ? age : QStringLiteral("12");
        const QString name = meet.field(QStringLiteral("namee")).toString();
        v.meetName = name.isEmpty() ? QStringLiteral("First Meet") : name.left(65);
        text("head1", v.head1);
        text("head2", v.head2);
        v.head1 = v.head1.left(65);
        v.head2 = v.head2.left(65);
        // A field without a valid date leaves the mask set above in its box.
        auto date = [&](const char* f, QString& target) {
            const QDate d = dateOf(meet.field(L(f)));
            if (d.isValid())
                target = dateBoxText(d, dayFirst);
        };
        date("start", v.meetStart);
        date("End", v.meetEnd);
        date("AgeUp", v.ageUp);
        const QDate since = dateOf(meet.field(QStringLiteral("UseSinceDate")));
        // 1 January 1930 is what OK stores for an empty box; 1 January 2030 is a date like any other.
        v.useSince = (!since.isValid() || since == QDate(1930, 1, 1)) ? L(EmptyDateMask)
                                                                      : dateBoxText(since, dayFirst);
        // Characters 6 and 7 are the year of the box text. Without a start year the end date is
        // replaced along with the start, so that the two stay in order.
        if (ValInt(v.meetStart.mid(6, 2)) == 0) {
            v.meetStart = L(DefaultMeetDate);
            v.meetEnd = L(DefaultMeetDate);
        }

        const QString course = meet.field(QStringLiteral("Course")).toString();
        if (course == QLatin1String("Y") || course == QLatin1String("S") || course == QLatin1String("L")) {
            // The standard order for the pool is set first and gives way below when the row has an
            // order of its own. The course text changes only in the shared setup array here; the
            // file is written on saving.
            v.poolLength = course == QLatin1String("Y") ? 1 : course == QLatin1String("S") ? 2 : 3;
            setupValue(SetupCourseText) =
                v.poolLength == 1
                    ? QStringLiteral("25 YARD")
                    : (v.poolLength == 2 ? QStringLiteral("25 METER") : QStringLiteral("50 METER"));
            v.courseOrder = standardCourseOrder(v.poolLength);
        } else {
            setupValue(SetupCourseText) = QStringLiteral(" ");
        }
        // A stored order the course order box accepts is shown as stored, the one- and two-letter
        // orders included, so that OK keeps it.
        const QString order = meet.field(QStringLiteral("COURSEORDER")).toString().trimmed();
        // A text of three letters is taken even when it is not among the known orders, and
        // courseOrderRule judges it later. Another text that is not known leaves the standard
        // order in place.
        if (order.size() == 3 || isCourseOrder(order))
            v.courseOrder = order;
        v.preferred = meet.field(QStringLiteral("preferred")).toString() == QLatin1String("Y");
        const QString limits = meet.field(QStringLiteral("EventLimits")).toString();
        if (limits.isEmpty()) {
            v.maxIndiv.clear();
            v.maxRelay.clear();
            v.maxTotal.clear();
        } else {
            // The stored text is cut by position: characters 0 and 1 are individual, 2 and 3
            // relay, 4 and 5 total, so "3 2 5 " gives 3, 2 and 5. Padding first lets a shorter
            // text be cut the same way.
            const QString p = padded(limits, 6);
            v.maxIndiv = numberOrEmpty(p.mid(0, 2));
            v.maxRelay = numberOrEmpty(p.mid(2, 2));
            v.maxTotal = numberOrEmpty(p.mid(4, 2));
        }
        const QVariant lanes = meet.field(QStringLiteral("lanes"));
        // A fraction or trailing text in the field is lost; an empty field stays empty so that the
        // lane check on saving catches it.
        v.lanes = isEmptyField(lanes) ? QString() : QString::number(ValInt(lanes.toString()));
        const int type = ValInt(meet.field(QStringLiteral("MEETTYPE")).toString());
        // A type outside 1 to 3 keeps the default 1.
        if (type >= 1 && type <= 3)
            v.meetType = type;
        const int entry = ValInt(meet.field(QStringLiteral("timeheat")).toString());
        if (entry == 1 || entry == 2)
            v.dataType = entry;
        const QString charges = meet.field(QStringLiteral("Surcharges")).toString();
        // The order team, facility, athlete must match the order in which saveMeetSetup joins the
        // three parts.
        QString* boxes[] = {&v.teamSurcharge, &v.facilitySurcharge, &v.athleteSurcharge};
        const QString pc = padded(charges, 18);
        for (int i = 0; i < 3; ++i) {
            const QString part = pc.mid(i * 6, 6).trimmed();
            *boxes[i] = charges.isEmpty() || part.isEmpty() ? QString() : amountText(Val(part));
        }
        // The stored code set is shown, so that OK without a change keeps it.
        const int dq = ValInt(meet.field(QStringLiteral("dqcode")).toString());
        v.dqSet = (dq >= 0 && dq <= 2) ? dq : 0;
    } else {
        v.meetName = QStringLiteral("My Meet");
        v.head1 = QStringLiteral("Headline 1 Used at the head of most reports");
        v.head2 = QStringLiteral("Headline 2 Used at the head of most reports");
        v.useSince = L(EmptyDateMask);
        v.lanes = QStringLiteral("6");
        v.dqSet = 0;
    }
    meet.close();

    // Reached when the row names neither a known course nor a usable order, or when there is no
    // row.
    if (v.courseOrder.trimmed().isEmpty())
        v.courseOrder = QStringLiteral("YSL");

    // Printers: errors pass over, leaving the lists as far as they got.
    v.printers.clear();
    for (const InstalledPrinter& p : installedPrinters())
        v.printers << p.name;
    // The line printers go before the PDF entry, which stays the last of the list.
    v.labelPrinters = v.printers;
    // Each name is inserted before the last entry: with A and PDF in the list, X gives A, X, PDF,
    // and then Y gives A, X, Y, PDF. With an empty list the position would be -1, so it is held at
    // 0.
    for (const QString& lineprinter : DotMatrixPrinters)
        v.labelPrinters.insert(std::max<qsizetype>(0, v.labelPrinters.size() - 1), lineprinter);
    // -1 means no printer at all, which primaryPrinterText turns into an empty text.
    v.primaryPrinter = v.printers.isEmpty() ? -1 : 0;
    v.labelPrinter = 0;
    resumeNext([&] {
        Recordset printers = db.openRecordset(QStringLiteral("printers"));
        if (!printers.eof()) {
            const QString p1 = printers.field(QStringLiteral("PRINTER1")).toString().trimmed();
            const QString p2 = printers.field(QStringLiteral("PRINTER2")).toString().trimmed();
            // The loop runs to the end, so of two equal names the later one is selected. Without a
            // match the first printer stays selected.
            for (int i = 0; i < v.printers.size(); ++i)
                if (v.printers.at(i).trimmed() == p1)
                    v.primaryPrinter = i;
            // A stored label printer that is not in the list falls back to the first entry, as the
            // report printer does.
            for (int i = 0; i < v.labelPrinters.size(); ++i)
                if (v.labelPrinters.at(i).trimmed() == p2) {
                    v.labelPrinter = i;
                    break;
                }
        }
    });

    // Only a stored 2 gives type 2; a blank or other value gives 1.
    v.userType = setupValue(SetupUserType) == QLatin1String("2") ? 2 : 1;

    resumeNext([&] {
        // The lanes table must hold exactly 12 rows; with another number SetPatterns is called. A
        // failure here is passed over.
        const int lanesRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM lanes")).toInt();
        if (lanesRows != 12)
            SetPatterns();
    });

    // Boxes still holding an underscore get the default date, because saving requires all three.
    // The since date is left out on purpose of this loop: an empty box is a valid answer there.
    for (QString* d : {&v.meetStart, &v.meetEnd, &v.ageUp})
        if (d->contains(QLatin1Char('_')))
            *d = L(DefaultMeetDate);
}

// Returns false when a check refuses, when a question is answered No and when the database fails.
// The transaction covers the meet row and the birth dates; the setup file, the events and the
// printers are written after its commit as separate steps. A step that can refuse must therefore
// stay above the try block.
bool saveMeetSetup(MeetSetupValues& v, const SetupNotice& notice)
{
    MeetState& s = meetState();
    const bool dayFirst = v.dateFormat == 1;

    // Checks that span several fields, in order; each refusal stores nothing.
    if (v.director.trimmed().isEmpty() || v.poolAddress.trimmed().isEmpty() || v.city.trimmed().isEmpty() ||
        v.zip.trimmed().isEmpty()) {
        MsgBox(L(m::DirectorData), vb::OKOnly, L(m::ReminderTitle));
        return false;
    }
    // These read the boxes anew at each call, so the checks after the clearing below see 0 and not
    // the old numbers.
    auto I = [&] { return Val(v.maxIndiv); };
    auto R = [&] { return Val(v.maxRelay); };
    auto T = [&] { return Val(v.maxTotal); };
    // Limits without a total count only when both parts are given: 3 individual, no relay and no
    // total clears all three. With 3, 2 and no total nothing is cleared, and the next check
    // refuses it.
    if (T() == 0 && (I() == 0 || R() == 0)) {
        v.maxIndiv.clear();
        v.maxRelay.clear();
        v.maxTotal.clear();
    }
    // Neither part may exceed the total: 3 and 2 with a total of 2 is refused, with a total of 3
    // it passes.
    if ((I() > 0 || R() > 0) && (I() > T() || R() > T())) {
        MsgBox(L(m::LimitValues), vb::OKOnly, QString());
        return false;
    }
    // The total may not exceed the sum either: 3 and 2 allow 5 but not 6. A total on its own is
    // refused too, since the sum is then 0.
    if ((I() > 0 || R() > 0 || T() > 0) && T() > I() + R()) {
        MsgBox(L(m::EntryLimits), vb::Information, L(m::ReminderColonTitle));
        return false;
    }
    const double lanes = Val(v.lanes);
    // The same range as lanesRule, tested again so that a number which never went through that
    // rule is not stored.
    if (lanes < 4 || lanes > 12) {
        MsgBox(L(m::Lanes), vb::Information, L(m::ReminderColonTitle));
        return false;
    }
    const QDate start = boxDate(v.meetStart, dayFirst);
    const QDate end = boxDate(v.meetEnd, dayFirst);
    const QDate ageUp = boxDate(v.ageUp, dayFirst);
    // A box that names no date counts as incomplete: nothing unreadable reaches the date fields.
    if (!start.isValid() || !end.isValid() || !ageUp.isValid()) {
        MsgBox(L(m::Dates), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    if (v.hostTeam.trimmed().isEmpty()) {
        MsgBox(L(m::HostTeam), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    // The setup file holds code page 1252 only: a text it cannot hold would come back with "?".
    const std::pair<const char*, const QString*> setupTexts[] = {
        {m::MeetNameField, &v.meetName}, {m::HostTeamField, &v.hostTeam}, {m::PrintSizeField, &v.showSize}};
    for (const auto& [field, text] : setupTexts) {
        QString outside;
        // Each character the code page lacks is collected once, so the message can name them all
        // without repeats.
        for (const QChar c : *text)
            if (!isCp1252(QString(c)) && !outside.contains(c))
                outside += c;
        if (!outside.isEmpty()) {
            MsgBox(L(m::SetupFileText).arg(L(field), outside), vb::Exclamation, L(m::ReminderTitle));
            return false;
        }
    }
    // Two spellings of one order: the shared state gets mm in small letters, while Qt needs MM for
    // the month, because mm means minutes there.
    const QString dateFormat = dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    const QString qtFormat = dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
    // Equal dates pass, so a meet of one day is allowed.
    if (start > end) {
        MsgBox(L(m::IncorrectDates), vb::OKOnly, QString());
        return false;
    }
    const QDate today = QDate::currentDate();
    // One date in the past is enough to ask, so saving on the second day of a running meet asks as
    // well. Yes goes on.
    if (start < today || end < today) {
        const QString q = L(m::PastDates).arg(start.toString(qtFormat), end.toString(qtFormat));
        if (MsgBox(q, vb::YesNo, L(m::ReminderTitle)) == vb::No)
            return false;
    }
    // An empty or unreadable box gives an invalid date, which is stored below as 1 January 1930;
    // loadMeetSetup turns that date back into the empty mask.
    const QDate since = v.useSince.contains(QLatin1Char('_')) ? QDate() : boxDate(v.useSince, dayFirst);
    // The pool text and the course letter both come from this corrected number, so they cannot
    // disagree.
    const int pool = (v.poolLength >= 1 && v.poolLength <= 3) ? v.poolLength : 1;
    const QString poolLength = poolText(pool);
    const QString letter = courseLetter(pool);

    // The course question comes before any write, so that No leaves the meet as it was.
    if (MsgBox(L(m::CourseQuestion).arg(poolLength), vb::YesNo | vb::Question, L(m::CourseTitle)) == vb::No)
        return false;

    // Blank amounts are filled in first, so that the joined text holds a number in each column.
    for (QString* box : {&v.facilitySurcharge, &v.athleteSurcharge, &v.teamSurcharge})
        if (box->trimmed().isEmpty())
            *box = QStringLiteral("0.00");
    // Individual, relay, total, two characters each: loadMeetSetup cuts the text at the same
    // positions.
    const QString eventLimits = padded(v.maxIndiv, 2) + padded(v.maxRelay, 2) + padded(v.maxTotal, 2);
    const QString surcharges =
        padded(v.teamSurcharge, 6) + padded(v.facilitySurcharge, 6) + padded(v.athleteSurcharge, 6);
    // Cut, not rounded: 6.5 lanes are stored as 6. The range check above has already passed.
    const int laneCount = static_cast<int>(std::trunc(lanes));
    const int meetType = (v.meetType == 1 || v.meetType == 2) ? v.meetType : 3;

    // Must be read before the date order element is overwritten further down, otherwise a change
    // of order would go unnoticed and the birth dates would keep the old one.
    const bool dayFirstBefore = setupValue(SetupDateFormat) == QLatin1String("1");
    try {
        Database& db = meetDatabase();
        // The meet row and the birth dates in its new date order are one write.
        Transaction write(db);

        Recordset meet = db.openRecordset(QStringLiteral("meet"));
        // Stays empty for a new row, so the comparison with the new letter then counts as a
        // changed course.
        QString oldCourse;
        if (meet.eof()) {
            meet.addNew();
        } else {
            oldCourse = meet.field(QStringLiteral("Course")).toString();
            meet.edit();
        }
        meet.setField(QStringLiteral("dirname"), v.director.trimmed().left(30));
        meet.setField(QStringLiteral("address"), v.poolAddress.trimmed().left(30));
        meet.setField(QStringLiteral("address2"), v.poolAddress.trimmed().left(30));
        meet.setField(QStringLiteral("City"), v.city.trimmed().left(30));
        meet.setField(QStringLiteral("State"), v.state.left(30));
        meet.setField(QStringLiteral("ZIP"), v.zip.trimmed().left(10));
        meet.setField(QStringLiteral("VERSION"), L(ProgramVersion));
        // Ticked boxes are stored as -1, which yesNo reads back as true.
        meet.setField(QStringLiteral("enforceqtimes"), v.enforce ? -1 : 0);
        meet.setField(QStringLiteral("relaycourseconversion"), v.relayConversions ? -1 : 0);
        meet.setField(QStringLiteral("miniqtimefornonconform"), v.minQTime ? -1 : 0);
        meet.setField(QStringLiteral("miniageforopen"), v.minAge.left(10));
        meet.setField(QStringLiteral("Location"), L(MeetLocationText));
        meet.setField(QStringLiteral("COURSEORDER"), v.courseOrder.left(5));
        meet.setField(QStringLiteral("namee"), v.meetName.left(60));
        meet.setField(QStringLiteral("head1"), v.head1.left(60));
        meet.setField(QStringLiteral("head2"), v.head2.left(60));
        meet.setField(QStringLiteral("start"), stored(start));
        meet.setField(QStringLiteral("End"), stored(end));
        meet.setField(QStringLiteral("AgeUp"), stored(ageUp));
        meet.setField(QStringLiteral("UseSinceDate"), stored(since.isValid() ? since : QDate(1930, 1, 1)));
        meet.setField(QStringLiteral("Course"), letter);
        meet.setField(QStringLiteral("PoolLength"), poolLength);
        meet.setField(QStringLiteral("MEETTYPE"), meetType);
        meet.setField(QStringLiteral("timeheat"),
                      v.dataType == 1 ? QStringLiteral("1") : QStringLiteral("2"));
        meet.setField(QStringLiteral("lanes"), laneCount);
        meet.setField(QStringLiteral("EventLimits"), eventLimits);
        meet.setField(QStringLiteral("Surcharges"), surcharges);
        meet.setField(QStringLiteral("preferred"), v.preferred ? QStringLiteral("Y") : QStringLiteral("N"));
        meet.setField(QStringLiteral("haschanged"), -1);
        // A blank sync time becomes 0 and a blank or zero id becomes -1, while an id already given
        // must survive the save.
        if (Val(meet.field(QStringLiteral("lastSync")).toString()) == 0)
            meet.setField(QStringLiteral("lastSync"), 0);
        if (Val(meet.field(QStringLiteral("dbid")).toString()) == 0)
            meet.setField(QStringLiteral("dbid"), -1);
        // A code set out of range leaves the stored one alone; the shared state is guarded by the
        // same test below.
        if (v.dqSet >= 0 && v.dqSet <= 2)
            meet.setField(QStringLiteral("dqcode"), v.dqSet);
        meet.update();
        meet.close();
        // The guard is essential: birthDateInOrder swaps day and month without comparing the two
        // orders, so a call with an unchanged order would turn 07/01/2014 into 01/07/2014 at every
        // save.
        if (dayFirstBefore != dayFirst)
            rewriteBirthDates(db, dayFirstBefore, dayFirst);
        // Up to here a failure leaves both the row and the birth dates as they were. The shared
        // state and the setup file are changed only after this point.
        write.commit();

        // The setup elements, then the file.
        getsetup(s.SetupValues);
        // The array has just been read again, so elements the dialog does not show are written
        // back with their current values.
        setupValue(SetupHostTeam) = v.hostTeam.trimmed();
        setupValue(SetupEventLimits) = eventLimits;
        setupValue(SetupDateFormat) = dayFirst ? QStringLiteral("1") : QStringLiteral("0");
        setupValue(SetupMeetName) = v.meetName;
        setupValue(SetupMeetDate) = v.meetStart;
        setupValue(SetupCourseText) = poolLength;
        setupValue(SetupPrintSize) = v.showSize;
        setupValue(SetupUserType) = v.userType == 2 ? QStringLiteral("2") : QStringLiteral("1");
        if (!v.labelPrinters.isEmpty()) {
            // Format 3 is tied to this kind of label printer: choosing one sets it, and choosing
            // another printer takes a stored 3 back to 1. Other formats, such as 2, are kept.
            if (v.labelPrinterText().toUpper().contains(QLatin1String("DYMO")))
                setOption(AwardLabelOption::LabelFormat, QStringLiteral("3"));
            else if (option(AwardLabelOption::LabelFormat) == QLatin1String("3"))
                setOption(AwardLabelOption::LabelFormat, QStringLiteral("1"));
        }
        savesetup(s.SetupValues);

        // The globals of the current meet.
        s.DateFormat = dateFormat;
        s.MeetCourseOrder = v.courseOrder;
        // Both metre pools give M, whereas the row keeps S and L apart.
        s.MeetCourse = pool == 1 ? QStringLiteral("Y") : QStringLiteral("M");
        s.MastersMeet = meetType == 3 ? -1 : 0;
        s.MeetTypeCode = static_cast<qint16>(meetType);
        // Flags use 0 and -1, the same form as the stored yes/no fields: data type 1 gives 0, type
        // 2 gives -1.
        s.HeatLaneEntry = v.dataType == 1 ? 0 : -1;
        s.LaneCount = static_cast<qint16>(laneCount);
        s.PreferredEntry = v.preferred ? -1 : 0;
        s.MeetName = v.meetName.left(60).trimmed();
        s.MeetHead1 = v.head1.left(60).trimmed();
        s.MeetHead2 = v.head2.left(60).trimmed();
        s.NoviceUser = v.userType == 2 ? 0 : -1;
        if (v.dqSet >= 0 && v.dqSet <= 2)
            s.DqCodeSet = static_cast<qint16>(v.dqSet);

        FixSeedCourses();

        // Every event takes the meet's course; a changed pool flags them all for the next sync.
        if (oldCourse != letter)
            db.execute(QStringLiteral("UPDATE events SET course = ?, haschanged = -1"), {letter});
        else
            db.execute(QStringLiteral("UPDATE events SET course = ?, haschanged = -1 "
                                      "WHERE course IS NULL OR course <> ? COLLATE BINARY"),
                       {letter, letter});

        // The table is used as a single row: the first one is edited, or one is added when there
        // is none.
        Recordset printers = db.openRecordset(QStringLiteral("printers"));
        if (printers.eof())
            printers.addNew();
        else
            printers.edit();
        const QString p1 = v.primaryPrinterText().trimmed().left(80);
        QString p2 = v.labelPrinterText().trimmed().left(80);
        // With no label printer chosen, labels go to the report printer.
        if (p2.isEmpty())
            p2 = p1;
        printers.setField(QStringLiteral("PRINTER1"), p1);
        printers.setField(QStringLiteral("PRINTER2"), p2);
        printers.update();
        printers.close();
        // Set from the same cut texts as the row, so that state and table agree.
        s.Printer1Choice = p1;
        s.Printer2Choice = p2;
    } catch (const DbError& e) {
        reportNotSaved(L(m::NotSavedWhat), e);
        return false;
    }

    // The loading of both printers comes after their choices are set, and is skipped when the save
    // has failed.
    LoadPrinter1();
    LoadPrinter2();
    const double size = Val(v.showSize);
    // An entry outside this range leaves the current percentage unchanged. Halves go to the even
    // number: 86.5 gives 86 and 87.5 gives 88.
    if (size > 20 && size <= 200)
        s.PrintSizePercent = RoundHalfEven(size);

    // Comes after the row and the setup file are stored, since it reads both; it returns at once
    // when the program folder's file already has its mark.
    FIXSETUP(notice);
    // The meet's settings changed: the main window's title and counts follow.
    notifier().announce(&Notifier::currentMeetChanged);
    // Shown last, when everything is stored; it informs only and does not affect the result.
    if (s.NoviceUser)
        MsgBox(L(m::NoviceScoring), vb::Information, L(m::ReminderTitle));
    return true;
}
