/*
 * Lets the user choose a port, one of eight meet slots in the timer and the events to upload, and
 * leaves the work to the meetsintimer functions. m_values is the shared state: fromControls()
 * gathers the choices into it before a call, and toControls() shows the outcome afterwards. During
 * a call, refresh updates the window and processes events, so the user can still click. The
 * handlers for the port, upload and cancel therefore do nothing while m_values.waiting is set, and
 * unload() refuses to close.
 */
#include "timing/ui/frmmeetsintimer.h"

#include "platform/ui/controls.h"
#include "timing/ui/uploadrangeboxes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmmeetsintimer::frmmeetsintimer()
{
    setObjectName(QStringLiteral("frmmeetsintimer"));
    setWindowTitle(QStringLiteral("Meets In Timer"));
    auto* grid = new QGridLayout(this);
    const auto text = [this](const QString& name, const QString& caption) {
        QLabel* l = ctl::label(this, name, caption);
        l->setWordWrap(true);
        return l;
    };
    grid->addWidget(text(QStringLiteral("Label1"),
                         QStringLiteral("These are the meets in your timer. Choose one to overwrite with the "
                                        "events for this meet.")),
                    0, 0, 1, 3);
    grid->addWidget(
        text(QStringLiteral("Label2"), QStringLiteral("It is recommended that you choose the LAST in the list below:")),
        1, 0, 1, 3);
    QGroupBox* frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Meets in timer"));
    auto* slotList = new QVBoxLayout(frame1);
    slotList->addWidget(ctl::label(frame1, QStringLiteral("Label3"), QStringLiteral("Wait for VALID meets to show here:")));
    // Slots count from 1, as they do in captions and chosenSlot, so the same number serves for all
    // three.
    for (int k = 1; k <= 8; ++k) {
        optmeet[k] = ctl::option(frame1, QStringLiteral("optmeet"), k, QString());
        slotList->addWidget(optmeet[k]);
    }
    grid->addWidget(frame1, 2, 0, 1, 3);
    ComboPort = ctl::comboBox(this, QStringLiteral("ComboPort"));
    grid->addWidget(text(QStringLiteral("Label4"),
                         QStringLiteral("Click on the Com Port to use. Meets in your timer MUST show before continuing:")),
                    3, 0, 1, 3);
    grid->addWidget(text(QStringLiteral("Label5"),
                         QStringLiteral("Choose the correct COM prot that you are using on your Computer tp "
                                        "communicate with the timing console")),
                    4, 0, 1, 3);
    grid->addWidget(ctl::label(this, QStringLiteral("Label6"), QStringLiteral("COM Port #"), ComboPort), 5, 0);
    grid->addWidget(ComboPort, 5, 1);
    cmdusb = ctl::button(this, QStringLiteral("cmdusb"), QStringLiteral("&Find COM PORT Number"));
    grid->addWidget(cmdusb, 5, 2);
    grid->addWidget(text(QStringLiteral("Label7"), QStringLiteral("Re-choose PORT# to re-test communications")), 6, 0,
                    1, 3);
    QGroupBox* frame7 = ctl::frame(this, QStringLiteral("Frame7"), QStringLiteral("User Defined Sequence"));
    auto* seq = new QGridLayout(frame7);
    ComboSequences = ctl::comboBox(frame7, QStringLiteral("ComboSequences"));
    seq->addWidget(
        ctl::label(frame7, QStringLiteral("Label8"), QStringLiteral("Choose Active Sequence:"), ComboSequences), 0, 0);
    seq->addWidget(ComboSequences, 0, 1);
    grid->addWidget(frame7, 7, 0, 1, 3);
    grid->addWidget(text(QStringLiteral("Label9"), QStringLiteral("Choose EITHER a Sequence or specific numbers below.")),
                    8, 0, 1, 3);
    const UploadRangeBoxes range = addUploadRangeBoxes(this, grid, 9, QStringLiteral("Label10"), QStringLiteral("Label11"));
    TxtStart = range.start;
    TxtFin = range.fin;
    // The two callbacks let the shared upload code move values between this window and m_values
    // without knowing its controls.
    wireUploadChoice(this, ComboSequences, range, m_values, [this] { fromControls(); }, [this] { toControls(); });
    pb = ctl::progress(this, QStringLiteral("pb"));
    pb->hide();
    grid->addWidget(pb, 11, 0, 1, 3);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&Upload Events"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    grid->addWidget(cmdok, 12, 1);
    grid->addWidget(cmdcancel, 12, 2);

    connect(ComboPort, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (m_loading || m_values.waiting)
            return;
        fromControls();
        // The list starts at port 1, so the port is the position plus one: position 4 is port 5.
        // toControls() takes the one off again.
        meetsintimer::portChosen(m_values, index + 1);
        toControls();
        optmeet[8]->setFocus();
    });
    connect(cmdusb, &QPushButton::clicked, this,
            [] { WindowRegistry::open(QStringLiteral("frmUSB"), QStringLiteral("&Find COM PORT Number")); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        if (!m_values.waiting)
            unloadWindow(vb::FormCode);
    });
    connect(cmdok, &QPushButton::clicked, this, [this] {
        if (m_values.waiting)
            return;
        fromControls();
        const bool done = meetsintimer::upload(m_values);
        // Shows the result whether or not the upload succeeded; the window closes only when
        // upload() returns true, and otherwise stays open for another try.
        toControls();
        if (done)
            unloadWindow(vb::FormCode);
    });
    // Called by the meetsintimer code to bring the window up to date in the middle of a call.
    // Without processEvents() the new captions and progress would not be painted until the call
    // returned.
    m_values.refresh = [this] {
        toControls();
        QCoreApplication::processEvents();
    };
}

