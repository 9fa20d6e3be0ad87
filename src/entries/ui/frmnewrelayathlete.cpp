/*
 * Runs the small modal dialog that adds a competitor for a relay team. NewRelayAthlete presets the
 * sex, empties fields and shows the window, whose buttons only record acceptance and hide it. The
 * add itself is made after the modal run, from the values still held by the hidden controls, and
 * the window is unloaded last. load fits the school year row and the window's position to the meet
 * and the screen.
 */
#include "entries/ui/frmnewrelayathlete.h"

#include "common/ui/storedtext.h"
#include "entries/ui/newathleterows.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

FrmNewRelayAthlete::FrmNewRelayAthlete()
{
    setObjectName(QStringLiteral("FrmNewRelayAthlete"));
    setWindowTitle(QString::fromLatin1(newathletemsg::RelayCaption));
    auto* l = new QVBoxLayout(this);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Adding Competitor:"));
    auto* g = new QGridLayout(Frame1);
    // Stores each box under its own index, which is not its row: the age is Text1[3] and the
    // school year below it Text1[2]. The reads in NewRelayAthlete depend on these indexes.
    const auto box = [this](int i, int length) {
        Text1[i] = ctl::textBox(Frame1, ctl::arrayName(QStringLiteral("Text1"), i));
        Text1[i]->setMaxLength(length);
        return Text1[i];
    };
    int row = 0;
    txtInitial = addNameRows(Frame1, g, row, box);
    g->addWidget(ctl::label(Frame1, QStringLiteral("Label1(3)"), QStringLiteral("Age:")), row, 0);
    g->addWidget(box(3, 4), row++, 1);
    addSexRow(Frame1, g, row, optSex);
    // The label is kept in a member so that load can hide it together with its box.
    g->addWidget(LblYear = ctl::label(Frame1, QStringLiteral("LblYear"), QStringLiteral("School Year")), row,
                 0);
    g->addWidget(box(2, 2), row++, 1);
    g->addWidget(ctl::label(Frame1, QStringLiteral("Label1(5)"), QStringLiteral("USS #:")), row, 0);
    g->addWidget(box(5, 14), row++, 1, 1, 3);
    l->addWidget(Frame1);
    const auto athletes = QStringLiteral("athletes");
    storedText(Text1[3], athletes, QStringLiteral("AGE"), QStringLiteral("Age"));
    storedText(Text1[2], athletes, QStringLiteral("SCHOOLYR"), QStringLiteral("School Year"));
    storedText(Text1[5], athletes, QStringLiteral("REG"), QStringLiteral("USS #"));
    auto* b = new QHBoxLayout;
    b->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK")));
    b->addWidget(CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")));
    l->addLayout(b);
    setDefaultButton(CmdOK);
    setCancelButton(CmdCancel);
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        m_accepted = true;
        hide();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        m_accepted = false;
        hide();
    });
}

void FrmNewRelayAthlete::load()
{
    // The school year row shows only in meets of type 2. Label and box are switched together, so
    // neither is left alone.
    const bool years = meetState().MeetTypeCode == 2;
    LblYear->setVisible(years);
    Text1[2]->setVisible(years);
    // Comes after the row is shown or hidden and before the move, which uses width() to place the
    // right edge.
    adjustSize();
    // At the right edge of the screen, level with the relay swimmer names dialog.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 800);
    BaseWindow* names = WindowRegistry::find(QStringLiteral("frmRnames"));
    // Without the names dialog the window keeps its own height on the screen. The left edge is
    // held at 0 or more when the window is wider than the room available.
    move(qMax(0, screen.width() - width() - twipsToPixels(100)), names ? names->pos().y() : pos().y());
}

void FrmNewRelayAthlete::NewRelayAthlete(QVariant& evt, QString& SEX, qint32& TeamID)
{
    m_event = evt;
    // Only "F" selects the second button, which is the one read back as female after the dialog.
    optSex[SEX == QLatin1String("F") ? 1 : 0]->setChecked(true);
    for (int i : {0, 1, 3, 5})
        Text1[i]->clear();
    txtInitial->clear();
    // Reset before each run, so a window closed without OK counts as cancelled and adds nobody.
    m_accepted = false;
    runModal(this);
    // The form is filled while the controls still exist, so this block must stay ahead of the
    // unload. The team comes from the caller, as the dialog has no field for it.
    if (m_accepted) {
        NewRelayAthleteForm f;
        f.first = Text1[0]->text();
        f.initial = txtInitial->text();
        f.last = Text1[1]->text();
        f.age = Text1[3]->text();
        f.year = Text1[2]->text();
        f.reg = Text1[5]->text();
        f.female = optSex[1]->isChecked();
        addNewRelayAthlete(f, TeamID);
    }
    if (isLoaded())
        unloadWindow();
}
