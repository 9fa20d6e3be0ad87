/*
 * Shows one heat's pad, button and watch times in a grid laid over m_state.GridData, recalculates
 * as the director types, and hands the chosen backups to the caller. The calculating, saving and
 * layout rules are free functions working on m_state; the window's methods change that state and
 * then redraw from it through showGrid or showTotals. backup() drives a showing: it opens the
 * heat, runs the window modally and reads m_state once the window has closed. Both ways out store
 * the watch times first and record their choice in BackupsIgnored, so the state has to outlive the
 * visible window.
 */
#include "results/ui/formbackup.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{

// The grid's message after a key: calculate once the key has done its work (the typed cell stored).
constexpr int CalculateMsg = 1;

// Indexed by label number, so the unused entry 0 keeps Label[1] to Label[13] in step with their
// texts. Entries 1 and 2 are filled by showTotals, and entries 3 and 5 can be replaced when the
// view changes.
const char* const kLabelTexts[14] = {
    nullptr,
    "",
    "",
    backupmsg::RuleTextAtLoad,
    "DELETE pad times if they are not pertinent.  Enter the watch times in each lane and the official time "
    "will be calculated.  Watch times are saved for future reference and may be PRINTED here.",
    "Entering watch times will then calculate the official backup for each lane then choose whether to use "
    "the backup or not.  Overtype the time assigned to the swimmer if necessary. Watch times are saved here.",
    "RED = Any buton time more than .30 sec from the Pad Time",
    "GREEN = Average Button more than .30 SLOWER than the Pad Time",
    "BLUE = Average Button is more than .30 FASTER than the Pad Time",
    "YELLOW = TWO Buttons, ONE within 0.3sec of Pad and Avg more than 0.3sec from Pad",
    "In case WATCH times are needed in conjunction with BUTTON times, all may be entered here and "
    "evaluated. Check those calculated times to be used.  Otherwise simply enter the correct time on the "
    "ENTER RESULTS screen.",
    "Add times and click CALCULATE",
    "OR, close this window and overtype times directly in main grid",
    "Click USE to use the BACKUP instead of the PAD",
};

const QColor HeaderPink(255, 192, 192);
const QColor OfficialColour(255, 192, 128);
const QColor BackupColour(255, 128, 255);

} // namespace

