#include "exchange/ui/frmprintimport.h"

#include "exchange/commaimport.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/notifier.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace
{

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void colour(QLabel* l, Qt::GlobalColor c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

FrmPrintimport::FrmPrintimport()
{
    setObjectName(QStringLiteral("FrmPrintimport"));
    setWindowTitle(QStringLiteral("Preview or Import?"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(3825), twipsToPixels(3690));
    Label1 = ctl::label(this, QStringLiteral("Label1"),
                        QStringLiteral("Always PREVIEW a Comma Delimted file first using Excel.      Edit in Excel "
                                       "prior to importing if necessary. Then PREVIEW here."));
    Label1->setWordWrap(true);
    colour(Label1, Qt::red);
    place(Label1, 720, 120, 2415, 855);
    CmdImport = ctl::button(this, QStringLiteral("CmdImport"), QStringLiteral("&Import"));
    place(CmdImport, 240, 1200, 855, 375);
    CmdPreview = ctl::button(this, QStringLiteral("CmdPreview"), QStringLiteral("&Preview"));
    place(CmdPreview, 1440, 1200, 735, 375);
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    place(CmdCancel, 2520, 1200, 735, 375);
    setCancelButton(CmdCancel);
    Label2 = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Multiplier"));
    Label2->setAlignment(Qt::AlignCenter);
    place(Label2, 2400, 1800, 1215, 255);
    ChkConvert = ctl::checkBox(this, QStringLiteral("ChkConvert"), QStringLiteral("Convert when importing"));
    place(ChkConvert, 360, 2040, 2175, 255);
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text1->setMaxLength(4);
    place(Text1, 2760, 2040, 495, 285);
    const auto counter = [this](const char* name, int top) {
        QLabel* l = ctl::label(this, QString::fromLatin1(name), QStringLiteral("x"));
        l->setAlignment(Qt::AlignCenter);
        colour(l, Qt::blue);
        place(l, 240, top, 3135, 255);
        l->hide();
        return l;
    };
    LabelCounter = counter("LabelCounter", 2640);
    LabelCounter2 = counter("LabelCounter2", 2880);
    Label3 = counter("Label3", 3240);
    connect(CmdImport, &QPushButton::clicked, this, &FrmPrintimport::CmdImport_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &FrmPrintimport::CmdPreview_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmPrintimport::CmdCancel_Click);
}

bool FrmPrintimport::PorP(qint16& mode, const QString& path)
{
    m_path = path;
    m_mode = mode;
    m_committed = false;
    ChkConvert->setEnabled(false);
    Text1->clear();
    Text1->setEnabled(false);
    centerForm();
    runModal(this);
    mode = m_mode;
    return m_committed;
}

void FrmPrintimport::showCounts(const QString& individual, const QString& relay)
{
    if (individual.isEmpty() && relay.isEmpty()) {
        LabelCounter->hide();
        LabelCounter2->hide();
        return;
    }
    LabelCounter->setText(individual);
    LabelCounter2->setText(relay);
    LabelCounter->show();
    LabelCounter2->show();
    LabelCounter->repaint();
    LabelCounter2->repaint();
}

void FrmPrintimport::CmdPreview_Click()
{
    PreviewCommaEntries(m_path, [this](const QString& a, const QString& b) { showCounts(a, b); });
}

void FrmPrintimport::CmdImport_Click()
{
    const CommaImportOutcome outcome =
        ImportCommaEntries(m_path, [this](const QString& a, const QString& b) { showCounts(a, b); });
    // After No the dialog stays; so it does after a refused or rolled-back import, which changed
    // nothing, so that the director may correct the file and try again.
    if (outcome != CommaImportOutcome::Completed)
        return;
    m_committed = true;
    unloadWindow(vb::FormCode);
}

void FrmPrintimport::CmdCancel_Click()
{
    m_mode = 0;
    unloadWindow(vb::FormCode);
}

void registerPrintImport()
{
    WindowRegistry::registerFactory(QStringLiteral("FrmPrintimport"), [] { return new FrmPrintimport; });
    notifier().porP.answer([](qint16& mode, const QString& path) { return form<FrmPrintimport>()->PorP(mode, path); });
}
