/*
 * Shows the choices for the backup-times report, starts the report and draws its progress. Loader
 * runs the dialog modally; both print buttons collect the widgets into a BackupTimesChoices record
 * and pass it to the report with two callbacks that drive the progress box. PrintNowFlag is the
 * only difference between the two buttons. Exit saves the choices, while the printer is stored
 * separately as soon as its list is left.
 */
#include "results/ui/frmbackuptimes.h"

#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const QColor BarBlue(0, 0, 255);

// Plain text is forced because QLabel otherwise guesses, and could read a text containing tags as
// rich text.
QLabel* wrapped(QWidget* parent, const QString& name, const char* text)
{
    QLabel* l = ctl::label(parent, name, QString::fromLatin1(text));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The stored states are 0 off, 1 on and 2 greyed, but Qt numbers partially checked 1 and checked
// 2. A plain cast would swap the two. Any value other than 0 and 2 counts as checked.
Qt::CheckState checkState(int state)
{
    return state == 0 ? Qt::Unchecked : state == 2 ? Qt::PartiallyChecked : Qt::Checked;
}

// The reverse of checkState: a greyed box gives 2 again, so a state survives loading and saving.
int stateOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 1;
    }
}
} // namespace

BackupProgressBox::BackupProgressBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pb"));
    // Tells Qt not to clear the background first, which avoids flicker. In return paintEvent must
    // cover the whole widget, as its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Its place is kept while it is hidden, so it draws at once when a run shows it.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void BackupProgressBox::draw(const BackupBar& bar)
{
    m_text = bar.text;
    m_percent = bar.percent;
    // Comes before repaint, because a hidden widget is not painted.
    show();
    repaint(); // the run does not return to the event loop until it ends
}

QSize BackupProgressBox::sizeHint() const
{
    return {300, fontMetrics().height() + 8};
}

void BackupProgressBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(BarBlue);
    p.drawText(rect(), Qt::AlignCenter, m_text);
    // Multiplying before dividing keeps the integer result exact enough: 300 pixels at 45 percent
    // give 13500 / 100 = 135. The clamp keeps the bar inside the box, so 120 percent fills it and
    // a negative value draws no bar.
    const int covered = width() * std::clamp(m_percent, 0, 100) / 100;
    if (covered <= 0)
        return;
    // The inverted part: white text on blue where the bar lies.
    const QRect bar(0, 0, covered, height());
    p.fillRect(bar, BarBlue);
    // The text is drawn again in the same full rectangle and only clipped to the bar. Centring it
    // in the bar itself would shift the letters, and the two halves would no longer meet at the
    // edge.
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