// Builds the controls and wires them, but reads no heat: the columns, sizes and totals come later
// from showGrid, once m_state holds something to show.
FormBackup::FormBackup()
{
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QString::fromLatin1(backupmsg::Caption));
    for (int i = 1; i <= 13; ++i) {
        Label[i] = ctl::label(this, QStringLiteral("Label%1").arg(i), QString::fromLatin1(kLabelTexts[i]));
        Label[i]->setWordWrap(true);
    }

    auto* l = new QVBoxLayout(this);
    Frame2 = ctl::frame(this, QStringLiteral("Frame2"), QString());
    // The colours in two columns: two lines of the window's height rather than four.
    auto* legend = new QGridLayout(Frame2);
    // Labels 6 to 9 fill the legend row by row: 6 goes to row 0 column 0, 7 to row 0 column 1, 8
    // to row 1 column 0 and 9 to row 1 column 1.
    for (int i = 6; i <= 9; ++i) {
        Label[i]->setParent(Frame2);
        legend->addWidget(Label[i], (i - 6) / 2, (i - 6) % 2);
    }
    l->addWidget(Frame2);
    for (int i : {3, 4, 10, 13})
        l->addWidget(Label[i]);

    TDBbackupGrid = new Grid(this, QStringLiteral("TDBbackupGrid"));
    TDBbackupGrid->verticalHeader()->hide();
    TDBbackupGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The grid is given the address of the state's own array, so code that changes GridData has to
    // call rebind for the change to show.
    TDBbackupGrid->setArray(&m_state.GridData);
    // The totals and the hint stand beside the grid, never below it: a grid of twelve lanes would
    // push them off a screen of 768 lines.
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(TDBbackupGrid, 0, Qt::AlignTop);
    CmdCalculate = ctl::button(this, QStringLiteral("CmdCalculate"), QStringLiteral("Calculate"));
    CmdPrint = ctl::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print / Preview"));
    // One line each, so that the layout keeps the room of their whole text.
    for (int i : {1, 2, 11})
        Label[i]->setWordWrap(false);
    auto* side = new QVBoxLayout;
    side->addWidget(Label[11]);
    side->addWidget(CmdCalculate);
    for (int i : {1, 2, 12})
        side->addWidget(Label[i]);
    side->addWidget(CmdPrint);
    l->addLayout(gridRow);

    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QString());
    auto* views = new QVBoxLayout(Frame1);
    OptView1 = ctl::option(Frame1, QStringLiteral("OptView"), 1, QStringLiteral("View Times/Add watch times"));
    OptView3 = ctl::option(Frame1, QStringLiteral("OptView"), 3, QStringLiteral("Calculate Failed Heat"));
    ChkFailedHeat = ctl::checkBox(Frame1, QStringLiteral("ChkFailedHeat"), QStringLiteral("Calculate for Failed heat"));
    Label[5]->setParent(Frame1);
    views->addWidget(OptView1);
    views->addWidget(OptView3);
    views->addWidget(ChkFailedHeat);
    views->addWidget(Label[5]);
    OptView1->setChecked(true);
    side->addWidget(Frame1);
    side->addStretch();
    gridRow->addLayout(side, 1);

    auto* buttons = new QHBoxLayout;
    CmDUSE = ctl::button(this, QStringLiteral("CmDUSE"), QStringLiteral("&USE  Checked BACKUPS"));
    CmdNOTUSE = ctl::button(this, QStringLiteral("CmdNOTUSE"), QStringLiteral("&IGNORE all Calculated BACKUPS"));
    cmdTerminology = ctl::button(this, QStringLiteral("cmdTerminology"), QStringLiteral("&Terminology Used Here"));
    buttons->addWidget(CmDUSE);
    buttons->addWidget(CmdNOTUSE);
    buttons->addWidget(cmdTerminology);
    l->addLayout(buttons);
    // The cancel button is IGNORE, so cancelling still goes through SaveWatchTimes and keeps the
    // watch times typed so far.
    setCancelButton(CmdNOTUSE);
    // Wide enough for the grid and the column beside it, so that the texts above wrap in few lines.
    setMinimumWidth(twipsToPixels(13500));

    connect(CmDUSE, &QPushButton::clicked, this, &FormBackup::CmDUSE_Click);
    connect(CmdNOTUSE, &QPushButton::clicked, this, &FormBackup::CmdNOTUSE_Click);
    connect(CmdCalculate, &QPushButton::clicked, this, &FormBackup::Calculate1);
    connect(CmdPrint, &QPushButton::clicked, this, [this] { printBackupSheet(m_state); });
    connect(cmdTerminology, &QPushButton::clicked, this, [] {
        MsgBox(QString::fromLatin1(backupmsg::Terminology), vb::OKOnly, QString::fromLatin1(backupmsg::TerminologyTitle));
    });
    // The box acts when the director lets go of it (a click, or Space on it).
    connect(ChkFailedHeat, &QCheckBox::clicked, this, &FormBackup::ChkFailedHeat_MouseUp);
    // The signal is clicked, not toggled, because backup() sets these buttons by code: setChecked
    // emits no clicked, so preparing the window does not run OptView_Click and its save.
    connect(OptView1, &QRadioButton::clicked, this, [this] { OptView_Click(BackupViewTimes); });
    connect(OptView3, &QRadioButton::clicked, this, [this] { OptView_Click(BackupViewFailedHeat); });

    // Runs before a typed value reaches the array. Outside the columns Time1 to Time3 the value
    // passes unchanged; inside them it is replaced by the text typeBackupTime gives back, and that
    // holds for a refused entry too, after the message. The edit itself is never cancelled here.
    connect(TDBbackupGrid, &Grid::beforeColUpdate, this,
            [](int, int col, const QVariant&, QVariant& newValue, bool&) {
                if (col < backupcol::Time1 || col > backupcol::Time3)
                    return;
                const TypedBackupTime t = typeBackupTime(newValue.toString());
                if (t.outcome == TypedBackupTime::Refused)
                    MsgBox(QString::fromLatin1(InvalidTimeMessage), vb::Exclamation,
                           QString::fromLatin1(InvalidTimeTitle));
                newValue = t.text;
            });
    // The listed keys leave a cell or finish an entry, so each leads to a calculation. The key
    // code is left as it is, and the grid still acts on the key afterwards.
    connect(TDBbackupGrid, &Grid::keyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
        switch (keyCode) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // A key that ends an edit calculates once the typed cell is stored.
            if (TDBbackupGrid->editing())
                m_calculateAfterEdit = true;
            else
                TDBbackupGrid->postMsg(CalculateMsg);
            break;
        default:
            break;
        }
    });
    // Second half of the key handling: the flag set at the key is cleared before the message is
    // posted, so one key press leads to one calculation. An edit that ends with the flag clear
    // posts nothing.
    connect(TDBbackupGrid, &Grid::afterColEdit, this, [this](int, int) {
        if (m_calculateAfterEdit) {
            m_calculateAfterEdit = false;
            TDBbackupGrid->postMsg(CalculateMsg);
        }
    });
    connect(TDBbackupGrid, &Grid::postEvent, this, [this](int msgId) {
        if (msgId == CalculateMsg)
            Calculate1();
    });
    // Lets backupMoveOn redirect the cursor after a move. It counts lanes from 1 while the grid
    // counts rows from 0: a move from row 2 to row 3 is passed as lanes 3 and 4, and an answer of
    // lane 4 becomes row 3 again. With no previous or no current row there is no move to judge.
    connect(TDBbackupGrid, &Grid::rowColChange, this, [this](int lastRow, int lastCol) {
        int lane = 0;
        int col = 0;
        if (lastRow < 0 || TDBbackupGrid->row() < 0 ||
            !backupMoveOn(lastRow + 1, lastCol, TDBbackupGrid->row() + 1, m_state.GridLaneCount, lane, col))
            return;
        TDBbackupGrid->setCurrentCell(lane - 1, col);
    });
    TDBbackupGrid->setCellStyleFunction([this](int row, int col) { return cellStyle(row, col); });
}

