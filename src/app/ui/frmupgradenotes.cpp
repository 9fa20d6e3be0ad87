#include "app/ui/frmupgradenotes.h"

#include "app/upgradecheck.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr const char* NotesCaption = "Read Upgrade Notes";
constexpr const char* NotesHeading = "Upgrade Notes for Corvalen";
constexpr const char* SplashCaption = "Downloading.....";
constexpr const char* SplashLine1 = "Downloading your upgrade file........";
constexpr const char* SplashLine2 = "A message will show when downloading is complete.";
constexpr const char* SplashWait = "Please wait";
} // namespace

FrmUpgradeNotes::FrmUpgradeNotes()
{
    setObjectName(QStringLiteral("FrmUpgradeNotes"));
    setWindowTitle(QString::fromLatin1(NotesCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(NotesHeading)));
    List1 = ctl::listBox(this, QStringLiteral("List1"));
    List1->setMinimumSize(560, 360);
    layout->addWidget(List1);
    CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit"));
    layout->addWidget(CmdExit, 0, Qt::AlignHCenter);
    setCancelButton(CmdExit);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(CmdExit, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void FrmUpgradeNotes::load()
{
    centerForm();
    Loader();
}

void FrmUpgradeNotes::Loader()
{
    List1->clear();
    List1->addItems(UpgradeCheck::upgradeNotes(meetState().BasePath));
}

frmSPLASH1::frmSPLASH1()
{
    setObjectName(QStringLiteral("frmSPLASH1"));
    setWindowTitle(QString::fromLatin1(SplashCaption));
    // No control box: the notice closes when the download is done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(SplashLine1)));
    layout->addWidget(ctl::label(this, QStringLiteral("Label2"), QString::fromLatin1(SplashLine2)));
    QLabel* wait = ctl::label(this, QStringLiteral("Label3"), QString::fromLatin1(SplashWait));
    QFont big = wait->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() * 2);
    wait->setFont(big);
    wait->setAlignment(Qt::AlignCenter);
    layout->addWidget(wait);
}

void frmSPLASH1::load()
{
    centerForm();
}
