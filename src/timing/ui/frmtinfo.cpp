/*
 * Collects the number and name of an event list for the Colorado console. The hidden Text1 links
 * it to the caller in both directions: it brings in the event count, which cmdok_Click() passes to
 * checkColoradoList, and Cancel overwrites it with the cancelled mark. OK hides the window only
 * when that check accepts the entries.
 */
#include "timing/ui/frmtinfo.h"

#include "platform/ui/controls.h"
#include "timing/timerdialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

frmtinfo::frmtinfo()
{
    setObjectName(QStringLiteral("frmtinfo"));
    setWindowTitle(S(tinfomsg::Caption));
    // A fixed frame without a control box: only its buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QVBoxLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"), QString());
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    Label2 = ctl::label(this, QStringLiteral("Label2"), S(tinfomsg::Lists));
    Label2->setStyleSheet(QStringLiteral("color: blue;"));
    Label2->setWordWrap(true);
    txtevlist = ctl::textBox(this, QStringLiteral("txtevlist"));
    // One character is enough for a list number from 2 to 9; the range is checked on OK, not while
    // typing.
    txtevlist->setMaxLength(1);
    txtevlist->setStyleSheet(QStringLiteral("color: red;"));
    Label3 = ctl::label(this, QStringLiteral("Label3"), S(tinfomsg::ChooseNumber), txtevlist);
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    txtname = ctl::textBox(this, QStringLiteral("txtname"));
    txtname->setMaxLength(20);
    txtname->setStyleSheet(QStringLiteral("color: red;"));
    Label4 = ctl::label(this, QStringLiteral("Label4"), S(tinfomsg::ChooseName), txtname);
    Label4->setStyleSheet(QStringLiteral("color: red;"));
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    // It is also left out of the layout below, so it takes up no room and only carries text.
    Text1->setVisible(false);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));

    l->addWidget(Label1);
    l->addWidget(Label2);
    auto* number = new QHBoxLayout;
    number->addWidget(Label3);
    number->addWidget(txtevlist);
    l->addLayout(number);
    auto* name = new QHBoxLayout;
    name->addWidget(Label4);
    name->addWidget(txtname);
    l->addLayout(name);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(cmdok);
    b->addWidget(cmdcancel);
    b->addStretch(1);
    l->addLayout(b);

    // Escape then takes the same path as the button, so it leaves the mark in Text1 too.
    setCancelButton(cmdcancel);
    connect(cmdok, &QPushButton::clicked, this, &frmtinfo::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        // The mark replaces the event count, so the caller has to set Text1 again before each
        // showing.
        Text1->setText(S(tinfomsg::Cancelled));
        hide();
    });
}

void frmtinfo::load()
{
    centerForm();
}

void frmtinfo::cmdok_Click()
{
    // Every refusal returns with the window still up. BigList also empties the number box, while
    // Range and NoName keep what was typed so that it can be corrected.
    switch (checkColoradoList(Text1->text(), txtevlist->text(), txtname->text())) {
    case ColoradoListCheck::BigList:
        txtevlist->clear();
        return;
    case ColoradoListCheck::Range:
    case ColoradoListCheck::NoName:
        return;
    case ColoradoListCheck::Accepted:
        break;
    }
    hide();
}
