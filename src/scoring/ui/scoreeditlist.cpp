/*
 * Supplies the list and the closing behaviour for dialogs that edit score lines. The outcome goes
 * into a flag owned by the caller, and both buttons hide the dialog rather than destroy it.
 */
#include "scoring/ui/scoreeditlist.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "scoring/scoreedits.h"

#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

namespace m = scoreeditmsg;

QListWidget* scoreEditList(QWidget* parent, int widthChars)
{
    QListWidget* list = ctl::listBox(parent, QStringLiteral("List1"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setPointSizeF(8.25);
    fixed.setStyleHint(QFont::Monospace);
    list->setFont(fixed);
    // In a fixed-pitch font one zero is as wide as any other character, so widthChars counts text
    // columns.
    list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(widthChars, QLatin1Char('0'))));
    return list;
}

void wireScoreEditClose(QWidget* dialog, QPushButton* ok, QPushButton* cancel, QListWidget* list, bool& accepted)
{
    // The flag is captured by reference and written on a later click, so it must outlive these
    // connections.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, &accepted] {
        accepted = true;
        dialog->hide();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog, list, &accepted] {
        if (MsgBox(QString::fromLatin1(m::Sure), vb::YesNo | vb::DefaultButton2 | vb::Critical,
                   QString::fromLatin1(m::SureTitle)) != vb::Yes)
            return;
        list->setCurrentRow(0);
        accepted = false;
        dialog->hide();
    });
}
