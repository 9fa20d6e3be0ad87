/*
 * Runs a modal dialog for changing team scores inside fixed-width text lines, either a male and a
 * female score or a single combined one. Loader sets up the boxes for the case, fills the list,
 * waits for the dialog to end and returns the lines. A change of row fills the boxes through
 * showLine; apply writes them back and moves to the next row, which brings showLine in again.
 * Whether Text1 is hidden is the state that tells both methods which case is in force.
 */
#include "scoring/ui/frmeditscores.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "scoring/scoreedits.h"
#include "scoring/ui/scoreeditlist.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace m = scoreeditmsg;

frmeditscores::frmeditscores()
{
    setObjectName(QStringLiteral("frmeditscores"));
    setWindowTitle(QString::fromLatin1(m::Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* g = new QGridLayout(this);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdapply = ctl::button(this, QStringLiteral("cmdapply"), QStringLiteral("&Apply Changes"));
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text2 = ctl::textBox(this, QStringLiteral("Text2"));
    Label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("MALE Score"), Text1);
    Label2 = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("FEMALE Score"), Text2);
    for (QLabel* l : {Label1, Label2})
        l->setStyleSheet(QStringLiteral("color: red"));
    g->addWidget(cmdok, 1, 0);
    g->addWidget(cmdapply, 1, 1);
    g->addWidget(Label1, 0, 2);
    g->addWidget(Text1, 1, 2);
    g->addWidget(Label2, 0, 3);
    g->addWidget(Text2, 1, 3);
    List1 = scoreEditList(this, 66);
    g->addWidget(List1, 2, 0, 1, 4);
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    // The button is never shown to the user, but wireScoreEditClose below takes a cancel button as
    // well, so it has to exist.
    cmdcancel->hide();
    g->addWidget(cmdcancel, 3, 0);
    setCancelButton(cmdok); // Esc is OK
    for (QLineEdit* e : {Text1, Text2})
        e->installEventFilter(this);
    connect(List1, &QListWidget::currentRowChanged, this, &frmeditscores::showLine);
    connect(cmdapply, &QPushButton::clicked, this, &frmeditscores::apply);
    wireScoreEditClose(this, cmdok, cmdcancel, List1, m_ok);
}

void frmeditscores::load()
{
    centerForm();
    setKeyPreview(true);
}

// With combinedOnly set, Text2 alone remains and serves for the single score. The lines come back
// whatever ended the dialog, so ok tells the caller whether to use them.
void frmeditscores::Loader(QStringList& lines, bool combinedOnly, bool& ok)
{
    List1->clear();
    List1->addItems(lines);
    Label1->setHidden(combinedOnly);
    Label2->setHidden(combinedOnly);
    Text1->setHidden(combinedOnly);
    // Must come after the boxes are hidden or shown: selecting the row runs showLine, which checks
    // Text1 to decide what to fill.
    List1->setCurrentRow(lines.isEmpty() ? -1 : 0);
    m_ok = false;
    runModal(this);
    ok = m_ok;
    lines.clear();
    for (int i = 0; i < List1->count(); ++i)
        lines << List1->item(i)->text();
}

// Counted from 1, characters 21-30 go to Text1 and 36-45 to Text2; "     120.5" in the latter
// shows as "120.5".
void frmeditscores::showLine(int row)
{
    if (row < 0 || row >= List1->count())
        return;
    const QString line = List1->item(row)->text();
    // isHidden is used because this also runs before the dialog is on screen, when isVisible would
    // be false for every box.
    if (!Text1->isHidden())
        Text1->setText(line.mid(20, 10).trimmed());
    Text2->setText(line.mid(35, 10).trimmed());
}

void frmeditscores::apply()
{
    const int row = List1->currentRow();
    if (row < 0) {
        MsgBox(QString::fromLatin1(m::SelectTeam), vb::Information, QString::fromLatin1(m::SelectTitle));
        return;
    }
    QString line = List1->item(row)->text();
    // An empty first score is passed when Text1 is hidden, so text left in it from an earlier use
    // cannot reach the line. On false the list and the current row stay as they are, and the typed
    // text remains for correction.
    if (!applyTeamScores(line, Text1->isHidden() ? QString() : Text1->text(), Text2->text()))
        return;
    List1->item(row)->setText(line);
    // Moves on so that a whole list can be worked through with Apply; on the last row the
    // selection stays put.
    if (row + 1 < List1->count())
        List1->setCurrentRow(row + 1);
}

void frmeditscores::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_F1)
        return;
    keyCode = 0;
    MsgBox(QString::fromLatin1(m::Help), vb::Information, QString::fromLatin1(m::HelpTitle));
}

bool frmeditscores::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == Text2)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Delayed until the focus event has finished, so that the click which entered the box does
        // not undo the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return BaseWindow::eventFilter(watched, event);
}
