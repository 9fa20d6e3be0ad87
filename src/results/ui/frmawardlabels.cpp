/*
 * Builds the award-label dialog and moves its choices between the widgets and the AwardLabelDialog
 * logic object. Most user steps copy the controls into an AwardLabelValues record, let the logic
 * change it, and write the record back. m_shown keeps the last record written, because the lists
 * and the highlighted format cannot be read back from the widgets. A request arrives through the
 * notifier, runs modally in labelinfo, and has its choices stored from the controls after the
 * dialog ends. The window must therefore only hide while it is in use; the notifier handler
 * unloads it afterwards.
 */
#include "results/ui/frmawardlabels.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "results/resultscontroller.h"
#include "results/resultsstate.h"
#include "results/savedlabels.h"
#include "results/awardlabelrun.h"
#include "results/save.h"
#include "store/notifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// Entry 0 is a filler, so a caption's index equals its optlabel index: entry 3 belongs to
// optlabel[3]. The constructor's loop from 1 to 4 depends on that order.
const char* const FormatCaptions[] = {"", "Print 3x10 Sheet Labels", "Print One Across Continuous Labels",
                                      "Dymo Type Label Printer", "Circular Avery 6582"};
// Indexed from 1 like the format captions. The position is also the number stored in
// AwardLabelValues::optLables, so moving a caption would make it describe a different choice.
// Buttons 2 and 7 are additionally enabled and disabled by index.
const char* const ChoiceCaptions[] = {"",
                                      "Labels in finish order",
                                      "Labels for each Heat",
                                      "Labels for Heat Winners",
                                      "Labels for FIRST Heat ONLY",
                                      "Labels for TWO Sections/Event",
                                      "Labels for LAST HEAT ONLY",
                                      "Labels By Division",
                                      "Labels for Personal Best",
                                      "Labels in NAME order"};

const QString Blue = QStringLiteral("color: blue;");

// Selects a box's whole text when it gets the focus, so that typing replaces it.
class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The selection waits for the next turn of the event loop, because the click that gave the
        // focus would otherwise place the cursor and drop the selection. Passing the box as
        // context cancels the call if the box is destroyed first.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return QObject::eventFilter(watched, event);
    }
};

// A maxLength of 0 means that no limit is set here. A positive limit also cuts text set by code:
// with 3, "1234" is kept as "123". The filter is a child of its box, so it is deleted along with
// it.
QLineEdit* box(QWidget* parent, const QString& name, int maxLength)
{
    QLineEdit* b = ctl::textBox(parent, name);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    b->installEventFilter(new SelectAllOnFocus(b));
    return b;
}

// An empty style sheet removes the blue again and gives the widget back its normal colour.
void setCaptionColour(QWidget* w, bool blue)
{
    w->setStyleSheet(blue ? Blue : QString());
}

} // namespace

