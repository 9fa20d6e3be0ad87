/*
 * Shows a GridModel as a table and turns the view's events into the grid's own signals. The column
 * specs live in the model: each setter changes a spec, then tells the model, applies the column to
 * the view, or both. Writes pass through hooks installed in the constructor, which let handlers
 * refuse them. An edit runs from edit() to closeEditor(), with m_editIndex naming its cell in
 * between, and commitEdit(), dropEdit() and takeEdit() end it from code. A mouse drag starts in
 * mouseMoveEvent() and is carried on by the DragController that all grids share.
 */
#include "platform/ui/grid.h"

#include "platform/gridarray.h"
#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/dragcontroller.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace
{

const char* const kCellButtonText = "...";
constexpr int kCellButtonWidth = 18;

// The button takes the cell's right end. QRect::right() is the last pixel inside, hence the + 1: a
// cell covering 0 to 99 has its button at 82 to 99. Painting, mouse hits and cellButtonRect() all
// use this rectangle, so they agree.
QRect buttonRectIn(const QRect& cell)
{
    return QRect(cell.right() - kCellButtonWidth + 1, cell.top(), kCellButtonWidth, cell.height());
}

// Swallows the characters of keys pressed with Alt before its editor types them. Ctrl with Alt is
// how Windows reports AltGr, whose characters belong to the keyboard layout.
class AltKeysTypeNothing final : public QObject
{
public:
    explicit AltKeysTypeNothing(QWidget* editor) : QObject(editor) { editor->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers m = key->modifiers();
        const QString text = key->text();
        // Alt+S carries the text "s" and is swallowed; Alt+Enter carries no printable text and
        // goes through, as does anything with Ctrl held.
        if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier) || text.isEmpty() || !text.at(0).isPrint())
            return false;
        // Accepted as well as filtered, so the key is not offered to the editor's parents either.
        key->accept();
        return true;
    }
};

// Check-box columns toggle on a click anywhere in the cell or on Space; button columns draw their
// button and raise buttonClick when it is released.
class GridDelegate final : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The filter is a child of the editor and goes when the editor does, so nothing here needs
        // to keep it.
        if (editor && !m_grid->altKeysType())
            new AltKeysTypeNothing(editor);
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Grid::Marquee m = m_grid->marquee();
        if (m == Grid::Marquee::Platform) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            QStyleOptionViewItem opt(option);
            // The marquee stands for the selection and the focus frame.
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            const QModelIndex current = m_grid->currentIndex();
            const bool onCurrent =
                current.isValid() &&
                (m == Grid::Marquee::HighlightRow ? index.row() == current.row() : index == current);
            // Without a valid back colour a highlighted cell gets the style's normal selected
            // look; with one, initStyleOption() puts the marquee's colours on the cell.
            const GridStyle& c = m_grid->marqueeColours();
            const bool highlight =
                onCurrent && (m == Grid::Marquee::HighlightCell || m == Grid::Marquee::HighlightRow);
            if (highlight && !c.back.isValid())
                opt.state |= QStyle::State_Selected;
            // The base paint() calls initStyleOption(), which has no parameter for this, so the
            // flag carries it and must be cleared straight after.
            m_marqueeCell = highlight && c.back.isValid();
            QStyledItemDelegate::paint(painter, opt, index);
            m_marqueeCell = false;
            if (onCurrent && m == Grid::Marquee::SolidCellBorder) {
                painter->save();
                painter->setPen(QPen(option.palette.color(QPalette::Text), 2));
                // The pen is two pixels wide and centred on the line, so the rectangle is drawn
                // one pixel inside to keep the border within the cell.
                painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
                painter->restore();
            }
        }
        if (!m_grid->columnSpec(index.column()).button)
            return;
        // Drawn last, so the button lies over the cell's text and background.
        QStyleOptionButton b;
        b.rect = buttonRectIn(option.rect);
        b.text = QString::fromLatin1(kCellButtonText);
        b.state = option.state | QStyle::State_Raised;
        m_grid->style()->drawControl(QStyle::CE_PushButton, &b, painter, m_grid);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const GridColumn& c = m_grid->columnSpec(index.column());
        const auto type = event->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick;
        // Every press, release or double click on the button is reported as handled, which keeps
        // an editor from opening under it. The click itself is raised on the release of the left
        // button.
        if (c.button && mouse) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (buttonRectIn(option.rect).contains(me->position().toPoint())) {
                if (type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
                    m_grid->pressCellButton(index.row(), index.column());
                return true;
            }
        }
        if (c.checkBox && (index.flags() & Qt::ItemIsUserCheckable)) {
            bool toggle = false;
            if (mouse) {
                auto* me = static_cast<QMouseEvent*>(event);
                // The press is handled without a change and the release toggles, so one click
                // changes the box once.
                toggle = type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton;
            } else if (type == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Other keys are left to the view, so that moving between cells still works.
                if (key != Qt::Key_Space && key != Qt::Key_Select)
                    return false;
                toggle = true;
            } else {
                return false;
            }
            if (toggle) {
                // A partially checked box counts as not checked and becomes checked.
                const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

protected:
    // The marquee's colours go over the cell's own style.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model and would overwrite the marquee's colours
        // if it came later. A marquee without a fore colour or bold leaves the cell's own in
        // place.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_marqueeCell)
            return;
        const GridStyle& c = m_grid->marqueeColours();
        option->backgroundBrush = QBrush(c.back);
        if (c.fore.isValid())
            option->palette.setColor(QPalette::Text, c.fore);
        if (c.bold)
            option->font.setBold(true);
    }

private:
    Grid* m_grid;
    // True while paint() draws a highlighted cell in the marquee's own colours; mutable because
    // paint() is const.
    mutable bool m_marqueeCell = false;
};

} // namespace

