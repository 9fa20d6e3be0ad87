/*
 * Declares the fixture that the summary report tests build on: helpers that write meet rows, a way
 * to run a report for its rows alone, and the state handed to the reports. The default arguments
 * describe a girls' 50 FREE individual event and an unscratched, non-bonus entry, so a test spells
 * out just the values it is about.
 */
#pragma once

#include "platform/db/database.h"
#include "reports/summaryreports.h"
#include "store/meetstate.h"
#include "support/qtprint.h"
#include "support/testmeet.h"

#include <QDate>

// The test meet with helpers that write the rows the summary reports read.
class SummaryTest : public MeetTest
{
protected:
    void SetUp() override;

    // The pointer is used unchecked, so MeetDatabase must be set before any helper runs.
    Database& db() { return *meetState().MeetDatabase; }

    qint32 team(const QString& name);
    struct Athlete {
        QString first = QStringLiteral("Kim");
        QString last = QStringLiteral("Roe");
        QString sex = QStringLiteral("F");
        QString age = QStringLiteral("12");
        qint32 club = 0;
        QString ir = QStringLiteral("I");
        QVariant birthdate; // text as typed
        QVariant dob;       // QDate or null
        QVariant reg;
        QString mi;
    };
    qint32 athlete(const Athlete& a);
    qint32 swimmer(const QString& first, const QString& last, const QString& sex, const QString& age, qint32 club);
    void event(int number, const QString& sx, const QString& low, const QString& high,
               const QString& ageGroup = QStringLiteral("10&U"), int distance = 50,
               const QString& stroke = QStringLiteral("FREE"), const QString& ir = QStringLiteral("I"),
               const QString& eventSex = QStringLiteral("GIRLS"), const QString& sub = QString());
    qint32 entry(qint32 athlete, int event, const QString& seed = QString(), const QString& final = QString(),
                 int scr = 0, int bonus = 0);
    void leg(qint32 relayEntry, qint32 teamId, int event, int position, qint32 swimmer,
             const QString& round = QStringLiteral("F"));
    qint16 sequence(const QString& name, const QList<int>& events);
    void meetRow(const QVariant& ageUp = QVariant(), const QString& limits = QString(),
                 const QString& surcharges = QString());

    // The rows a report builds without printing.
    QVector<SummaryRow> rowsOf(int (*report)(const SummaryChoices&, SummaryState&, QVector<SummaryRow>*),
                               const SummaryChoices& c);
    // A field that the row lacks reads as an empty string, just like an empty one. Use contains()
    // on the row to tell them apart.
    static QString f(const SummaryRow& r, const char* field) { return r.value(QString::fromLatin1(field)).toString(); }

    // GoogleTest builds a new fixture for each test, so this state carries over between reports of
    // one test but not between tests.
    SummaryState m_state;
};
