/*
 * Runs the dialog that picks the timer's COM port and meet and uploads events to it. Each action
 * follows one cycle: fromControls reads the screen into m_values, a dakdetails function works on
 * it, and toControls shows the result where the screen must follow. The refresh callback lets a
 * running command update the window, and because it also processes events, handlers can start in
 * the middle of that command; m_values.waiting turns away the ones that must not. The sequence and
 * range controls go through helpers from uploadrangeboxes.
 */
#include "timing/ui/frmdakdetails.h"

#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "timing/timersetup.h"
#include "timing/ui/frmenterresults.h"
#include "timing/ui/uploadrangeboxes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmdakdetails::frmdakdetails()
{
    setObjectName(QStringLiteral("frmdakdetails"));
    // A provisional caption; load() replaces it once the actual type is in m_values.
    setWindowTitle(dakdetails::caption(QLatin1Char('6')));
    auto* grid = new QGridLayout(this);
    ComboPort = ctl::comboBox(this, QStringLiteral("ComboPort"));
    grid->addWidget(ctl::label(this, QStringLiteral("LabelPort"), QStringLiteral("COM Port #"), ComboPort), 0, 0);
    grid->addWidget(ComboPort, 0, 1);
    cmdusb = ctl::button(this, QStringLiteral("cmdusb"), QStringLiteral("&Find COM PORT Number"));
    grid->addWidget(cmdusb, 0, 2);
    // The position of a caption is the command number given to run(): 0 Test, 1 Choose Meet, 2
    // Upload Events. Reordering the captions would change what each button does.
    const char* captions[] = {"&Test", "&Choose Meet", "&Upload Events"};
    for (int i = 0; i < 3; ++i) {
        cmdcolorado[i] = ctl::button(this, ctl::arrayName(QStringLiteral("cmdcolorado"), i),
                                     QString::fromLatin1(captions[i]));
        grid->addWidget(cmdcolorado[i], 1 + i, 0);
        connect(cmdcolorado[i], &QPushButton::clicked, this, [this, i] { run(i); });
    }
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text2 = ctl::textBox(this, QStringLiteral("Text2"));
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    grid->addWidget(Text1, 1, 1, 1, 2);
    grid->addWidget(Text2, 2, 1, 1, 2);
    combomeets = ctl::comboBox(this, QStringLiteral("combomeets"));
    // A fixed-pitch font, so that columns padded with spaces line up in the meet list.
    combomeets->setFont(QFont(QStringLiteral("Courier New")));
    grid->addWidget(combomeets, 3, 1, 1, 2);
    auto* warning = ctl::label(
        this, QStringLiteral("LabelMeets"),
        QStringLiteral("BE SURE TO SELECT THE CORRECT MEET IN THE TIMER OR TIMES WILL NOT BE IMPORTED. IF THERE IS "
                       "MORE THAN ONE WITH THE SAME DATE, TRY EACH UNTIL TIMES COME IN."));
    warning->setWordWrap(true);
    grid->addWidget(warning, 4, 0, 1, 3);

    QGroupBox* frame =
        ctl::frame(this, QStringLiteral("FrameSequence"), QStringLiteral("Upload User Defined Sequence"));
    auto* inner = new QGridLayout(frame);
    ComboSequences = ctl::comboBox(frame, QStringLiteral("ComboSequences"));
    inner->addWidget(
        ctl::label(frame, QStringLiteral("LabelSequence"), QStringLiteral("Choose Active Sequence:"), ComboSequences),
        0, 0);
    inner->addWidget(ComboSequences, 0, 1);
    cmdsequence = ctl::button(frame, QStringLiteral("cmdsequence"), QStringLiteral("&Enter/Edit Sequence"));
    inner->addWidget(cmdsequence, 0, 2);
    grid->addWidget(frame, 5, 0, 1, 3);
    grid->addWidget(ctl::label(this, QStringLiteral("LabelEither"),
                               QStringLiteral("Choose EITHER a Sequence or specific numbers below.")),
                    6, 0, 1, 3);
    // The helper is given row 7 as its start and the progress bar sits in row 9, so the range
    // boxes have rows 7 and 8.
    const UploadRangeBoxes range = addUploadRangeBoxes(this, grid, 7, QStringLiteral("LabelStart"), QStringLiteral("LabelFin"));
    TxtStart = range.start;
    TxtFin = range.fin;
    // The two lambdas let the shared code read and redraw this window without knowing its class.
    wireUploadChoice(this, ComboSequences, range, m_values, [this] { fromControls(); }, [this] { toControls(); });
    pb = ctl::progress(this, QStringLiteral("pb"));
    grid->addWidget(pb, 9, 0, 1, 3);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("E&xit"));
    grid->addWidget(cmdok, 10, 2);

    // Exit is ignored while a command waits; otherwise the window, and the m_values the command is
    // using, could be unloaded under it.
    connect(cmdok, &QPushButton::clicked, this, [this] {
        if (m_values.waiting)
            return;
        fromControls();
        dakdetails::exit(m_values);
        unloadWindow(vb::FormCode);
    });
    connect(cmdusb, &QPushButton::clicked, this,
            [] { WindowRegistry::open(QStringLiteral("frmUSB"), QStringLiteral("&Find COM PORT Number")); });
    onLeaving(ComboPort, [this] {
        if (m_values.waiting)
            return;
        fromControls();
        // The timer set-up dialog's port list follows (loaded hidden when it is not loaded).
        WindowRegistry::get<frmenterresults>()->portnum->setCurrentIndex(m_values.port);
        dakdetails::portLeft(m_values);
        toControls();
    });
    onLeaving(combomeets, [this] {
        fromControls();
        dakdetails::meetLeft(m_values);
    });
    // Shows progress from inside a command. toControls writes m_values over the controls, so
    // anything the user changes meanwhile is overwritten. processEvents then repaints, but it also
    // delivers clicks, which is why the handlers test waiting. The lambda holds this window's
    // pointer, so it must not be called after the window is gone.
    m_values.refresh = [this] {
        toControls();
        QCoreApplication::processEvents();
    };
}