void FormBackup::load()
{
    setKeyPreview(true);
    m_state.FailedHeatOn = false;
    Frame2->setVisible(true);
    for (int i = 6; i <= 9; ++i)
        Label[i]->setVisible(true);
    Label[4]->setVisible(false);
    // cellStyle answers with a style name, so the names it can return must be registered here
    // under the same spelling.
    TDBbackupGrid->addStyle(QStringLiteral("RED"), {Qt::white, QColor(255, 0, 0), true});
    TDBbackupGrid->addStyle(QStringLiteral("BLUE"), {Qt::white, QColor(0, 0, 255), true});
    TDBbackupGrid->addStyle(QStringLiteral("GREEN"), {Qt::black, QColor(0, 255, 0), true});
    TDBbackupGrid->addStyle(QStringLiteral("YELLOW"), {Qt::black, QColor(255, 255, 0), true});
    // Cells of columns whose heading alone is coloured.
    TDBbackupGrid->addStyle(QStringLiteral("PLAIN"), {QColor(), Qt::white, false});
    showGrid();
}

// Picks a cell's style name. An empty name leaves the cell with its column's own colour, which is
// how the official and backup columns stay tinted, while PLAIN turns the cells white under a
// coloured heading.
QString FormBackup::cellStyle(int row, int col) const
{
    const bool headingOnly = col <= backupcol::Time3 || col == backupcol::Delta || col == backupcol::Use;
    const QString plain = headingOnly ? QStringLiteral("PLAIN") : QString();
    if (!m_state.FailedHeatAllowed || col < backupcol::Time1 || col > backupcol::Official)
        return plain;
    // The value that decides the colour stands eight columns to the right of the cell in the same
    // array row. Grid rows start at 0 and the array at its own lower bound: with a bound of 1,
    // grid row 0 reads array row 1.
    const QString style =
        backupStyleName(m_state.GridData.value(m_state.GridData.lowerBound(1) + row, col + 8).toString());
    return style.isEmpty() ? plain : style;
}

