/*
 * Asks for the number of divisions of each group and for one of two division types. getdivs puts
 * the caller's lines into List1, runs the window modally and reads lines, count and type back.
 * Each line is fixed width, name first and number after it; showLine splits it into the boxes and
 * cmdAdd_Click joins it again. OK also writes the lines to a file, while Cancel empties the list.
 * m_done tells queryUnload that a button has already settled the matter.
 */
#include "scoring/ui/frmmultdiv.h"

#include "platform/ui/controls.h"
#include "scoring/multdiv.h"
#include "scoring/scoringdb.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

frmmultdiv::frmmultdiv()
{
    setObjectName(QStringLiteral("frmmultdiv"));
    setWindowTitle(QStringLiteral("Divisions for each group:"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(List1 = ctl::listBox(this, QStringLiteral("List1")), 1);
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Text1 = ctl::textBox(this, QStringLiteral("Text1")));
    Text1->setReadOnly(true);
    boxes->addWidget(Text2 = ctl::textBox(this, QStringLiteral("Text2")));
    boxes->addWidget(cmdAdd = ctl::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add")));
    l->addLayout(boxes);
    l->addWidget(Option1[1] = ctl::option(this, QStringLiteral("Option1"), 1, QStringLiteral("Type 1")));
    l->addWidget(Option1[2] = ctl::option(this, QStringLiteral("Option1"), 2, QStringLiteral("Type 2")));
    Option1[1]->installEventFilter(this);
    Option1[2]->installEventFilter(this);
    auto* b = new QHBoxLayout;
    b->addWidget(cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")));
    b->addWidget(cmdCancel = ctl::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")));
    l->addLayout(b);
    connect(List1, &QListWidget::itemClicked, this, [this] {
        showLine();
        Text2->setFocus();
        Text2->selectAll();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmmultdiv::cmdAdd_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (cmdOK_Click())
            hide();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Set so that a later unload is not taken for a system close, which would run OK.
        m_done = true;
        m_ok = false;
        // Emptying the list is how Cancel reaches the caller: getdivs then returns a count of 0.
        // The strings in lines stay as they came in, so callers must go by the count.
        List1->clear();
        hide();
    });
}

void frmmultdiv::getdivs(qint16& count, QStringList& lines, qint16& type)
{
    m_ok = false;
    m_done = false;
    // Another type presets neither button, and cmdOK_Click insists on one being checked.
    if (type == 1 || type == 2)
        Option1[type]->setChecked(true);
    List1->clear();
    // mid stops at the end of the list, so a count larger than lines.size() does no harm.
    List1->addItems(lines.mid(0, count));
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    showLine();
    runModal(this);
    count = static_cast<qint16>(List1->count());
    for (int i = 0; i < List1->count(); ++i) {
        if (i < lines.size())
            lines[i] = fitText(List1->item(i)->text(), 25);
        else
            lines << fitText(List1->item(i)->text(), 25);
    }
    if (Option1[1]->isChecked())
        type = 1;
    else if (Option1[2]->isChecked())
        type = 2;
    if (isLoaded())
        unloadWindow();
}

// Characters 0 to 19 are the name and 20 to 24 the number. Without a current line both boxes go
// blank.
void frmmultdiv::showLine()
{
    const QListWidgetItem* item = List1->currentItem();
    const QString line = item ? item->text() : QString();
    Text1->setText(line.left(20));
    Text2->setText(line.mid(20, 5));
}

void frmmultdiv::cmdAdd_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (Text2->text().trimmed().isEmpty() || !item)
        return;
    // Rebuilds the line in the same 20 + 5 layout that showLine cuts up; the name comes from the
    // line itself, not from Text1.
    item->setText(fitText(item->text(), 20).left(20) + fitText(Text2->text(), 5));
    const int next = List1->currentRow() + 1;
    // Moves on so that numbers can be typed line after line. With three lines, row 1 leads to row
    // 2, and row 2 stays, as row 3 does not exist.
    if (next < List1->count())
        List1->setCurrentRow(next);
    showLine();
    Text2->setFocus();
}

// Returns false, with nothing written, until a type is checked; the OK button and queryUnload both
// keep the window open on that. m_ok and m_done are set after the file has been written.
bool frmmultdiv::cmdOK_Click()
{
    if (!Option1[1]->isChecked() && !Option1[2]->isChecked()) {
        MsgBox(QString::fromLatin1(kCheckType), vb::OKOnly, QString::fromLatin1(kIncomplete));
        return false;
    }
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    writeMdivFile(out, Option1[1]->isChecked() ? 1 : 2);
    m_ok = true;
    m_done = true;
    return true;
}

void frmmultdiv::queryUnload(bool& cancel, int unloadMode)
{
    // A request to close from the system acts as OK.
    if (unloadMode == vb::FormControlMenu && !m_done)
        cancel = !cmdOK_Click();
}

void frmmultdiv::keyPress(int& keyAscii)
{
    // Type 2 goes up to 3 divisions, so it takes the keys 1 to 3; otherwise 1 to 4 are taken. Any
    // other key code is set to 0.
    const char last = Option1[2]->isChecked() ? '3' : '4';
    if (!(keyAscii >= '1' && keyAscii <= last))
        keyAscii = 0;
}

void frmmultdiv::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

bool frmmultdiv::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Option1[1] || watched == Option1[2])) {
        // The filter runs before the button handles the release, so the type is taken from
        // watched; isChecked() may still give the earlier choice.
        const bool two = watched == Option1[2];
        MsgBox(QString::fromLatin1(two ? kType2 : kType1), vb::OKOnly, QString::fromLatin1(kDetails));
        // Choosing type 2 sets every group to 3, overwriting numbers already entered, and goes
        // back to the first line. Type 1 leaves the lines alone.
        if (two) {
            for (int i = 0; i < List1->count(); ++i)
                List1->item(i)->setText(fitText(List1->item(i)->text(), 20).left(20) +
                                        fitText(QStringLiteral("3"), 5));
            if (List1->count() > 0)
                List1->setCurrentRow(0);
            showLine();
        }
    }
    return BaseWindow::eventFilter(watched, event);
}