FrmBackupTimes::FrmBackupTimes()
{
    setObjectName(QStringLiteral("FrmBackupTimes"));
    setWindowTitle(QString::fromLatin1(backuptimes::Caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrapped(this, QStringLiteral("Label1"), backuptimes::Intro));

    QGroupBox* choice = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Choice?"));
    auto* choiceLayout = new QGridLayout(choice);
    choiceLayout->addWidget(ctl::label(choice, QStringLiteral("Label2"), QStringLiteral("Choose An EVENT and HEAT(s):")),
                            0, 0, 1, 2);
    comboevents = ctl::comboBox(choice, QStringLiteral("comboevents"));
    TxtHeatStart = ctl::textBox(choice, QStringLiteral("TxtHeatStart"));
    TxtHeatEnd = ctl::textBox(choice, QStringLiteral("TxtHeatEnd"));
    // The limit allows heats up to 999. The filter is this window's own eventFilter, which selects
    // the text on focus.
    for (QLineEdit* box : {TxtHeatStart, TxtHeatEnd}) {
        box->setMaxLength(3);
        box->installEventFilter(this);
    }
    choiceLayout->addWidget(ctl::label(choice, QStringLiteral("Label3"), QStringLiteral("Event #:"), comboevents), 1, 0);
    choiceLayout->addWidget(comboevents, 1, 1);
    choiceLayout->addWidget(ctl::label(choice, QStringLiteral("Label4"), QStringLiteral("Start with HEAT#:"), TxtHeatStart),
                            2, 0);
    choiceLayout->addWidget(TxtHeatStart, 2, 1);
    choiceLayout->addWidget(ctl::label(choice, QStringLiteral("Label5"), QStringLiteral("End with HEAT#:"), TxtHeatEnd), 3,
                            0);
    choiceLayout->addWidget(TxtHeatEnd, 3, 1);
    layout->addWidget(choice);

    auto* options = new QHBoxLayout;
    QGroupBox* type = ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("Type:"));
    auto* typeLayout = new QVBoxLayout(type);
    const char* const rounds[] = {"Prelims/Timed Finals", "Finals"};
    // Buttons are numbered from 1 and captions from 0, hence i - 1. The index is also the round
    // passed to rebuildEvents: 1 for prelims and timed finals, 2 for finals.
    for (int i = 1; i <= 2; ++i) {
        opttimedfinal[i] = ctl::option(type, QStringLiteral("opttimedfinal"), i, QString::fromLatin1(rounds[i - 1]));
        // The list is rebuilt on the mouse release, not on a choice made with the keys.
        opttimedfinal[i]->installEventFilter(this);
        typeLayout->addWidget(opttimedfinal[i]);
    }
    options->addWidget(type);

    QGroupBox* include = ctl::frame(this, QStringLiteral("Frame3"), QStringLiteral("Include"));
    auto* includeLayout = new QVBoxLayout(include);
    const char* const kinds[] = {"Watch Times", "Button Times", "Dolphin Times"};
    for (int i = 1; i <= 3; ++i) {
        OptInclude[i] = ctl::checkBox(include, ctl::arrayName(QStringLiteral("OptInclude"), i),
                                      QString::fromLatin1(kinds[i - 1]));
        includeLayout->addWidget(OptInclude[i]);
    }
    options->addWidget(include);

    QGroupBox* columns = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Printed Columns:"));
    auto* columnsLayout = new QVBoxLayout(columns);
    const char* const layouts[] = {"Horizontal Times", "Vertical Times"};
    for (int i = 1; i <= 2; ++i) {
        optcolumn[i] = ctl::option(columns, QStringLiteral("optcolumn"), i, QString::fromLatin1(layouts[i - 1]));
        columnsLayout->addWidget(optcolumn[i]);
    }
    options->addWidget(columns);

    QGroupBox* order = ctl::frame(this, QStringLiteral("Frame5"), QStringLiteral("Order?"));
    auto* orderLayout = new QVBoxLayout(order);
    // Their common parent makes these two exclusive with each other, independent of the radio
    // buttons in the other frames.
    OptOrder1 = new QRadioButton(QStringLiteral("Print in LANE Order"), order);
    OptOrder1->setObjectName(QStringLiteral("OptOrder1"));
    OptOrder2 = new QRadioButton(QStringLiteral("Print in PLACE Order"), order);
    OptOrder2->setObjectName(QStringLiteral("OptOrder2"));
    orderLayout->addWidget(OptOrder1);
    orderLayout->addWidget(OptOrder2);
    options->addWidget(order);
    layout->addLayout(options);

    layout->addWidget(wrapped(this, QStringLiteral("Label6"), backuptimes::Note));

    auto* printerRow = new QHBoxLayout;
    primaryprinter = ctl::comboBox(this, QStringLiteral("primaryprinter"));
    printerRow->addWidget(ctl::label(this, QStringLiteral("Label7"), QStringLiteral(" Printer:"), primaryprinter));
    printerRow->addWidget(primaryprinter, 1);
    layout->addLayout(printerRow);
    onLeaving(primaryprinter, [this] { saveprinter(); });

    pb = new BackupProgressBox(this);
    pb->hide();
    layout->addWidget(pb);

    auto* buttons = new QHBoxLayout;
    CmdPrint = ctl::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&P r i n t/Preview"),
                           QStringLiteral("Print based on choices made"));
    CmdPrintNow = ctl::button(this, QStringLiteral("CmdPrintNow"), QStringLiteral("Print &WITHOUT Preview"));
    CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit"));
    buttons->addWidget(CmdPrint);
    buttons->addWidget(CmdPrintNow);
    buttons->addWidget(CmdExit);
    layout->addLayout(buttons);

    connect(CmdPrint, &QPushButton::clicked, this, &FrmBackupTimes::CmdPrint_Click);
    connect(CmdPrintNow, &QPushButton::clicked, this, &FrmBackupTimes::CmdPrintNow_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmBackupTimes::CmdExit_Click);
}

// The combo boxes are filled before an entry is selected, and the stored choices go in last.
void FrmBackupTimes::load()
{
    centerForm();
    rebuildEvents(1);
    const BackupPrinterList printers = loadBackupPrinters();
    ctl::fillCombo(primaryprinter, printers.printers);
    primaryprinter->setCurrentIndex(printers.selected);
    BackupTimesChoices v;
    loadBackupTimesChoices(v);
    toControls(v);
}

