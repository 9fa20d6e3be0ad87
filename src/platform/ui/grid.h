#pragma once

#include "platform/ui/gridmodel.h"
#include "platform/ui/keyrouter.h"

#include <QTableView>

class GridArray;
class QLineEdit;

// The one grid of the system's windows: a QTableView over a GridModel, with the notifications
// the system's windows handle. Rows and columns are positions from 0. Edits by the director raise
// beforeColUpdate (cancel keeps the old value) and afterColUpdate; values set by code raise nothing.
class Grid : public QTableView, public KeyHandler
{
    Q_OBJECT
public:
    Grid(QWidget* parent, const QString& name);

    // Sources: an array (not owned, must outlive the grid or be replaced) or any GridSource.
    void setArray(GridArray* array);
    GridArray* array() const;
    void setSource(std::unique_ptr<GridSource> source);
    GridSource* source() const { return m_model->source(); }
    GridModel* gridModel() const { return m_model; }
    // Shows the source afresh (after a redim or changes made by code); keeps the current cell
    // where it still exists.
    void rebind();

    // Columns. setColumns replaces every definition; the setters change one.
    void setColumns(const std::vector<GridColumn>& columns);
    const GridColumn& columnSpec(int c) const { return m_model->column(c); }
    void setCaption(int c, const QString& caption);
    void setWidthTwips(int c, int twips);
    // The width in pixels a cell needs to show `text` whole (bold) in the grid's font.
    int cellWidthFor(const QString& text) const;
    void setAlignment(int c, Qt::Alignment alignment);
    void setReadOnly(int c, bool readOnly);
    void setHidden(int c, bool hidden);
    void setCheckBox(int c, bool checkBox);
    void setButton(int c, bool button);
    // The width that shows every visible column whole (frame and row headers included), with room
    // for a vertical scroll bar, so that no horizontal one is needed.
    int widthForColumns() const;
    // The width column c needs to show its widest text whole in the grid's font (heading apart); a
    // column made withFitText() is never narrower.
    int textWidth(int c) const;

    // Cells.
    int row() const;
    int col() const;
    void setCurrentCell(int row, int col);
    QVariant value(int row, int col) const;
    QString text(int row, int col) const;
    int rowCount() const;
    int colCount() const;

    // Styles.
    void addStyle(const QString& name, const GridStyle& style) { m_model->addStyle(name, style); }
    void setRowStyle(int row, const QString& name) { m_model->setRowStyle(row, name); }
    void setCellStyle(int row, int col, const QString& name) { m_model->setCellStyle(row, col, name); }
    void setRowStyleFunction(std::function<QString(int row)> f)
    {
        m_model->setRowStyleFunction(std::move(f));
    }
    void setCellStyleFunction(std::function<QString(int row, int col)> f)
    {
        m_model->setCellStyleFunction(std::move(f));
    }
    void clearStyles() { m_model->clearStyles(); }

    // How the current cell is shown (the marquee). Platform: the view's own selection. The others
    // draw it themselves: nothing, a solid border round the cell, or the cell or the whole row in
    // the given colours (invalid colours: the platform's highlight).
    enum class Marquee { Platform, None, SolidCellBorder, HighlightCell, HighlightRow };
    void setMarquee(Marquee marquee, const GridStyle& colours = {});
    Marquee marquee() const { return m_marquee; }
    const GridStyle& marqueeColours() const { return m_marqueeColours; }

    // The cell button of (row, col) and a press of it.
    QRect cellButtonRect(int row, int col) const;
    void pressCellButton(int row, int col);

    // Drag and drop through DragController: the mouse (or a test) starts a drag on a cell, which
    // raises dragCell; its handler begins the drag. dropOnRow ends an active drag on this grid's row
    // (-1: below the last row) and raises dragDrop; dropColumn() is the column under the pointer at
    // that drop (-1 when the drop named none, as a drop by row alone).
    void startCellDrag(int row, int col);
    void dropOnRow(int row, int col = -1);
    int dropColumn() const { return m_dropColumn; }