frmawardlabels::frmawardlabels()
{
    setObjectName(QStringLiteral("frmawardlabels"));
    setWindowTitle(QString::fromLatin1(awardlabelmsg::Caption));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    auto* boxes = new QGridLayout;
    int r = 0;
    // Puts a caption and its box on row r and moves r on, which works because r is captured by
    // reference. The label is returned for callers that must later enable or disable it together
    // with its box, as with lblrow and lblBlanks.
    const auto addBox = [&](QLineEdit* b, const QString& labelName, const QString& caption) {
        QLabel* l = ctl::label(this, labelName, caption, b);
        boxes->addWidget(l, r, 0);
        boxes->addWidget(b, r, 1);
        ++r;
        return l;
    };
    // The event boxes take digits only and have no length limit.
    const auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The digits pattern also matches empty text, so an event box may be left blank. Code that
    // turns the text into a number has to allow for that.
    Text1[0] = box(this, ctl::arrayName(QStringLiteral("Text1"), 0), 0);
    Text1[0]->setValidator(digits);
    addBox(Text1[0], QStringLiteral("Label1"), QStringLiteral("Start with event #:"));
    Text1[1] = box(this, ctl::arrayName(QStringLiteral("Text1"), 1), 0);
    Text1[1]->setValidator(digits);
    addBox(Text1[1], QStringLiteral("Label2"), QStringLiteral("Finish with event #:"));
    Text1[2] = box(this, ctl::arrayName(QStringLiteral("Text1"), 2), 3);
    addBox(Text1[2], QStringLiteral("Label3"), QStringLiteral("Places for INDIVIDUALS:"));
    txtRelays = box(this, QStringLiteral("txtRelays"), 3);
    addBox(txtRelays, QStringLiteral("Label4"), QStringLiteral("Places for RELAYS events:"));
    // A note takes a grid row of its own, so r is advanced by hand here. The four boxes before it
    // use rows 0 to 3, this note row 4, and txtrow follows on row 5.
    boxes->addWidget(ctl::label(this, QStringLiteral("Label5"), QStringLiteral("(FOUR printed per relay)")), r++, 1);
    txtrow = box(this, QStringLiteral("txtrow"), 2);
    lblrow = addBox(txtrow, QStringLiteral("lblrow"), QStringLiteral("On sheet labels,Start with Row #:"));
    lblAltR = ctl::label(this, QStringLiteral("lblAltR"), QStringLiteral("(Touch ALT-R to enter row)"));
    boxes->addWidget(lblAltR, r++, 1);
    txtBlanks = box(this, QStringLiteral("txtBlanks"), 1);
    lblBlanks = addBox(txtBlanks, QStringLiteral("lblBlanks"),
                       QStringLiteral("Continuous labels, # blank labels between events:"));
    left->addLayout(boxes);

    chkplaces = ctl::checkBox(this, QStringLiteral("chkplaces"), QStringLiteral("Print ONLY Specific Places"));
    left->addWidget(chkplaces);
    auto* places = new QHBoxLayout;
    txtFROM = box(this, QStringLiteral("txtFROM"), 3);
    lblFROM = ctl::label(this, QStringLiteral("lblFROM"), QStringLiteral("FROM Place:"), txtFROM);
    txtTO = box(this, QStringLiteral("txtTO"), 3);
    lblTO = ctl::label(this, QStringLiteral("lblTO"), QStringLiteral("TO Place"), txtTO);
    places->addWidget(lblFROM);
    places->addWidget(txtFROM);
    places->addWidget(lblTO);
    places->addWidget(txtTO);
    left->addLayout(places);

    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Label Format"));
    auto* f1 = new QVBoxLayout(Frame1);
    // The buttons are children of Frame1, and Qt makes radio buttons exclusive within one parent.
    // Choosing a format therefore leaves the choice in Frame4 alone.
    for (int i = 1; i <= 4; ++i)
        f1->addWidget(optlabel[i] = ctl::option(Frame1, QStringLiteral("optlabel"), i,
                                                QString::fromLatin1(FormatCaptions[i])));
    left->addWidget(Frame1);
    secondprinter = ctl::comboBox(this, QStringLiteral("secondprinter"));
    left->addWidget(ctl::label(this, QStringLiteral("Label6"), QStringLiteral("Label Printer:"), secondprinter));
    left->addWidget(secondprinter);
    comboteams = ctl::comboBox(this, QStringLiteral("comboteams"));
    left->addWidget(ctl::label(this, QStringLiteral("Label7"), QStringLiteral("One Team?"), comboteams));
    left->addWidget(comboteams);
    left->addStretch(1);

    Frame4 = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Label Options"));
    auto* f4 = new QVBoxLayout(Frame4);
    for (int i = 1; i <= 9; ++i)
        f4->addWidget(optLables[i] = ctl::option(Frame4, QStringLiteral("optLables"), i,
                                                 QString::fromLatin1(ChoiceCaptions[i])));
    right->addWidget(Frame4);
    right->addWidget(ChkDQ = ctl::checkBox(this, QStringLiteral("ChkDQ"), QStringLiteral("Include Labels for DQ's")));
    right->addWidget(ChkPB = ctl::checkBox(this, QStringLiteral("ChkPB"), QStringLiteral("Mark Personal Best")));
    right->addWidget(ChkEXH = ctl::checkBox(this, QStringLiteral("ChkEXH"), QStringLiteral("Include Labels for EXH")));
    right->addWidget(ChkPrelimAwards =
                         ctl::checkBox(this, QStringLiteral("ChkPrelimAwards"), QStringLiteral("Awards for PRELIMS")));
    right->addWidget(ChkNTCounts = ctl::checkBox(this, QStringLiteral("ChkNTCounts"),
                                                 QStringLiteral("Count seed NT for Best Times")));
    right->addStretch(1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&Print")), 0, 0);
    buttons->addWidget(cmdpreview = ctl::button(this, QStringLiteral("cmdpreview"), QStringLiteral("Previe&w")), 0, 1);
    buttons->addWidget(CmdPrintSaved = ctl::button(this, QStringLiteral("CmdPrintSaved"),
                                                   QStringLiteral("Print &SAVED Labels")),
                       1, 0);
    buttons->addWidget(cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("E&xit")), 1, 1);
    buttons->addWidget(CmdTest = ctl::button(this, QStringLiteral("CmdTest"), QStringLiteral("Print &Test Label")), 2, 0);
    buttons->addWidget(CmdClearSaved = ctl::button(this, QStringLiteral("CmdClearSaved"),
                                                   QStringLiteral("&Clear all Saved Labels")),
                       2, 1);
    right->addLayout(buttons);

    // When the window is created: 3x10 sheets and finish order.
    optlabel[1]->setChecked(true);
    // Checked in code, so the mouse steps connected below do not run for these two defaults.
    optLables[1]->setChecked(true);

    // The mouse steps run on the director's own release, never for keys or code.
    for (int i = 1; i <= 4; ++i)
        onMouseRelease(optlabel[i], [this, i] { run([&](AwardLabelValues& v) { m_logic.formatReleased(v, i); }); });
    for (int i = 1; i <= 9; ++i)
        onMouseRelease(optLables[i], [this, i] { run([&](AwardLabelValues& v) { m_logic.choiceReleased(v, i); }); });
    onMouseRelease(chkplaces, [this] { run([&](AwardLabelValues& v) { m_logic.placesReleased(v); }); });
    // This step gets a snapshot and nothing is written back, unlike the neighbouring handlers that
    // go through run.
    onMouseRelease(ChkPB, [this] { m_logic.personalBestReleased(fromControls()); });
    onLeaving(txtrow, [this] { run([&](AwardLabelValues& v) { m_logic.rowLeft(v); }); });
    // QComboBox emits activated for a user's choice only. The setCurrentIndex calls in toControls
    // therefore cannot start this step again.
    connect(secondprinter, &QComboBox::activated, this,
            [this] { run([&](AwardLabelValues& v) { m_logic.printerClicked(v); }); });

    connect(cmdok, &QPushButton::clicked, this, [this] { close(&AwardLabelDialog::cmdok); });
    connect(cmdpreview, &QPushButton::clicked, this, [this] { close(&AwardLabelDialog::cmdpreview); });
    // Hides whatever the logic does, whereas Print and Preview let the result of their action
    // decide.
    connect(CmdPrintSaved, &QPushButton::clicked, this, [this] {
        m_logic.CmdPrintSaved();
        hide();
    });
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        m_logic.cmdcancel();
        hide();
    });
    // Printing a test label and clearing the saved labels both leave the dialog open. The clearing
    // step also needs to know whether labels are being saved, which labelinfo recorded in
    // m_saving.
    connect(CmdTest, &QPushButton::clicked, this, [this] { m_logic.CmdTest(fromControls()); });
    connect(CmdClearSaved, &QPushButton::clicked, this, [this] { m_logic.CmdClearSaved(m_saving); });
}

