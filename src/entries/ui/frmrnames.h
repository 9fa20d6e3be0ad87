#pragma once

#include "entries/relayswimmers.h"
#include "platform/ui/basewindow.h"

#include <QVariant>

class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Relay Swimmer Names": the legs of one relay while results are entered, with the team's athletes
// beside them. Shown through relays only, modally, over the right end of the results-entry screen;
// every way out stores the legs shown. The logic is RelaySwimmerNames.
class frmRnames : public BaseWindow
{
    Q_OBJECT
public:
    frmRnames();
    ~frmRnames() override;

    // The public procedures.
    void relays(qint32& Teamnum, qint16& evvv, QString& Letter, QString& SEX, QString& descrip,
                QVariant& Team, qint32& ID, QString& ROUND, qint16& PrevNext, QString& Mastersage,
                QString& masterssex, qint16& HHH, qint16& LLL, qint32& EIDD, qint16& FL);
    void SetAthletesGrid();
    void SetRelayGrid();
    void saverelaynames();
    void getcode(const QString& text) { m_names.getcode(text); }

    const RelaySwimmerNames& names() const { return m_names; }

    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    Grid* RelayGrid;
    Grid* AthletesGrid;
    QLineEdit* Text1;
    QCheckBox* ChkShowAll;
    QPushButton* cmdok;
    QPushButton* cmdNext;
    QPushButton* cmdPrevious;
    QPushButton* CmdClearF;
    QPushButton* CmdClearP;
    QPushButton* CmdAddNewName;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLists();
    void leaveWith(qint16 choice);
    void CmdAddNewName_Click();
    void codeLeft();
    void legsDrop(int row);

    RelaySwimmerNames m_names;
    int m_showing = 0;
};

// The dialog's entry for the results-entry screen: fifteen arguments by reference (team id, event,
// letter, the relay's sex, event description, team name, entry id, round, PrevNext out (0 Exit or close
// box, 1 Previous, 2 Next), masters age group and sex, heat and lane shown, the entry id as looked up,
// FL out (1 after a double click in the list or an accepted drop)). Returns once the legs shown are
// stored.
void relays(qint32& Teamnum, qint16& evvv, QString& Letter, QString& SEX, QString& descrip, QVariant& Team,
            qint32& ID, QString& ROUND, qint16& PrevNext, QString& Mastersage, QString& masterssex,
            qint16& HHH, qint16& LLL, qint32& EIDD, qint16& FL);
