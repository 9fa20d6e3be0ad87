/*
 * Edits named lists of event numbers that set the order in which events are processed. The grid
 * shows the array m_rows, which getsequence fills from storage and SAVESEQUENCE writes back when
 * another name is picked and on add, rename, copy and exit. The combo box signals a changed
 * selection even when code causes it, so m_loading marks such changes and keeps namesClick from
 * saving. A completed write refills the list, shows its first sequence and leaves m_loading set,
 * so the calling code has to clear it.
 */
#include "events/ui/frmeventsequ.h"

#include "events/sequencelists.h"
#include "platform/savefailure.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/val.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace
{
enum Col { COrder, CEvent };
}

frmeventsequ::frmeventsequ()
{
    setObjectName(QStringLiteral("frmeventsequ"));
    setWindowTitle(QString::fromLatin1(kCaption));
    resize(640, 640);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Active Sequence:"), this), 0, 0);
    g->addWidget(combonames = ctl::comboBox(this, QStringLiteral("combonames")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Enter Name, Click ADD or RENAME"), this), 1, 0);
    g->addWidget(Text2 = ctl::textBox(this, QStringLiteral("Text2")), 1, 1);
    Text2->setMaxLength(SequenceNameWidth);
    g->addWidget(
        cmdadd = ctl::button(this, QStringLiteral("cmdadd"), QStringLiteral("&Add New Sequence"),
                             QStringLiteral("Enter a sequence Name, Click Add New and it will show in the "
                                            "list at the top.")),
        2, 1);
    g->addWidget(CmdRename =
                     ctl::button(this, QStringLiteral("CmdRename"), QStringLiteral("Rename This Sequence")),
                 3, 1);
    g->addWidget(CmdCopy = ctl::button(this, QStringLiteral("CmdCopy"), QStringLiteral("Copy This Sequence")),
                 4, 1);
    g->addWidget(CmdDeleteSequence = ctl::button(this, QStringLiteral("CmdDeleteSequence"),
                                                 QStringLiteral("Delete This Sequence")),
                 5, 1);
    g->addWidget(new QLabel(QStringLiteral("List Sequence -- Event Number"), this), 2, 0);
    g->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 3, 0, 8, 1);
    g->addWidget(
        new QLabel(QStringLiteral("Establishes the order in \nwhich events are processed.\nUse as many "
                                  "events as you\nneed, but leave no gaps in\nthe right hand column."),
                   this),
        6, 1);
    g->addWidget(cmdclear =
                     ctl::button(this, QStringLiteral("cmdclear"), QStringLiteral("&Clear all Entries"),
                                 QStringLiteral("Clear all entries for this sequence.")),
                 7, 1);
    g->addWidget(cmdinsert = ctl::button(
                     this, QStringLiteral("cmdinsert"), QStringLiteral("&Insert Row"),
                     QStringLiteral("Click on a row in the table, then click insert to move all "
                                    "numbers below this row down one for a new entry on this row.")),
                 8, 1);
    g->addWidget(cmddelete =
                     ctl::button(this, QStringLiteral("cmddelete"), QStringLiteral("&Delete Row"),
                                 QStringLiteral("Click on a row then click Delete to remove this entry and "
                                                "move those below up one to fill the blank.")),
                 9, 1);
    g->addWidget(cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit")), 10, 1);

    // Rows count from 1, so a row number is also the place in the sequence. The columns follow the
    // Col values, and the grid's columns below must keep that order.
    m_rows.redim(1, SequencePlaces, 0, CEvent);
    TDBGrid1->setArray(&m_rows);
    TDBGrid1->setColumns(
        {GridColumn(QStringLiteral("ORDER"), 800).withReadOnly(), GridColumn(QStringLiteral("Event#"), 800)});

    connect(combonames, &QComboBox::currentIndexChanged, this, &frmeventsequ::namesClick);
    connect(cmdadd, &QPushButton::clicked, this, &frmeventsequ::addClick);
    connect(CmdRename, &QPushButton::clicked, this, &frmeventsequ::renameClick);
    connect(CmdCopy, &QPushButton::clicked, this, &frmeventsequ::copyClick);
    connect(CmdDeleteSequence, &QPushButton::clicked, this, &frmeventsequ::deleteSequenceClick);
    connect(cmdclear, &QPushButton::clicked, this, &frmeventsequ::clearClick);
    connect(cmdinsert, &QPushButton::clicked, this, &frmeventsequ::insertClick);
    connect(cmddelete, &QPushButton::clicked, this, &frmeventsequ::deleteRowClick);
    connect(cmdexit, &QPushButton::clicked, this, &frmeventsequ::exitClick);
    // Replaces the typed value before it is taken over, so the cell gets a whole number from 1 to
    // m_numev or a space. With m_numev at 40, 12.7 becomes 12, while 45 and 0 each bring a message
    // and a space.
    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [this](int, int col, const QVariant&, QVariant& newValue, bool&) {
                if (col != CEvent)
                    return;
                const auto n = static_cast<qint64>(std::floor(Val(newValue.toString())));
                if (n > m_numev) {
                    MsgBox(QString::fromLatin1(kOnly).arg(m_numev), vb::OKOnly);
                    newValue = QStringLiteral(" ");
                } else if (n < 1) {
                    MsgBox(QString::fromLatin1(kAtLeastOne), vb::OKOnly);
                    newValue = QStringLiteral(" ");
                } else {
                    newValue = QString::number(n);
                }
            });
}

void frmeventsequ::load()
{
    centerForm();
    setKeyPreview(true);
    m_remembered = 0;
    m_loading = true;
    m_rename = false;
    m_copy = false;
}

void frmeventsequ::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_F1)
        return;
    MsgBox(QString::fromLatin1(kHelp), vb::Information, QString::fromLatin1(kHelpTitle));
    keyCode = 0;
}

