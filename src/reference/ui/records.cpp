/*
 * Shows one record set at a time in an editable grid and, before the user picks another set or
 * creates, renames, exports, prints or closes, writes the grid back. A choice in the combo box
 * goes through comborecords_Click, which saves the rows, moves ShownSetName on and refills the
 * grid. The member m_s is shared with the free functions that do the storing: its rows are the
 * grid's own array, and ListBusy keeps the combo handler idle while names change. The save must
 * come before ShownSetName changes, because until then the rows still belong to the old set.
 */
#include "reference/ui/records.h"

#include "common/ui/storedtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reference/ui/gridedit.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// The order here is the column number passed to checkRecordCell and compared in gridKeyDown, so a
// column can't be moved on its own. Counting from 0, YEAR is 9, the four relay names are 10 to 13,
// and the hidden LOW and HIGH are 14 and 15.
std::vector<GridColumn> recordColumns()
{
    const QColor cell(255, 255, 192);
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment general = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<GridColumn> c{
        GridColumn(QStringLiteral("EV #"), 500, centre).withReadOnly(),
        GridColumn(QStringLiteral("SUB"), 450, centre).withReadOnly(),
        GridColumn(QStringLiteral("EVENT"), 2500, general).withReadOnly(),
        GridColumn(QStringLiteral("FIRST NAME"), 1500, general),
        GridColumn(QStringLiteral("LAST NAME"), 2000, general),
        GridColumn(QStringLiteral("TEAM"), 2000, general),
        GridColumn(QStringLiteral("TIME"), 1000, centre),
        GridColumn(QStringLiteral("MONTH"), 750, centre),
        GridColumn(QStringLiteral("DAY"), 750, centre),
        GridColumn(QStringLiteral("YEAR"), 750, centre)};
    for (int i = 1; i <= 4; ++i)
        c.push_back(GridColumn(QStringLiteral("RELAY NAME %1").arg(i), 1500, centre));
    c.push_back(GridColumn(QStringLiteral("LOW")).withHidden());
    c.push_back(GridColumn(QStringLiteral("HIGH")).withHidden());
    // Every column shows its text whole in the font in use (a time of ten minutes and more too).
    for (GridColumn& g : c)
        g.withBack(cell).withFitText();
    return c;
}
} // namespace

Records::Records()
{
    setObjectName(QStringLiteral("Records"));
    setWindowTitle(S(recordsmsg::Caption));
    auto* top = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    head->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Available Records:")));
    head->addWidget(comborecords = ctl::comboBox(this, QStringLiteral("comborecords")));
    comborecords->setMinimumWidth(twipsToPixels(3000));
    head->addStretch();
    top->addLayout(head);

    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdcreaterec = ctl::button(this, QStringLiteral("cmdcreaterec"), QStringLiteral("&Create New  Record")), 0, 0);
    buttons->addWidget(cmddeletrec = ctl::button(this, QStringLiteral("cmddeletrec"), QStringLiteral("&Delete Selected Record")), 0, 1);
    buttons->addWidget(cmdrename = ctl::button(this, QStringLiteral("cmdrename"), QStringLiteral("&Rename Seleced Record")), 0, 2);
    buttons->addWidget(CmdExport = ctl::button(this, QStringLiteral("CmdExport"), QStringLiteral("&Export Records")), 0, 3);
    buttons->addWidget(CmdImport = ctl::button(this, QStringLiteral("CmdImport"), QStringLiteral("&Import Records")), 1, 0);
    buttons->addWidget(recprint = ctl::button(this, QStringLiteral("recprint"), QStringLiteral("&Print Selected Record"),
                                              QStringLiteral("Print the records")), 1, 1);
    buttons->addWidget(reccancel = ctl::button(this, QStringLiteral("reccancel"), QStringLiteral("E&xit")), 1, 2);
    top->addLayout(buttons);

    auto* name = new QHBoxLayout;
    name->addWidget(lblnew = ctl::label(this, QStringLiteral("lblnew"), QStringLiteral("Enter a Name and click CREATE NEW RECORD")));
    name->addWidget(txtnew = ctl::textBox(this, QStringLiteral("txtnew")));
    // Typed or pasted names are cut at ten characters.
    txtnew->setMaxLength(10);
    storedText(txtnew, QStringLiteral("records"), QStringLiteral("NAMEE"), QStringLiteral("Record Name"));
    name->addStretch();
    top->addLayout(name);

    QLabel* l2 = ctl::label(this, QStringLiteral("Label2"),
                            QStringLiteral("Carefully enter data in each cell. Use DIGITS ONLY for TIME, last digit is "
                                           "the HUNDREDTHS Place. So 12345 becomes 1:23.45"));
    l2->setWordWrap(true);
    top->addWidget(l2);
    QLabel* l3 = ctl::label(this, QStringLiteral("Label3"),
                            QStringLiteral("Space for four relay swimmers may be used for relay events by scrolling to "
                                           "the right"));
    l3->setWordWrap(true);
    top->addWidget(l3);

    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    // The grid gets the address of m_s.rows, so its cells and the free functions work on the same
    // data. Code that changes the rows from outside has to call rebind afterwards.
    TDBGrid1->setArray(&m_s.rows);
    TDBGrid1->setColumns(recordColumns());
    TDBGrid1->setMarquee(Grid::Marquee::SolidCellBorder);
    TDBGrid1->setMinimumWidth(twipsToPixels(9000));
    TDBGrid1->setMinimumHeight(twipsToPixels(3000));
    top->addWidget(TDBGrid1, 1);
    resize(twipsToPixels(14500), twipsToPixels(8000));
    hideNameBox();

    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. Code that
    // selects a set itself therefore has to call comborecords_Click or SetGrid.
    connect(comborecords, &QComboBox::activated, this, [this] { comborecords_Click(); });
    connect(cmdcreaterec, &QPushButton::clicked, this, &Records::cmdcreaterec_Click);
    connect(cmddeletrec, &QPushButton::clicked, this, &Records::cmddeletrec_Click);
    connect(cmdrename, &QPushButton::clicked, this, &Records::cmdrename_Click);
    connect(CmdExport, &QPushButton::clicked, this, &Records::CmdExport_Click);
    connect(CmdImport, &QPushButton::clicked, this, &Records::CmdImport_Click);
    connect(recprint, &QPushButton::clicked, this, &Records::recprint_Click);
    connect(reccancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [this](int row, int col, const QVariant&, QVariant& value, bool&) {
                // The value is a reference, so what the check returns replaces the typed text
                // before the grid takes it.
                value = checkRecordCell(m_s, row, col, value.toString());
                TDBGrid1->viewport()->update(); // a refused relay name empties the row's other relay cells
            });
    connect(TDBGrid1, &Grid::keyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) { gridKeyDown(keyCode); });
}

