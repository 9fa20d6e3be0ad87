/*
 * Asks for a number of divers in a modal window that closes only on a count of at least 1. Loader
 * fills the box and waits; cmdok_Click hides the window once the count passes, and Loader then
 * reads the box and unloads the window. queryUnload turns other ways of closing into the same
 * check.
 */
#include "seeding/ui/frmdiverfinals.h"

#include "platform/ui/controls.h"
#include "platform/val.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace m = diverfinalsmsg;

frmdiverfinals::frmdiverfinals()
{
    setObjectName(QStringLiteral("frmdiverfinals"));
    setWindowTitle(QString::fromLatin1(m::Caption));
    // A fixed single border without minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);

    auto* layout = new QVBoxLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(m::Question));
    Label1->setFont(font);
    layout->addWidget(Label1);
    auto* row = new QHBoxLayout;
    txtnumfinaldivers = ctl::textBox(this, QStringLiteral("txtnumfinaldivers"));
    // Two characters cap the count at 99.
    txtnumfinaldivers->setMaxLength(2);
    QFont bold = font;
    bold.setBold(true);
    txtnumfinaldivers->setFont(bold);
    txtnumfinaldivers->setFixedWidth(twipsToPixels(495));
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdok->setFont(font);
    row->addStretch();
    row->addWidget(txtnumfinaldivers);
    row->addSpacing(twipsToPixels(700));
    row->addWidget(cmdok);
    row->addStretch();
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCancelButton(cmdok);

    txtnumfinaldivers->installEventFilter(this);
    connect(cmdok, &QPushButton::clicked, this, &frmdiverfinals::cmdok_Click);
}

void frmdiverfinals::load()
{
    setKeyPreview(true);
    adjustSize();
    centerForm();
}

void frmdiverfinals::Loader(qint16& num)
{
    txtnumfinaldivers->setText(QString::number(num));
    // The window could be destroyed while the modal loop runs; `num` is then left as it was and no
    // member is touched.
    QPointer<frmdiverfinals> self(this);
    runModal(this);
    if (!self)
        return;
    num = static_cast<qint16>(ValInt(txtnumfinaldivers->text()));
    unloadWindow(vb::FormCode);
}

void frmdiverfinals::cmdok_Click()
{
    if (ValInt(txtnumfinaldivers->text()) >= 1) {
        // Hiding, not unloading, ends the modal wait with the text box still there for Loader to
        // read.
        hide();
        return;
    }
    MsgBox(QString::fromLatin1(m::EnterCount), vb::OKOnly);
}

void frmdiverfinals::queryUnload(bool& cancel, int unloadMode)
{
    // The caller needs a count of at least 1: any other way out is taken as OK, with its check.
    if (unloadMode == vb::FormCode)
        return;
    cancel = true;
    // On a window already hidden the close is just refused, without a second check or message.
    if (isVisible())
        cmdok_Click();
}

void frmdiverfinals::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

bool frmdiverfinals::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the event loop, since the mouse press that brings the focus would
    // otherwise place the cursor afterwards and clear it.
    if (watched == txtnumfinaldivers && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtnumfinaldivers, [this] { txtnumfinaldivers->selectAll(); });
    return BaseWindow::eventFilter(watched, event);
}
