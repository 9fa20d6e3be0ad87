/*
 * Runs a modal dialog for changing scores held inside fixed-width text lines. Loader fills the
 * list, waits for the dialog to end and hands the lines back. Choosing a line copies its score
 * into the text box, and Apply writes the typed score back into that line. The list items are the
 * working copy, so there is no separate record of the changes.
 */
#include "scoring/ui/frmedithpscores.h"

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

frmedithpscores::frmedithpscores()
{
    setObjectName(QStringLiteral("frmedithpscores"));
    setWindowTitle(QString::fromLatin1(m::HpCaption));
    // Asking for a title bar alone leaves out the close button, so the dialog is meant to end
    // through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* g = new QGridLayout(this);
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text1->setMaxLength(8);
    Label2 = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Score:"), Text1);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    cmdapply = ctl::button(this, QStringLiteral("cmdapply"), QStringLiteral("&Apply Changes"));
    g->addWidget(cmdcancel, 1, 0);
    g->addWidget(cmdok, 1, 1);
    g->addWidget(Label2, 0, 2);
    g->addWidget(Text1, 1, 2);
    g->addWidget(cmdapply, 1, 3);
    List1 = scoreEditList(this, 62);
    g->addWidget(List1, 2, 0, 1, 4);
    setCancelButton(cmdcancel);
    Text1->installEventFilter(this);
    // The row is -1 when the list is emptied, hence the range test. Position 50 counted from 0 is
    // character 51, so ten characters give 51-60; a line shorter than that leaves the box blank.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= List1->count())
            return;
        Text1->setText(List1->item(row)->text().mid(50, 10).trimmed());
        // Loader picks the first row before the dialog is on screen, when there is no point in
        // moving the focus.
        if (isVisible())
            Text1->setFocus();
    });
    connect(cmdapply, &QPushButton::clicked, this, [this] {
        const int row = List1->currentRow();
        if (row < 0) {
            MsgBox(QString::fromLatin1(m::SelectAthlete), vb::Information, QString::fromLatin1(m::SelectTitle));
            return;
        }
        QString line = List1->item(row)->text();
        // applyGroupScore works on a copy of the line; if it returns false the list keeps the old
        // text. The row stays current after a change.
        if (applyGroupScore(line, Text1->text()))
            List1->item(row)->setText(line);
    });
    wireScoreEditClose(this, cmdok, cmdcancel, List1, m_ok);
}

void frmedithpscores::load()
{
    setKeyPreview(true);
}

// The lines are replaced by the list's text after Cancel as well, so a caller must look at ok
// before using them. m_ok is cleared before each run so that an earlier OK does not carry over.
void frmedithpscores::Loader(QStringList& lines, bool& ok)
{
    List1->clear();
    List1->addItems(lines);
    List1->setCurrentRow(lines.isEmpty() ? -1 : 0);
    m_ok = false;
    runModal(this);
    ok = m_ok;
    lines.clear();
    for (int i = 0; i < List1->count(); ++i)
        lines << List1->item(i)->text();
}

void frmedithpscores::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_F1)
        return;
    keyCode = 0;
    MsgBox(QString::fromLatin1(m::Help), vb::Information, QString::fromLatin1(m::HelpTitle));
}

// Selects the whole score on entry so that typing replaces it. The zero timer waits until the
// focus event is done, as a mouse click that gave the focus would otherwise clear the selection.
bool frmedithpscores::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    return BaseWindow::eventFilter(watched, event);
}
