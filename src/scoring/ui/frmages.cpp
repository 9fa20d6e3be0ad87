/*
 * Lets the user type a lower and an upper age for each scoring age group in a grid. Loading shows
 * the instructions, then copies the stored rows into m_rows, the array the grid works on; OK
 * gathers the rows from that same array and passes them on for saving. In between, the key
 * handlers steer Tab through the two age columns and drop characters that are not digits. Stored
 * ages stay as they were until OK is pressed.
 */
#include "scoring/ui/frmages.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "scoring/agegroups.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// These numbers index both the columns of m_rows and those of the grid, so their order must match
// the GridColumn list in load.
enum Col { CNumber, CLow, CHigh };

QLabel* wrapped(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), caption);
    l->setWordWrap(true);
    return l;
}
} // namespace

FrmAges::FrmAges()
{
    setObjectName(QStringLiteral("FrmAges"));
    setWindowTitle(QString::fromLatin1(agesmsg::Caption));
    setKeyPreview(true);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(
        ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Individual Event Age Groups:")));
    left->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 1);
    top->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(
        wrapped(this, "Label2",
                QStringLiteral("Currently available only for INDIVIDUAL scoring and NOT Team scoring.")));
    right->addWidget(wrapped(
        this, "Label3",
        QStringLiteral(
            "An age group is specified by a HIGH and LOW age.  For 8&&UN the LOW is 0 and the HIGH is 8.  "
            "For 11-12 the LOW is 11 and the HIGH is 12. For 15&&OV the LOW is 15 and the HIGH is 109.")));
    right->addWidget(wrapped(
        this, "Label4",
        QStringLiteral(
            "By specifying an age group of 11-15, for example, all scores for individuals in events using "
            "age groups within this range will be assembled and totaled.  The 11-15 group might include "
            "event such as 11-12 and 13-14 but not 15&&&OV since the upper age is 109 and this is not "
            "within 11-15.")));
    right->addStretch();
    right->addWidget(cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK")));
    top->addLayout(right, 1);
    resize(600, 560);
    // The grid is given the address of m_rows, not its contents. The array gets its bounds and
    // values later, in load, which is why load calls rebind after filling it.
    TDBGrid1->setArray(&m_rows);
    connect(cmdok, &QPushButton::clicked, this, &FrmAges::cmdok_Click);
}

void FrmAges::load()
{
    centerForm();
    MsgBox(QString::fromLatin1(agesmsg::Instructions), vb::OKOnly,
           QString::fromLatin1(agesmsg::InstructionsTitle));
    const QVector<AgeRow> rows = loadScoringAgeRows();
    m_rows.redim(1, ScoringAgeRows, CNumber, CHigh);
    // m_rows counts its rows from 1 and the loaded list counts from 0, so row 20 takes rows[19].
    // The list must hold at least ScoringAgeRows entries.
    for (int r = 1; r <= ScoringAgeRows; ++r) {
        m_rows.setValue(r, CNumber, QString::number(r));
        m_rows.setValue(r, CLow, rows[r - 1].low);
        m_rows.setValue(r, CHigh, rows[r - 1].high);
    }
    TDBGrid1->setColumns({GridColumn(QStringLiteral("#"), 500).withReadOnly(),
                          GridColumn(QStringLiteral("LOWER"), 1000),
                          GridColumn(QStringLiteral("UPPER"), 1000)});
    TDBGrid1->rebind();
    TDBGrid1->setMinimumWidth(twipsToPixels(2600) + 40);
    // Grid cells count rows from 0, unlike m_rows: row 0 here is age group 1. Typing starts in its
    // LOWER column because the number column is read-only.
    TDBGrid1->setCurrentCell(0, CLow);
}

// While a cell is being edited the focus can be on a child widget of the grid, so descendants
// count too. The null test covers the case where no widget of the program has the focus.
bool FrmAges::inGrid() const
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == TDBGrid1 || TDBGrid1->isAncestorOf(f));
}

// Tab goes LOWER, UPPER, then LOWER of the next row, skipping the number column. Setting keyCode
// to 0 marks the key as used, so it does not also move the focus.
void FrmAges::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_Tab || !inGrid())
        return;
    const int row = TDBGrid1->row();
    if (TDBGrid1->col() == CLow) {
        TDBGrid1->setCurrentCell(row, CHigh);
        keyCode = 0;
    } else if (TDBGrid1->col() == CHigh && row + 1 < ScoringAgeRows) {
        // With 20 rows, row 18 still moves on to row 19. On row 19 the test fails and keyCode is
        // left alone, so Tab keeps its ordinary effect after the last UPPER cell.
        TDBGrid1->setCurrentCell(row + 1, CLow);
        keyCode = 0;
    }
}

void FrmAges::keyPress(int& keyAscii)
{
    // Ages are digits; Backspace, and the keys that finish an edit, pass.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9 || keyAscii == 13 ||
        keyAscii == 27)
        return;
    keyAscii = 0;
}

// Ages are handed over as the text typed, blank rows included, and in row order. When saving
// returns false the window stays open with the entries still in the grid.
void FrmAges::cmdok_Click()
{
    QVector<AgeRow> rows;
    for (int r = 1; r <= ScoringAgeRows; ++r)
        rows << AgeRow{m_rows.value(r, CLow).toString(), m_rows.value(r, CHigh).toString()};
    if (saveScoringAgeRows(rows))
        unloadWindow();
}