// Runs one showing from start to end. The arrays are written when the heat can't be opened or when
// the backups are used; after IGNORE they keep what the caller passed in.
void FormBackup::backup(qint16& event, qint16& heat, QString& round, qint16& lanes, QStringList& laneArray,
                        QStringList& timeArray, const QString& workTable)
{
    // Cleared at the start because the flag may still be set from an earlier showing, and the
    // closing steps below rely on it to tell whether the window is already unloaded.
    m_unloaded = false;
    OptView3->setEnabled(true);
    if (!openBackupHeat(m_state, event, heat, round, lanes, workTable)) {
        // Nothing to show: the caller gets empty arrays and no window.
        laneArray = QStringList(21);
        // Twenty-one empty strings, so the caller can read indexes 0 to 20 without a size check.
        timeArray = QStringList(21);
        if (!m_unloaded)
            unloadWindow(vb::FormCode);
        return;
    }
    OptView3->setEnabled(m_state.FailedHeatAllowed);
    // The controls go back to the times view for the new heat; being set by code, they do not run
    // their click handlers.
    OptView1->setChecked(true);
    ChkFailedHeat->setChecked(false);
    setWindowTitle(backupCaption(heat));
    // Must come before the placing, since it fixes the grid's width and height and the window's
    // size hint follows from them.
    showGrid();

    placeNearTopRight();
    runModal(this);

    // Reads the ticks and times out of m_state, so it has to run before GridData is cleared.
    if (!m_state.BackupsIgnored)
        fillBackupArrays(m_state, laneArray, timeArray);
    // The rebind goes with the clearing: without it the grid would go on with rows that the array
    // no longer has.
    m_state.GridData.clear();
    TDBbackupGrid->rebind();
    // USE merely hides the window, so it is unloaded here; IGNORE has unloaded it already and set
    // m_unloaded.
    if (!m_unloaded)
        unloadWindow(vb::FormCode);
}

void FormBackup::placeNearTopRight()
{
    // Not adjustSize: it cuts a window to two thirds of the screen, squeezing the texts beside the grid.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        adjustSize();
        return;
    }
    const QRect area = screen->availableGeometry();
    const int w = qMin(sizeHint().width(), area.width());
    // The wrapped labels grow taller as the window gets narrower, so the height is asked for at
    // the width just chosen; the plain size hint serves when the layout has no such dependence.
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    resize(w, qMin(qMax(h, minimumSizeHint().height()), area.height()));
    // The outer qMax wins when the window is too big for the gap: on an area from 0 to 1023, a
    // width of 1024 gives a negative left edge, and 0 is used, so the window's left and top edges
    // stay on the screen.
    move(qMax(area.left(), area.right() - width() - twipsToPixels(100)),
         qMax(area.top(), qMin(area.top() + twipsToPixels(100), area.bottom() - height())));
}

void FormBackup::SetGrid(bool keepShownTimes)
{
    ::SetGrid(m_state, keepShownTimes);
    // The new mode can change the columns, texts and lane count as well as the times, so the whole
    // grid is redrawn rather than just rebound.
    showGrid();
}

// Brings the window in line with m_state: columns, visible texts, grid size and totals. It changes
// no times, so it can be repeated after any change of state.
void FormBackup::showGrid()
{
    const std::vector<BackupColumnSpec> specs = backupColumns(m_state);
    std::vector<GridColumn> columns;
    for (size_t c = 0; c < specs.size(); ++c) {
        const BackupColumnSpec& s = specs[c];
        GridColumn g(s.caption, s.widthTwips, Qt::AlignCenter);
        // Pink is the default heading colour and is set first, so that the official and backup
        // columns can replace it below. The order of backupColumns has to match the backupcol
        // numbers for the right columns to be picked.
        g.withReadOnly(!s.editable).withCheckBox(s.checkBox).withHidden(s.hidden).withBack(HeaderPink);
        if (int(c) == backupcol::Official)
            g.withBack(OfficialColour);
        else if (int(c) == backupcol::Backup)
            g.withBack(BackupColour);
        columns.push_back(g);
    }
    TDBbackupGrid->setColumns(columns);
    TDBbackupGrid->rebind();

    const BackupLayout layout = backupLayout(m_state);
    Frame2->setVisible(layout.frame2);
    Label[3]->setVisible(layout.label3);
    Label[4]->setVisible(layout.label4);
    Label[10]->setVisible(layout.label10);
    Label[13]->setVisible(layout.label13);
    for (int i = 6; i <= 9; ++i)
        Label[i]->setVisible(m_state.LegendShown);

    // As wide as the columns, as high as the lanes.
    const QHeaderView* h = TDBbackupGrid->horizontalHeader();
    const int frame = 2 * TDBbackupGrid->frameWidth();
    // Room for the vertical scroll bar is always included, so its appearance would not cover the
    // last column.
    TDBbackupGrid->setFixedWidth(h->length() + frame + TDBbackupGrid->verticalScrollBar()->sizeHint().width());
    // At least one row of height, so a heat without lanes still shows a grid. With 8 lanes and
    // rows of 30 pixels the rows take 240, plus the heading and the frame.
    const int rows = qMax(1, m_state.GridLaneCount);
    TDBbackupGrid->setFixedHeight(h->sizeHint().height() + rows * TDBbackupGrid->verticalHeader()->defaultSectionSize() +
                                  frame);
    showTotals();
}

