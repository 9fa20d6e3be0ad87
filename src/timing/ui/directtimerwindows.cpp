/*
 * Builds the direct timer form, one class set up for three consoles by a racefiles family, and
 * three small companion windows for leftover times, a modal list and a notice. In the timer form,
 * m_values is what the directtimers functions work on. Handlers call fromControls first so that
 * those functions see what the user typed, and load() runs toControls once to show the starting
 * values. Functions that return bool decide whether the form closes. Windows are created by name
 * through WindowRegistry, and code closes them with vb::FormCode, which the queryUnload overrides
 * let through.
 */
#include "timing/ui/directtimerwindows.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "timing/ui/selectallonfocus.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// CustomizeWindowHint switches off the default title bar buttons, and WindowTitleHint brings back
// just the title, so no close box is shown.
const Qt::WindowFlags kNoCloseBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

// Builds the controls but fills in no values; that waits for load(). The family picks the object
// name, the title and the activate caption, and it stays in m_values because queryUnload and the
// directtimers calls depend on it later.
DirectTimerWindow::DirectTimerWindow(racefiles::Family family)
{
    m_values.family = family;
    const directtimers::FamilyTexts t = directtimers::texts(family);
    setObjectName(t.window);
    setWindowTitle(t.title);
    // Kyrotech keeps the default flags and with them its close box. queryUnload makes the same
    // exception, so the two conditions must change together.
    if (family != racefiles::Family::Kyrotech)
        setWindowFlags(kNoCloseBox);
    auto* grid = new QGridLayout(this);
    txtheatnum = ctl::textBox(this, QStringLiteral("txtheatnum"));
    grid->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Times  FOR  Heat # : "), txtheatnum), 0, 0);
    grid->addWidget(txtheatnum, 0, 1);
    frameheatlane = ctl::frame(this, QStringLiteral("frameheatlane"), QString());
    auto* inner = new QGridLayout(frameheatlane);
    txtev = ctl::textBox(frameheatlane, QStringLiteral("txtev"));
    txtht = ctl::textBox(frameheatlane, QStringLiteral("txtht"));
    inner->addWidget(ctl::label(frameheatlane, QStringLiteral("Label2"), QStringLiteral("Times from EVENT #"), txtev), 0, 0);
    inner->addWidget(txtev, 0, 1);
    inner->addWidget(ctl::label(frameheatlane, QStringLiteral("Label3"), QStringLiteral("Times from HEAT #"), txtht), 1, 0);
    inner->addWidget(txtht, 1, 1);
    grid->addWidget(frameheatlane, 1, 0, 1, 2);
    Text3 = ctl::textBox(this, QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    grid->addWidget(ctl::label(this, QStringLiteral("Label4"), QStringLiteral("Set for Com Port:"), Text3), 2, 0);
    grid->addWidget(Text3, 2, 1);
    cmdactivate = ctl::button(this, QStringLiteral("cmdactivate"), t.activateCaption);
    cmdfromfile = ctl::button(this, QStringLiteral("cmdfromfile"), QStringLiteral("Retrieve from a &File"));
    cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit"));
    grid->addWidget(cmdactivate, 3, 0);
    grid->addWidget(cmdfromfile, 3, 1);
    grid->addWidget(cmdexit, 4, 1);
    // Only Kyrotech selects a box's text through this filter. The other families get their text
    // selected once, in load().
    if (family == racefiles::Family::Kyrotech)
        for (QLineEdit* box : {txtev, txtht, txtheatnum})
            box->installEventFilter(new SelectAllOnFocus(box));
    // A read-only line edit still takes focus, so leaving it still runs this handler.
    onLeaving(Text3, [this] {
        fromControls();
        directtimers::portLeft(m_values);
    });
    connect(cmdactivate, &QPushButton::clicked, this, [this] {
        fromControls();
        directtimers::activate(m_values);
    });
    // The window closes only when retrieve returns true. After false it stays open with the
    // entries intact, so the user can try again.
    connect(cmdfromfile, &QPushButton::clicked, this, [this] {
        frameheatlane->show();
        fromControls();
        if (directtimers::retrieve(m_values))
            unloadWindow(vb::FormCode);
    });
    connect(cmdexit, &QPushButton::clicked, this, &DirectTimerWindow::exitWindow);
}

// The values must be loaded before toControls copies them out, and the size must be settled before
// centerForm places the window.
void DirectTimerWindow::load()
{
    frameheatlane->show();
    setKeyPreview(true);
    directtimers::load(m_values);
    toControls();
    // This has to follow toControls, because setText drops any selection. With the text selected,
    // the first key typed replaces the old number.
    for (QLineEdit* box : {txtheatnum, txtht, txtev})
        box->selectAll();
    adjustSize();
    centerForm();
}

void DirectTimerWindow::gettimes()
{
    fromControls();
    if (directtimers::gettimes(m_values))
        unloadWindow(vb::FormCode);
}

// Shared by the Exit button and the Escape key, so both store the entries and run
// directtimers::exit before the window goes.
void DirectTimerWindow::exitWindow()
{
    fromControls();
    directtimers::exit(m_values);
    unloadWindow(vb::FormCode);
}

// Refuses a close that comes from the window's control menu, except for Kyrotech. Hiding the close
// box alone would not be enough, since a close request can also come from the keyboard. Unloads
// with vb::FormCode pass, so exitWindow and a successful retrieve still work.
void DirectTimerWindow::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode == vb::FormControlMenu && m_values.family != racefiles::Family::Kyrotech)
        cancel = true;
}

