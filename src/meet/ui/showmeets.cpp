/*
 * Lets the user pick a meet from a sorted grid and reports the choice as one number. selectmeet
 * reads the remembered sort, fills the grid through SetGrid and runs the window modally. While it
 * runs, the handlers change only m_sort and m_result, and hiding the window hands control back to
 * selectmeet, which passes m_result on and unloads the window. The constructor must have built the
 * controls first, since the other methods use them unchecked.
 */
#include "meet/ui/showmeets.h"

#include "platform/querysource.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const char* const kLabel1 = "The ACTIVE meet always shows at the top of the main screen.";
const char* const kLabel2 = "CHOOSE THE MEET TO ACTIVATE";
const char* const kLabel3 = "Click on the meet you wish to select and then click OK";
const char* const kLabel4 = "Click on COLUMN HEADING to SORT by each category, click again to reverse....";
// This name links the style registered in the constructor to the row function that asks for it, so
// both must use the same constant.
const char* const kListStyle = "list";
} // namespace

showmeets::showmeets()
{
    setObjectName(QStringLiteral("showmeets"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label2 = ctl::label(this, QStringLiteral("Label2"), QString::fromLatin1(kLabel2)));
    l->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(kLabel1)));
    l->addWidget(Label3 = ctl::label(this, QStringLiteral("Label3"), QString::fromLatin1(kLabel3)));
    l->addWidget(Label4 = ctl::label(this, QStringLiteral("Label4"), QString::fromLatin1(kLabel4)));
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    TDBGrid1->setMinimumWidth(twipsToPixels(8700));
    l->addWidget(TDBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK")));
    buttons->addWidget(Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("&Cancel")));
    l->addLayout(buttons);
    setDefaultButton(Command1);
    setCancelButton(Command2);
    // These stay hidden until selectmeet shows them; a window shown in another way has just the
    // grid and Label4. The list here and the one in selectmeet must match.
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)})
        w->hide();

    TDBGrid1->addStyle(QString::fromLatin1(kListStyle), GridStyle{QColor(), QColor(128, 255, 128), false});
    TDBGrid1->setRowStyleFunction([](int) { return QString::fromLatin1(kListStyle); });
    connect(Command1, &QPushButton::clicked, this, &showmeets::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &showmeets::Command2_Click);
    connect(TDBGrid1, &Grid::dblClick, this, &showmeets::Command1_Click);
    connect(TDBGrid1, &Grid::headClick, this, &showmeets::TDBGrid1_HeadClick);
}

void showmeets::load()
{
    centerForm();
}

void showmeets::selectmeet(qint16& mode)
{
    MeetState& s = meetState();
    // The stored setup has to be read before its sort element is used a few lines below.
    getsetup(s.SetupValues);
    OpenDB();
    // Starts from the default sort, so that nothing is carried over from an earlier run of the
    // same window object.
    m_sort = MeetListSort{};
    readMeetListSort(s.SetupValues.value(SetupMeetListSort), m_sort);
    SetGrid();
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)})
        w->show();
    // Only OK and Cancel change this, so closing the window in any other way reports 0.
    m_result = 0;
    runModal(this);
    mode = m_result;
    unloadWindow();
}

void showmeets::SetGrid()
{
    BusyPointer busy;
    // Without a list, or when the query fails below, the method returns early and does not touch
    // the columns or the current cell.
    const std::shared_ptr<Database> view = refreshMeetList();
    if (!view)
        return;
    try {
        TDBGrid1->setSource(std::make_unique<QuerySource>(view, meetListSql(m_sort, meetState().DateFormat)));
    } catch (const std::exception&) {
        return;
    }
    // The order of the columns is relied on elsewhere: Command1_Click reads the meet number from
    // column 0, and a heading's index plus one is the sort column.
    TDBGrid1->setColumns({
        GridColumn(QStringLiteral("NUMBER"), 800).withReadOnly(),
        GridColumn(QStringLiteral("DATE"), 1000).withReadOnly(),
        GridColumn(QStringLiteral("NAME"), 5000).withReadOnly(),
        GridColumn(QStringLiteral("COURSE"), 1500).withReadOnly(),
    });
    if (TDBGrid1->rowCount() > 0)
        TDBGrid1->setCurrentCell(0, 0);
}

void showmeets::Command1_Click()
{
    // An empty list offers no meet to activate: OK then does nothing.
    if (TDBGrid1->rowCount() == 0)
        return;
    // With no current row the first one counts as chosen.
    const int row = TDBGrid1->row() >= 0 ? TDBGrid1->row() : 0;
    const int n = ValInt(TDBGrid1->text(row, 0));
    // A number outside 1 to MaxMeets leaves the window open with nothing activated.
    if (n < 1 || n > meetState().MaxMeets)
        return;
    activateMeet(n, m_sort);
    m_result = static_cast<qint16>(n);
    hide();
}

void showmeets::Command2_Click()
{
    MeetState& s = meetState();
    // Cancel drops the choice of meet but still stores the sort; on OK the sort goes to
    // activateMeet instead.
    s.SetupValues[SetupMeetListSort] = meetListSortElement(m_sort);
    savesetup(s.SetupValues);
    m_result = -1;
    hide();
}

void showmeets::TDBGrid1_HeadClick(int col)
{
    if (col < 0 || col > 3)
        return;
    // The grid counts columns from 0 and the sort from 1, so a click on NAME, index 2, gives
    // column 3. The order flips on each click, even when the column is a new one.
    m_sort.column = col + 1;
    m_sort.order = m_sort.order == 1 ? 0 : 1;
    SetGrid();
}

void showmeets::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // A key code of 0 swallows F1.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

void showmeets::mouseDoubleClickEvent(QMouseEvent*)
{
    Command1_Click();
}