void frmawardlabels::load()
{
    setKeyPreview(true);
    centerForm();
    run([&](AwardLabelValues& v) { m_logic.load(v); });
}

// Shared by Print and Preview; the action's result tells whether the dialog may go. The values are
// written back in both cases: after a refusal the director sees what the action changed, and after
// acceptance labelinfo reads those same values from the controls.
void frmawardlabels::close(bool (AwardLabelDialog::*action)(AwardLabelValues&))
{
    AwardLabelValues v = fromControls();
    const bool closes = (m_logic.*action)(v);
    toControls(v);
    if (closes)
        hide();
}

// Only the window's own close box is caught; other unload modes pass with cancel untouched.
// Cancelling keeps the window loaded, which matters because labelinfo still reads its controls
// after the modal run.
void frmawardlabels::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != vb::FormControlMenu)
        return;
    // The close box acts as Exit.
    cancel = true;
    m_logic.cmdcancel();
    hide();
}

// Setting keyCode to 0 marks the key as used. Alt+R is used up even when the row box is disabled
// or hidden; then the focus simply stays where it is.
void frmawardlabels::keyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
    } else if (keyCode == Qt::Key_R && (shift & Qt::AltModifier)) {
        keyCode = 0;
        if (txtrow->isEnabled() && txtrow->isVisible())
            txtrow->setFocus();
    }
}

