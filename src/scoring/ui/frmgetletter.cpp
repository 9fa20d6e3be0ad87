/*
 * Runs a modal prompt for a relay's letter and passes the answers back through GetLetter's
 * reference arguments. GetLetter loads the controls from those arguments and from
 * relayLetterChoices, blocks in runModal, then reads the controls back. Both buttons just hide the
 * window, so the controls still hold the answer at that point; the window is unloaded last. Cancel
 * has no flag of its own: it leaves a single blank as the letter.
 */
#include "scoring/ui/frmgetletter.h"

#include "platform/ui/controls.h"
#include "scoring/relayletter.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

frmGetLetter::frmGetLetter()
{
    setObjectName(QStringLiteral("frmGetLetter"));
    setWindowTitle(QStringLiteral("Relay Letter"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setKeyPreview(true);
    auto* l = new QVBoxLayout(this);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Masters Meets"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    auto* fl = new QVBoxLayout(Frame1);
    fl->addWidget(Label2 =
                      ctl::label(Frame1, QStringLiteral("Label2"), QStringLiteral("Choose Age For Relay")));
    fl->addWidget(Combo1 = ctl::comboBox(Frame1, QStringLiteral("Combo1")));
    const char* const sexes[] = {"", "Male", "Female", "Mixed"};
    for (int i = 1; i <= 3; ++i)
        fl->addWidget(OptSex[i] =
                          ctl::option(Frame1, QStringLiteral("OptSex"), i, QString::fromLatin1(sexes[i])));
    l->addWidget(Frame1);
    l->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Enter Relay Letter:")));
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    l->addWidget(txtLetter = ctl::textBox(this, QStringLiteral("txtLetter")));
    // A longer letter passed to GetLetter is cut to its first character as well, since the limit
    // applies to setText too.
    txtLetter->setMaxLength(1);
    txtLetter->installEventFilter(this);
    l->addWidget(Label3 =
                     ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Which Multi-Age Event:")));
    Label3->setStyleSheet(QStringLiteral("color: blue;"));
    Label3->setAlignment(Qt::AlignCenter);
    l->addWidget(Combo2 = ctl::comboBox(this, QStringLiteral("Combo2")));
    auto* b = new QHBoxLayout;
    b->addWidget(cmdOK = ctl::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")));
    b->addWidget(cmdCancel = ctl::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")));
    l->addLayout(b);
    setDefaultButton(cmdOK);
    setFixedSize(twipsToPixels(4140), twipsToPixels(4600));
    connect(cmdOK, &QPushButton::clicked, this, [this] { hide(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // The blank is the caller's sole sign of Cancel. GetLetter still copies age, sex and sub
        // letter back afterwards, so a caller has to test the letter first.
        txtLetter->setText(QStringLiteral(" "));
        hide();
    });
}

void frmGetLetter::load()
{
    centerForm();
}

// Folds a typed a to z to upper case by subtracting 32: 'a' (97) becomes 'A' (65). Other codes
// pass unchanged.
void frmGetLetter::keyPress(int& keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 'a' - 'A';
}

bool frmGetLetter::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the focus event before the box has handled it, and a mouse click would then
    // set the cursor and drop the selection. The zero timer selects the text once that handling is
    // over, so the next key replaces the old letter.
    if (watched == txtLetter && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtLetter, [this] { txtLetter->selectAll(); });
    return BaseWindow::eventFilter(watched, event);
}

void frmGetLetter::GetLetter(QString& letter, QString& age, QString& sex, qint16& multiAge, qint16& ev,
                             QString& multiLetter)
{
    txtLetter->setText(letter);
    Label3->setEnabled(multiAge != 0);
    Combo2->setEnabled(multiAge != 0);
    Frame1->setEnabled(false);
    // Each button is disabled by itself, not just through Frame1, so enabling the frame alone
    // would not bring them back. That is why enableGender has to enable both.
    for (int i = 1; i <= 3; ++i)
        OptSex[i]->setEnabled(false);
    // "F" presets button 2 and "X" button 3; all other values, an empty one included, fall to
    // button 1, Male.
    OptSex[sex == QLatin1String("F") ? 2 : sex == QLatin1String("X") ? 3 : 1]->setChecked(true);

    const RelayLetterChoices c = relayLetterChoices(ev, multiAge != 0);
    const auto enableGender = [this](const char* caption) {
        Frame1->setEnabled(true);
        Frame1->setTitle(QString::fromLatin1(caption));
        for (int i = 1; i <= 3; ++i)
            OptSex[i]->setEnabled(true);
    };
    // For a combined event Male replaces the preset taken from sex. If masters is set too, the
    // block below changes the title and shows the age list again, but Male stays checked.
    if (c.combined) {
        enableGender("Choose Gender");
        Combo1->hide();
        Label2->hide();
        OptSex[1]->setChecked(true);
    }
    Combo1->clear();
    if (c.masters) {
        enableGender("Masters Meets");
        Label2->show();
        Combo1->show();
        Combo1->setEnabled(true);
        Combo1->addItems(c.ageItems);
        // Index -1 leaves nothing chosen when there are no age groups; currentText() is then
        // empty.
        Combo1->setCurrentIndex(c.ageItems.isEmpty() ? -1 : 0);
    } else {
        Combo1->setEnabled(false);
    }
    Combo2->clear();
    Combo2->addItems(c.subItems);
    Combo2->setCurrentIndex(c.subItems.isEmpty() ? -1 : 0);
    txtLetter->setFocus();
    txtLetter->selectAll();

    runModal(this);

    // From here the controls are read whichever button ended the dialog.
    letter = txtLetter->text();
    // The sub letter is the last character of the chosen item, so an item ending in "B" gives "B".
    // With multiAge zero the caller's multiLetter is left as it was.
    if (multiAge != 0)
        multiLetter = Combo2->currentText().right(1);
    if (c.masters)
        age = relayAgeOfItem(Combo1->currentText());
    sex = OptSex[1]->isChecked()   ? QStringLiteral("M")
          : OptSex[2]->isChecked() ? QStringLiteral("F")
                                   : QStringLiteral("X");
    if (isLoaded())
        unloadWindow();
}
