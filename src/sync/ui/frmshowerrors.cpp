#include "sync/ui/frmshowerrors.h"

#include "platform/ui/controls.h"
#include "sync/syncerrors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace
{
constexpr const char* Explanation =
    "Listed here are any syncing errors from the last attempt to sync data to the cloud.  Please submit the "
    "file created by the button below along with a meet backup to the Brellwick support team and we will "
    "correct this issue as soon as possible.";
} // namespace

frmshowerrors::frmshowerrors()
{
    setObjectName(QStringLiteral("frmshowerrors"));
    setWindowTitle(QString::fromLatin1(synctext::SyncIssuesTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QGridLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(Explanation));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFixedWidth(600);
    // A wrapped label gets no height of its own in a fixed-size layout.
    Label1->setMinimumHeight(Label1->heightForWidth(600));
    layout->addWidget(Label1, 0, 0, 1, 2, Qt::AlignHCenter);
    Combo1 = ctl::comboBox(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(820);
    layout->addWidget(Combo1, 1, 0, 1, 2);
    Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("&Create File Containing these errors"));
    Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK"));
    layout->addWidget(Command2, 2, 0, Qt::AlignRight);
    layout->addWidget(Command1, 2, 1, Qt::AlignLeft);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, [] { createSyncErrorsFile(); });
    connect(Command1, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void frmshowerrors::load()
{
    centerForm();
    Combo1->clear();
    const QStringList lines = syncErrorLines();
    if (lines.isEmpty())
        return;
    Combo1->addItems(lines);
    Combo1->setCurrentIndex(0);
}
