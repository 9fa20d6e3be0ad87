/*
 * Asks for two different teams in a modal dialog and hands them back through reference arguments.
 * The same team list fills both combos, and the buttons only record the outcome and hide the
 * window. WhichTeams then reads the combos and unloads the window, in that order.
 */
#include "scoring/ui/frmwhichteams.h"

#include "platform/ui/controls.h"
#include "scoring/teamchoice.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmWhichTeams::frmWhichTeams()
{
    setObjectName(QStringLiteral("frmWhichTeams"));
    setWindowTitle(QStringLiteral("Choose Teams"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ctl::label(this, QStringLiteral("Label1"),
                            QStringLiteral("Choose the two teams for which you want results:")));
    l->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Choose one team here")));
    l->addWidget(Combo1 = ctl::comboBox(this, QStringLiteral("Combo1")));
    l->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("And the other team here")));
    l->addWidget(Combo2 = ctl::comboBox(this, QStringLiteral("Combo2")));
    Combo1->setFont(fixed);
    Combo2->setFont(fixed);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")));
    b->addWidget(cmdCancel = ctl::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")));
    l->addLayout(b);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Both combos hold the same list in the same order, so equal indexes mean the same line.
        // With one team (0 and 0) or none (-1 and -1) OK is refused and the dialog stays open.
        if (Combo1->currentIndex() == Combo2->currentIndex()) {
            MsgBox(QString::fromLatin1(kDifferent), vb::OKOnly);
            return;
        }
        m_cancelled = false;
        hide();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        hide();
    });
}

void frmWhichTeams::WhichTeams(QString& first, QString& second)
{
    const QStringList teams = meetTeamLines();
    ctl::fillCombo(Combo1, teams);
    ctl::fillCombo(Combo2, teams);
    Combo1->setCurrentIndex(teams.isEmpty() ? -1 : 0);
    // Preselects two different teams where possible: three teams give indexes 0 and 1, one team
    // gives 0 and 0, an empty list -1 and -1.
    Combo2->setCurrentIndex(teams.size() >= 2 ? 1 : teams.isEmpty() ? -1 : 0);
    // Reset before each run, since only an accepted OK clears it; closing the window by other
    // means then counts as Cancel.
    m_cancelled = true;
    runModal(this);
    if (m_cancelled) {
        first.clear();
        second.clear();
    } else {
        first = Combo1->currentText();
        second = Combo2->currentText();
    }
    if (isLoaded())
        unloadWindow();
}
