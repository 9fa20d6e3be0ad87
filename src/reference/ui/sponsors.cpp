/*
 * Edits three message lines for each event: the grid on the left picks the event and the text
 * boxes hold its messages. Moving to another row saves the boxes for the row being left, then
 * loads the new one. Because the boxes hold one event at a time, export, print and closing first
 * save the current row. The grid shows m_rows, which setgrid2 fills together with m_lines, the
 * list handed to printing.
 */
#include "reference/ui/sponsors.h"

#include "common/ui/storedtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reference/eventmessages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

sponsors::sponsors()
{
    setObjectName(QStringLiteral("sponsors"));
    setWindowTitle(QString::fromLatin1(messagesmsg::Caption));
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(ctl::label(this, QStringLiteral("Label2"),
                               QStringLiteral("Choose an event and enter messages for that event:")));
    TDBGrid2 = new Grid(this, QStringLiteral("TDBGrid2"));
    TDBGrid2->setArray(&m_rows);
    TDBGrid2->setColumns({GridColumn(QStringLiteral("EV#"), 500).withReadOnly(),
                          GridColumn(QStringLiteral("EVENT"), 4000).withReadOnly()});
    TDBGrid2->setFixedWidth(twipsToPixels(4800));
    TDBGrid2->setMinimumHeight(twipsToPixels(4000));
    left->addWidget(TDBGrid2, 1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    QGroupBox* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Messages for Each Event"));
    auto* fl = new QGridLayout(frame);
    fl->addWidget(lblevent = ctl::label(frame, QStringLiteral("lblevent"), QString()), 0, 0, 1, 2);
    // Text1 is used from 1 to 3, in step with MESSAGE1 to MESSAGE3, while the label names count
    // from 0.
    for (int i = 1; i <= 3; ++i) {
        fl->addWidget(ctl::label(frame, ctl::arrayName(QStringLiteral("Label1"), i - 1),
                                 QStringLiteral("Message %1:").arg(i)),
                      i, 0);
        Text1[i] = ctl::textBox(frame, ctl::arrayName(QStringLiteral("Text1"), i));
        Text1[i]->setMaxLength(messagesmsg::MessageLength);
        storedText(Text1[i], QStringLiteral("messages"), QStringLiteral("MESSAGE%1").arg(i),
                   QStringLiteral("Message %1").arg(i));
        Text1[i]->setMinimumWidth(twipsToPixels(4000));
        Text1[i]->installEventFilter(this);
        fl->addWidget(Text1[i], i, 1);
    }
    right->addWidget(frame);
    for (const char* text : {"MESSAGES can be used for sponsors, reminders of where results will be posted, special "
                             "instructions for certain event, etc. ",
                             " MESSAGES print as a sub header under the event title on heat sheets and results.",
                             "The FIRST MESSAGE will be synced to Halvorsite at this time."}) {
        QLabel* l = new QLabel(QString::fromLatin1(text), this);
        l->setWordWrap(true);
        right->addWidget(l);
    }
    right->addWidget(CmdImport = ctl::button(this, QStringLiteral("CmdImport"), QStringLiteral("&Import Messages")));
    right->addWidget(CmdExport = ctl::button(this, QStringLiteral("CmdExport"), QStringLiteral("Export Messages")));
    right->addWidget(CmdDelete = ctl::button(this, QStringLiteral("CmdDelete"),
                                             QStringLiteral("Delete Messages from all Events")));
    right->addWidget(print = ctl::button(this, QStringLiteral("print"), QStringLiteral("&Print/Preview")));
    right->addWidget(Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("E&xit")));
    right->addStretch();
    top->addLayout(right);

    connect(TDBGrid2, &Grid::rowColChange, this, [this](int lastRow, int) {
        // The boxes still hold the texts of the row being left, so they are saved under lastRow
        // before setmessages overwrites them. A negative lastRow saves nothing.
        saveRow(lastRow);
        setmessages();
        Text1[1]->setFocus();
    });
    // The boxes are not saved here, since that would write the current event's messages back; they
    // are reloaded after the clearing.
    connect(CmdDelete, &QPushButton::clicked, this, [this] {
        if (!clearAllMessagesAsked())
            return;
        setgrid2();
        setmessages();
    });
    connect(CmdExport, &QPushButton::clicked, this, [this] {
        savemessages();
        exportMessages();
        setgrid2();
    });
    connect(CmdImport, &QPushButton::clicked, this, [this] {
        if (!importMessages())
            return;
        setgrid2();
        setmessages(); // the boxes show what the import wrote
    });
    connect(print, &QPushButton::clicked, this, [this] {
        savemessages();
        printMessages(m_lines);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

// The grid has to be filled first, because setmessages takes the event number from its current
// row.
void sponsors::load()
{
    centerForm();
    setgrid2();
    addMissingMessageRows();
    setmessages();
}

void sponsors::setgrid2()
{
    fillMessageGrid(m_lines, m_rows);
    TDBGrid2->rebind();
    if (TDBGrid2->row() < 0 && TDBGrid2->rowCount() > 0) {
        // Without the blocker the row change would run the handler above, which saves the boxes
        // and moves the focus. A row that is already current is kept.
        const QSignalBlocker quiet(TDBGrid2); // the first event is current, as shown by the caller
        TDBGrid2->setCurrentCell(0, 0);
    }
}

// Turns a grid row, counted from 0, into an event number. The array may start at another index:
// with a lower bound of 1, grid row 2 reads array row 3. No row gives 0, which callers treat as no
// event.
int sponsors::eventOfRow(int row) const
{
    return row < 0 ? 0 : m_rows.value(m_rows.lowerBound(1) + row, 0).toInt();
}

void sponsors::setmessages()
{
    const int event = eventOfRow(TDBGrid2->row());
    if (event <= 0)
        return;
    ctl::showStored(lblevent, messageHeading(event));
    getmessages();
}

// Box i takes texts[i - 1], so Text1[3] shows texts[2]. If the messages can't be read, the boxes
// keep what they had.
void sponsors::getmessages()
{
    MessageTexts texts;
    if (!getMessages(eventOfRow(TDBGrid2->row()), texts))
        return;
    for (int i = 1; i <= 3; ++i)
        Text1[i]->setText(texts[size_t(i - 1)]);
}

// Writes all three boxes whether or not they were changed, so they must hold the texts of the row
// passed in.
void sponsors::saveRow(int row)
{
    const int event = eventOfRow(row);
    if (event <= 0)
        return;
    saveMessages(event, {Text1[1]->text(), Text1[2]->text(), Text1[3]->text()});
}

void sponsors::savemessages()
{
    saveRow(TDBGrid2->row());
}

void sponsors::queryUnload(bool&, int)
{
    // Must come before the clearing, as the event number is looked up in m_rows. The close is
    // never cancelled here.
    savemessages();
    m_rows.clear();
    TDBGrid2->rebind();
}

bool sponsors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = 1; i <= 3; ++i)
            if (watched == Text1[i])
                QTimer::singleShot(0, Text1[i], &QLineEdit::selectAll);
    }
    return BaseWindow::eventFilter(watched, event);
}