void FormBackup::showTotals()
{
    Label[1]->setText(m_state.totals.total);
    Label[2]->setText(m_state.totals.average);
}

// Recalculates in place from the times in the array. The columns stay the same, so a rebind and
// the totals are enough.
void FormBackup::Calculate1()
{
    ::Calculate1(m_state);
    TDBbackupGrid->rebind();
    showTotals();
}

// Works on the caller's rows instead of m_state. The totals go straight to the labels and not into
// m_state.totals, so the next showTotals overwrites them.
void FormBackup::Calculate(QVector<BackupSheetRow>& rows)
{
    QString label1 = Label[1]->text();
    QString label2 = Label[2]->text();
    calculateSheetRows(rows, m_state.ViewMode, m_state.diving, label1, label2);
    Label[1]->setText(label1);
    Label[2]->setText(label2);
}

void FormBackup::CmDUSE_Click()
{
    // When saving fails the window stays open with the typed times still in the grid.
    if (!SaveWatchTimes(m_state))
        return;
    m_state.BackupsIgnored = false;
    // Hiding ends the modal run without unloading, and backup() then reads the ticked lanes from
    // the state.
    hide();
}

void FormBackup::CmdNOTUSE_Click()
{
    if (!SaveWatchTimes(m_state))
        return;
    // Set before the unload, because backup() tests it as soon as the modal run returns.
    m_state.BackupsIgnored = true;
    const QScopedValueRollback ignoring(m_ignoring, true);
    unloadWindow(vb::FormCode);
}

void FormBackup::queryUnload(bool& cancel, int unloadMode)
{
    // The close box is IGNORE.
    if (unloadMode == vb::FormControlMenu && !m_ignoring) {
        // The close under way is cancelled because CmdNOTUSE_Click unloads the window itself. If
        // its save fails, the window simply stays open. m_ignoring keeps that unload from coming
        // back into this branch.
        cancel = true;
        CmdNOTUSE_Click();
    }
}

void FormBackup::unload(bool& /*cancel*/)
{
    m_unloaded = true;
}

// The failed-heat calculation and the colour legend exclude each other here: ticking the box hides
// the legend, clearing it brings the legend back. The times shown are kept while the grid is
// rebuilt.
void FormBackup::ChkFailedHeat_MouseUp()
{
    if (ChkFailedHeat->isChecked()) {
        m_state.FailedHeatOn = true;
        m_state.LegendShown = false;
        Label[4]->setVisible(true);
    } else {
        m_state.FailedHeatOn = false;
        m_state.LegendShown = true;
    }
    SetGrid(true);
}

void FormBackup::OptView_Click(int index)
{
    // Tests the view being left, so it must come before ViewMode is overwritten. Leaving the times
    // view saves nothing at this point; its times are carried over by SetGrid(true).
    if (m_state.ViewMode != BackupViewTimes)
        SaveWatchTimes(m_state); // a failure is told; the shown times stay in the grid
    m_state.ViewMode = index;
    if (index == BackupViewFailedHeat) {
        m_state.FailedHeatOn = true;
        Label[5]->setText(QString::fromLatin1(backupmsg::FailedHeatDefinition));
        Label[3]->setText(QString::fromLatin1(backupmsg::FailedHeatRule));
    } else {
        Label[3]->setText(QString::fromLatin1(backupmsg::RuleText));
        m_state.FailedHeatOn = false;
    }
    SetGrid(true);
}
