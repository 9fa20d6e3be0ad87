#pragma once

// The meet and helpers the heat sheet screen's tests share: events, teams, athletes, entries and
// sessions written into the test meet, the screen opened as the director opens it, element 6 and the
// stored setup file read back.

#include "platform/db/database.h"
#include "sheets/heatsheetscreen.h"
#include "sheets/ui/frmheatsheets.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/testmeet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>

class ScreenTest : public MeetTest
{
protected:
    Database& db() const { return *meetState().MeetDatabase; }

    // An events row: format code `desc`, "I" or "R".
    void addEvent(int number, const QString& desc = QStringLiteral("1"),
                  const QString& ir = QStringLiteral("I"), const QString& sex = QStringLiteral("Girls"),
                  int dist = 50, const QString& stroke = QStringLiteral("Freestyle"),
                  const QString& sub = QString()) const
    {
        db().execute(
            QStringLiteral("INSERT INTO events (eventnum, eventsex, agegroup, eventdist, strokename, "
                           "shortstroke, ir, \"desc\", sub, low, high, course, multiage) "
                           "VALUES (?, ?, '9-10', ?, ?, ?, ?, ?, ?, '9', '10', 'Y', 'NO')"),
            {number, sex, dist, stroke, stroke, ir, desc, sub});
    }
    void addEvents(int first, int last, const QString& desc = QStringLiteral("1")) const
    {
        for (int n = first; n <= last; ++n)
            addEvent(n, desc);
    }
    void addTeam(int id, const QString& name, const QString& initials) const
    {
        db().execute(QStringLiteral("INSERT INTO teams (teamid, namee, initials) VALUES (?, ?, ?)"),
                     {id, name, initials});
    }
    void addAthlete(int id, const QString& first, const QString& last, int club) const
    {
        db().execute(
            QStringLiteral(
                "INSERT INTO athletes (id, first, last, club, sex, age) VALUES (?, ?, ?, ?, 'F', '10')"),
            {id, first, last, club});
    }
    // An entry; heats and lanes of 0 are left Null.
    void addEntry(int event, int athlete, int prelimHeat, int prelimLane, int finalHeat = 0,
                  int finalLane = 0, int scr = 0) const
    {
        auto orNull = [](int v) { return v ? QVariant(v) : QVariant(); };
        db().execute(
            QStringLiteral("INSERT INTO entries (athleteid, event, prelimheat, prelimlane, finalheat, "
                           "finallane, scr, bonus) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
            {athlete, event, orNull(prelimHeat), orNull(prelimLane), orNull(finalHeat), orNull(finalLane),
             scr});
    }
    // A session and its event rounds, in running order (order 1, 2, ...).
    void addSequence(int sid, const QString& name, const QList<int>& events) const
    {
        db().execute(QStringLiteral("INSERT INTO sequences (sid, namee, day) VALUES (?, ?, 1)"), {sid, name});
        int order = 1;
        for (int e : events)
            db().execute(
                QStringLiteral("INSERT INTO allsequences (evnum, pf, \"order\", sequ) VALUES (?, 'F', ?, ?)"),
                {e, order++, sid});
    }

    QString& e6() const { return setupValue(SetupHeatSheetOptions); }
    // Element `e` of the root setup file as stored on disk.
    QString stored(SetupElement e) const
    {
        QStringList saved(86);
        readSetupCopy(rootSetupPath(), saved);
        return saved.value(e);
    }

    frmheatsheets* openScreen() { return open<frmheatsheets>(); }
    HeatSheetScreen& screen() { return form<frmheatsheets>()->screen(); }

    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    // The control's own state, whatever its frame shows.
    bool shown(const QString& name) { return !find<QWidget>(name)->isHidden(); }
    bool enabled(const QString& name) { return !find<QWidget>(name)->testAttribute(Qt::WA_ForceDisabled); }
    bool blue(const QString& name)
    {
        return find<QWidget>(name)->palette().color(QPalette::ButtonText) == QColor(0, 0, 255);
    }
    // Presses the space bar on a check box or option button: a change without a mouse click.
    void spaceOn(const QString& name) { press(name, Qt::Key_Space); }
};
