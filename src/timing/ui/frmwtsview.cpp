/*
 * Shows the button times of one race lane by lane, lets the user correct them and mark which ones
 * count, and hands the lanes back. m_view holds the data and its rules, and Grid1 paints straight
 * from its array: a changed value needs a repaint, a new kind or row count needs layOut().
 * Loader() drives the whole run, from reading the race to unloading the window. OK and Cancel only
 * set the cancelled flag and hide; the handing back happens in Loader() once the modal run has
 * ended.
 */
#include "timing/ui/frmwtsview.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/modalrunner.h"
#include "timing/watchfiles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const char* const kCaption = "Wireless Timing System - View File";
const char* const kDolphinCaption = "CTS Dolphin Timing System";
const char* const kLabel1 =
    "These are the times in the requested file.  The button numbers refer to the buttons on each lane. If "
    "you find that incorrect times have been imported, enter correct times here for each button and the new "
    "average will be calculated. As you leave here the new times will be entered for you in the main grid.";
const char* const kLabel3 = "Click USE if the time is to be used for that lane's time.";
const char* const kLabel4 = "If the LANE is RED then either a button is missing or there is a difference of "
                            "greater than 0.3 seconds among the times for that lane.";
const char* const kLabel5 = "Click Use if the time is to included in the average.";
// The constructor registers the red style with Grid1 under this name, and the cell style function
// returns the same name for a flagged lane.
const char* const kFlagStyle = "flagged";

const QColor kYellow(255, 255, 0);
const QColor kLightGreen(192, 255, 192);
const QColor kLightBlue(192, 192, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The main window's width, which places this window; the screen's where there is none.
int mainWindowWidth(const QWidget* w)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top->width();
    }
    // The window's own screen comes first, then the primary one; 1280 is the last resort when Qt
    // reports no screen.
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 1280;
}
} // namespace

FrmWTSView::FrmWTSView()
{
    setObjectName(QStringLiteral("FrmWTSView"));
    setWindowTitle(L(kCaption));
    auto* v = new QVBoxLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"), L(kLabel1));
    Label1->setWordWrap(true);
    v->addWidget(Label1);
    Label2 = ctl::label(this, QStringLiteral("Label2"), QString());
    v->addWidget(Label2);

    Grid1 = new Grid(this, QStringLiteral("Grid1"));
    // Grid1 gets the address of the array inside m_view, so edits in the grid and changes made by
    // m_view meet in the same cells without copying.
    Grid1->setArray(&m_view.array());
    Grid1->addStyle(L(kFlagStyle), GridStyle{kRed, QColor(), false});
    v->addWidget(Grid1, 1);

    auto* marks = new QHBoxLayout;
    CmdUseAll = ctl::button(this, QStringLiteral("CmdUseAll"), QStringLiteral("MARK &ALL"));
    CmdUseNone = ctl::button(this, QStringLiteral("CmdUseNone"), QStringLiteral("MARK  &NONE"));
    marks->addWidget(CmdUseAll);
    marks->addWidget(CmdUseNone);
    auto* notes = new QVBoxLayout;
    Label3 = ctl::label(this, QStringLiteral("Label3"), L(kLabel3));
    Label5 = ctl::label(this, QStringLiteral("Label5"), L(kLabel5));
    Label4 = ctl::label(this, QStringLiteral("Label4"), L(kLabel4));
    for (QLabel* l : {Label3, Label5, Label4}) {
        l->setWordWrap(true);
        notes->addWidget(l);
    }
    marks->addLayout(notes, 1);
    v->addLayout(marks);

    auto* closing = new QHBoxLayout;
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel (Esc)"));
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK to Import"));
    closing->addWidget(CmdCancel);
    closing->addStretch();
    closing->addWidget(CmdOK);
    v->addLayout(closing);
    setCancelButton(CmdCancel);

    // markAll() and markNone() change the array without the grid taking part, so the repaint has
    // to be asked for.
    connect(CmdUseAll, &QPushButton::clicked, this, [this] {
        m_view.markAll();
        redraw();
    });
    connect(CmdUseNone, &QPushButton::clicked, this, [this] {
        m_view.markNone();
        redraw();
    });
    connect(CmdOK, &QPushButton::clicked, this, &FrmWTSView::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmWTSView::CmdCancel_Click);
    connect(Grid1, &Grid::beforeColUpdate, this,
            [this](int row, int col, const QVariant&, QVariant& newValue, bool&) {
                // Columns 1, 3 and 5 are the button times; 0 is the lane, 2, 4 and 6 are their
                // check boxes, 7 is the average and 8 the lane's own check box. Only typed times
                // go through beforeCellUpdate, which can rewrite the text before the grid takes
                // it. Adding the lower bound turns a grid row, counted from 0, into an array row:
                // with a lower bound of 1, grid row 2 is array row 3.
                if (col == 1 || col == 3 || col == 5) {
                    QString text = newValue.toString();
                    m_view.beforeCellUpdate(m_view.array().lowerBound(1) + row, col, text);
                    newValue = text;
                }
            });
    // No column is left out here, so check boxes reach the view as well as times. The whole grid
    // is repainted because one changed time can alter the lane's average in another column.
    connect(Grid1, &Grid::afterColUpdate, this, [this](int row, int col) {
        m_view.afterCellUpdate(m_view.array().lowerBound(1) + row, col);
        redraw();
    });
    Grid1->setCellStyleFunction([this](int row, int col) {
        // Only the Dolphin kind flags lanes. The answer comes from the lane's current text each
        // time, so no separate flag has to be kept in step.
        if (col != watchfiles::LaneColumn || m_view.kind() != WatchView::Dolphin)
            return QString();
        const QString lane = m_view.array().value(m_view.array().lowerBound(1) + row, col).toString();
        return WatchView::flaggedLaneCell(lane) ? L(kFlagStyle) : QString();
    });
    // No race has been read yet, so this only gives the grid its columns; SetGrid() or
    // SetGridDolphin() lays it out again for the real kind and rows.
    layOut();
}

