/*
 * Builds the competitor dialog in code and keeps the pick in its combo box. Leaving the text box
 * runs the lookup, which fills the combo and selects an entry. Print only hides the window, so the
 * combo can still be read through chosenEntry afterwards, while Cancel unloads it.
 */
#include "scoring/ui/frmsinglecomp.h"

#include "platform/ui/controls.h"
#include "scoring/singlecomp.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmsinglecomp::frmsinglecomp()
{
    setObjectName(QStringLiteral("frmsinglecomp"));
    setWindowTitle(QString::fromLatin1(singlecompmsg::Caption));
    // A fixed border without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(singlecompmsg::Prompt), Text1);
    Label1->setStyleSheet(QStringLiteral("color: blue"));
    l->addWidget(Label1);
    l->addWidget(Text1);
    combonames = ctl::comboBox(this, QStringLiteral("combonames"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setPointSizeF(8.25);
    fixed.setStyleHint(QFont::Monospace);
    combonames->setFont(fixed);
    combonames->hide();
    l->addWidget(combonames);
    auto* buttons = new QHBoxLayout;
    l->addLayout(buttons);
    cmdprint = ctl::button(this, QStringLiteral("cmdprint"), QStringLiteral("&Print"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdprint);
    buttons->addWidget(cmdcancel);
    setCancelButton(cmdcancel);
    Text1->installEventFilter(this);
    onLeaving(Text1, [this] { lookup(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] { hide(); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] { unloadWindow(vb::FormCode); });
}

void frmsinglecomp::load()
{
    centerForm();
    setKeyPreview(true);
}

QString frmsinglecomp::chosenEntry() const
{
    // An index of -1 means nothing is selected, as before the first successful lookup, and gives
    // an empty text.
    return combonames->currentIndex() >= 0 ? combonames->currentText() : QString();
}

void frmsinglecomp::lookup()
{
    const SingleCompLookup found = singleCompLookup(Text1->text());
    if (found.entries.isEmpty())
        return;
    ctl::fillCombo(combonames, found.entries);
    // Selecting the first entry at once gives chosenEntry an answer even while the combo is
    // hidden.
    combonames->setCurrentIndex(0);
    // Other outcomes with entries leave the combo's visibility as it was.
    if (found.outcome == SingleCompLookup::Outcome::ByName)
        combonames->show();
}

void frmsinglecomp::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

void frmsinglecomp::keyPress(int& keyAscii)
{
    // Enter moves the focus on, so pressing it in Text1 leaves the box and thereby starts the
    // lookup.
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNextChild();
    }
}

bool frmsinglecomp::eventFilter(QObject* watched, QEvent* event)
{
    // The zero timer delays the selection until the focus event, and a mouse click that caused it,
    // are handled; a click would otherwise clear it.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    return BaseWindow::eventFilter(watched, event);
}
