/*
 * Puts a long warning to the user as a yes or no question and returns the reply as "Y" or "N".
 * Loader runs the window modally; the buttons write Answer and hide the window, and Loader then
 * copies the reply out and unloads. YES leads to a second question that can still turn the reply
 * into "N".
 */
#include "entries/ui/frmscratchpadwarning.h"

#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmSCRATCHPADWARNING::frmSCRATCHPADWARNING()
{
    setObjectName(QStringLiteral("frmSCRATCHPADWARNING"));
    setWindowTitle(QString::fromLatin1(scratchwarningmsg::Caption));
    auto* l = new QVBoxLayout(this);
    const char* texts[] = {scratchwarningmsg::Text1, scratchwarningmsg::Text2, scratchwarningmsg::Text3,
                           scratchwarningmsg::Text4, scratchwarningmsg::Text5, scratchwarningmsg::Text6};
    // The bound matches both the texts array and Label1; a seventh text needs all three changed.
    for (int i = 0; i < 6; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        Label1[i]->setObjectName(ctl::arrayName(QStringLiteral("Label1"), i));
        Label1[i]->setWordWrap(true);
        Label1[i]->setTextFormat(Qt::PlainText);
        l->addWidget(Label1[i]);
    }
    l->addWidget(ChkNoShow = ctl::checkBox(this, QStringLiteral("ChkNoShow"),
                                           QStringLiteral("Do Not Show This Again")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdYes = ctl::button(this, QStringLiteral("CmdYes"), QStringLiteral("&YES")));
    buttons->addWidget(CmdNo = ctl::button(this, QStringLiteral("CmdNo"), QStringLiteral("&NO")));
    l->addLayout(buttons);
    setFixedWidth(560);
    connect(CmdYes, &QPushButton::clicked, this, &frmSCRATCHPADWARNING::CmdYes_Click);
    connect(CmdNo, &QPushButton::clicked, this, [this] {
        Answer = QStringLiteral("N");
        hide();
    });
}

void frmSCRATCHPADWARNING::Loader(QString& answer, qint16& flag)
{
    Answer = QStringLiteral("N"); // the close box answers No
    runModal(this);
    answer = Answer;
    // The tick is reported whichever button was used, and is read before the window unloads.
    flag = ChkNoShow->isChecked() ? 1 : 0;
    unloadWindow();
}

void frmSCRATCHPADWARNING::CmdYes_Click()
{
    Answer = QStringLiteral("Y");
    // Yes counts only if it is confirmed. The second button, No, is the default, so pressing Enter
    // straight away gives "N".
    if (MsgBox(QString::fromLatin1(scratchwarningmsg::Note), vb::YesNo + vb::DefaultButton2,
               QString::fromLatin1(scratchwarningmsg::NoteTitle)) == vb::No)
        Answer = QStringLiteral("N");
    hide();
}
