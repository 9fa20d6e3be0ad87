/*
 * Builds a small modal dialog that asks how quality team scoring divides a team's points and how
 * large a team must be to score. Loading sets the controls, runs the window and then writes both
 * answers back through its reference parameters. OK and the close box both end the dialog, and
 * m_closed, set in queryUnload, lets Loading tell them apart.
 */
#include "scoring/ui/frmqualityscores.h"

#include "platform/ui/controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

FrmQualityScores::FrmQualityScores()
{
    setObjectName(QStringLiteral("FrmQualityScores"));
    setWindowTitle(QStringLiteral("Quality Team Scoring"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QVBoxLayout(this);
    QLabel* intro =
        ctl::label(this, QStringLiteral("Label1"),
                   QStringLiteral("Quality team scoring tries to compensate for the differences between "
                                  "larger and smaller teams. It can be done in two ways:"));
    intro->setWordWrap(true);
    l->addWidget(intro);
    QGroupBox* frame = ctl::frame(this, QStringLiteral("Frame1"), QString());
    auto* fl = new QVBoxLayout(frame);
    // Both options have the frame as parent, so Qt treats them as one exclusive group and checking
    // one clears the other.
    fl->addWidget(OptSplashes = new QRadioButton(frame));
    OptSplashes->setObjectName(QStringLiteral("OptSplashes"));
    OptSplashes->setText(
        QStringLiteral("Assign team scores by taking the total points scored by each team and then "
                       "divide by the total number of SWIMS (splashes) on that team."));
    fl->addWidget(OptSwimmers = new QRadioButton(frame));
    OptSwimmers->setObjectName(QStringLiteral("OptSwimmers"));
    OptSwimmers->setText(
        QStringLiteral("Assign team scores by taking the total points scored by each team and then "
                       "divide by the total number of SWIMMERS participating on that team."));
    l->addWidget(frame);
    QLabel* limit = ctl::label(
        this, QStringLiteral("Label2"),
        QStringLiteral(
            "You may also limit the QUALITY TEAM SCORING to teams having a minimum number of swimmers "
            "participating in the meet.  For example, if you specify that the minimum team size is 10 "
            "then only teams of 10 or more swimmers participating in the meet will be scored."));
    limit->setWordWrap(true);
    l->addWidget(limit);
    l->addWidget(ctl::label(this, QStringLiteral("Label3"),
                            QStringLiteral("Specify the minimum team size able to score:")));
    l->addWidget(ComboMinimumTeamSize = ctl::comboBox(this, QStringLiteral("ComboMinimumTeamSize")));
    l->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK")));
    setDefaultButton(CmdOK);
    // OK hides the window and does not unload it, because Loading still has to read the options
    // and the combo.
    connect(CmdOK, &QPushButton::clicked, this, [this] { hide(); });
}

void FrmQualityScores::LoadBox()
{
    QStringList sizes;
    for (int i = 1; i <= 100; ++i)
        sizes << QString::number(i);
    ctl::fillCombo(ComboMinimumTeamSize, sizes);
    // Item i stands at index i - 1, so a size of 25 selects index 24. A size outside 1 to 100
    // selects index 0, the "1".
    ComboMinimumTeamSize->setCurrentIndex(m_size >= 1 && m_size <= 100 ? m_size - 1 : 0);
}

void FrmQualityScores::Loading(qint16& method, qint16& size)
{
    // Must be stored before LoadBox, which preselects from it.
    m_size = size;
    m_closed = false;
    LoadBox();
    OptSwimmers->setChecked(true);
    runModal(this);
    // A close by the close box gives method 2 and size 0, even if OptSplashes was checked at that
    // moment.
    method = OptSplashes->isChecked() && !m_closed ? 1 : 2;
    size = m_closed ? 0 : static_cast<qint16>(ComboMinimumTeamSize->currentIndex() + 1);
    if (isLoaded())
        unloadWindow();
}

void FrmQualityScores::queryUnload(bool&, int unloadMode)
{
    // Closed by its close box: the answer is that of a window with nothing chosen.
    if (unloadMode == vb::FormControlMenu)
        m_closed = true;
}