void Records::load()
{
    setKeyPreview(true);
    centerForm();
    // LoadNames ends by calling comborecords_Click, which would first save a grid that has not
    // been filled yet. While ListBusy is set that call returns at once, and the first set is shown
    // by the lines below instead.
    m_s.ListBusy = true;
    openRecordsScreen(m_s);
    LoadNames();
    if (comborecords->count() > 0) {
        m_s.ShownSetName = comborecords->currentText();
        SetGrid();
    } else if (meetState().NoviceUser != 0) {
        m_s.ShownSetName.clear();
        MsgBox(S(recordsmsg::CreateFirstNovice), vb::Information, S(recordsmsg::ReminderTitle));
    }
    m_s.ListBusy = false;
}

// Fills m_s.rows and then makes the grid read them again. The leading :: is needed, since the
// member of the same name hides the free function and takes no arguments.
void Records::SetGrid()
{
    ::SetGrid(m_s, comborecords->count() == 0);
    TDBGrid1->rebind();
}

// Returns false when the rows could not be saved; callers then stop and leave the grid as it is.
// The open cell is committed first, which also runs its check, or the value typed last would be
// missing from the save.
bool Records::SaveGrid()
{
    commitOpenCell(TDBGrid1);
    return ::SaveGrid(m_s);
}

