/*
 * Builds a yellow notice of three wrapped paragraphs and one OK button, and shows it modally. It
 * gives no answer back, so the button unloads the window directly instead of hiding it for a
 * caller to read.
 */
#include "meet/ui/frmbackupreminder.h"

#include "platform/ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const char* const kText1 = "If you will be running several meets using the same or similar events in a "
                           "simlar order then you may save "
                           "having to repeat the process of specifying the events each time.";
const char* const kText2 = "Simply create a BACKUP of this meet preferably BEFORE entries are imported and "
                           "then RESTORE this backup each "
                           "time you have a similar meet.  The MEET BACKUP is a COMPLETE backup of the meet "
                           "that includes the events, "
                           "records, time standards,scoring options etc.";
const char* const kText3 = "To BACKUP the meet either choose FILE, BACKUP or click the BACKUP BUTTON on the "
                           "Main Screen.  To RESTORE the "
                           "backup, choose FILE, RESTORE.";
} // namespace

FrmBackupReminder::FrmBackupReminder()
{
    setObjectName(QStringLiteral("FrmBackupReminder"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // The selector names the object set above, which keeps the yellow on the dialog itself; a bare
    // background rule would spread to the labels and the button. Changing the object name alone
    // would lose the colour.
    setStyleSheet(QStringLiteral("QDialog#FrmBackupReminder { background-color: yellow; }"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(kText1)));
    l->addWidget(Label2 = ctl::label(this, QStringLiteral("Label2"), QString::fromLatin1(kText2)));
    l->addWidget(Label3 = ctl::label(this, QStringLiteral("Label3"), QString::fromLatin1(kText3)));
    // The texts are long single lines without breaks; without wrapping, each label would ask for
    // the width of its whole paragraph.
    for (QLabel* lbl : {Label1, Label2, Label3})
        lbl->setWordWrap(true);
    l->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK")));
    // One button is both default and cancel, so Enter and Escape end the notice the same way as a
    // click.
    setDefaultButton(Command1);
    setCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

// Returns only once the notice is closed, so the caller's next step waits for the director.
void showBackupReminder()
{
    runModal(form<FrmBackupReminder>());
}
