#pragma once

#include "timing/timerconsoles.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
struct ResultsScreenState;

// The timer panel of the results screen: the nine timer frames in one widget, of which at most one
// shows, with the race, heat and event boxes and the console buttons. The screen hosts it, gives it
// its state, and calls SETTIMERFRAMES and SetTimerHeat where it rebuilds the panel; its own "Set
// which Timer" button and "Automatic Mode" box call setWhichTimer and automaticModeClicked.
class TimerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TimerPanel(ResultsScreenState& state, QWidget* parent = nullptr);

    // The frame of the timer type (or of the backup view), its caption and TimingActive.
    void SETTIMERFRAMES();
    // The boxes of the type from the screen's current heat (TimerHeatNum) and event.
    void SetTimerHeat();
    // "Set which Timer": the timer set-up dialog, then the panel rebuilt from the setup.
    void setWhichTimer();
    // The "Automatic Mode" box after a click.
    void automaticModeClicked(bool ticked);

    // After the screen saved an event: the Colorado boxes set for the next heat.
    void afterSave();

    // The caption of the screen's backup button, which chooses the backup view.
    void setBackupButtonCaption(const QString& caption) { m_backupCaption = caption; }

    TimerPanelValues fromControls() const;
    void toControls(const TimerPanelValues& v);

signals:
    // The timer set-up changed: the screen refreshes its event list and grid.
    void timerChanged();

private:
    QGroupBox* addFrame(const QString& name, const QString& caption);
    QLineEdit* addBox(QGroupBox* frame, const QString& name, const QString& caption);
    QPushButton* addButton(QGroupBox* frame, const QString& name, const QString& caption);
    template <typename F> void run(F command);
    // A file-timer command: run, then the screen's own boxes in the frames shown from the state.
    template <typename F> void runFile(F command);
    void showScreenBoxes();
    void openFileNumber();
    void addFileTimerControls();
    bool showView(const QString& round, const QString& event, const QString& heat, const QString& race,
                  qint16 laneCount, qint16 kind, const QString& session, const QList<qint64>& entryIds,
                  QStringList& times, QList<bool>& use);
    void getSession();
    void saveForTym();
    void importTymHeat();
    void openTymImport(const QString& event, const QString& mode);

    ResultsScreenState& m_state;
    TimerPanelValues m_values;
    QString m_backupCaption = QStringLiteral("View Backup Timer (F8)");
    QList<QGroupBox*> m_frames;
    QList<QLineEdit*> m_boxes;
    QList<QPushButton*> m_getButtons;
    QLabel* Label14 = nullptr;
    QLabel* Label24 = nullptr;
};