void frmawardlabels::keyPress(int& keyAscii)
{
    // Enter moves to the next control, as Tab does.
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNextChild();
    }
}

// The order matters. m_saving is set before the dialog can be used, since the clear button reads
// it, and the preset values must be in the controls before the window is sized and shown. store
// runs after every kind of closing, including Exit, so info is always handed back.
void frmawardlabels::labelinfo(LabelInfo& info, bool saving)
{
    m_saving = saving;
    run([&](AwardLabelValues& v) { m_logic.preset(v, info, saving); });
    m_logic.presetDone();
    adjustSize();
    runModal(this);
    m_logic.store(fromControls(), info);
}

// Starts from m_shown so that the printer list, the team list and the blue format survive the
// round trip; everything else is overwritten from the widgets. A group with no button checked
// gives 0, and a combo box without a selection gives -1.
AwardLabelValues frmawardlabels::fromControls() const
{
    AwardLabelValues v = m_shown;
    for (int i = 0; i < 3; ++i)
        v.Text1[i] = Text1[i]->text();
    v.txtRelays = txtRelays->text();
    v.txtrow = txtrow->text();
    v.txtBlanks = txtBlanks->text();
    v.txtFROM = txtFROM->text();
    v.txtTO = txtTO->text();
    v.txtrowEnabled = txtrow->isEnabled();
    v.txtBlanksEnabled = txtBlanks->isEnabled();
    v.chkplaces = chkplaces->isChecked();
    // One box speaks for both, because toControls enables txtFROM and txtTO together.
    v.placesEnabled = txtFROM->isEnabled();
    v.optlabel = 0;
    for (int i = 1; i <= 4; ++i)
        if (optlabel[i]->isChecked())
            v.optlabel = i;
    v.optLables = 0;
    for (int i = 1; i <= 9; ++i)
        if (optLables[i]->isChecked())
            v.optLables = i;
    v.byDivisionEnabled = optLables[7]->isEnabled();
    v.eachHeatEnabled = optLables[2]->isEnabled();
    v.ChkDQ = ChkDQ->isChecked();
    v.ChkPB = ChkPB->isChecked();
    v.ChkEXH = ChkEXH->isChecked();
    v.ChkPrelimAwards = ChkPrelimAwards->isChecked();
    v.ChkNTCounts = ChkNTCounts->isChecked();
    v.ChkNTCountsEnabled = ChkNTCounts->isEnabled();
    v.printer = secondprinter->currentIndex();
    v.team = comboteams->currentIndex();
    v.printSavedEnabled = CmdPrintSaved->isEnabled();
    v.frame4Enabled = Frame4->isEnabled();
    return v;
}

