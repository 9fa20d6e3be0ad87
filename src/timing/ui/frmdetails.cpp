/*
 * Builds the Colorado link window and passes its buttons and port list on to the coloradolink
 * functions. m_values is the state they share: a command works on it, and run() then shows its two
 * texts and their visibility in the read-only boxes. Loading the window already runs the link test
 * once. A port chosen here is also selected in the timer set-up dialog, while m_loading keeps the
 * port handlers quiet until the window is filled.
 */
#include "timing/ui/frmdetails.h"

#include "platform/ui/controls.h"
#include "timing/timersetup.h"
#include "timing/ui/frmenterresults.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmdetails::frmdetails()
{
    setObjectName(QStringLiteral("frmdetails"));
    setWindowTitle(QStringLiteral("Colorado Details"));
    auto* grid = new QGridLayout(this);
    comboport = ctl::comboBox(this, QStringLiteral("comboport"));
    grid->addWidget(ctl::label(this, QStringLiteral("LabelPort"), QStringLiteral("COM Port"), comboport), 0,
                    0);
    grid->addWidget(comboport, 0, 1);
    Cmdusb = ctl::button(this, QStringLiteral("Cmdusb"), QStringLiteral("&Find COM PORT Number"));
    grid->addWidget(Cmdusb, 0, 2);
    cmdTest = ctl::button(this, ctl::arrayName(QStringLiteral("cmdcolorado"), 0), QStringLiteral("&Test"));
    grid->addWidget(cmdTest, 1, 0);
    Text1 = ctl::textBox(this, QStringLiteral("Text1"));
    Text2 = ctl::textBox(this, QStringLiteral("Text2"));
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    grid->addWidget(Text1, 1, 1, 1, 2);
    grid->addWidget(Text2, 2, 1, 1, 2);
    grid->addWidget(
        ctl::label(this, QStringLiteral("LabelEstablished"),
                   QStringLiteral("When Colorado version number appears above, communications have "
                                  "been established.")),
        3, 0, 1, 3);
    cmdNext =
        ctl::button(this, ctl::arrayName(QStringLiteral("cmdcolorado"), 3), QStringLiteral("&Next Meet"));
    grid->addWidget(
        ctl::label(this, QStringLiteral("LabelNext"), QStringLiteral("Move to Next meet in the timer: ")), 4,
        0);
    grid->addWidget(cmdNext, 4, 1);
    cmdPrev =
        ctl::button(this, ctl::arrayName(QStringLiteral("cmdcolorado"), 4), QStringLiteral("&Prev. Meet"));
    grid->addWidget(
        ctl::label(this, QStringLiteral("LabelPrev"), QStringLiteral("Move to Previous meet in timer: ")), 5,
        0);
    grid->addWidget(cmdPrev, 5, 1);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("E&xit"));
    grid->addWidget(cmdok, 6, 2);
    setCancelButton(cmdok);
    // Qt has no signal for a combo box losing the focus, so the window watches the box's events
    // itself in eventFilter().
    comboport->installEventFilter(this);

    // The number given to run() is the index in the button's cmdcolorado name: 0 tests, 3 moves to
    // the next meet and 4 to the previous one.
    connect(cmdTest, &QPushButton::clicked, this, [this] { run(0); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { run(3); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { run(4); });
    connect(cmdok, &QPushButton::clicked, this, [this] { unloadWindow(vb::FormCode); });
    connect(Cmdusb, &QPushButton::clicked, this,
            [] { WindowRegistry::open(QStringLiteral("frmUSB"), QStringLiteral("&Find COM PORT Number")); });
    // The list position is the port value itself, so picking position 3 stores port 3. activated
    // comes only from the user, so the setCurrentIndex in load() does not count as a choice.
    connect(comboport, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (m_loading)
            return;
        m_values.port = index;
        coloradolink::portChosen(m_values);
        selectInTimerSetup(index);
    });
}

void frmdetails::load()
{
    m_loading = true;
    setKeyPreview(true);
    ctl::fillCombo(comboport, timersetup::portNames());
    m_values = ColoradoDetailsValues{};
    adjustSize();
    centerForm();
    coloradolink::load(m_values);
    comboport->setCurrentIndex(m_values.port);
    // A loaded port of 0 is not passed on, so it cannot replace the port already selected in the
    // timer set-up dialog.
    if (m_values.port > 0)
        selectInTimerSetup(m_values.port);
    // The test works on the loaded values, so it comes last, and m_loading stays set until it has
    // finished.
    run(0);
    m_loading = false;
}

void frmdetails::selectInTimerSetup(int index)
{
    // The timer set-up dialog is loaded hidden when it is not loaded; it keeps the choice until its
    // next OK or Loader.
    WindowRegistry::get<frmenterresults>()->portnum->setCurrentIndex(index);
}

void frmdetails::run(int index)
{
    coloradolink::command(m_values, index);
    showValues(m_values);
}

void frmdetails::showValues(const ColoradoDetailsValues& v)
{
    Text1->setText(v.Text1);
    Text1->setVisible(v.Text1Visible);
    Text2->setText(v.Text2);
    Text2->setVisible(v.Text2Visible);
}

void frmdetails::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

// Leaving the port list reads its position once more and reports it through portLeft(). The event
// still goes on to the base class, so the combo box handles its own loss of focus.
bool frmdetails::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == comboport && event->type() == QEvent::FocusOut && !m_loading) {
        m_values.port = comboport->currentIndex();
        coloradolink::portLeft(m_values);
    }
    return BaseWindow::eventFilter(watched, event);
}