void frmdakdetails::load()
{
    m_loading = true;
    setKeyPreview(true);
    // The list starts with NONE, so the index equals the COM number: index 0 is no port, index 7
    // is COM 7. It must be filled before toControls selects an entry.
    ctl::fillCombo(ComboPort, timersetup::portNames());
    dakdetails::load(m_values);
    setWindowTitle(dakdetails::caption(m_values.type));
    toControls();
    adjustSize();
    centerForm();
    m_loading = false;
}

// Common path of the three command buttons. A click that arrives during a waiting command is
// dropped, not queued.
void frmdakdetails::run(int index)
{
    if (m_values.waiting)
        return;
    fromControls();
    dakdetails::command(m_values, index);
    toControls();
}

void frmdakdetails::toControls()
{
    ComboPort->setCurrentIndex(m_values.port);
    Text1->setText(m_values.Text1);
    Text1->setVisible(m_values.Text1Visible);
    Text2->setText(m_values.Text2);
    Text2->setVisible(m_values.Text2Visible);
    // Refilling rebuilds the list, so it is done only when the number of entries or the first
    // entry differs, as when 3 meets give way to 5. Refresh can call this many times during one
    // command. The index is set afterwards because filling changes the selection.
    if (combomeets->count() != m_values.meetItems.size() ||
        (combomeets->count() > 0 && combomeets->itemText(0) != m_values.meetItems.value(0)))
        ctl::fillCombo(combomeets, m_values.meetItems);
    combomeets->setCurrentIndex(m_values.meetIndex);
    combomeets->setVisible(m_values.meetsVisible);
    showUploadChoice(m_values, {ComboSequences, {TxtStart, TxtFin}, pb});
}

void frmdakdetails::fromControls()
{
    // No selection reads as -1 and becomes 0, the NONE entry. The meet index keeps its -1, so no
    // meet chosen stays distinct from the first meet.
    m_values.port = qMax(0, ComboPort->currentIndex());
    m_values.meetIndex = combomeets->currentIndex();
    readUploadChoice(m_values, {ComboSequences, {TxtStart, TxtFin}, pb});
}

// Depends on the key preview set in load(). F1 is marked as used before the message box opens,
// because that call does not return until the user answers.
void frmdakdetails::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        MsgBox(dakdetails::helpText(), vb::OKOnly + vb::Information, QStringLiteral("Brief Help..."));
    }
}
