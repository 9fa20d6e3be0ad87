#pragma once

#include "platform/ui/basewindow.h"
#include "reports/entryprintouts.h"

#include <QVariant>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ProgressStrip;

// The entry printouts screen: lists, labels, exception reports and the entry grid of the meet's
// entries. Exit hides it (it keeps its choices); the close box unloads it. The logic is
// reports/entryprintouts.
class Frmprintentries : public BaseWindow
{
    Q_OBJECT
public:
    Frmprintentries();

    // Presets the screen and shows it modally; returns when it is hidden or closed. The six
    // arguments are accepted and not used.
    void prtentries(const QVariant& Names = {}, const QVariant& srt = {}, const QVariant& teams = {},
                    const QVariant& Team = {}, const QVariant& newteampage = {}, const QVariant& acrossdown = {});

    EntryPrintChoices fromControls() const;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void queryUnload(bool& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void option1Released();
    void gridReleased();
    void sortReleased();
    void exitSteps();
    void cmdok_Click();
    void cmdcancel_Click();

    QString ScratchTableName;

    QCheckBox* ChkCapital;
    QComboBox* comboteam;
    QLabel* teamnamelbl;
    QCheckBox* chkfees;
    QCheckBox* chkrelays;
    QCheckBox* ChkRelayEvents;
    QVector<QRadioButton*> Option1 = QVector<QRadioButton*>(6);
    QRadioButton* OptExcByEvent;
    QLineEdit* TXTMAXTOT;
    QLineEdit* TXTMAXINDIV;
    QLineEdit* TXTMAXRELAY;
    QLineEdit* TxtMaxTeamPerIndiv;
    QLineEdit* TxtMaxTeamPerRelay;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QVector<QRadioButton*> Option2 = QVector<QRadioButton*>(4);
    QCheckBox* ChkSepSex;
    QCheckBox* ChkNewPager;
    QCheckBox* chkgrid;
    QVector<QRadioButton*> optgrid = QVector<QRadioButton*>(5); // 1..4
    QCheckBox* ChkNewPage;
    QVector<QRadioButton*> OptTimeorHeat = QVector<QRadioButton*>(3); // 1..2
    QLineEdit* txtev1;
    QLineEdit* txtev2;
    QVector<QRadioButton*> OptOddEven = QVector<QRadioButton*>(4); // 1..3
    ProgressStrip* PB;
    QPushButton* cmdok;
    QPushButton* Command1;
    QPushButton* cmdcancel;
};

void registerEntryPrintWindows();