// Writes a whole record to the widgets. Nothing here releases a mouse button or leaves a box, so
// the logic steps are not triggered again by the update.
void frmawardlabels::toControls(const AwardLabelValues& v)
{
    for (int i = 0; i < 3; ++i)
        Text1[i]->setText(v.Text1[i]);
    txtRelays->setText(v.txtRelays);
    txtrow->setText(v.txtrow);
    txtBlanks->setText(v.txtBlanks);
    txtFROM->setText(v.txtFROM);
    txtTO->setText(v.txtTO);
    txtrow->setEnabled(v.txtrowEnabled);
    lblrow->setEnabled(v.txtrowEnabled);
    txtBlanks->setEnabled(v.txtBlanksEnabled);
    lblBlanks->setEnabled(v.txtBlanksEnabled);
    chkplaces->setChecked(v.chkplaces);
    for (QWidget* w : {static_cast<QWidget*>(txtFROM), static_cast<QWidget*>(txtTO)})
        w->setEnabled(v.placesEnabled);
    setCaptionColour(lblFROM, v.placesEnabled);
    setCaptionColour(lblTO, v.placesEnabled);
    // A value of 0 leaves the current choice standing, since an exclusive radio button cannot be
    // cleared by unchecking it.
    if (v.optlabel >= 1 && v.optlabel <= 4)
        optlabel[v.optlabel]->setChecked(true);
    // At most one format is blue. A blueFormat outside 1 to 4 turns all four back to the normal
    // colour.
    for (int i = 1; i <= 4; ++i)
        setCaptionColour(optlabel[i], i == v.blueFormat);
    optLables[7]->setEnabled(v.byDivisionEnabled);
    optLables[2]->setEnabled(v.eachHeatEnabled);
    if (v.optLables >= 1 && v.optLables <= 9)
        optLables[v.optLables]->setChecked(true);
    ChkDQ->setChecked(v.ChkDQ);
    ChkPB->setChecked(v.ChkPB);
    ChkEXH->setChecked(v.ChkEXH);
    ChkPrelimAwards->setChecked(v.ChkPrelimAwards);
    ChkNTCounts->setChecked(v.ChkNTCounts);
    ChkNTCounts->setEnabled(v.ChkNTCountsEnabled);
    // Refilled only when the list differs from the last one shown or the combo holds another
    // number of entries, for instance none yet while the record lists three. This has to come
    // before setCurrentIndex, as the index refers to the new list.
    if (v.printers != m_shown.printers || secondprinter->count() != v.printers.size())
        ctl::fillCombo(secondprinter, v.printers);
    secondprinter->setCurrentIndex(v.printer);
    if (v.teams != m_shown.teams || comboteams->count() != v.teams.size())
        ctl::fillCombo(comboteams, v.teams);
    comboteams->setCurrentIndex(v.team);
    CmdPrintSaved->setEnabled(v.printSavedEnabled);
    Frame4->setEnabled(v.frame4Enabled);
    // Must stay last: the two list comparisons above need the previous record.
    m_shown = v;
}

void registerAwardLabelWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmawardlabels"), [] { return new frmawardlabels; });
    // The window is unloaded after each request, once labelinfo has copied the choices into info.
    // The isLoaded test covers a window that was already unloaded during the run.
    notifier().labelinfo.answer([](LabelInfo& info, bool saving) {
        frmawardlabels* w = form<frmawardlabels>();
        w->labelinfo(info, saving);
        if (w->isLoaded())
            w->unloadWindow();
    });
    // The state is looked up when the command runs, not at registration, so it is the one current
    // at that moment.
    WindowRegistry::setCommand(QString::fromLatin1(resultsseam::PrintSavedLabels),
                               [] { printSavedLabelsCommand(resultsScreenHooks().state); });
    // "Setup/Print  &Award Labels" of the open results screen; the save's saving run and the event
    // results print's automatic run reach the same run.
    WindowRegistry::setCommand(QStringLiteral("cmdAwardLabels"), [] {
        // Without a results screen state the command does nothing.
        if (ResultsScreenState* state = resultsScreenHooks().state)
            cmdAwardLabels_Click(*state);
    });
    saveServices().awardLabels.answer([](ResultsScreenState& state) { cmdAwardLabels_Click(state); });
}
