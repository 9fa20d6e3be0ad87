/*
 * Lays out a fixed set of five count rows, each starting at 0, then fills in the numbers and
 * blocks until the director closes the dialog. The constructor's nouns and Loader's counts are
 * tied together only by their index, so both lists must keep the same order.
 */
#include "exchange/ui/frmimporttotal.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

FrmImportTotal::FrmImportTotal()
{
    setObjectName(QStringLiteral("FrmImportTotal"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Import Completed:")));
    auto* g = new QGridLayout;
    static const char* const nouns[5] = {"Athletes", "Entries", "Relays", "Relay Names", "Teams"};
    for (int i = 0; i < 5; ++i) {
        LblCount[i] = ctl::label(this, QStringLiteral("LblCount(%1)").arg(i), QStringLiteral("0"));
        LblCount[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(LblCount[i], i, 0);
        g->addWidget(ctl::label(this, QStringLiteral("LblImported(%1)").arg(i), QStringLiteral("Imported")), i, 1);
        LblNoun[i] = ctl::label(this, QStringLiteral("LblNoun(%1)").arg(i), QString::fromLatin1(nouns[i]));
        g->addWidget(LblNoun[i], i, 2);
    }
    l->addLayout(g);
    Label2 = ctl::label(this, QStringLiteral("Label2"),
                        QStringLiteral("Use MEET REPORTS from the Main Screen to print all entries."));
    Label2->setWordWrap(true);
    l->addWidget(Label2);
    l->addWidget(CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK")));
    // The one button is both default and cancel button, so Enter and Esc close the dialog just as
    // a click does.
    setDefaultButton(CmdOK);
    setCancelButton(CmdOK);
    connect(CmdOK, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void FrmImportTotal::Loader(qint32 athletes, qint32 entries, qint32 relays, qint32 relayNames, qint32 teams)
{
    // Same order as the constructor's nouns: counts[3], for example, is the relay names and lands
    // in row 3 beside "Relay Names".
    const qint32 counts[5] = {athletes, entries, relays, relayNames, teams};
    for (int i = 0; i < 5; ++i)
        LblCount[i]->setText(QString::number(counts[i]));
    centerForm();
    runModal(this);
}