// The list offers the names the table holds, so every entry is a name that can be stored.
void frmeventsequ::fillNames()
{
    // The guard puts back the earlier value of m_loading, also when reading the names throws, so
    // this can be called with the flag already set.
    const QScopedValueRollback loading(m_loading, true);
    combonames->clear();
    combonames->addItems(SequenceNames());
    // Qt selects the first item when an empty combo box is filled; undoing that leaves the
    // selection to loadFirst.
    combonames->setCurrentIndex(-1);
}

// Selects the first name and loads its rows without saving anything. With an empty list the grid
// keeps what it shows, which is why deleteSequenceClick blanks it itself.
void frmeventsequ::loadFirst()
{
    if (combonames->count() == 0)
        return;
    const QScopedValueRollback loading(m_loading, true);
    combonames->setCurrentIndex(0);
    m_remembered = 0;
    getsequence();
}

// numev is the highest event number the dialog accepts. nme returns the name selected when the
// window closes, or an empty string if m_saved is not set. A failed load is reported, but the
// window still opens.
void frmeventsequ::sequences(QString& nme, qint16& numev)
{
    try {
        const QScopedValueRollback loading(m_loading, true);
        fillNames();
        MsgBox(QString::fromLatin1(kNote), vb::OKOnly);
        loadFirst();
    } catch (const std::exception&) {
        MsgBox(QString::fromLatin1(kProblem), vb::Critical, QString::fromLatin1(kCancelled));
    }
    m_numev = numev;
    runModal(this);
    nme = m_saved ? combonames->currentText() : QString();
    unloadWindow();
}

// Reads the selected name, so the combo box must be set first. Stored events 5, 2 and 9 fill rows
// 1 to 3 and later rows are blank; a sequence longer than SequencePlaces gets extra rows instead
// of being cut.
void frmeventsequ::getsequence()
{
    const QStringList events = LoadSequence(combonames->currentText());
    const int rows = std::max<int>(SequencePlaces, static_cast<int>(events.size()));
    m_rows.redim(1, rows, 0, CEvent);
    for (int r = 1; r <= rows; ++r) {
        m_rows.setValue(r, COrder, QString::number(r));
        m_rows.setValue(r, CEvent, r <= events.size() ? events.at(r - 1) : QString());
    }
    TDBGrid1->rebind();
}

