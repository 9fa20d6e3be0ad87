/*
 * Asks whether to preview or import a comma-delimited file and reports the director's choice to
 * whoever raised the notifier's porP request. PorP stores the request in members, runs the dialog
 * modally and, once it has closed, reads back what the button handlers left in those members.
 * Preview and import both run inside a click handler and report progress through showCounts. A
 * handler must therefore set its result before it unloads the window.
 */
#include "exchange/ui/frmprintimport.h"

#include "exchange/commaimport.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/notifier.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace
{

// Changes a copy of the label's own palette, so its other colours stay as they were.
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
    // Laid out rather than placed, so that no caption is cut on the desktop's font; the dialog keeps
    // a fixed size, the one its contents need.
    auto* grid = new QGridLayout(this);
    // The layout sets the window's size from its contents, so a longer caption makes the dialog
    // grow and the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = ctl::label(this, QStringLiteral("Label1"),
                        QStringLiteral("Always PREVIEW a Comma Delimted file first using Excel.      Edit in Excel "
                                       "prior to importing if necessary. Then PREVIEW here."));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(twipsToPixels(3135));
    colour(Label1, Qt::red);
    grid->addWidget(Label1, 0, 0, 1, 3);
    CmdImport = ctl::button(this, QStringLiteral("CmdImport"), QStringLiteral("&Import"));
    grid->addWidget(CmdImport, 1, 0);
    CmdPreview = ctl::button(this, QStringLiteral("CmdPreview"), QStringLiteral("&Preview"));
    grid->addWidget(CmdPreview, 1, 1);
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    grid->addWidget(CmdCancel, 1, 2);
    // Esc takes the same path as the button, through CmdCancel_Click, and so also sets the mode to
    // 0.
    setCancelButton(CmdCancel);
    Label2 = ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Multiplier"));
    Label2->setAlignment(Qt::AlignCenter);
    grid->addWidget(Label2, 2, 2);
    ChkConvert = ctl::checkBox(this, QStringLiteral("ChkConvert"), QStringLiteral("Convert when importing"));
    grid->addWidget(ChkConvert, 3, 0, 1, 2);
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text1->setMaxLength(4);
    Text1->setFixedWidth(twipsToPixels(495));
    grid->addWidget(Text1, 3, 2, Qt::AlignHCenter);
    int row = 4;
    // Takes row by reference and advances it, so the three counters fill grid rows 4, 5 and 6
    // across all three columns. They start hidden; showCounts brings up the first two.
    const auto counter = [this, grid, &row](const char* name) {
        QLabel* l = ctl::label(this, QString::fromLatin1(name), QStringLiteral("x"));
        l->setAlignment(Qt::AlignCenter);
        colour(l, Qt::blue);
        // The counters keep their room while hidden, so the dialog does not jump when they appear.
        QSizePolicy keep = l->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        l->setSizePolicy(keep);
        grid->addWidget(l, row++, 0, 1, 3);
        l->hide();
        return l;
    };
    LabelCounter = counter("LabelCounter");
    LabelCounter2 = counter("LabelCounter2");
    Label3 = counter("Label3");
    connect(CmdImport, &QPushButton::clicked, this, &FrmPrintimport::CmdImport_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &FrmPrintimport::CmdPreview_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmPrintimport::CmdCancel_Click);
}

bool FrmPrintimport::PorP(qint16& mode, const QString& path)
{
    m_path = path;
    m_mode = mode;
    // Reset on each call, so an earlier committed import cannot be reported again when this one is
    // cancelled.
    m_committed = false;
    ChkConvert->setEnabled(false);
    Text1->clear();
    Text1->setEnabled(false);
    centerForm();
    runModal(this);
    // runModal has returned by now, so m_mode and m_committed hold what the handlers left. A
    // preview followed by Cancel gives mode 0 and false.
    mode = m_mode;
    return m_committed;
}

// Two empty texts mean the counting is over and hide both labels; if just one is empty, both still
// show.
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
    // repaint draws at once. The import calls this from within a click handler, where a merely
    // scheduled update could wait until the work is done.
    LabelCounter->repaint();
    LabelCounter2->repaint();
}

void FrmPrintimport::CmdPreview_Click()
{
    // Leaves the dialog open and m_committed untouched, so the director can go on to import the
    // same file.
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
    // Set before the unload, because PorP reads it as soon as the modal run ends.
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
    // The mode is passed on by reference, so the 0 of a cancelled dialog reaches the code that
    // raised the request.
    notifier().porP.answer([](qint16& mode, const QString& path) { return form<FrmPrintimport>()->PorP(mode, path); });
}