void FrmWTSView::load()
{
    place();
}

void FrmWTSView::place()
{
    // The size has to be settled first, since the position is worked out from the width: the right
    // edge ends 200 twips short of the main window's width. A window too wide for that starts at 0
    // instead of off the left side.
    adjustSize();
    move(std::max(0, mainWindowWidth(this) - width() - twipsToPixels(200)), twipsToPixels(1000));
}

// The cells are read from the array when painted.
void FrmWTSView::redraw()
{
    Grid1->viewport()->update();
}

// The columns of the kind, and the grid's size for its rows.
void FrmWTSView::layOut()
{
    const bool dolphin = m_view.kind() == WatchView::Dolphin;
    const int buttons = dolphin ? 3 : m_view.buttons();
    std::vector<GridColumn> columns;
    columns.push_back(GridColumn(QStringLiteral("LANE"), 600).withReadOnly().withBack(kYellow));
    // Three pairs of time and check box are added even for fewer buttons, which keeps the average
    // at column 7 and the lane's check box at column 8. With two buttons the third pair just has
    // empty headings.
    for (int b = 1; b <= 3; ++b) {
        QString time;
        QString use;
        if (dolphin) {
            // 64 + b is a letter code: 1, 2 and 3 give A, B and C.
            time = QString(QChar(64 + b));
            use = QStringLiteral("Use");
        } else if (b <= buttons) {
            time = QStringLiteral("B") + QString::number(b);
            use = QStringLiteral("USE");
        }
        columns.push_back(GridColumn(time, 1000).withBack(kYellow));
        columns.push_back(GridColumn(use, 400).withCheckBox().withBack(kLightGreen));
    }
    columns.push_back(GridColumn(dolphin ? QStringLiteral("TIME") : QStringLiteral("AVG"), 1000)
                          .withReadOnly()
                          .withBack(dolphin ? kGreen : kRed));
    columns.push_back(GridColumn(QStringLiteral("USE"), 500).withCheckBox().withBack(kLightBlue));
    Grid1->setColumns(columns);
    Grid1->rebind();

    // Three wireless buttons give 3 * 1100 + 2200 = 5500 twips; a count of 0 is treated as one
    // button and gives 3300.
    const int gridTwips = dolphin ? 6500 : std::max(1, buttons) * 1100 + 2200;
    int columnsWidth = Grid1->verticalHeader()->isVisible() ? Grid1->verticalHeader()->width() : 0;
    for (int c = 0; c < Grid1->colCount(); ++c)
        columnsWidth += Grid1->columnWidth(c);
    // The larger value wins, so the columns are not cut off when their real widths add up to more
    // than the planned width.
    Grid1->setMinimumWidth(std::max(twipsToPixels(gridTwips), columnsWidth + 4));
    const int rowHeight = Grid1->verticalHeader()->defaultSectionSize();
    // The height has room for the header and every row of m_view, so layOut() must run after the
    // rows have been read.
    Grid1->setMinimumHeight(Grid1->horizontalHeader()->sizeHint().height() + m_view.rows() * rowHeight + 4);
    setMinimumWidth(std::max(twipsToPixels(6000), Grid1->minimumWidth() + twipsToPixels(500)));
}

