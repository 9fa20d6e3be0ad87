/*
 * Lets the user pick the numbered file that keeps the console's times, or none. FileNumber()
 * preselects the caller's number, runs the window modally and changes filenum only if OK set
 * m_chosen. The list position carries the meaning: index plus one is the number handed back. After
 * the run the window unloads itself if it is still the registered one.
 */
#include "timing/ui/frmtimerfile.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "platform/val.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

FrmTimerFile::FrmTimerFile()
{
    setObjectName(QStringLiteral("FrmTimerFile"));
    setWindowTitle(QStringLiteral("File Name"));
    auto* grid = new QGridLayout(this);
    const char* texts[] = {
        "As the times come in from your timer, they are stored on your hard drive for possible later retrieval when "
        "you are no longer connected to the timer. You must specify the name of the file in which the times will be "
        "saved.  Remember, that each time the timing console is restarted, you must give another filename if you are "
        "in the same meet otherwise times from one session will over-write times from an earlier session.",
        "For example, if you are running prelims and finals and the timing console is turned off in between "
        "sessions, you might designate the prelim file as 1 and the finals file as 2.  Then you might use 3 for "
        "prelims the next day and 4 for finals the next day and so forth. All you need to specify is the NUMBER of "
        "the file in order to keep them separate.",
        "Also, when retrieving the times from this file (as opposed to from the timing console) you must have the "
        "proper file number specified.",
        "To retrieve the times from the file, set the correct race number or race 0 and the correct heat number and "
        "type  ALT-D to bring the times in from the disk."};
    // The row count runs on after the loop, so the controls below land under however many texts
    // the array holds: with four texts the combo box is in row 4.
    int row = 0;
    for (const char* t : texts) {
        QLabel* l = ctl::label(this, QStringLiteral("Label%1").arg(row + 1), QString::fromLatin1(t));
        l->setWordWrap(true);
        grid->addWidget(l, row++, 0, 1, 2);
    }
    comboFileNumber = ctl::comboBox(this, QStringLiteral("comboFileNumber"));
    grid->addWidget(ctl::label(this, QStringLiteral("Label5"), QStringLiteral("File Number?"), comboFileNumber), row,
                    0);
    grid->addWidget(comboFileNumber, row++, 1);
    txtRaceNum = ctl::textBox(this, QStringLiteral("txtRaceNum"));
    txtRaceNum->hide();
    grid->addWidget(txtRaceNum, row++, 1);
    cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    grid->addWidget(cmdOK, row, 1);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Both OK and the close box end the modal run; this flag is what tells them apart.
        m_chosen = true;
        hide();
    });
}

void FrmTimerFile::load()
{
    // The order is fixed by FileNumber(): index 0 is "1", index 9 is "10" and index 10 is "NONE".
    // An item put in between would shift the numbers handed back.
    QStringList items;
    for (int k = 1; k <= 10; ++k)
        items << QString::number(k);
    items << QStringLiteral("NONE");
    ctl::fillCombo(comboFileNumber, items);
    comboFileNumber->setCurrentIndex(10);
    // The wrapped texts need the height they take at this width, not at the width of the size hint.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(520) : sizeHint().height();
    resize(520, qMax(height, sizeHint().height()));
    centerForm();
}

void FrmTimerFile::FileNumber(qint16& filenum, qint16& ThruRace)
{
    // Loading has to come first, because load() fills the list and selects NONE, which would undo
    // the selection made next.
    ensureLoaded();
    // The current number is shown: opening the window to look switches nothing off.
    comboFileNumber->setCurrentIndex(filenum >= 1 && filenum <= 10 ? filenum - 1 : 10);
    // Cleared for each run, so that an earlier OK cannot count for this one.
    m_chosen = false;
    QPointer<FrmTimerFile> self(this);
    runModal(this);
    if (!self)
        return;
    // Set after every run the window survives, with or without OK, unlike filenum.
    ThruRace = static_cast<qint16>(ValInt(txtRaceNum->text()));
    // The fourth item gives 3 + 1 = 4, and NONE gives 10 + 1 = 11.
    if (m_chosen)
        filenum = static_cast<qint16>(comboFileNumber->currentIndex() + 1);
    // The window may already have been unloaded while it was up, so it unloads itself only if the
    // registry still holds this very object under its name.
    if (WindowRegistry::find(objectName()) == this)
        unloadWindow(vb::FormCode);
}