void frmmeetsintimer::load()
{
    m_loading = true;
    QStringList ports;
    for (int k = 1; k <= 99; ++k)
        ports << QString::number(k);
    ctl::fillCombo(ComboPort, ports);
    // Slot 8 is the starting choice, in line with the advice to take the last meet. toControls()
    // replaces it when m_values.chosenSlot names a slot from 1 to 8.
    optmeet[8]->setChecked(true);
    adjustSize();
    centerForm();
    meetsintimer::load(m_values);
    toControls();
    m_loading = false;
}

void frmmeetsintimer::unload(bool& cancel)
{
    // A call that is still waiting goes on using m_values and the controls, so the window must not
    // go away under it. close() runs only once nothing is waiting.
    if (m_values.waiting) {
        cancel = true;
        return;
    }
    meetsintimer::close(m_values);
}

void frmmeetsintimer::toControls()
{
    // The old flag is put back instead of simply cleared, because load() calls this with m_loading
    // already true and needs it to stay so until its own end.
    const bool was = m_loading;
    m_loading = true;
    // A port of 0 gives position -1, which leaves the list without a selection.
    ComboPort->setCurrentIndex(m_values.port - 1);
    for (int k = 1; k <= 8; ++k)
        ctl::showStored(optmeet[k], m_values.captions.value(k));
    if (m_values.chosenSlot >= 1 && m_values.chosenSlot <= 8)
        optmeet[m_values.chosenSlot]->setChecked(true);
    showUploadChoice(m_values, {ComboSequences, {TxtStart, TxtFin}, pb});
    m_loading = was;
}

void frmmeetsintimer::fromControls()
{
    // At most one button is checked, as they share a frame. If none is, chosenSlot keeps its
    // earlier value. The port is not read here, since it reaches m_values through portChosen().
    for (int k = 1; k <= 8; ++k)
        if (optmeet[k]->isChecked())
            m_values.chosenSlot = k;
    readUploadChoice(m_values, {ComboSequences, {TxtStart, TxtFin}, pb});
}