// Rebuilds the list and makes the first name current, whatever was chosen before. With no names
// the index is -1 and the grid is left alone.
void Records::LoadNames()
{
    const QStringList names = recordSetNames();
    {
        const QSignalBlocker quiet(comborecords);
        comborecords->clear();
        comborecords->addItems(names);
        comborecords->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    if (!names.isEmpty())
        comborecords_Click();
}

void Records::comborecords_Click()
{
    if (m_s.ListBusy)
        return;
    if (!SaveGrid()) {
        // The shown set stays, with what was typed.
        const QSignalBlocker quiet(comborecords);
        // The combo box already displays the new choice, so it is put back to the set whose rows
        // are still in the grid.
        comborecords->setCurrentIndex(comborecords->findText(m_s.ShownSetName));
        return;
    }
    m_s.ShownSetName = comborecords->currentText();
    SetGrid();
}

void Records::hideNameBox()
{
    txtnew->hide();
    lblnew->hide();
    txtnew->clear();
}

// Works in two clicks: the first shows the name box and stops, the second creates a set from what
// was typed. After a conflict the box stays open and empty for another name, an empty name closes
// it, and a failure leaves the typed text in place.
void Records::cmdcreaterec_Click()
{
    if (!SaveGrid())
        return;
    // Checked before the name box appears, so that nobody types a name that can't be used.
    if (comborecords->count() >= MaxRecordSets) {
        MsgBox(S(recordsmsg::MaxSets), vb::Information, S(recordsmsg::ReminderTitle));
        return;
    }
    if (!txtnew->isVisible()) {
        txtnew->show();
        lblnew->show();
        txtnew->setFocus();
        return;
    }
    const QString typed = txtnew->text();
    switch (createRecordSet(m_s, typed)) {
    case CreateOutcome::Conflict:
        txtnew->clear();
        txtnew->setFocus();
        return;
    case CreateOutcome::Empty:
        hideNameBox();
        return;
    case CreateOutcome::Failed:
        return;
    case CreateOutcome::Created:
        break;
    }
    {
        const QSignalBlocker quiet(comborecords);
        comborecords->addItem(typed);
        comborecords->setCurrentIndex(comborecords->count() - 1);
    }
    hideNameBox();
    // ShownSetName still holds the previous set here, so this call saves that one again before it
    // shows the new set.
    comborecords_Click();
}

// Unlike the other commands this one does not save first, as the rows on screen belong to the set
// about to go. A false return from deleteRecordSetAsked leaves list and grid untouched.
void Records::cmddeletrec_Click()
{
    const QString name = comborecords->currentText();
    if (name.trimmed().isEmpty())
        return;
    bool deleted = false;
    if (!deleteRecordSetAsked(name, deleted))
        return;
    if (deleted) {
        m_s.ListBusy = true;
        const QSignalBlocker quiet(comborecords);
        comborecords->removeItem(comborecords->currentIndex());
        // The first remaining name becomes current: deleting C from A, B, C selects A. When the
        // last set goes, the index is -1 and currentText is empty, which SetGrid below handles
        // through its count of 0.
        comborecords->setCurrentIndex(comborecords->count() > 0 ? 0 : -1);
        m_s.ListBusy = false;
    }
    m_s.ShownSetName = comborecords->currentText();
    SetGrid();
}

void Records::cmdrename_Click()
{
    const QString oldName = comborecords->currentText();
    if (oldName.trimmed().isEmpty())
        return;
    // Edits are saved while the set still has its old name, the one ShownSetName holds.
    if (!SaveGrid())
        return;
    QString newName;
    if (renameRecordSetAsked(oldName, newName)) {
        m_s.ListBusy = true;
        const QSignalBlocker quiet(comborecords);
        comborecords->removeItem(comborecords->currentIndex());
        comborecords->addItem(newName);
        comborecords->setCurrentIndex(0);
        m_s.ListBusy = false;
        // Read back from the combo box only after the list has settled, because the selection has
        // moved to the first entry.
        m_s.ShownSetName = comborecords->currentText();
    }
    SetGrid();
}

void Records::CmdExport_Click()
{
    if (SaveGrid())
        exportRecordSet(m_s, comborecords->currentText());
}

void Records::CmdImport_Click()
{
    if (importRecordSet(m_s, comborecords->count()))
        LoadNames();
}

void Records::recprint_Click()
{
    // printRecordSet receives just the name, not the rows, so unsaved edits would not reach it.
    if (!SaveGrid())
        return;
    printRecordSet(comborecords->currentText());
    SetGrid();
}

// A failed save cancels the close, so the typed rows stay on screen. Otherwise the rows are
// emptied, and the rebind keeps the grid from showing rows that are gone.
void Records::queryUnload(bool& cancel, int)
{
    if (!SaveGrid()) {
        cancel = true;
        return;
    }
    m_s.rows.clear();
    TDBGrid1->rebind();
}

void Records::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0; // no help on this window
        return;
    }
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        keyCode = Qt::Key_Tab;
    // Tests the code after the conversion above, so Enter as well as Tab in the name box hides and
    // clears it. A new set is therefore created by the button or its shortcut, not by Enter.
    if (keyCode == Qt::Key_Tab && txtnew->hasFocus())
        hideNameBox();
}

// Does for the character what keyDown does for the key: 13 is carriage return, 9 is tab.
void Records::keyPress(int& keyAscii)
{
    if (keyAscii == 13)
        keyAscii = 9;
}

// Makes Enter act as Tab and wraps at the end of a row. YEAR counts as an end too, so tabbing
// through individual events skips the relay names; from the fourth relay name it wraps as well.
void Records::gridKeyDown(int& keyCode)
{
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        keyCode = Qt::Key_Tab;
    if (keyCode != Qt::Key_Tab)
        return;
    const int col = TDBGrid1->col();
    if (col != RecYear && col != RecRelay4)
        return;
    // On into the next event's row (its EVENT cell; the Tab goes on from there).
    const int row = TDBGrid1->row();
    // With 12 rows, row 4 leads to row 5, while row 11 is the last and stays on 11. The key code
    // remains Tab, so the grid then moves from the read-only EVENT cell to FIRST NAME.
    TDBGrid1->setCurrentCell(row + 1 < TDBGrid1->rowCount() ? row + 1 : row, RecDesc);
}
