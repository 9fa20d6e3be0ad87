/*
 * Edits the points given for each place, one column for individual events and one for relays, with
 * a separate table for each scoring division when the meet uses them. m_table holds the number of
 * the table being edited. SETSETS picks and loads a table, SetGrid shows it, and the buttons
 * change the loaded points and call SetGrid again. Changing the division saves the old table
 * before loading the new one; OK saves the current table and closes.
 */
#include "scoring/ui/frmpoints.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "scoring/pointvalues.h"

#include "scoring/ui/gridcolours.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

frmpoints::frmpoints()
{
    setObjectName(QStringLiteral("frmpoints"));
    setWindowTitle(QString::fromLatin1(pointsmsg::Caption));

    auto* top = new QHBoxLayout(this);
    top->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 1);
    auto* side = new QVBoxLayout;
    QLabel* explain = ctl::label(
        this, QStringLiteral("Label1"),
        QStringLiteral(
            "Enter the points for each place or choose from the standard point values. With multiple "
            "scoring divisions, select each division and assign its points. Enter the individual "
            "points and use the button below to double them for relays."));
    explain->setWordWrap(true);
    side->addWidget(explain);
    QGroupBox* standard = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("STANDARD POINT VALUES"));
    auto* sl = new QVBoxLayout(standard);
    sl->addWidget(ctl::label(standard, QStringLiteral("Label2"), QStringLiteral("# PLACES")));
    sl->addWidget(ctl::label(standard, QStringLiteral("Label3"),
                             QStringLiteral("For 'standard' scoring, click Places:")));
    sl->addWidget(ComboPlaces = ctl::comboBox(standard, QStringLiteral("ComboPlaces")));
    side->addWidget(standard);
    side->addWidget(ctl::label(this, QStringLiteral("Label4"), QStringLiteral("Choose a Division")));
    side->addWidget(ComboDivisions = ctl::comboBox(this, QStringLiteral("ComboDivisions")));
    side->addWidget(ctl::label(this, QStringLiteral("Label5"), QStringLiteral("Click to DOUBLE for relays")));
    side->addWidget(cmddouble = ctl::button(this, QStringLiteral("cmddouble"),
                                            QStringLiteral("DOUBLE the Individual event points for RELAYS")));
    side->addWidget(CmdClear =
                        ctl::button(this, QStringLiteral("CmdClear"), QStringLiteral("Clear These Scores")));
    side->addStretch();
    side->addWidget(cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK")));
    side->addWidget(CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")));
    top->addLayout(side);
    resize(640, 560);

    auto rows = std::make_unique<PointsGridSource>();
    // Taken before the move below, which hands the source to the grid. The grid owns it; SetGrid
    // uses this pointer to reload the rows.
    m_rows = rows.get();
    TDBGrid1->setSource(std::move(rows));
    connect(TDBGrid1, &Grid::keyPress, this, [](int& keyAscii) {
        // Digits only; Backspace, and the keys that finish an edit, pass.
        if (!((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9 || keyAscii == 13 ||
              keyAscii == 27))
            keyAscii = 0;
    });
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the lists in
    // load sets off neither slot. It also comes when the same item is picked again, which lets the
    // standard points be applied a second time.
    connect(ComboPlaces, qOverload<int>(&QComboBox::activated), this, [this] { DefaultPoints(); });
    connect(ComboDivisions, qOverload<int>(&QComboBox::activated), this, [this] { ComboDivisions_Click(); });
    connect(cmddouble, &QPushButton::clicked, this, &frmpoints::cmddouble_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmpoints::CmdClear_Click);
    connect(cmdok, &QPushButton::clicked, this, &frmpoints::cmdok_Click);
    // Saves nothing, but tables left earlier by a change of division have already been saved by
    // ComboDivisions_Click.
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void frmpoints::load()
{
    ctl::fillCombo(ComboPlaces, standardPlaceChoices());
    {
        // While this is true ComboDivisions_Click returns at once, so filling the list cannot save
        // under m_table before SETSETS has chosen a table. The old value comes back at the end of
        // the block.
        const QScopedValueRollback loading(m_loading, true);
        ComboDivisions->clear();
        if (multipleDivisionScoring()) {
            MsgBox(QString::fromLatin1(pointsmsg::MultipleDivisions), vb::Information,
                   QString::fromLatin1(pointsmsg::ReminderTitle));
            ComboDivisions->setEnabled(true);
            ComboDivisions->addItems(divisionChoices());
            ComboDivisions->setCurrentIndex(ComboDivisions->count() > 0 ? 0 : -1);
        } else {
            // The disabled list is more than a display: chosenTable reads the enabled state to
            // tell whether divisions are in use.
            ComboDivisions->addItem(QString::fromLatin1(pointsmsg::NoDivisions));
            ComboDivisions->setCurrentIndex(0);
            ComboDivisions->setEnabled(false);
        }
    }
    // SETSETS must come first, as SetGrid shows whatever table is loaded.
    SETSETS();
    SetGrid();
}

// Gives table 0 when the meet has no separate divisions, so the "no divisions" text is never
// looked up as a division.
int frmpoints::chosenTable() const
{
    return ComboDivisions->isEnabled() ? tableOfDivisionChoice(ComboDivisions->currentText()) : 0;
}

void frmpoints::SETSETS()
{
    // Remembered instead of being asked for again at saving time, because the list already shows
    // the new division when its slot runs.
    m_table = chosenTable();
    loadPointTable(m_table);
}

// Reloads the source from the loaded points and sets the grid up afresh. Every action that changes
// the points ends here, otherwise the grid would go on showing the old ones.
void frmpoints::SetGrid()
{
    m_rows->load();
    TDBGrid1->setColumns({GridColumn(QStringLiteral("PLACE"), 1000, Qt::AlignCenter).withReadOnly(),
                          GridColumn(QStringLiteral("INDIVIDUAL"), 1500, Qt::AlignCenter),
                          GridColumn(QStringLiteral("RELAY"), 1500, Qt::AlignCenter)});
    TDBGrid1->rebind();
    paintColumns(TDBGrid1, {QColor(255, 255, 0), QColor(128, 255, 255), QColor(128, 255, 128)});
    TDBGrid1->setMinimumWidth(twipsToPixels(4400));
    // Starts in the INDIVIDUAL column of the first place, since column 0, PLACE, is read only.
    TDBGrid1->setCurrentCell(0, 1);
}

void frmpoints::SAVEPOINTS()
{
    savePointTable(m_table);
}

void frmpoints::DefaultPoints()
{
    // A false result means no points were set, and the grid keeps its rows and current cell.
    if (setStandardPoints(ComboPlaces->currentText()))
        SetGrid();
}

void frmpoints::ComboDivisions_Click()
{
    if (m_loading)
        return;
    // The order matters. Going from table 1 to table 2, m_table is still 1 here, so the edits go
    // to table 1; SETSETS then makes it 2 and loads that one. Loading first would lose the edits.
    SAVEPOINTS();
    SETSETS();
    SetGrid();
}

void frmpoints::cmddouble_Click()
{
    doubleRelayPoints(m_table);
    SetGrid();
}

void frmpoints::CmdClear_Click()
{
    // The grid is redrawn only if the points were really cleared.
    if (clearPointsAsked(m_table))
        SetGrid();
}

void frmpoints::cmdok_Click()
{
    // If saving returns false the window stays open with the points still in the grid.
    if (savePointTable(m_table))
        unloadWindow();
}
