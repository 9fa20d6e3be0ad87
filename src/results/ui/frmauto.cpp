/*
 * Edits the choices that take effect when results are printed: whether award labels follow,
 * whether the next event comes up, and how many labels to print. load() fills the controls from
 * autoprint, and queryUnload() writes them back when the window closes, with AutoPrintValues
 * carrying the values both ways. There is no way to leave without saving.
 */
#include "results/ui/frmauto.h"

#include "platform/ui/controls.h"
#include "results/resultsstate.h"
#include "timing/ui/selectallonfocus.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmauto::frmauto()
{
    setObjectName(QStringLiteral("frmauto"));
    setWindowTitle(QStringLiteral("Automatic Parameters"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* v = new QVBoxLayout(this);
    auto* heading = ctl::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("The following features are activated when clicking the PRINT RESULTS button."));
    heading->setStyleSheet(QStringLiteral("color: red;"));
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);
    Check1[0] = ctl::checkBox(this, ctl::arrayName(QStringLiteral("Check1"), 0),
                              QStringLiteral("Print AWARD LABELS after each event is printed"));
    Check1[1] = ctl::checkBox(this, ctl::arrayName(QStringLiteral("Check1"), 1),
                              QStringLiteral("Go to NEXT event after an event is printed"));
    v->addWidget(Check1[0]);
    v->addWidget(Check1[1]);
    // Builds one captioned box as a row of the layout and returns it. The length limits
    // characters: 1 leaves room for up to 9, 2 for up to 99 and 3 for up to 999.
    const auto box = [this, v](const char* name, const char* caption, int length) {
        QLineEdit* e = ctl::textBox(this, QString::fromLatin1(name));
        e->setMaxLength(length);
        e->setMaximumWidth(60);
        e->installEventFilter(new SelectAllOnFocus(e));
        auto* row = new QHBoxLayout;
        row->addWidget(ctl::label(this, QString::fromLatin1(name) + QStringLiteral("Label"),
                                  QString::fromLatin1(caption), e));
        row->addWidget(e);
        v->addLayout(row);
        return e;
    };
    txtBlanks = box("txtBlanks", "Number of BLANK labels between events:", 1);
    txtpages = box("txtpages", "Number of INDIVIDUAL AWARD LABELS", 2);
    txtlabels = box("txtlabels", "Number of RELAY AWARD LABELS", 3);
    cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    v->addWidget(cmdok, 0, Qt::AlignHCenter);
    setCancelButton(cmdok);
    setKeyPreview(true);
    // The rule hangs on the mouse release and not on a change of the box, so toControls can set
    // the boxes without starting it again.
    for (QCheckBox* c : Check1)
        onMouseRelease(c, [this] { checkReleased(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { unloadWindow(); });
    // Ties the window to the size its layout asks for, so the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmauto::load()
{
    // Cleared on each load, so a window that is opened again saves again.
    m_saved = false;
    toControls(autoprint::load());
    centerForm();
}

AutoPrintValues frmauto::fromControls() const
{
    AutoPrintValues v;
    v.printLabels = Check1[0]->isChecked();
    v.nextEvent = Check1[1]->isChecked();
    v.individual = txtpages->text();
    v.relay = txtlabels->text();
    v.blanks = txtBlanks->text();
    return v;
}

void frmauto::toControls(const AutoPrintValues& v)
{
    Check1[0]->setChecked(v.printLabels);
    Check1[1]->setChecked(v.nextEvent);
    txtpages->setText(v.individual);
    txtlabels->setText(v.relay);
    // Trimmed because the box holds one character: a stored value of a space and a 2 would
    // otherwise be cut to the space alone.
    txtBlanks->setText(v.blanks.trimmed());
}

// Passes the current choices through labelConflict together with the results screen's own label
// option, then shows the outcome. When no results screen state is registered, that option counts
// as off.
void frmauto::checkReleased()
{
    AutoPrintValues v = fromControls();
    const ResultsScreenState* screen = resultsScreenHooks().state;
    autoprint::labelConflict(v, screen && screen->Options.ChkSaveLabels);
    toControls(v);
}

// Leaves cancel alone, so closing is not refused. m_saved is set before the save, so a second
// query during the same closing does not write again.
void frmauto::queryUnload(bool& cancel, int unloadMode)
{
    // OK, Esc and the close box all confirm the choices.
    if (!m_saved) {
        m_saved = true;
        autoprint::save(fromControls());
    }
}

void frmauto::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // A key code of 0 swallows F1, so it has no further effect in this window.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

// Makes the window available by name; the factory builds a new one for each request.
void registerAutoPrintWindow()
{
    WindowRegistry::registerFactory(QStringLiteral("frmauto"), [] { return new frmauto; });
}
