/*
 * Runs the timer set-up dialog on top of the timersetup functions, which hold the rules. Most
 * actions follow one path: fromControls() copies the controls into a TimerSetupValues, a
 * timersetup function works on that copy, and toControls() stores and shows the result. m_values
 * keeps the last set and also carries the fields that have no control. m_loading, true from the
 * start, holds back several handlers until load() has finished, and m_closing records that OK or
 * Exit has already dealt with the values.
 */
#include "timing/ui/frmenterresults.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

frmenterresults::frmenterresults()
{
    setObjectName(QStringLiteral("frmenterresults"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Puts a caption and its control side by side on the current row and moves row on. row is
    // captured by reference, so the rows placed by hand below continue from the right place.
    const auto add = [&](const QString& name, const QString& caption, QWidget* control) {
        grid->addWidget(ctl::label(this, name, caption, control), row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    Electrictimer = ctl::comboBox(this, QStringLiteral("Electrictimer"));
    add(QStringLiteral("LabelTimer"), QStringLiteral("Type of Electronic Timer:"), Electrictimer);
    portnum = ctl::comboBox(this, QStringLiteral("portnum"));
    add(QStringLiteral("LabelPort"), QStringLiteral("Timer UsingCom Port #:"), portnum);
    ComboBackupTimer = ctl::comboBox(this, QStringLiteral("ComboBackupTimer"));
    add(QStringLiteral("LabelBackup"), QStringLiteral("Type of BACKUP Timer"), ComboBackupTimer);
    grid->addWidget(
        ctl::label(this, QStringLiteral("LabelBackupHelp"),
                   QStringLiteral("The BACKUP button (or F9) of the results screen toggles between the "
                                  "primary and the backup timer.")),
        row++, 0, 1, 2);
    primaryprinter = ctl::comboBox(this, QStringLiteral("primaryprinter"));
    add(QStringLiteral("LabelPrinter"), QStringLiteral("Results Printer:"), primaryprinter);
    chkconvert =
        ctl::checkBox(this, QStringLiteral("chkconvert"), QStringLiteral("Convert times as entered"));
    grid->addWidget(chkconvert, row++, 0, 1, 2);
    txtfactor = ctl::textBox(this, QStringLiteral("txtfactor"));
    LabelFactor = ctl::label(this, QStringLiteral("LabelFactor"), QStringLiteral("Enter Conversion Factor:"),
                             txtfactor);
    grid->addWidget(LabelFactor, row, 0);
    grid->addWidget(txtfactor, row++, 1);
    ComboSequences = ctl::comboBox(this, QStringLiteral("ComboSequences"));
    add(QStringLiteral("LabelSequence"), QStringLiteral("Choose Active Sequence:"), ComboSequences);
    cmdsequence = ctl::button(this, QStringLiteral("cmdsequence"), QStringLiteral("&Enter/Edit Sequence"));
    cmdusb = ctl::button(this, QStringLiteral("cmdusb"), QStringLiteral("&Find COM PORT Number"));
    CmdTimerHelp = ctl::button(this, QStringLiteral("CmdTimerHelp"), QStringLiteral("Timer Assistance"));
    cmdenter = ctl::button(this, QStringLiteral("cmdenter"), QStringLiteral("&OK"));
    cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit (ESCape)"));
    grid->addWidget(cmdsequence, row, 0);
    grid->addWidget(cmdusb, row++, 1);
    grid->addWidget(CmdTimerHelp, row, 0);
    grid->addWidget(cmdenter, row, 1);
    grid->addWidget(cmdexit, row++, 2);
    txtfactor->installEventFilter(this);
    setDefaultButton(cmdenter);
    // Enter anywhere in the dialog runs OK.
    setKeyPreview(true);

    connect(cmdenter, &QPushButton::clicked, this, &frmenterresults::cmdenter_Click);
    connect(cmdexit, &QPushButton::clicked, this, &frmenterresults::cmdexit_Click);
    // Choosing type 0 or 8 puts the port list back to position 0 at once; choosing type 3, say,
    // leaves the port alone.
    connect(Electrictimer, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!m_loading && (index == 0 || index == 8))
            portnum->setCurrentIndex(0);
    });
    // Checks for type 8 again on leaving the list, which also covers a type set by code, for which
    // activated is not sent.
    onLeaving(Electrictimer, [this] {
        if (!m_loading && Electrictimer->currentIndex() == 8) // Take Your Mark has no port
            portnum->setCurrentIndex(0);
    });
    connect(primaryprinter, qOverload<int>(&QComboBox::activated), this, [this] {
        TimerSetupValues v = fromControls();
        if (!m_loading)
            timersetup::printerChosen(v);
    });
    // clicked comes from the user only, so setChecked in toControls() neither brings up the
    // message nor changes the factor's visibility. load() therefore sets the visibility itself.
    connect(chkconvert, &QCheckBox::clicked, this, [this](bool ticked) {
        txtfactor->setVisible(ticked);
        LabelFactor->setVisible(ticked);
        if (ticked)
            MsgBox(QStringLiteral(
                       "To convert times type the conversion factor (multiplier) into the box.\r\rTimes "
                       "will be converted as entered."),
                   vb::OKOnly + vb::Information, QStringLiteral("Convert Times"));
    });
    // Only activeSequence is taken over from the copy; the other edits stay in the controls until
    // fromControls() reads them again.
    connect(ComboSequences, qOverload<int>(&QComboBox::activated), this, [this] {
        TimerSetupValues v = fromControls();
        timersetup::sequenceChosen(v);
        m_values.activeSequence = v.activeSequence;
    });
    connect(cmdsequence, &QPushButton::clicked, this, [] {
        WindowRegistry::open(QStringLiteral("FrmSetSequences"), QStringLiteral("&Enter/Edit Sequence"));
    });
    connect(cmdusb, &QPushButton::clicked, this,
            [] { WindowRegistry::open(QStringLiteral("frmUSB"), QStringLiteral("&Find COM PORT Number")); });
    connect(CmdTimerHelp, &QPushButton::clicked, this, [this] {
        if (m_loading)
            return;
        TimerSetupValues v = fromControls();
        timersetup::assistance(v);
        toControls(v);
    });
}

// The order matters. The values are reset before applyMode() puts the mode into them, and the
// printer and sequence lists come out of the loaded values, so they can be filled only after
// timersetup::load(). toControls() follows the lists because it selects by position.
void frmenterresults::load()
{
    m_loading = true;
    m_values = TimerSetupValues{};
    applyMode();
    ctl::fillCombo(Electrictimer, timersetup::timerTypeNames());
    ctl::fillCombo(portnum, timersetup::portNames());
    ctl::fillCombo(ComboBackupTimer, timersetup::backupNames());
    timersetup::load(m_values);
    ctl::fillCombo(primaryprinter, m_values.printers);
    ctl::fillCombo(ComboSequences, m_values.sequences);
    toControls(m_values);
    txtfactor->setVisible(m_values.convert);
    LabelFactor->setVisible(m_values.convert);
    adjustSize();
    centerForm();
    m_loading = false;
}

// Mode 1 offers neither the time conversion nor Exit, so it has no cancel button either. The other
// modes show both and make Exit the cancel button.
void frmenterresults::applyMode()
{
    m_values.mode = meetState().TimerSetupMode;
    setWindowTitle(timersetup::caption(m_values.mode));
    chkconvert->setVisible(m_values.mode != 1);
    cmdexit->setVisible(m_values.mode != 1);
    setCancelButton(m_values.mode != 1 ? cmdexit : nullptr);
}

void frmenterresults::showEvent(QShowEvent* e)
{
    // Loaded hidden by another window (the Colorado link test chooses its port here), it is shown
    // later in the mode its caller set.
    if (m_values.mode != meetState().TimerSetupMode)
        applyMode();
    BaseWindow::showEvent(e);
}

// Starts from m_values so that fields without a control, such as the mode and the printer names,
// survive the round trip. An unselected port, backup or sequence (-1) becomes 0, while the timer
// type and the printer keep -1.
TimerSetupValues frmenterresults::fromControls() const
{
    TimerSetupValues v = m_values;
    v.timerType = Electrictimer->currentIndex();
    v.port = qMax(0, portnum->currentIndex());
    v.backup = qMax(0, ComboBackupTimer->currentIndex());
    v.printer = primaryprinter->currentIndex();
    v.convert = chkconvert->isChecked();
    v.factor = txtfactor->text();
    v.sequence = qMax(0, ComboSequences->currentIndex());
    return v;
}

void frmenterresults::toControls(const TimerSetupValues& v)
{
    m_values = v;
    Electrictimer->setCurrentIndex(v.timerType);
    portnum->setCurrentIndex(v.port);
    ComboBackupTimer->setCurrentIndex(v.backup);
    primaryprinter->setCurrentIndex(v.printer);
    chkconvert->setChecked(v.convert);
    txtfactor->setText(v.factor);
    ComboSequences->setCurrentIndex(v.sequence);
}

void frmenterresults::cmdenter_Click()
{
    TimerSetupValues v = fromControls();
    const bool closes = timersetup::ok(v);
    // Comes before the test of closes, so that anything ok() changed is visible when the dialog
    // stays open.
    toControls(v);
    if (!closes)
        return;
    if (v.mode == 0 && meetState().SetupValues.value(SetupUserType).trimmed() == QLatin1String("1"))
        WindowRegistry::open(QStringLiteral("frmCheckList"), QStringLiteral("Pre Meet Check List"));
    // Tells queryUnload() that the values are already dealt with, so ok() is not run a second
    // time.
    m_closing = true;
    hide();
    // Outside mode 1 the window is only hidden, which leaves m_values.cancel for Loader() to read
    // before it unloads the window.
    if (v.mode == 1)
        unloadWindow(vb::FormCode);
}

void frmenterresults::cmdexit_Click()
{
    TimerSetupValues v = fromControls();
    timersetup::exit(v);
    toControls(v);
    m_closing = true;
    hide();
}

void frmenterresults::keyPress(int& keyAscii)
{
    // 13 is the carriage return. The key is cleared first, then the same steps run as for the OK
    // button, so the dialog can also stay open here.
    if (keyAscii == 13) {
        keyAscii = 0;
        cmdenter_Click();
    }
}

void frmenterresults::Loader(qint16& cancel)
{
    // The pointer turns null if the dialog is destroyed while it is shown. No member may be
    // touched then, and cancel keeps the value the caller passed in.
    QPointer<frmenterresults> self(this);
    runModal(this);
    if (!self)
        return;
    cancel = m_values.cancel;
    unloadWindow(vb::FormCode);
}

void frmenterresults::queryUnload(bool& cancel, int unloadMode)
{
    // Closing from the control menu runs OK; the window closes whatever OK found.
    if (unloadMode == vb::FormControlMenu && !m_closing) {
        // The values go to m_values but not back into the controls, since the window is about to
        // close.
        TimerSetupValues v = fromControls();
        timersetup::ok(v);
        m_values = v;
    }
    cancel = false;
}

bool frmenterresults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtfactor) {
        // Selecting waits for the next pass of the event loop, because the mouse press that gave
        // the focus would otherwise clear the selection again. On leaving, the text is replaced by
        // its tidied form.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtfactor, [this] { txtfactor->selectAll(); });
        else if (event->type() == QEvent::FocusOut)
            txtfactor->setText(timersetup::tidyFactor(txtfactor->text()));
    }
    return BaseWindow::eventFilter(watched, event);
}
