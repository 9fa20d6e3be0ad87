/*
 * Offers the Dolphin sessions in a list and leaves the chosen entry there for the caller. The
 * constructor builds a window whose size follows its layout, and load() fills the list, selects
 * the stored session and then settles the size and position.
 */
#include "timing/ui/frmgetdolphinfiles.h"

#include "platform/ui/controls.h"
#include "store/setupelements.h"
#include "timing/dolphinsessions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

FrmGetDolphinFiles::FrmGetDolphinFiles()
{
    setObjectName(QStringLiteral("FrmGetDolphinFiles"));
    setWindowTitle(QStringLiteral("CTS Dolphin"));
    // Fixed single border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* v = new QVBoxLayout(this);
    Label2 = ctl::label(this, QStringLiteral("Label2"),
                        QStringLiteral("Choose the session desired based on the time and date shown. New sessions "
                                       "will not show until after the completion of the first race of the session "
                                       "and the second race is under way."));
    Label2->setWordWrap(true);
    Label2->setStyleSheet(QStringLiteral("color: blue;"));
    v->addWidget(Label2);
    auto* row = new QHBoxLayout;
    ComboSessionDolphin = ctl::comboBox(this, QStringLiteral("ComboSessionDolphin"));
    Label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Available sessions:"), ComboSessionDolphin);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    row->addWidget(Label1);
    row->addWidget(ComboSessionDolphin, 1);
    v->addLayout(row);
    CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("&OK"));
    v->addWidget(CmdExit, 0, Qt::AlignHCenter);
    setCancelButton(CmdExit);
    connect(CmdExit, &QPushButton::clicked, this, [this] { hide(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmGetDolphinFiles::load()
{
    const QVector<DolphinSession> sessions = dolphinSessions();
    QStringList entries;
    // The entries keep the order of sessions, so the position that preselectedSession() finds is
    // also the right one in the list. With no sessions the list is empty and nothing is selected.
    for (const DolphinSession& s : sessions)
        entries.append(s.entry);
    ctl::fillCombo(ComboSessionDolphin, entries);
    ComboSessionDolphin->setMinimumContentsLength(26);
    ComboSessionDolphin->setCurrentIndex(preselectedSession(sessions, setupValue(SetupDolphinSession)));
    // The height of wrapped text depends on its width, so the width is fixed before adjustSize().
    // An average character of 8 pixels gives 400; one of 7 gives 350, which is raised to 360.
    Label2->setFixedWidth(std::max(Label2->fontMetrics().averageCharWidth() * 50, 360));
    adjustSize();
    centerForm();
}
