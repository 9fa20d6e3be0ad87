/*
 * Takes one athlete's splits from opening the rows to tidying them, in a modal window. Loader()
 * sets m_key, gives the grid a source for those rows and blocks in runModal(). The three buttons
 * and the close box all lead to exitWhenCumulative(), which unloads the window once
 * splitsMayClose() agrees. SplitChoice carries the wish for another athlete back to the caller,
 * and m_unloaded keeps Loader() from unloading twice.
 */
#include "results/ui/frmsplitt.h"

#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <memory>

namespace
{
QLabel* line(QWidget* parent, const char* name, const char* text)
{
    return ctl::label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
}
} // namespace

FRMSPLITT::FRMSPLITT()
{
    setObjectName(QStringLiteral("FRMSPLITT"));
    setWindowTitle(QStringLiteral("Splits"));
    // Sizes are given in twips, 1440 to the inch: at 96 dots per inch 3675 by 5775 comes to 245 by
    // 385 pixels.
    setFixedSize(twipsToPixels(3675), twipsToPixels(5775));

    auto* l = new QVBoxLayout(this);
    l->addWidget(line(this, "Label1", "Enter Splits in correct order,"));
    l->addWidget(line(this, "Label2", "NO punctuation."));
    l->addWidget(line(this, "Label3", "The last digit typed should be"));
    l->addWidget(line(this, "Label4", " the Hundredths Place."));
    l->addWidget(lblTitle = ctl::label(this, QStringLiteral("lblTitle"), QString()));
    l->addWidget(lbltitle1 = ctl::label(this, QStringLiteral("lbltitle1"), QString()));
    l->addWidget(line(this, "Label5", "Enter Cumulative Splits ONLY,"));
    l->addWidget(line(this, "Label6", " last time will be TOTAL TIME."));

    auto* row = new QHBoxLayout;
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    TDBGrid1->setFixedWidth(twipsToPixels(2100));
    row->addWidget(TDBGrid1);
    auto* buttons = new QVBoxLayout;
    QPushButton* ok = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("E&xit"));
    QPushButton* next = ctl::button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next Athlete"));
    QPushButton* previous = ctl::button(this, QStringLiteral("cmdPrevious"), QStringLiteral("Pre&v Athlete"));
    buttons->addWidget(ok);
    buttons->addWidget(next);
    buttons->addWidget(previous);
    buttons->addStretch();
    row->addLayout(buttons);
    l->addLayout(row, 1);

    connect(ok, &QPushButton::clicked, this, &FRMSPLITT::cmdOK_Click);
    // The choice is noted before the check, because a passed check unloads the window and Loader()
    // then goes on to read SplitChoice.
    connect(next, &QPushButton::clicked, this, [this] {
        SplitChoice = 2;
        exitWhenCumulative();
    });
    connect(previous, &QPushButton::clicked, this, [this] {
        SplitChoice = 1;
        exitWhenCumulative();
    });
    // Enter commits a split and moves to the next row.
    connect(TDBGrid1, &Grid::keyDown, this, [](int& keyCode, Qt::KeyboardModifiers) {
        // keyCode is a reference, so the grid goes on with Down in place of Enter. The main and
        // the keypad Enter have separate codes in Qt, hence the two tests.
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
            keyCode = Qt::Key_Down;
    });
    connect(TDBGrid1, &Grid::updateFailed, this, [](int, int, const QString& message) {
        MsgBox(QStringLiteral("The splits could not be stored: ") + message, vb::Exclamation);
    });
}

// Without a results screen the window keeps its position. As an example of the height, a screen of
// 900 and a window of 400 give a top of 250.
void FRMSPLITT::load()
{
    // Right of the results screen's middle, by the screen's size only.
    const BaseWindow* screen = WindowRegistry::find(QStringLiteral("ENTERINGRESULTS"));
    if (!screen)
        return;
    const int left = screen->width() - width() - twipsToPixels(200);
    const int top = (screen->height() - height()) / 2;
    move(left, top);
}

// When openSplitRows() refuses, no window is shown and nothing is tidied, but choice is still
// written, as 0.
void FRMSPLITT::Loader(qint32& athlete, QString& round, qint16& event, QString& title, QString& resultTime,
                       qint16& totalSplit, qint16& choice)
{
    m_key = SplitsKey{event, athlete, round};
    SplitChoice = 0;
    // Characters 0 to 29 go into the first label and 30 to 59 into the second. A title of 30
    // characters or fewer leaves the second one blank.
    ctl::showStored(lblTitle, TrimBlanks(title.left(30)));
    ctl::showStored(lbltitle1, TrimBlanks(title.mid(30, 30)));

    if (openSplitRows(m_key, resultTime, totalSplit)) {
        // A failed load is reported before the source is handed over, since rows is null after
        // std::move(). The window opens all the same.
        auto rows = std::make_unique<SplitsGridSource>(m_key);
        if (!rows->load())
            MsgBox(QStringLiteral("The splits could not be read: ") + rows->lastError(), vb::Exclamation);
        TDBGrid1->setSource(std::move(rows));
        TDBGrid1->setColumns({GridColumn(QStringLiteral("#"), 400).withReadOnly(),
                              GridColumn(QStringLiteral("Time"), 1000, Qt::AlignRight | Qt::AlignVCenter)});
        TDBGrid1->setStyleSheet(QStringLiteral("QTableView { background: #FF8080; }"));
        TDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Typing starts in the Time column, as the number column is read-only. An empty grid has
        // no cell to make current.
        if (TDBGrid1->rowCount() > 0)
            TDBGrid1->setCurrentCell(0, 1);
        runModal(this);
        // Tidying waits for the end of the modal run, when no more splits can be typed.
        tidySplits(m_key);
    }
    choice = SplitChoice;
    if (!m_unloaded)
        unloadWindow(vb::FormCode);
}

void FRMSPLITT::cmdOK_Click()
{
    exitWhenCumulative();
}

// m_closing is true while unloadWindow() runs, so that queryUnload() does not start the check
// again from within the unload. The rollback writes to the member afterwards, so the object has to
// outlive that call.
void FRMSPLITT::exitWhenCumulative()
{
    if (!splitsMayClose(m_key))
        return;
    const QScopedValueRollback closing(m_closing, true);
    unloadWindow(vb::FormCode);
}

void FRMSPLITT::queryUnload(bool& cancel, int unloadMode)
{
    // The close box runs the Exit check instead of closing.
    if (unloadMode == vb::FormControlMenu && !m_closing) {
        // The outer close request is cancelled even if the check passes, because
        // exitWhenCumulative() then does the unloading itself, with FormCode.
        cancel = true;
        exitWhenCumulative();
    }
}

void FRMSPLITT::unload(bool& /*cancel*/)
{
    m_unloaded = true;
}
