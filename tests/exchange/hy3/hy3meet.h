#pragma once

#include "exchange/hy3import.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "support/hy3writer.h"
#include "support/qtprint.h"
#include "support/testmeet.h"
#include "support/testpaths.h"

#include <QFile>

// The test meet with an event list and no teams, athletes or entries, and an HY3 file to import:
//   1 GIRLS 50 FREE, 2 BOYS 50 FREE, 3 MIXED 100 BACK (timed finals), 4 GIRLS 200 FREE RELAY,
//   5 GIRLS 100 FLY (prelims and finals), 7 BOYS 100 FLY; no event 6.
class Hy3Test : public MeetTest
{
protected:
    void SetUp() override;
    void addEvent(int number, const QString& sex, int distance, const QString& stroke, const QString& ir,
                  const QString& format);
    // Writes the file into the meet's program folder and points the screen at it.
    void useFile(const QByteArray& bytes, const QString& name = QStringLiteral("entries.hy3"));
    void useFixture(const char* name);
    // The rows of a query, each as "a|b|c".
    QStringList rows(const QString& sql, const QVariantList& params = {});
    int count(const QString& table);
    // Expects the "Finished" summary and, on the screen's first import, the reminder.
    void expectFinished(const QString& verb, const Hy3Counts& c);
    void expectReminder(bool heatLane);
    QString fileSnapshot();

    Hy3ScreenState screen;
    QStringList previews; // templates shown
};
