#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QPushButton;

// "Reminder about BACKUPS": a notice shown modally (the event list shows it to a novice director on
// leaving). "&OK" or Escape unloads it.
class FrmBackupReminder : public BaseWindow
{
    Q_OBJECT
public:
    FrmBackupReminder();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;

private:
    static constexpr const char* kCaption = "Reminder about BACKUPS";
};

// Shows the notice modally until its OK unloads it.
void showBackupReminder();
