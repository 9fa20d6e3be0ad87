#include "meet/ui/frmdeletemeetwarn.h"

#include "platform/ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const char* const kStop = "STOP!";
const char* const kWillBreak =
    "By deleting this meet you will permanently break the linkage to the event on your Halvorsite site! ";
const char* const kMayBreak =
    "By deleting this meet you may permanently break the linkage to the event on your Halvorsite site! ";
const char* const kSupport =
    "If you are unsure of this procedure, please e-mail %1 and a support representative will help you.";
const char* const kSure = "Are you absolutely sure you want to delete this meet?";
const char* const kYes = "&YES DELETE this meet.";
const char* const kNo = "&NO Keep this meet";
// The maker's support address; a setting of the installation in a later version.
const char* const kSupportAddress = "support@brellwick.example";
} // namespace

FrmDeleteMeetWarn::FrmDeleteMeetWarn()
{
    setObjectName(QStringLiteral("FrmDeleteMeetWarn"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setStyleSheet(QStringLiteral("QDialog#FrmDeleteMeetWarn { background-color: rgb(224, 224, 224); }"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblStop = ctl::label(this, QStringLiteral("LblStop"), QString::fromLatin1(kStop)));
    LblStop->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 24pt;"));
    l->addWidget(LblLink = ctl::label(this, QStringLiteral("LblLink"), QString()));
    l->addWidget(LblSupport = ctl::label(this, QStringLiteral("LblSupport"),
                                         QString::fromLatin1(kSupport).arg(QLatin1String(kSupportAddress))));
    l->addWidget(LblSure = ctl::label(this, QStringLiteral("LblSure"), QString::fromLatin1(kSure)));
    for (QLabel* lbl : {LblLink, LblSupport, LblSure})
        lbl->setWordWrap(true);
    l->addWidget(CmdYes = ctl::button(this, QStringLiteral("CmdYes"), QString::fromLatin1(kYes)));
    l->addWidget(CmdNo = ctl::button(this, QStringLiteral("CmdNo"), QString::fromLatin1(kNo)));
    CmdYes->setStyleSheet(QStringLiteral("background-color: red;"));
    CmdNo->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 0);"));
    setCancelButton(CmdNo);
    connect(CmdYes, &QPushButton::clicked, this, [this] {
        m_answer = QStringLiteral("Y");
        hide();
    });
    connect(CmdNo, &QPushButton::clicked, this, [this] {
        m_answer = QStringLiteral("N");
        hide();
    });
}

void FrmDeleteMeetWarn::Loader(qint32& dbid)
{
    LblLink->setText(QString::fromLatin1(dbid > 0 ? kWillBreak : kMayBreak));
    m_answer.clear();
    centerForm();
    runModal(this);
    dbid = m_answer == QLatin1String("Y") ? 1 : 0;
    unloadWindow();
}
