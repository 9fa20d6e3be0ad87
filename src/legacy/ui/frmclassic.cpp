/*
 * Lets the user pick meets, a range of events and a number to choose, and runs the combine over
 * them. load fills the list of available meets and the list chosen earlier, and the Add and Remove
 * buttons change only the latter. cmdcombine_Click copies the controls into a ClassicRun, whose
 * callbacks bring progress back into the Text2 lines. The chosen meets are saved once, when the
 * window unloads, with m_saved as the guard.
 */
#include "legacy/ui/frmclassic.h"

#include "legacy/classiccombine.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "store/meetlist.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}
} // namespace

frmclassic::frmclassic(QWidget* parent) : BaseWindow(parent)
{
    setObjectName(S("frmclassic"));
    setWindowTitle(S("Classic"));
    setKeyPreview(true);
    auto* grid = new QGridLayout(this);
    comboallmeets = ctl::listBox(this, S("comboallmeets"));
    lstmeets = ctl::listBox(this, S("lstmeets"));
    cmdADD = ctl::button(this, S("cmdADD"), S("&Add >>"));
    cmdREMOVE = ctl::button(this, S("cmdREMOVE"), S("<< &Remove"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdADD);
    buttons->addWidget(cmdREMOVE);
    buttons->addStretch();
    grid->addWidget(comboallmeets, 1, 0, 4, 1);
    grid->addLayout(buttons, 1, 1, 4, 1);
    grid->addWidget(ctl::label(this, S("Label2"), S("Meets to be combined:"), lstmeets), 0, 2);
    grid->addWidget(lstmeets, 1, 2, 4, 1);
    // Entry 0 is a filler, so that the captions and the controls share indexes 1 to 3.
    const char* captions[] = {"", "Start With Event", "Finsih With Event", "Number to choose:(inc.Alts)"};
    const char* labels[] = {"", "Label1(0)", "Label1(1)", "Label3"};
    for (int i = 1; i <= 3; ++i) {
        Text1[i] = ctl::textBox(this, ctl::arrayName(S("Text1"), i), i == 3 ? S("18") : QString());
        // Sends the box's focus events through eventFilter, which selects the text.
        Text1[i]->installEventFilter(this);
        grid->addWidget(ctl::label(this, S(labels[i]), S(captions[i]), Text1[i]), 4 + i, 0);
        grid->addWidget(Text1[i], 4 + i, 1);
    }
    QGroupBox* frame = ctl::frame(this, S("Frame1"), S("Which Times?"));
    auto* options = new QVBoxLayout(frame);
    opttimes[1] = ctl::option(frame, S("opttimes"), 1, S("Use SEED Times"));
    opttimes[2] = ctl::option(frame, S("opttimes"), 2, S("Use PRELIM Times"));
    options->addWidget(opttimes[1]);
    options->addWidget(opttimes[2]);
    grid->addWidget(frame, 5, 2, 3, 1);
    // These boxes serve as status lines: load hides them, and the status callback shows one while
    // it has text.
    for (int i = 1; i <= 3; ++i) {
        Text2[i] = ctl::textBox(this, ctl::arrayName(S("Text2"), i), S("Text2"));
        Text2[i]->setReadOnly(true);
        grid->addWidget(Text2[i], 7 + i, 0, 1, 3);
    }
    cmdcombine = ctl::button(this, S("cmdcombine"), S("&Combine Data"));
    cmdcancel = ctl::button(this, S("cmdcancel"), S("E&xit"));
    grid->addWidget(cmdcombine, 11, 0);
    grid->addWidget(cmdcancel, 11, 2);
    connect(cmdADD, &QPushButton::clicked, this, &frmclassic::cmdADD_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &frmclassic::cmdREMOVE_Click);
    connect(cmdcombine, &QPushButton::clicked, this, &frmclassic::cmdcombine_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmclassic::cmdcancel_Click);
}

void frmclassic::load()
{
    centerForm();
    opttimes[2]->setChecked(true);
    for (int i = 1; i <= 3; ++i)
        Text2[i]->hide();
    qint16 count = 0;
    QStringList lines;
    GetMeetList(count, lines);
    if (count == 0) {
        MsgBox(S(classicmsg::NoMeets), vb::Critical, S(classicmsg::NoteTitle));
        m_saved = true; // nothing was chosen: combine.qv stays as it is
        // Unloading waits for the event loop, because load is still running at this point.
        QTimer::singleShot(0, this, [this] { unloadWindow(); });
        return;
    }
    QStringList entries;
    // Meets count from 1 in lines, and value gives an empty text where an index is missing.
    for (int i = 1; i <= count; ++i)
        entries << classicMeetEntry(lines.value(i));
    comboallmeets->addItems(entries);
    lstmeets->addItems(loadClassicMeets(entries));
}

QStringList frmclassic::chosenMeets() const
{
    // The list box is the only store of the choice, so this order is the one combined and saved.
    QStringList out;
    for (int i = 0; i < lstmeets->count(); ++i)
        out << lstmeets->item(i)->text();
    return out;
}

void frmclassic::cmdADD_Click()
{
    QListWidgetItem* item = comboallmeets->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    if (!item || !item->isSelected()) {
        MsgBox(S(classicmsg::SelectMeet), vb::Information, S(classicmsg::NoteTitle));
        return;
    }
    if (chosenMeets().contains(item->text())) {
        // Listed twice, its swimmers would be gathered twice.
        MsgBox(S(classicmsg::Twice), vb::Critical, S(classicmsg::WarningColonTitle));
        return;
    }
    lstmeets->addItem(item->text());
}

void frmclassic::cmdREMOVE_Click()
{
    QListWidgetItem* item = lstmeets->currentItem();
    if (!item || !item->isSelected()) {
        MsgBox(S(classicmsg::SelectMeet), vb::Information, S(classicmsg::NoteTitle));
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstmeets->takeItem(lstmeets->row(item));
}

void frmclassic::cmdcombine_Click()
{
    ClassicRun run;
    run.meets = chosenMeets();
    // The three boxes are passed on as text, with no check in this window.
    run.start = Text1[1]->text();
    run.finish = Text1[2]->text();
    run.number = Text1[3]->text();
    run.seedTimes = opttimes[1]->isChecked();
    // k must be 1 to 3, since Text2[0] is never created. An empty text hides its line again.
    run.status = [this](int k, const QString& text) {
        Text2[k]->setText(text);
        Text2[k]->setVisible(!text.isEmpty());
        // The combine runs in this thread, so the line is repainted only if events are handled
        // here. User input is held back, or a click could start a second combine or close the
        // window in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    run.beep = [] { QApplication::beep(); };
    // Lives to the end of the function and so covers the whole run.
    BusyPointer busy;
    runClassicCombine(run);
}

void frmclassic::cmdcancel_Click()
{
    unloadWindow();
}

void frmclassic::queryUnload(bool&, int)
{
    // The cancel parameter is left alone, so this window does not refuse to close. The flag is set
    // before saving, so a second call does nothing.
    if (m_saved)
        return;
    m_saved = true;
    saveClassicMeets(chosenMeets());
}

void frmclassic::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // Clears F1 for the caller and leaves other keys as they are.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

bool frmclassic::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is delayed because the mouse press that brings the focus would set the cursor
    // afterwards and undo it. With the box as context, the call is dropped if the box is gone by
    // then.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    return BaseWindow::eventFilter(watched, event);
}

void registerClassicWindows()
{
    WindowRegistry::registerFactory(S("frmclassic"), [] { return new frmclassic; });
}