// The flag is cleared first, so a run from the normal print button starts with preview. The call
// returns when the modal run ends.
void FrmBackupTimes::Loader(qint16& eventNumber)
{
    Q_UNUSED(eventNumber); // the list opens on its first entry whatever the screen stood on
    PrintNowFlag = 0;
    runModal(this);
}

// When backupBar decides there is nothing to draw, the box keeps its last text and percentage.
void FrmBackupTimes::dobar(double done, double total)
{
    const BackupBar bar = backupBar(done, total);
    if (bar.draw)
        pb->draw(bar);
}

void FrmBackupTimes::saveprinter()
{
    storeBackupPrinter(primaryprinter->currentText());
}

// The filter sees the release before the button does, so the button may not be checked yet; the
// round is therefore taken from the index i. A release outside the button, after dragging away,
// does not count as a choice and leaves the list alone. The event is passed on in every case, so
// the button still handles it.
bool FrmBackupTimes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= 2; ++i) {
            if (watched != opttimedfinal[i])
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (opttimedfinal[i]->rect().contains(mouse->position().toPoint()))
                rebuildEvents(i);
        }
    } else if (event->type() == QEvent::FocusIn && (watched == TxtHeatStart || watched == TxtHeatEnd)) {
        // Typing replaces the heat; after the focus change, which may place the cursor.
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return BaseWindow::eventFilter(watched, event);
}

void FrmBackupTimes::rebuildEvents(int round)
{
    ctl::fillCombo(comboevents, backupEventList(round));
    // An empty list has no first entry to select, and the event text read later is then empty.
    if (comboevents->count() > 0)
        comboevents->setCurrentIndex(0);
}

// With neither button of a pair checked, round and order fall back to 1 and columns to 2. The
// include array counts from 0, so OptInclude[3] goes to include[2].
BackupTimesChoices FrmBackupTimes::fromControls() const
{
    BackupTimesChoices v;
    v.event = comboevents->currentText();
    v.heatStart = TxtHeatStart->text();
    v.heatEnd = TxtHeatEnd->text();
    v.round = opttimedfinal[2]->isChecked() ? 2 : 1;
    for (int i = 1; i <= 3; ++i)
        v.include[size_t(i - 1)] = stateOf(OptInclude[i]);
    v.columns = optcolumn[1]->isChecked() ? 1 : 2;
    v.order = OptOrder2->isChecked() ? 2 : 1;
    v.printNow = PrintNowFlag == 1;
    return v;
}

// Event, heats and the print-now flag are not written back. Unexpected numbers still select a
// button: round 0 gives prelims and columns 0 gives vertical times.
void FrmBackupTimes::toControls(const BackupTimesChoices& v)
{
    opttimedfinal[v.round == 2 ? 2 : 1]->setChecked(true);
    for (int i = 1; i <= 3; ++i) {
        const int state = v.include[size_t(i - 1)];
        // The third state is offered only if the stored choice uses it; otherwise a click switches
        // between on and off.
        OptInclude[i]->setTristate(state == 2);
        OptInclude[i]->setCheckState(checkState(state));
    }
    optcolumn[v.columns == 1 ? 1 : 2]->setChecked(true);
    (v.order == 2 ? OptOrder2 : OptOrder1)->setChecked(true);
}

void FrmBackupTimes::CmdPrint_Click()
{
    BackupReportHooks hooks;
    hooks.dobar = [this](int done, int total) { dobar(done, total); };
    hooks.hideBar = [this] { pb->hide(); };
    runBackupTimesReport(fromControls(), hooks);
    // Cleared only after the run, because fromControls reads it. Without this, the next normal
    // print would also skip the preview.
    PrintNowFlag = 0;
}

void FrmBackupTimes::CmdPrintNow_Click()
{
    // Must be set before the call, which copies it into the record as printNow.
    PrintNowFlag = 1;
    CmdPrint_Click();
}

void FrmBackupTimes::CmdExit_Click()
{
    // Read and saved while the window is still loaded; unloading then ends the modal run started
    // by Loader.
    saveBackupTimesChoices(fromControls());
    unloadWindow();
}

void registerBackupTimesWindow()
{
    WindowRegistry::registerFactory(QStringLiteral("FrmBackupTimes"), [] { return new FrmBackupTimes; });
}
