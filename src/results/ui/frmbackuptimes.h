#pragma once

#include "platform/ui/basewindow.h"
#include "results/backuptimes.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The progress box of the report dialog: the text centred in blue on white, and the bar from the
// left edge to the percentage drawn over it, so the text under the bar shows white on blue.
class BackupProgressBox : public QWidget
{
    Q_OBJECT
public:
    explicit BackupProgressBox(QWidget* parent = nullptr);
    void draw(const BackupBar& bar);
    QString text() const { return m_text; }
    int percent() const { return m_percent; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_text;
    int m_percent = 0;
};

// "Backup Times": the choices of the backup-times report (results area). The results screen opens
// it through Loader; its two print buttons run the report.
class FrmBackupTimes : public BaseWindow
{
    Q_OBJECT
public:
    FrmBackupTimes();

    // The caller's current event (not changed, and it selects nothing): the print-without-preview
    // flag to 0, then the dialog shown modally until it is unloaded.
    void Loader(qint16& eventNumber);
    // The report's progress: done out of total (total 0 draws nothing).
    void dobar(double done, double total);
    // Stores the printer as leaving the printer list does. Nothing calls it.
    void saveprinter();

    QComboBox* comboevents;
    QLineEdit* TxtHeatStart;
    QLineEdit* TxtHeatEnd;
    QRadioButton* opttimedfinal[3] = {}; // 1..2
    QCheckBox* OptInclude[4] = {};       // 1..3
    QRadioButton* optcolumn[3] = {};     // 1..2
    QRadioButton* OptOrder1;
    QRadioButton* OptOrder2;
    QComboBox* primaryprinter;
    QPushButton* CmdPrint;
    QPushButton* CmdPrintNow;
    QPushButton* CmdExit;
    BackupProgressBox* pb;

    // 1 while the current run came from "Print &WITHOUT Preview".
    qint16 PrintNowFlag = 0;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BackupTimesChoices fromControls() const;
    void toControls(const BackupTimesChoices& v);
    void rebuildEvents(int round);
    void CmdPrint_Click();
    void CmdPrintNow_Click();
    void CmdExit_Click();
};

// Registers FrmBackupTimes by name (the results area's registration calls it).
void registerBackupTimesWindow();