void FrmWTSView::CheckFile()
{
    m_view.CheckFile();
}

void FrmWTSView::SetGrid()
{
    // The order matters: the view is filled first, layOut() takes the columns and height from it,
    // and place() needs the width that results.
    m_view.SetGrid();
    ctl::showStored(Label2, m_view.label2());
    layOut();
    Grid1->setCurrentCell(0, 0);
    place();
}

void FrmWTSView::SetGridDolphin()
{
    m_view.SetGridDolphin();
    ctl::showStored(Label2, m_view.label2());
    // Without a file the layout and position stay as they were; Loader() then skips the modal run
    // and reports a cancel.
    if (m_view.path().isEmpty())
        return;
    layOut();
    Grid1->setCurrentCell(0, 0);
    place();
}

void FrmWTSView::Loader(QString& round, QString& event, QString& heat, QString& race, qint16& laneCount,
                        QStringList& times, bool& none, qint16& kind, QString& session, QList<bool>& use,
                        QList<qint64>& entryIds)
{
    ensureLoaded();
    m_view.begin(round, event, heat, race, laneCount, kind, session, entryIds);
    // Reset on every call, because the Dolphin branch puts its own caption in place.
    setWindowTitle(L(kCaption));
    none = false;
    QPointer<FrmWTSView> self(this);
    if (m_view.kind() == WatchView::WirelessTiming) {
        CheckFile();
        if (m_view.rowsFound() <= 0) {
            // No window appears in this case, but the code after the branches still runs, so the
            // caller also gets a filled times[0].
            none = true;
        } else {
            SetGrid();
            runModal(this);
        }
    } else if (m_view.kind() == WatchView::Dolphin) {
        setWindowTitle(L(kDolphinCaption));
        m_view.setButtons(3);
        SetGridDolphin();
        if (!m_view.path().trimmed().isEmpty()) {
            runModal(this);
        } else {
            // A missing session file counts as a cancel: times[0] becomes "X", and dropping the
            // rows leaves handBack() no lanes to return.
            m_view.setCancelled(true);
            m_view.dropRows();
        }
    }
    if (!self)
        return;
    // Element 0 is the status and has to exist before it is assigned; the lanes start at element
    // 1.
    if (times.isEmpty())
        times.append(QString());
    // A kind of 0 leaves the status as the caller passed it.
    if (m_view.kind() != 0)
        times[0] = m_view.cancelled() ? QStringLiteral("X") : QStringLiteral(" ");
    // The lanes are taken out before finish() ends the view's run; the rebind then fits the grid
    // to the array as finish() left it.
    m_view.handBack(times, use);
    m_view.finish();
    Grid1->rebind();
    unloadWindow();
}

void FrmWTSView::CmdOK_Click()
{
    // Moving to the first and the last row takes over a cell still being edited.
    const int col = std::max(0, Grid1->col());
    Grid1->setCurrentCell(0, col);
    Grid1->setCurrentCell(std::max(0, Grid1->rowCount() - 1), col);
    m_view.setCancelled(false);
    hide();
}

void FrmWTSView::CmdCancel_Click()
{
    // Edits are not undone here. The flag is all that Loader() needs to report "X" after the modal
    // run.
    m_view.setCancelled(true);
    hide();
}