Grid::Grid(QWidget* parent, const QString& name) : QTableView(parent), m_model(new GridModel(this))
{
    KeyRouter::ensureInstalled();
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);

    // Runs before a write is made: a handler may change newValue or set cancel. A refusal is added
    // to m_updateRefused and not replaced by a later success, so commitEdit() can still see it.
    m_model->beforeUpdate = [this](int row, int col, const QVariant& oldValue, QVariant& newValue) {
        bool cancel = false;
        emit beforeColUpdate(row, col, oldValue, newValue, cancel);
        m_updateRefused = m_updateRefused || cancel;
        return !cancel;
    };
    m_model->afterUpdate = [this](int row, int col) { emit afterColUpdate(row, col); };
    // A refused write is never silent: without a handler of its own the director is told.
    m_model->updateFailed = [this](int row, int col, const QString& message) {
        m_updateRefused = true;
        if (isSignalConnected(QMetaMethod::fromSignal(&Grid::updateFailed)))
            emit updateFailed(row, col, message);
        else
            MsgBox(message, vb::Exclamation);
    };

    // setModel() gives the view its selection model, so this connection has to come after it. The
    // signal carries the cell that was left, or -1 and -1 when there was none.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                // A row marquee reaches beyond the old and new current cells, so the whole
                // viewport is repainted.
                if (m_marquee != Marquee::Platform)
                    viewport()->update();
                emit rowColChange(previous.isValid() ? previous.row() : -1,
                                  previous.isValid() ? previous.column() : -1);
            });
    connect(this, &QAbstractItemView::clicked, this, [this] { emit click(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit dblClick(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit headClick(c); });
    // A text that grows (typed, or set by code) widens its column where the column fits its text.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { fitTextColumns(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { fitTextColumns(); });
}

void Grid::setMarquee(Marquee marquee, const GridStyle& colours)
{
    m_marquee = marquee;
    m_marqueeColours = colours;
    // The view paints a selected cell's background before the delegate runs: a marquee of the
    // grid's own keeps the current cell without a selection.
    if (marquee == Marquee::Platform) {
        setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        setSelectionMode(QAbstractItemView::NoSelection);
        // Drops whatever was selected before the switch.
        clearSelection();
    }
    viewport()->update();
}

void Grid::setArray(GridArray* array)
{
    setSource(std::make_unique<ArraySource>(array));
}

GridArray* Grid::array() const
{
    // Gives nullptr when there is no source or when it is of another kind than the one setArray()
    // makes.
    auto* s = dynamic_cast<ArraySource*>(m_model->source());
    return s ? s->array() : nullptr;
}

void Grid::setSource(std::unique_ptr<GridSource> source)
{
    m_model->setSource(std::move(source));
    // Fitted widths depend on the texts, which have just been replaced.
    applyColumns();
}

void Grid::rebind()
{
    // The position is read before the model is rebound, since the current cell may not survive
    // that. It is restored if it still exists: with row 7 current and 5 rows left, nothing is
    // restored.
    const int r = row();
    const int c = col();
    m_model->rebind();
    applyColumns();
    if (r >= 0 && r < rowCount() && c >= 0 && c < colCount())
        setCurrentCell(r, c);
}

void Grid::setColumns(const std::vector<GridColumn>& columns)
{
    m_model->columns() = columns;
    // The model announces its new columns before their widths and visibility are applied to the
    // view.
    m_model->columnsChanged();
    applyColumns();
}

int Grid::cellWidthFor(const QString& text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // A row or marquee style may set any cell in bold: the wider of the two.
    option.font.setBold(true);
    option.fontMetrics = QFontMetrics(option.font);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // The grid line is drawn inside the column's width, so a cell has one pixel less for its text
    // when lines are shown.
    const int gridLine = showGrid() ? 1 : 0;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + gridLine;
}

// Takes the largest of the widths that apply. A column set to 40 pixels with a heading needing 60
// and a widest text needing 75 becomes 75. With neither a width nor fitText, the column's present
// width is left alone.
void Grid::applyColumn(int c)
{
    const GridColumn& spec = columnSpec(c);
    setColumnHidden(c, spec.hidden);
    // never narrower than its heading or its widest text, whatever font the desktop gives
    int width = spec.widthTwips > 0
                    ? std::max(twipsToPixels(spec.widthTwips), horizontalHeader()->sectionSizeHint(c))
                    : columnWidth(c);
    if (spec.widthTwips > 0)
        for (const QString& text : spec.widest)
            width = std::max(width, cellWidthFor(text));
    if (spec.fitText && !spec.hidden)
        width = std::max(width, textWidth(c));
    if (spec.widthTwips > 0 || spec.fitText)
        setColumnWidth(c, width);
}

int Grid::textWidth(int c) const
{
    return QTableView::sizeHintForColumn(c);
}

void Grid::fitTextColumns()
{
    for (int c = 0; c < colCount(); ++c) {
        const GridColumn& spec = columnSpec(c);
        // Columns are widened here and never narrowed, so a shorter text does not make the table
        // jump, and a width the user has dragged wider stays.
        if (spec.fitText && !spec.hidden && columnWidth(c) < textWidth(c))
            setColumnWidth(c, textWidth(c));
    }
}

void Grid::applyColumns()
{
    for (int c = 0; c < colCount(); ++c)
        applyColumn(c);
}

int Grid::widthForColumns() const
{
    // The scroll bar's width is counted even when the bar is not showing, so that its appearance
    // does not cover a column.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    // isVisibleTo() ignores whether the grid itself is on screen yet, so the sum is also right
    // before the window is shown.
    if (verticalHeader()->isVisibleTo(this))
        width += verticalHeader()->sizeHint().width();
    for (int c = 0; c < colCount(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

namespace
{
// Grows the specs as needed: asking for column 4 when there are two makes five, with defaults in
// between. c must not be negative. The reference lasts until the specs are next resized or
// replaced.
GridColumn& specAt(GridModel* m, int c)
{
    auto& cols = m->columns();
    if (c >= 0 && size_t(c) >= cols.size())
        cols.resize(size_t(c) + 1);
    return cols[size_t(c)];
}
} // namespace

void Grid::setCaption(int c, const QString& caption)
{
    specAt(m_model, c).caption = caption;
    m_model->columnsChanged();
    // Follows columnsChanged(), because the least width is taken from the heading, which must
    // already have the new caption.
    applyColumn(c);
}

void Grid::setWidthTwips(int c, int twips)
{
    specAt(m_model, c).widthTwips = twips;
    // The width belongs to the view's header, so the model is not told. Zero keeps the present
    // width, unless fitText widens it.
    applyColumn(c);
}

void Grid::setAlignment(int c, Qt::Alignment alignment)
{
    specAt(m_model, c).alignment = alignment;
    m_model->columnsChanged();
}

void Grid::setReadOnly(int c, bool readOnly)
{
    specAt(m_model, c).readOnly = readOnly;
    m_model->columnsChanged();
}

void Grid::setHidden(int c, bool hidden)
{
    specAt(m_model, c).hidden = hidden;
    applyColumn(c);
}

void Grid::setCheckBox(int c, bool checkBox)
{
    specAt(m_model, c).checkBox = checkBox;
    m_model->columnsChanged();
}

void Grid::setButton(int c, bool button)
{
    specAt(m_model, c).button = button;
    m_model->columnsChanged();
}

int Grid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int Grid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void Grid::setCurrentCell(int row, int col)
{
    setCurrentIndex(m_model->index(row, col));
}

// Reads the value an editor would be given, not the display text; text() is this value as a
// string.
QVariant Grid::value(int row, int col) const
{
    return m_model->data(m_model->index(row, col), Qt::EditRole);
}

QString Grid::text(int row, int col) const
{
    return value(row, col).toString();
}

int Grid::rowCount() const
{
    return m_model->rowCount();
}

int Grid::colCount() const
{
    return m_model->columnCount();
}

// In the viewport's coordinates, like visualRect(); an empty rectangle for a column without a
// button.
QRect Grid::cellButtonRect(int row, int col) const
{
    if (!columnSpec(col).button)
        return QRect();
    return buttonRectIn(visualRect(m_model->index(row, col)));
}

void Grid::pressCellButton(int row, int col)
{
    if (!columnSpec(col).button || row < 0 || row >= rowCount())
        return;
    // The cell becomes current first, so a handler of buttonClick finds it in row() and col(), and
    // rowColChange comes before the click.
    setCurrentCell(row, col);
    emit buttonClick(row, col);
}

void Grid::startCellDrag(int row, int col)
{
    if (row < 0 || row >= rowCount())
        return;
    // This only asks for a drag. It starts if the handler calls DragController::begin(), which
    // mouseMoveEvent() checks afterwards.
    emit dragCell(row, col);
}

void Grid::dropOnRow(int row, int col)
{
    DragController& d = DragController::instance();
    if (!d.active())
        return;
    // The drag's data are copied and the drag ended before the signal, so a handler may begin
    // another one. The row is passed on as given and is -1 when the drop was below the last row.
    QPointer<QWidget> source = d.source();
    const QVariant payload = d.payload();
    d.cancel();
    // Holds the column for the time the handlers run, as dragDrop itself carries just the row.
    m_dropColumn = col;
    emit dragDrop(source.data(), payload, row);
    m_dropColumn = -1;
}

void Grid::postMsg(int msgId)
{
    // Queued, so the handlers run from the event loop after the present code has finished. If the
    // grid is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        this, [this, msgId] { emit postEvent(msgId); }, Qt::QueuedConnection);
}

bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // beforeColEdit is asked only when an editor would really open.
    const bool opens = index.isValid() && state() != EditingState &&
                       (m_model->flags(index) & Qt::ItemIsEditable) &&
                       (trigger == AllEditTriggers || (editTriggers() & trigger));
    int keyAscii = 0;
    bool keyOpens = true;
    if (opens && trigger == AnyKeyPressed) {
        const QString t =
            event && event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->text() : QString();
        // Typing 7 passes 55, its character code; a key without printable text opens nothing and
        // raises no signal. An edit opened by the edit key or a double click passes 0.
        keyOpens = !t.isEmpty() && t.at(0).isPrint();
        keyAscii = keyOpens ? t.at(0).unicode() : 0;
    }
    if (opens && keyOpens) {
        bool cancel = false;
        emit beforeColEdit(index.row(), index.column(), keyAscii, cancel);
        if (cancel)
            return false;
        // The handler sent the edit to another cell of the row: the key opens that cell instead.
        const QModelIndex moved = currentIndex();
        if (moved.isValid() && moved != index && moved.row() == index.row())
            return edit(moved, trigger, event);
    }
    const bool opened = QTableView::edit(index, trigger, event);
    // The base call also returns true when the delegate merely handled the event, such as a
    // toggled check box. The state tells whether an editor is really open.
    if (opened && state() == EditingState)
        m_editIndex = index;
    return opened;
}

// ---- cell editing

QString Grid::shownText(int row, int col) const
{
    // What is being typed is not in the source until it is committed, so the open editor's text is
    // returned for its cell.
    if (m_editIndex.isValid() && m_editIndex.row() == row && m_editIndex.column() == col) {
        if (const QLineEdit* e = openLineEditor())
            return e->text();
    }
    return text(row, col);
}

bool Grid::setCellByCode(int row, int col, const QVariant& value)
{
    GridSource* src = source();
    if (!src || row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return false;
    // Writes straight to the source, without the model's update hooks, so beforeColUpdate and
    // afterColUpdate are not raised.
    if (!src->setValue(row, col, value))
        return false;
    const QModelIndex i = m_model->index(row, col);
    // The source was changed behind the model's back; this signal makes the view repaint and lets
    // columns that fit their text widen.
    emit m_model->dataChanged(i, i);
    return true;
}

void Grid::dropEdit()
{
    if (QLineEdit* e = openLineEditor()) {
        // Holds back afterColEdit while the editor closes, and puts the flag back on return. The
        // text is not written to the model.
        const QScopedValueRollback quiet(m_quietClose, true);
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
    }
}

// Writes the open editor's text through the model and closes the editor, even if the write was
// refused. Returns false on a refusal and true when there was nothing to commit.
bool Grid::commitEdit()
{
    if (!editing())
        return true;
    const QModelIndex index = m_editIndex.isValid() ? QModelIndex(m_editIndex) : currentIndex();
    QWidget* editor = indexWidget(index);
    if (!editor)
        editor = openLineEditor();
    if (!editor)
        return true;
    // Each commit starts with no refusal. The result below is read before this object restores the
    // earlier value, so a commit inside another does not disturb it.
    const QScopedValueRollback refused(m_updateRefused, false);
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    const QPointer<QWidget> open(editor);
    emit delegate->commitData(editor);
    // A check's handler may have ended the edit itself.
    if (open && indexWidget(index) == editor)
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_updateRefused;
}

// Lifts an unfinished edit out of the grid, to be put back with resumeEdit(). Everything is read
// before dropEdit() closes the editor; without a line editor the result is an empty HeldEdit.
Grid::HeldEdit Grid::takeEdit()
{
    HeldEdit held;
    QLineEdit* editor = openLineEditor();
    if (!editor || !m_editIndex.isValid())
        return held;
    held.row = m_editIndex.row();
    held.col = m_editIndex.column();
    held.text = editor->text();
    held.cursor = editor->cursorPosition();
    if (editor->hasSelectedText()) {
        held.selectionStart = editor->selectionStart();
        held.selectionLength = editor->selectionLength();
    }
    dropEdit();
    return held;
}

// The row is given anew because the held one may have moved in the meantime; the column is the
// held one.
bool Grid::resumeEdit(const HeldEdit& held, int row)
{
    if (!held.held() || editing() || row < 0 || row >= rowCount() || held.col >= colCount())
        return false;
    const QModelIndex index = m_model->index(row, held.col);
    {
        // Keeps rowColChange from being raised, since for the user the edit never ended.
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    // QTableView's edit() is called by name, so beforeColEdit is not asked a second time.
    if (!QTableView::edit(index, AllEditTriggers, nullptr) || !editing())
        return false;
    // Our own edit() was bypassed, so the cell is recorded here; otherwise closeEditor() would not
    // raise afterColEdit.
    m_editIndex = index;
    QLineEdit* editor = openLineEditor();
    if (!editor)
        return true;
    // Setting the text moves the cursor and drops the selection, so it comes before both are
    // restored.
    editor->setText(held.text);
    if (held.selectionStart < 0)
        editor->setCursorPosition(held.cursor);
    else if (held.cursor == held.selectionStart) // the cursor at the selection's start
        editor->setSelection(held.selectionStart + held.selectionLength, -held.selectionLength);
    else
        editor->setSelection(held.selectionStart, held.selectionLength);
    return true;
}

QLineEdit* Grid::openLineEditor() const
{
    if (!editing())
        return nullptr;
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view may be asked to close the same editor twice (focus lost while committing): the edit
    // ends once.
    const QPersistentModelIndex ended = m_editIndex;
    const bool closing = ended.isValid() && editing();
    if (closing)
        m_editIndex = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (closing && !m_quietClose)
        emit afterColEdit(ended.row(), ended.column());
}

void Grid::mousePressEvent(QMouseEvent* e)
{
    emit mouseDown(e->button(), e->modifiers(), e->position().toPoint());
    m_pressPos = e->position().toPoint();
    // A drag can start from this cell only; another button or an empty area leaves the index
    // invalid and no drag begins.
    m_pressIndex = e->button() == Qt::LeftButton ? indexAt(m_pressPos) : QModelIndex();
    m_dragging = false;
    QTableView::mousePressEvent(e);
}

void Grid::mouseMoveEvent(QMouseEvent* e)
{
    DragController& d = DragController::instance();
    if (m_dragging && d.active()) {
        trackDragOver(e->globalPosition().toPoint());
        return;
    }
    // The distance is the sum of both directions: with a threshold of 10, moving 6 across and 4
    // down is enough.
    if (m_pressIndex.isValid() && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const QModelIndex start = m_pressIndex;
        // Cleared before the handler runs, so one press asks for a drag once at most.
        m_pressIndex = QModelIndex();
        startCellDrag(start.row(), start.column());
        // If the handler began no drag, or named another source, the move continues as an ordinary
        // one.
        if (d.active() && d.source() == this) {
            m_dragging = true;
            return;
        }
    }
    QTableView::mouseMoveEvent(e);
}

void Grid::mouseReleaseEvent(QMouseEvent* e)
{
    m_pressIndex = QModelIndex();
    if (m_dragging) {
        m_dragging = false;
        DragController& d = DragController::instance();
        const QPoint global = e->globalPosition().toPoint();
        QWidget* under = QApplication::widgetAt(global);
        // The viewport is under the pointer; the grid that owns it takes the drop.
        for (QWidget* w = under; w; w = w->parentWidget()) {
            if (qobject_cast<Grid*>(w)) {
                under = w;
                break;
            }
        }
        // The drop wants viewport coordinates for a grid, so the viewport's offset is taken off:
        // with a heading 20 pixels high, 50 in the grid is 30 in the viewport. Released over no
        // widget of the program, the drag is cancelled.
        if (under)
            d.drop(under, under->mapFromGlobal(global) - (qobject_cast<Grid*>(under)
                                                              ? static_cast<Grid*>(under)->viewport()->pos()
                                                              : QPoint()));
        else
            d.cancel();
        return;
    }
    QTableView::mouseReleaseEvent(e);
}

// ---- Drag-over

void Grid::dragMoveOver(const QPoint& pos, int state)
{
    emit dragOver(pos, state);
}

int Grid::visibleRowCount() const
{
    // At least 1, so the division is never by zero. A row that is partly visible is not counted:
    // 205 pixels with rows of 20 give 10.
    const int height = std::max(1, verticalHeader()->defaultSectionSize());
    return viewport()->height() / height;
}

int Grid::topRow() const
{
    // rowAt() is -1 in an empty grid, which is reported as row 0.
    return std::max(0, rowAt(0));
}

void Grid::scrollRows(int rows)
{
    // Negative numbers scroll up, and the scroll bar stops at its ends. One step is one row while
    // the view scrolls by items.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

void Grid::trackDragOver(const QPoint& global)
{
    QWidget* under = QApplication::widgetAt(global);
    for (QWidget* w = under; w; w = w->parentWidget()) {
        if (qobject_cast<Grid*>(w)) {
            under = w;
            break;
        }
    }
    // Null when the pointer is over no grid; moveOver() then tells the grid that was left.
    auto* grid = qobject_cast<Grid*>(under);
    DragController::instance().moveOver(grid, grid ? grid->viewport()->mapFromGlobal(global) : QPoint());
}
