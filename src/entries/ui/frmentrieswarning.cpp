/*
 * Builds the warning window and runs it as one modal question with a text answer. Loader sets the
 * wording from its arguments, shows the window and hands back what the buttons left in Answer. YES
 * stores its answer at once, while NO first asks for confirmation and may turn into the YES
 * answer. The buttons that answer only hide the window, so Loader can still read Answer and the
 * check box before it unloads.
 */
#include "entries/ui/frmentrieswarning.h"

#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

FrmEntriesWarning::FrmEntriesWarning()
{
    setObjectName(QStringLiteral("FrmEntriesWarning"));
    setWindowTitle(QStringLiteral("Warning"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label6 = ctl::label(this, QStringLiteral("Label6"), QStringLiteral("STOP!")));
    l->addWidget(Label7 = ctl::label(this, QStringLiteral("Label7"),
                                     QStringLiteral("Result processing has already begun for this meet!")));
    l->addWidget(
        Label8 = ctl::label(this, QStringLiteral("Label8"),
                            QStringLiteral("If seeding or changes to athletes entries are needed it should "
                                           "be done through ENTER RESULTS.")));
    l->addWidget(Label9 =
                     ctl::label(this, QStringLiteral("Label9"),
                                QStringLiteral("Do you need to add, remove, move or update an athlete?")));
    l->addWidget(Label1 =
                     ctl::label(this, QStringLiteral("Label1"),
                                QStringLiteral("(Unless you are preparing a Distance Event which has not yet "
                                               "had a final seed.)")));
    for (QLabel* label : {Label6, Label7, Label8, Label9, Label1}) {
        label->setWordWrap(true);
        // Plain text stops Qt from guessing that a caption is rich text and reading characters in
        // it as markup.
        label->setTextFormat(Qt::PlainText);
    }
    l->addWidget(CmdYes = ctl::button(this, QStringLiteral("CmdYes"),
                                      QStringLiteral("&YES Take Me To Enter Results")));
    l->addWidget(CmdNo =
                     ctl::button(this, QStringLiteral("CmdNo"), QStringLiteral("&NO Continue To Entries")));
    l->addWidget(Command1 =
                     ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&Terminology Used Here")));
    l->addWidget(ChkNoShow = ctl::checkBox(this, QStringLiteral("ChkNoShow"),
                                           QStringLiteral("Do Not Show This Again")));
    connect(CmdYes, &QPushButton::clicked, this, [this] {
        Answer = QStringLiteral("Y");
        hide();
    });
    connect(CmdNo, &QPushButton::clicked, this, &FrmEntriesWarning::CmdNo_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmEntriesWarning::Command1_Click);
}

// YN carries a value both ways: it picks the caption of the NO button before the window runs and
// is overwritten with the answer afterwards, so the caller must set it again before each call. A
// value other than "1" or "2" leaves the caption as it is.
void FrmEntriesWarning::Loader(QString& YN, int& CHK, qint16 WarnNum)
{
    if (YN == QLatin1String("1"))
        CmdNo->setText(QStringLiteral("&NO Continue To Entries"));
    else if (YN == QLatin1String("2"))
        CmdNo->setText(QStringLiteral("&NO Continue To Seeding"));
    // The check box is offered from the fourth warning on: WarnNum 3 hides it, 4 shows it.
    if (WarnNum > 3) {
        ChkNoShow->show();
    } else {
        // Unticked as well as hidden, because CHK is read from the box even when the user could
        // not see it.
        ChkNoShow->setChecked(false);
        ChkNoShow->hide();
    }
    Answer.clear(); // the close box answers the empty text
    runModal(this);
    YN = Answer;
    CHK = ChkNoShow->isChecked() ? 1 : 0;
    unloadWindow();
}

void FrmEntriesWarning::CmdNo_Click()
{
    Answer = QStringLiteral("N");
    // The note asks whether to go on with re-seeding, and No is the default button. NO followed by
    // Yes therefore returns "N", while NO followed by No returns "Y", the same answer as the YES
    // button.
    if (MsgBox(QString::fromLatin1(warningmsg::Note), vb::YesNo + vb::DefaultButton2,
               QStringLiteral("NOTE")) == vb::No)
        Answer = QStringLiteral("Y");
    hide();
}

void FrmEntriesWarning::Command1_Click()
{
    // Does not touch Answer or hide the window, so the question is still open after the
    // terminology has been read.
    MsgBox(QString::fromLatin1(warningmsg::Terminology), vb::OKOnly, QStringLiteral("Reminder"));
}
