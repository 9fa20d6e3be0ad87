/*
 * Lists the swimmers or relays that can be put into a lane and starts the drag that carries one
 * there. A new filter, team or sort order is first noted in m_panel or the shared
 * ResultsScreenState; SetInsertGrid() then rebuilds m_list from both, and fill() copies it into
 * the array behind the grid. Drags and letter jumps use row numbers as positions in m_list, so
 * list and grid have to be renewed together.
 */
#include "results/ui/frminserter.h"

#include "platform/ui/controls.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"
#include "store/currentevent.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// The list's colour of every shown column (light red).
const QColor kListColour(0xFF, 0x80, 0x80);
} // namespace

FrmInserterPanel::FrmInserterPanel(ResultsScreenState& state, QWidget* parent) : QWidget(parent), s(state)
{
    setObjectName(QStringLiteral("frmInsert"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(CmdCloseInsert =
                     ctl::button(this, QStringLiteral("CmdCloseInsert"), QStringLiteral("Close Insert")));
    Frame3 = ctl::frame(this, QStringLiteral("Frame3"), QString());
    auto* who = new QHBoxLayout(Frame3);
    const char* captions[4] = {nullptr, "Eligible", "All", "M/F"};
    // The button number is cast straight to InsertWho, so the captions have to keep the order of
    // that enum. Slot 0 of optwho stays null.
    for (int i = 1; i <= 3; ++i) {
        optwho[i] = ctl::option(Frame3, QStringLiteral("optwho"), i, QString::fromLatin1(captions[i]));
        who->addWidget(optwho[i]);
        connect(optwho[i], &QRadioButton::clicked, this, [this, i] {
            m_panel.who = InsertWho(i);
            SetInsertGrid();
        });
    }
    // setChecked() does not send clicked, so no list is built while the panel is being
    // constructed.
    optwho[1]->setChecked(true);
    l->addWidget(Frame3);
    l->addWidget(Label21 = ctl::label(this, QStringLiteral("Label21"),
                                      QStringLiteral("Click and Drag a Name or Relay to an empty lane.")));
    l->addWidget(Label27 = ctl::label(this, QStringLiteral("Label27"),
                                      QStringLiteral("Click Grid Header to Sort, click again reverses")));
    TDBGrid2 = new Grid(this, QStringLiteral("TDBGrid2"));
    // The grid works from the panel's own m_array, which is why fill() changes that array and then
    // calls rebind().
    TDBGrid2->setArray(&m_array);
    GridStyle listStyle;
    listStyle.back = kListColour;
    TDBGrid2->addStyle(QStringLiteral("list"), listStyle);
    TDBGrid2->setRowStyleFunction([](int) { return QStringLiteral("list"); });
    l->addWidget(TDBGrid2, 1);
    connect(CmdCloseInsert, &QPushButton::clicked, this, &FrmInserterPanel::closeRequested);
    connect(TDBGrid2, &Grid::headClick, this, [this](int col) {
        insertHeadingClicked(s, col);
        SetInsertGrid();
    });
    connect(TDBGrid2, &Grid::dragCell, this, &FrmInserterPanel::dragCell);
    connect(TDBGrid2, &Grid::keyPress, this, &FrmInserterPanel::keyPress);
    TDBGrid2->installEventFilter(this);
}

// std::max turns a negative row into row 0. The event is passed on in either case, so the grid
// still handles its focus itself.
bool FrmInserterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The list gaining the focus in an individual event: the "Sex" column becomes current.
    if (watched == TDBGrid2 && event->type() == QEvent::FocusIn && !m_list.relay && TDBGrid2->rowCount() > 0)
        TDBGrid2->setCurrentCell(std::max(0, TDBGrid2->row()), 3);
    return QWidget::eventFilter(watched, event);
}

// ScreenBusy is tested first, so insertCommandAllowed() is not asked, and tells the user nothing,
// while the screen is busy.
bool FrmInserterPanel::cmdInsert_Click()
{
    if (s.ScreenBusy || !insertCommandAllowed(s))
        return false;
    SetInsertGrid();
    return true;
}

void FrmInserterPanel::ComboTeams_Click(const QString& line)
{
    s.SelectedTeamId = insertTeamIdOfLine(line);
    SetInsertGrid();
}

// m_list has to be new before the other steps, since fill() and the Frame3 setting read it. The
// choice of who is listed is disabled for a relay list.
void FrmInserterPanel::SetInsertGrid()
{
    m_list = buildInsertList(s, m_panel);
    fill();
    Frame3->setEnabled(!m_list.relay);
    show();
}

// The list may be shorter after the drop, so the remembered row is clamped: row 7 of a list that
// now has 7 rows becomes 6, and the initial -1 becomes 0.
bool FrmInserterPanel::afterDrop()
{
    const int row = m_dragRow;
    SetInsertGrid();
    if (m_list.rows.isEmpty())
        return false;
    TDBGrid2->setCurrentCell(qBound(0, row, int(m_list.rows.size()) - 1), 3);
    return true;
}

void FrmInserterPanel::fill()
{
    const bool relay = m_list.relay;
    // The id sits in the hidden last column of both layouts: column 2 for relays, where it takes
    // the place of col2, and column 5 for individual events. The column specs below have to match
    // these counts.
    const int columns = relay ? 3 : 6;
    // An empty list gives an upper row bound of -1, and the loop then writes nothing.
    m_array.redim(0, int(m_list.rows.size()) - 1, 0, columns - 1);
    for (int r = 0; r < m_list.rows.size(); ++r) {
        const InsertRow& row = m_list.rows.at(r);
        const QVariant values[6] = {row.col0, row.col1, row.col2, row.sex, row.age, row.id};
        for (int c = 0; c < columns; ++c)
            m_array.setValue(r, c, relay && c == 2 ? QVariant(row.id) : values[c]);
    }
    std::vector<GridColumn> spec;
    if (relay) {
        spec = {GridColumn(QStringLiteral("Relay Name"), 2000), GridColumn(QStringLiteral("Initials"), 1500),
                GridColumn(QString()).withHidden()};
    } else {
        spec = {GridColumn(QStringLiteral("Last"), 1500),
                GridColumn(QStringLiteral("First"), 1000),
                GridColumn(QStringLiteral("Team"), 700),
                GridColumn(QStringLiteral("Sex"), 500, Qt::AlignHCenter),
                GridColumn(QStringLiteral("Age"), 500, Qt::AlignHCenter),
                GridColumn(QString()).withHidden()};
    }
    for (GridColumn& c : spec)
        c.withReadOnly();
    TDBGrid2->setColumns(spec);
    TDBGrid2->rebind();
}

// An empty id from insertDragStart() means that no drag begins from this cell. The row is
// remembered before that test, for afterDrop().
void FrmInserterPanel::dragCell(int row, int col)
{
    const QString id = insertDragStart(m_list, row, col);
    m_dragRow = row;
    if (id.isEmpty())
        return;
    QVariantMap payload;
    // insertDragPayload() recognises the drag by this kind and reads the same keys, so both places
    // have to change together.
    payload.insert(QStringLiteral("kind"), 2);
    payload.insert(QStringLiteral("id"), id);
    payload.insert(QStringLiteral("row"), row);
    DragController::instance().begin(TDBGrid2, payload);
}

// Codes up to 32, among them Enter (13) and the space, pass unchanged. A typed m (109) is written
// back as M (77) and used for the jump; when no row matches, the selection is cleared.
void FrmInserterPanel::keyPress(int& keyAscii)
{
    if (keyAscii <= 32)
        return;
    const QChar typed = QChar(keyAscii).toUpper();
    keyAscii = typed.unicode();
    const int row = insertLetterJump(m_list, typed);
    if (row >= 0)
        TDBGrid2->setCurrentCell(row, 0);
    else
        TDBGrid2->clearSelection();
}

// toMap() gives an empty map for a variant that holds none, so kind reads as 0 and the answer is
// false. In that case id and row are left untouched.
bool insertDragPayload(const QVariant& payload, QString& id, int& row)
{
    const QVariantMap map = payload.toMap();
    if (map.value(QStringLiteral("kind")).toInt() != 2)
        return false;
    id = map.value(QStringLiteral("id")).toString();
    row = map.value(QStringLiteral("row")).toInt();
    return true;
}
