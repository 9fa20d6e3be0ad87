/*
 * Runs the modal scoreboard port dialog. Loader fills m_values through scoreboardsetup::load,
 * copies it to the controls and enters the modal loop. The two buttons copy the controls back
 * before calling scoreboardsetup::open or close, and both end by unloading with vb::FormCode,
 * which queryUnload does not refuse. No choice is stored while the user is still changing it.
 */
#include "timing/ui/frmctsscorebard.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

FrmCTSScorebard::FrmCTSScorebard()
{
    setObjectName(QStringLiteral("FrmCTSScorebard"));
    setWindowTitle(QStringLiteral("Corlorado Scoreboard?"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* grid = new QGridLayout(this);
    // Word wrap is needed for these long texts; without it a label asks for the width of its whole
    // paragraph and stretches the window.
    const auto text = [this](const QString& name, const QString& caption) {
        QLabel* l = ctl::label(this, name, caption);
        l->setWordWrap(true);
        return l;
    };
    grid->addWidget(
        text(QStringLiteral("Label1"),
             QStringLiteral("Your Colorado System may have a scoreboard capable of displaying the names for each heat.  "
                            "If you have such a scoreboard and are using another computer to control the scoreboard "
                            "and that computer is attached to this one via a Null Modem Cable, then each heat can "
                            "automatically sent from this computer as you are ready for a new heat.")),
        0, 0, 1, 2);
    grid->addWidget(text(QStringLiteral("Label2"),
                         QStringLiteral("Specify the number of the COM PORT you are using for this communication.     "
                                        "If you are not using this system, then choose NONE.")),
                    1, 0, 1, 2);
    portnum = ctl::comboBox(this, QStringLiteral("portnum"));
    grid->addWidget(ctl::label(this, QStringLiteral("LabelPort"), QStringLiteral("Com Port"), portnum), 2, 0);
    grid->addWidget(portnum, 2, 1);
    QGroupBox* options = ctl::frame(this, QStringLiteral("FrameOptions"), QStringLiteral("Options"));
    auto* inner = new QGridLayout(options);
    // The empty first entry keeps the caption index equal to the Opt index, which runs from 1 to
    // 4.
    const char* captions[] = {"", "First name FIRST", "First name LAST", "Capitalize Names", "Print as Entered"};
    for (int k = 1; k <= 4; ++k) {
        Opt[k] = ctl::option(options, QStringLiteral("Opt"), k, QString::fromLatin1(captions[k]));
        // Fills column by column: k = 1 and 2 go to rows 0 and 1 of column 0, k = 3 and 4 to rows
        // 0 and 1 of column 1. Each exclusive pair therefore stands in one column.
        inner->addWidget(Opt[k], (k - 1) % 2, (k - 1) / 2);
    }
    // Two groups: the name order and the capitals.
    for (int g = 0; g < 2; ++g) {
        // g = 0 takes Opt[1] and Opt[2], g = 1 takes Opt[3] and Opt[4]. Radio buttons with the
        // same parent exclude each other by default, so without the groups only one of the four
        // could be on.
        auto* group = new QButtonGroup(options);
        group->addButton(Opt[1 + 2 * g]);
        group->addButton(Opt[2 + 2 * g]);
    }
    ChkInitial = ctl::checkBox(options, QStringLiteral("ChkInitial"), QStringLiteral("Use only first letter of first name"));
    inner->addWidget(ChkInitial, 2, 0, 1, 2);
    grid->addWidget(options, 3, 0, 1, 2);
    Label3 = ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Choose up to two records to display on the scoreboard"));
    grid->addWidget(Label3, 4, 0, 1, 2);
    ComboRecord1 = ctl::comboBox(this, QStringLiteral("ComboRecord1"));
    ComboRecord2 = ctl::comboBox(this, QStringLiteral("ComboRecord2"));
    grid->addWidget(ComboRecord1, 5, 0, 1, 2);
    grid->addWidget(ComboRecord2, 6, 0, 1, 2);
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OPEN Port"));
    CmdClose = ctl::button(this, QStringLiteral("CmdClose"), QStringLiteral("&CLOSE Port"));
    grid->addWidget(CmdOK, 7, 0);
    grid->addWidget(CmdClose, 7, 1);

    // When open returns false the dialog stays up with the choices as they were, so another port
    // can be tried.
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        fromControls();
        if (scoreboardsetup::open(m_values))
            unloadWindow(vb::FormCode);
    });
    // Unlike OPEN, this unloads whatever happens in close.
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        fromControls();
        scoreboardsetup::close(m_values);
        unloadWindow(vb::FormCode);
    });
}

// The port list must be filled before toControls, because setting an index on an empty combo box
// selects nothing. The call returns after the window has closed, and no member is touched after
// runModal.
void FrmCTSScorebard::Loader(qint16 flag)
{
    ensureLoaded();
    ctl::fillCombo(portnum, scoreboardsetup::portNames());
    scoreboardsetup::load(m_values, flag);
    toControls();
    adjustSize();
    centerForm();
    runModal(this);
}

void FrmCTSScorebard::queryUnload(bool& cancel, int unloadMode)
{
    // Only OPEN and CLOSE end it.
    if (unloadMode == vb::FormControlMenu)
        cancel = true;
}

void FrmCTSScorebard::toControls()
{
    portnum->setCurrentIndex(m_values.port);
    // A checked button in an exclusive group ignores setChecked(false); it goes off when its
    // partner is checked. If both values of a pair are false, the pair keeps its present state.
    for (int k = 1; k <= 4; ++k)
        Opt[k]->setChecked(m_values.Opt[k]);
    ChkInitial->setChecked(m_values.ChkInitial);
    // Hidden record boxes are still filled here and still read by fromControls, so their indexes
    // survive a round trip.
    Label3->setVisible(m_values.recordsVisible);
    ComboRecord1->setVisible(m_values.recordsVisible);
    ComboRecord2->setVisible(m_values.recordsVisible);
    // Filling comes before selecting, since the indexes refer to the new lists.
    ctl::fillCombo(ComboRecord1, m_values.records);
    ctl::fillCombo(ComboRecord2, m_values.records);
    ComboRecord1->setCurrentIndex(m_values.record1);
    ComboRecord2->setCurrentIndex(m_values.record2);
}

void FrmCTSScorebard::fromControls()
{
    // A combo box without a selection reports -1, which becomes port 0 here. The record indexes
    // are kept as they are, so -1 can reach scoreboardsetup.
    m_values.port = qMax(0, portnum->currentIndex());
    for (int k = 1; k <= 4; ++k)
        m_values.Opt[k] = Opt[k]->isChecked();
    m_values.ChkInitial = ChkInitial->isChecked();
    m_values.record1 = ComboRecord1->currentIndex();
    m_values.record2 = ComboRecord2->currentIndex();
}