// Relies on the key preview switched on in load(). Each handled key is set to 0 to mark it as
// used, and for Escape this happens before exitWindow unloads the window. Return and the keypad's
// Enter move to the next control instead of pressing a button.
void DirectTimerWindow::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
    } else if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        exitWindow();
    } else if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        keyCode = 0;
        focusNextChild();
    }
}

void DirectTimerWindow::toControls()
{
    txtheatnum->setText(m_values.txtheatnum);
    txtev->setText(m_values.txtev);
    txtht->setText(m_values.txtht);
    Text3->setText(m_values.Text3);
}

// Mirror of toControls. A box added to one must be added to the other, or its text is lost between
// the screen and m_values.
void DirectTimerWindow::fromControls()
{
    m_values.txtheatnum = txtheatnum->text();
    m_values.txtev = txtev->text();
    m_values.txtht = txtht->text();
    m_values.Text3 = Text3->text();
}

frmextratimes::frmextratimes()
{
    setObjectName(QStringLiteral("frmextratimes"));
    setWindowTitle(QStringLiteral("Unassigned Times"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl::label(this, QStringLiteral("Label1"),
                                 QStringLiteral("These times were imported BUT not assigned to anyone:")));
    lsttimes = ctl::listBox(this, QStringLiteral("lsttimes"));
    // With a fixed-pitch font, columns padded with spaces line up.
    lsttimes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(lsttimes);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    layout->addWidget(cmdok);
    setCancelButton(cmdok);
    connect(cmdok, &QPushButton::clicked, this, [this] { unloadWindow(vb::FormCode); });
}

// The lines are fetched once, here, so a window that is already loaded does not follow later
// changes.
void frmextratimes::load()
{
    setKeyPreview(true);
    lsttimes->addItems(directtimers::unassignedLines());
    adjustSize();
    centerForm();
}

void frmextratimes::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

FRMDISPLAY::FRMDISPLAY()
{
    setObjectName(QStringLiteral("FRMDISPLAY"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    List1 = ctl::listBox(this, QStringLiteral("List1"));
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(List1);
}

void FRMDISPLAY::load()
{
    setKeyPreview(true);
    adjustSize();
    centerForm();
}

// Treats swim as 1-based and skips element 0. Both limits apply: with 4 elements and num 5,
// elements 1 to 3 are listed; with num 0 the list stays empty.
void FRMDISPLAY::displayer(const QStringList& swim, qint16 num)
{
    ensureLoaded();
    for (int k = 1; k <= num && k < swim.size(); ++k)
        List1->addItem(swim.at(k));
    // The window may be destroyed while the modal loop runs. The QPointer is tested first, so
    // objectName() is not called on a deleted object. The registry test then skips the unload when
    // this window is no longer the registered one.
    QPointer<FRMDISPLAY> self(this);
    runModal(this);
    if (self && WindowRegistry::find(objectName()) == this)
        unloadWindow(vb::FormCode);
}

void FRMDISPLAY::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

frmtimerdata::frmtimerdata()
{
    setObjectName(QStringLiteral("frmtimerdata"));
    setWindowTitle(QStringLiteral("Timer Data Coming in"));
    setWindowFlags(kNoCloseBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Received data from timer.")));
    layout->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Now storing on disk ...")));
}

void frmtimerdata::load()
{
    setKeyPreview(true);
    adjustSize();
    centerForm();
}

// The user cannot dismiss the notice through the control menu, so the code that shows it must also
// unload it.
void frmtimerdata::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode == vb::FormControlMenu)
        cancel = true;
}

void frmtimerdata::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

// Must run before a window is requested by one of these names. FRMDISPLAY::displayer looks itself
// up by object name, so the name registered for it has to equal the one set in its constructor.
void registerDirectTimerWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmomega"), [] { return new frmomega; });
    WindowRegistry::registerFactory(QStringLiteral("frmtimetech"), [] { return new frmtimetech; });
    WindowRegistry::registerFactory(QStringLiteral("frmkyrotech"), [] { return new frmkyrotech; });
    WindowRegistry::registerFactory(QStringLiteral("frmextratimes"), [] { return new frmextratimes; });
    WindowRegistry::registerFactory(QStringLiteral("FRMDISPLAY"), [] { return new FRMDISPLAY; });
    WindowRegistry::registerFactory(QStringLiteral("frmtimerdata"), [] { return new frmtimerdata; });
}
