/*
 * Asks the director to confirm creating a new meet from the current one, with a warning that
 * depends on whether the meet was synced. Loader takes that state in its string argument and
 * returns the answer in the same string. The buttons only record "1" or "0" in m_result and hide
 * the window; Loader copies the answer out and unloads it.
 */
#include "meet/ui/frmdeleteentrieswarn.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Carriage return; terminology() puts two between its paragraphs to leave an empty line.
const QChar CR(13);
const char* const kSynced = "This meet has already been synced to Halvorsite and may have entries ready to "
                            "sync.  This process will CREATE "
                            "A NEW MEET and the connection to exitsting entries will be LOST";
const char* const kNotSynced = "This process will CREATE A NEW MEET and the connection to exitsting entries "
                               "and events on Halvorsite will be "
                               "LOST.";

QString terminology()
{
    return QStringLiteral("The purpose here is to allow you to create a NEW MEET without having to re-enter "
                          "the Events if "
                          "the events for this new meet happen to be the same, or nearly the same as the "
                          "current meet.") +
           CR + CR +
           QStringLiteral(
               "If there are already entries for the current meet on Halvorsite then DO NOT continue here "
               "since those entries will NOT be linked to this brand new meet.") +
           CR + CR +
           QStringLiteral(
               "Only use this option if you are preparing for a NEW and DIFFERENT meet for which no entries "
               "exist on Halvorsite yet.");
}
} // namespace

FrmDeleteEntriesWarn::FrmDeleteEntriesWarn()
{
    setObjectName(QStringLiteral("FrmDeleteEntriesWarn"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStop = ctl::label(this, QStringLiteral("LblStop"), QStringLiteral("STOP!")));
    LblStop->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 24pt;"));
    l->addWidget(LblWarning = ctl::label(this, QStringLiteral("LblWarning"), QString()));
    l->addWidget(LblSure =
                     ctl::label(this, QStringLiteral("LblSure"),
                                QStringLiteral("Are you SURE you wish to create a NEW, DIFFERENT meet now")));
    LblWarning->setWordWrap(true);
    l->addWidget(CmdYes = ctl::button(this, QStringLiteral("CmdYes"),
                                      QStringLiteral("&YES, Create a Brand New Meet")));
    l->addWidget(CmdNo =
                     ctl::button(this, QStringLiteral("CmdNo"), QStringLiteral("&NO, Cancel this choice")));
    l->addWidget(Command1 =
                     ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&Terminology Used Here")));
    // Escape goes the way of No, so the key can't confirm the new meet.
    setCancelButton(CmdNo);
    connect(CmdYes, &QPushButton::clicked, this, [this] {
        m_result = QStringLiteral("1");
        hide();
    });
    connect(CmdNo, &QPushButton::clicked, this, [this] {
        m_result = QStringLiteral("0");
        hide();
    });
    // Shows the explanation over the dialog without hiding it or touching m_result, so the
    // question still waits for Yes or No.
    connect(Command1, &QPushButton::clicked, this, [] { MsgBox(terminology(), vb::OKOnly, QString()); });
}

// The argument changes meaning on the way: on entry "1" means the meet was synced, on return "1"
// means Yes was chosen. For example, "1" passed in and No clicked comes back as "0".
void FrmDeleteEntriesWarn::Loader(QString& a)
{
    // Read before a is overwritten with the answer. Any value other than "1", an empty string
    // included, selects the not-synced warning.
    LblWarning->setText(QString::fromLatin1(a == QLatin1String("1") ? kSynced : kNotSynced));
    // No is the starting answer, so closing the window without a button counts as a refusal, and a
    // Yes from an earlier run can't carry over.
    m_result = QStringLiteral("0");
    runModal(this);
    // Copied before the unload, as the answer lives in the window.
    a = m_result;
    unloadWindow();
}
