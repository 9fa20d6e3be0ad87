/*
 * Asks for a team and a target file, then hands both to the comma export. The chooser runs
 * modally: its buttons leave their result in m_path and m_cancelled and hide the form, and
 * commalocation reads them once the modal run is over. The registration function at the end ties
 * menu commands and window names to this chooser and to other import and export windows, so it has
 * to run before any of them is opened by name.
 */
#include "exchange/ui/frmcomma.h"

#include "exchange/commaexport.h"
#include "exchange/sdifimportscreen.h"
#include "exchange/ui/frmconvold.h"
#include "exchange/ui/frmprintimport.h"
#include "exchange/ui/frmunzipwhere.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/setupelements.h"

#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

frmcomma::frmcomma()
{
    setObjectName(QStringLiteral("frmcomma"));
    setWindowTitle(QString::fromLatin1(commamsg::ChooserCaption));
    // The hints leave out the close button, so the form is left through OK or Cancel, which both
    // set the result.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    QLabel* choose = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Choose a Team to EXPORT"));
    QPalette blue = choose->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    choose->setPalette(blue);
    l->addWidget(choose);
    comboteams = ctl::comboBox(this, QStringLiteral("comboteams"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    comboteams->setFont(courier);
    comboteams->setMinimumContentsLength(43);
    comboteams->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    l->addWidget(comboteams);
    QLabel* name = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("The Exported file will be called ZARNComma.TXT"));
    QPalette red = name->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    name->setPalette(red);
    l->addWidget(name);
    auto* buttons = new QHBoxLayout;
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdok);
    buttons->addWidget(cmdcancel);
    l->addLayout(buttons);
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdok, &QPushButton::clicked, this, &frmcomma::cmdok_Click);
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        m_path.clear();
        m_cancelled = true;
        hide();
    });
}

void frmcomma::commalocation(QString& path, qint32& teamId)
{
    centerForm();
    comboteams->clear();
    comboteams->addItems(commaTeamLines());
    comboteams->setCurrentIndex(0);
    // Both results are reset before each showing, so that an earlier choice cannot be returned
    // again.
    m_path.clear();
    m_cancelled = false;
    runModal(this);
    path = m_path;
    // Cancel gives 0, which also stands for all teams, so a caller has to recognise a cancelled
    // chooser by its empty path. The combo box is read before the form is unloaded.
    teamId = m_cancelled ? 0 : commaTeamId(comboteams->currentText());
    unloadWindow(vb::FormCode);
}

void frmcomma::cmdok_Click()
{
    m_path.clear();
    // A stored folder of one character or less counts as not set. The save dialog then gets the
    // bare file name instead of a full path.
    const QString start = setupValue(SetupBackupFolder).size() > 1 ? setupValue(SetupBackupFolder) : QString();
    const QString proposed = QStringLiteral("ZARNcomma.TXT");
    const QString chosen = prompts().saveFileName(
        QString(), start.isEmpty() ? proposed : QDir(start).filePath(proposed), QStringLiteral("TXT Files (*.txt)"));
    m_path = commaPath(chosen);
    hide();
}

void registerCommaCommands()
{
    WindowRegistry::registerFactory(QStringLiteral("frmcomma"), [] { return new frmcomma; });
    // Shared by the two menu commands, which differ in the format alone. It captures nothing and
    // is copied into each command, because the commands run after this function has returned.
    const auto comma = [](CommaFormat format) {
        if (!commaExportAsked(format))
            return;
        QString path;
        qint32 team = 0;
        form<frmcomma>()->commalocation(path, team);
        // An empty path means that nothing was chosen, and then no file is written.
        if (path.trimmed().isEmpty())
            return;
        writeCommaExport(format, path, team);
    };
    WindowRegistry::setCommand(QStringLiteral("mnucomma"), [comma] { comma(CommaFormat::A); });
    WindowRegistry::setCommand(QStringLiteral("mnuc"), [comma] { comma(CommaFormat::B); });
    WindowRegistry::setCommand(QStringLiteral("mnub"), [] { exportAthleteData(); });
    // Nothing opens the converter; it is reached by its name alone.
    WindowRegistry::registerFactory(QStringLiteral("frmconvold"), [] { return new frmconvold; });
    // The SDIF import screen's "&UnZip" and the comma entries import reach the chooser by name.
    WindowRegistry::registerFactory(QStringLiteral("frmunzipwhere"), [] { return new frmunzipwhere; });
    // Answers the request that the SDIF import screen raises. The path is passed by reference and
    // carries the chooser's answer back.
    unziplocation().answer([](QString& path, qint16 kind) { form<frmunzipwhere>()->unziplocation(path, kind); });
    registerPrintImport();
}