QStringList frmeventsequ::places() const
{
    QStringList out;
    for (int r = 1; r <= m_rows.upperBound(1); ++r)
        out << m_rows.value(r, CEvent).toString();
    return out;
}

// Returns false if a number is too high or the write fails, and the rows then stay on screen. With
// no name selected there is nothing to store, which counts as success and lets the window close.
bool frmeventsequ::SAVESEQUENCE()
{
    const QString current = combonames->currentText();
    if (current.trimmed().isEmpty())
        return true;
    const QStringList rows = places();
    // Rows loaded from storage have not passed the grid's edit check, so the limit is tested here
    // before anything is written. With m_numev at 40, one row holding 41 stops the save.
    for (const QString& p : rows) {
        if (Val(p) > m_numev && Val(p) > 0) {
            MsgBox(QString::fromLatin1(kTooHigh).arg(m_numev), vb::Critical, QString::fromLatin1(kNoteTitle));
            return false;
        }
    }
    m_saved = false;
    m_loading = true;
    const QString storeName = m_rename ? Text2->text() : current;
    // A refused write keeps the rows as typed on the screen.
    const bool stored = savedOrReported(QString::fromLatin1(kNotSaved), [&] {
        if (StoreSequence(current, rows, storeName) > 0)
            m_saved = true;
        // The copy gets the same rows from the grid, so edits not saved before go into both
        // sequences.
        if (m_copy)
            StoreSequence(SequenceCopyName(current), rows, SequenceCopyName(current));
    });
    if (!stored) {
        m_loading = false;
        return false;
    }
    fillNames();
    loadFirst();
    return true;
}

void frmeventsequ::namesClick(int index)
{
    if (!m_loading) {
        // The save refills the list in name order, so the pick is kept by its name, not its line.
        const QString picked = combonames->itemText(index);
        const QScopedValueRollback loading(m_loading, true);
        {
            const QSignalBlocker block(combonames);
            combonames->setCurrentIndex(m_remembered);
        }
        SAVESEQUENCE();
        const QSignalBlocker block(combonames);
        int line = combonames->findText(picked, Qt::MatchExactly);
        // A picked name that the refilled list does not hold is added again, so that the pick can
        // still be shown.
        if (line < 0 && !picked.isEmpty()) {
            combonames->addItem(picked);
            line = combonames->count() - 1;
        }
        combonames->setCurrentIndex(line);
        getsequence();
    }
    m_remembered = combonames->currentIndex();
}

// Saves the sequence on screen before showing another. The typed name is trimmed and upper-cased,
// so relay becomes RELAY; a name that already has stored events is selected instead of added.
void frmeventsequ::addClick()
{
    const QString name = Text2->text().toUpper().trimmed();
    if (name.isEmpty())
        return;
    SAVESEQUENCE();
    const bool exists = !LoadSequence(name).isEmpty();
    m_loading = true;
    if (!exists) {
        combonames->addItem(name);
        combonames->setCurrentIndex(combonames->count() - 1);
        m_remembered = combonames->currentIndex();
        getsequence();
        m_loading = false;
    } else {
        // Cleared before the selection, so that the change runs through namesClick like a pick by
        // the user and loads the rows.
        m_loading = false;
        for (int i = 0; i < combonames->count(); ++i) {
            if (combonames->itemText(i).trimmed() == name) {
                combonames->setCurrentIndex(i);
                break;
            }
        }
    }
    Text2->clear();
    m_loading = false;
}