    // ---- Drag-over: an active drag passing over this grid (DragController tracks enter and leave).
    // pos is in the viewport's coordinates; state 0 the drag enters, 1 it leaves, 2 it moves over the
    // grid. Raises dragOver. The visible rows and scrolling by rows serve the automatic scroll.
    void dragMoveOver(const QPoint& pos, int state);
    int visibleRowCount() const;
    int topRow() const;
    void scrollRows(int rows);

    // Raises postEvent(msgId) once the current handler and the events queued before it are done.
    void postMsg(int msgId);

    // KeyHandler
    bool wantsKeysOf(const QWidget*) const override { return true; }
    void routeKeyDown(int& keyCode, Qt::KeyboardModifiers shift) override { emit keyDown(keyCode, shift); }
    void routeKeyPress(int& keyAscii) override { emit keyPress(keyAscii); }

signals:
    void beforeColUpdate(int row, int col, const QVariant& oldValue, QVariant& newValue, bool& cancel);
    void afterColUpdate(int row, int col);
    // The source refused a value (a query's field too narrow ...); the cell keeps its old value.
    // Unconnected, the grid shows the message itself.
    void updateFailed(int row, int col, const QString& message);
    // keyAscii is the typed character that opens the editor, 0 for a double-click or F2.
    void beforeColEdit(int row, int col, int keyAscii, bool& cancel);
    void rowColChange(int lastRow, int lastCol);
    void click();
    void dblClick();
    // Every key of the grid and its editors, before they see it: set to 0 to swallow, change to
    // replace.
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void keyPress(int& keyAscii);
    void headClick(int col);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);
    void buttonClick(int row, int col);
    void dragCell(int row, int col);
    void dragDrop(QWidget* source, const QVariant& payload, int row);
    void postEvent(int msgId);
    void dragOver(const QPoint& pos, int state);

    // ---- Cell editing: what a screen that checks each typed cell needs.
public:
    // Whether a cell's editor is open.
    bool editing() const { return state() == EditingState; }
    // An open editor taken out as it stands (dropEdit) and opened again later, after a rebind say:
    // its cell, text, cursor and selection. Nothing is committed or checked either way.
    struct HeldEdit {
        int row = -1;
        int col = -1;
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        bool held() const { return col >= 0; }
    };
    HeldEdit takeEdit();
    // Opens the held editor again on `row` of its column, without beforeColEdit and without a
    // rowColChange for the move there (not the director's); false when that cell takes no editor.
    bool resumeEdit(const HeldEdit& edit, int row);
    // The cell as the director sees it: the open editor's text on the cell being edited, else the
    // cell's value as text.
    QString shownText(int row, int col) const;
    // Writes a cell from code: stored through the source and shown, no notification raised. False
    // when the source refused it.
    bool setCellByCode(int row, int col, const QVariant& value);
    // Closes an open editor without committing it and without afterColEdit.
    void dropEdit();
    // Commits the open editor as its loss of the focus does (beforeColUpdate, the source's check,
    // afterColUpdate, afterColEdit) and closes it. False when the value was refused: the cell keeps
    // its old value. True when no editor is open.
    bool commitEdit();
    // Whether a key pressed with Alt types its character into a cell's editor (the default). Off, an
    // Alt key is only an access key: one that no enabled button takes types nothing. AltGr (Ctrl
    // with Alt, or a level of its own on X) is no Alt key and types as always.
    void setAltKeysType(bool on) { m_altKeysType = on; }
    bool altKeysType() const { return m_altKeysType; }
signals:
    // A cell's editor has closed (after its value was committed, or left unchanged).
    void afterColEdit(int row, int col);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QPersistentModelIndex m_editIndex;
    bool m_quietClose = false;
    bool m_updateRefused = false; // a write of the director's was cancelled or refused by the source
    bool m_altKeysType = true;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // The line editor of the cell being edited, or nullptr.
    QLineEdit* openLineEditor() const;
    void trackDragOver(const QPoint& global);
    void applyColumn(int c);
    void applyColumns();
    // Widens the columns made withFitText() that their texts have outgrown.
    void fitTextColumns();

    GridModel* m_model;
    QPoint m_pressPos;
    QModelIndex m_pressIndex;
    bool m_dragging = false;
    int m_dropColumn = -1;
    Marquee m_marquee = Marquee::Platform;
    GridStyle m_marqueeColours;
};