// A rename is a save with m_rename set, for which SAVESEQUENCE takes the new name from Text2; the
// box must not be cleared before that. A name that differs just in case is turned down with a
// hint.
void frmeventsequ::renameClick()
{
    const QString typed = Text2->text().trimmed();
    if (typed.isEmpty() || typed.toUpper() == combonames->currentText().trimmed().toUpper()) {
        MsgBox(QString::fromLatin1(kRenameHow), vb::Information, QStringLiteral("Reminder"));
        return;
    }
    if (MsgBox(QString::fromLatin1(kRenameQuestion).arg(combonames->currentText().trimmed(), typed),
               vb::Question + vb::YesNo, QString::fromLatin1(kRenameTitle)) == vb::Yes) {
        m_rename = true;
        SAVESEQUENCE();
        m_rename = false;
    }
    m_loading = false;
    Text2->clear();
}

// The copy's name comes from SequenceCopyName, not from the text box. m_copy is reset after the
// save, or later saves would write copies too.
void frmeventsequ::copyClick()
{
    if (MsgBox(QString::fromLatin1(kCopyQuestion).arg(combonames->currentText().trimmed()),
               vb::Question + vb::YesNo, QString::fromLatin1(kCopyTitle)) == vb::Yes) {
        m_copy = true;
        SAVESEQUENCE();
        m_copy = false;
        MsgBox(QString::fromLatin1(kCopyDone), vb::OKOnly);
    }
    m_loading = false;
    Text2->clear();
}

// The second button, No, is the default, so pressing Enter does not delete. If the delete fails,
// list and grid stay as they are.
void frmeventsequ::deleteSequenceClick()
{
    if (MsgBox(QString::fromLatin1(kDeleteQuestion).arg(combonames->currentText()),
               vb::Critical + vb::YesNo + vb::DefaultButton2, QString::fromLatin1(kNotReversible)) != vb::Yes)
        return;
    if (!savedOrReported(QString::fromLatin1(kNotSaved),
                         [this] { DeleteSequence(combonames->currentText()); }))
        return;
    m_loading = true;
    fillNames();
    loadFirst();
    if (combonames->count() == 0) {
        m_rows.redim(1, SequencePlaces, 0, CEvent);
        for (int r = 1; r <= SequencePlaces; ++r) {
            m_rows.setValue(r, COrder, QString::number(r));
            m_rows.setValue(r, CEvent, QString());
        }
        TDBGrid1->rebind();
    }
    m_loading = false;
}

// Blanks the numbers in memory; storage changes with the next save.
void frmeventsequ::clearClick()
{
    if (MsgBox(QString::fromLatin1(kClearQuestion), vb::Critical + vb::YesNo + vb::DefaultButton2,
               QString::fromLatin1(kCaution)) != vb::Yes)
        return;
    for (int r = 1; r <= m_rows.upperBound(1); ++r)
        m_rows.setValue(r, CEvent, QString());
    TDBGrid1->rebind();
}

void frmeventsequ::insertClick()
{
    // The grid's row counts from 0 and the array from 1; a negative row is raised to 0, which
    // means the first row.
    const int current = m_rows.lowerBound(1) + std::max(TDBGrid1->row(), 0);
    if (m_rows.value(current, COrder).toString() == QString::number(SequencePlaces))
        return;
    // Runs from the bottom up, so a value is copied before it is overwritten: 5, 2, 9 with an
    // insert on row 2 becomes 5, blank, 2, 9.
    for (int r = m_rows.upperBound(1); r > current; --r)
        m_rows.setValue(r, CEvent, m_rows.value(r - 1, CEvent));
    m_rows.setValue(current, CEvent, QString());
    TDBGrid1->rebind();
}

void frmeventsequ::deleteRowClick()
{
    const int current = m_rows.lowerBound(1) + std::max(TDBGrid1->row(), 0);
    // Runs downwards, again copying before overwriting: deleting row 1 of 5, 2, 9 moves 2 and 9 up
    // to rows 1 and 2.
    for (int r = current; r < m_rows.upperBound(1); ++r)
        m_rows.setValue(r, CEvent, m_rows.value(r + 1, CEvent));
    TDBGrid1->rebind();
}

// A failed save keeps the window open, so the entries can be corrected. Otherwise hiding it lets
// sequences go on to read the name and unload the window.
void frmeventsequ::exitClick()
{
    if (!SAVESEQUENCE())
        return;
    m_loading = false;
    hide();
}
