/*
 * Edits the two age group lists of a masters meet, individual events on the left and relays on the
 * right. Both sides share showSelected, add and remove, which are told the list and the index of
 * its lower age box: 1 for List1, 3 for List2. load fills the lists from the stored values, and
 * queryUnload writes them back whichever way the window closes. The Add, Remove and Defaults
 * buttons work through eventFilter, not through clicked signals.
 */
#include "scoring/ui/frmmastersages.h"

#include "platform/ui/controls.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace
{
QStringList rowsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void fill(QListWidget* list, const QStringList& rows)
{
    list->clear();
    list->addItems(rows);
}
} // namespace

frmmastersages::frmmastersages()
{
    setObjectName(QStringLiteral("frmmastersages"));
    setWindowTitle(QString::fromLatin1(mastersmsg::Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);

    auto* top = new QHBoxLayout(this);
    // Builds one side and sets the member pointers through its reference parameters. lowBox
    // numbers the parts: 1 gives Text1[1] and Text1[2] with Label1, Label11 and Label12; 3 gives
    // Text1[3] and Text1[4] with Label3, Label13 and Label14. Text1[0] stays null.
    const auto side = [&](const char* caption, const char* colour, QListWidget*& list, const char* listName,
                          int lowBox, QPushButton*& addButton, const char* addName,
                          QPushButton*& removeButton, const char* removeName) {
        auto* col = new QVBoxLayout;
        QLabel* title = ctl::label(this, QStringLiteral("Label%1").arg(lowBox), QString::fromLatin1(caption));
        title->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
        col->addWidget(title);
        col->addWidget(list = ctl::listBox(this, QString::fromLatin1(listName)), 1);
        list->setFont(fixed);
        auto* boxes = new QGridLayout;
        boxes->addWidget(
            ctl::label(this, QStringLiteral("Label%1").arg(lowBox + 10), QStringLiteral("LOWER Age:")), 0, 0);
        boxes->addWidget(
            ctl::label(this, QStringLiteral("Label%1").arg(lowBox + 11), QStringLiteral("UPPER Age:")), 0, 1);
        for (int b = 0; b < 2; ++b) {
            Text1[lowBox + b] = ctl::textBox(this, ctl::arrayName(QStringLiteral("Text1"), lowBox + b));
            Text1[lowBox + b]->setMaxLength(6);
            boxes->addWidget(Text1[lowBox + b], 1, b);
        }
        col->addLayout(boxes);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(addButton =
                               ctl::button(this, QString::fromLatin1(addName), QStringLiteral("Add/Insert")));
        buttons->addWidget(removeButton =
                               ctl::button(this, QString::fromLatin1(removeName), QStringLiteral("Remove")));
        col->addLayout(buttons);
        top->addLayout(col);
        // list is captured by value, which copies the pointer just assigned; the reference
        // parameter itself is gone once side returns.
        connect(list, &QListWidget::itemClicked, this, [this, list, lowBox] { showSelected(list, lowBox); });
    };
    side("Individual Event Age Groups:", "blue", List1, "List1", 1, cmdaddI, "cmdaddI", cmdremoveI,
         "cmdremoveI");
    side("Relay Event Age Groups:", "red", List2, "List2", 3, cmdaddR, "cmdaddR", cmdremoveR, "cmdremoveR");
    auto* right = new QVBoxLayout;
    right->addWidget(cmddefault =
                         ctl::button(this, QStringLiteral("cmddefault"), QStringLiteral("&Defaults")));
    right->addStretch();
    right->addWidget(cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK")));
    top->addLayout(right);
    setCancelButton(cmdok);
    // These act on the press of any mouse button, not on a click or a key.
    for (QPushButton* b : {cmdaddI, cmdaddR, cmdremoveI, cmdremoveR, cmddefault}) {
        b->installEventFilter(this);
        // Without focus of their own, the buttons leave it in the list or box being used when they
        // are pressed.
        b->setFocusPolicy(Qt::NoFocus);
    }
    List1->installEventFilter(this);
    List2->installEventFilter(this);
    // OK does no saving itself; unloading leads to queryUnload, which stores the lists.
    connect(cmdok, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void frmmastersages::load()
{
    centerForm();
    MsgBox(QString::fromLatin1(mastersmsg::Instructions), vb::OKOnly + vb::Information,
           QString::fromLatin1(mastersmsg::InstructionsTitle));
    MastersAgesValues v;
    loadMastersAges(v);
    // Kept because no control holds it: defaultsR needs it to pick the relay groups, and
    // fromControls hands it back when saving.
    m_metres = v.metres;
    cmddefault->setText(QStringLiteral("Default for ") + v.poolLength.toLower());
    fill(List1, v.individual);
    fill(List2, v.relay);
    // An empty list gets row -1, and showSelected then leaves the boxes alone.
    List1->setCurrentRow(List1->count() > 0 ? 0 : -1);
    showSelected(List1, 1);
    List2->setCurrentRow(List2->count() > 0 ? 0 : -1);
    showSelected(List2, 3);
}

void frmmastersages::defaultsI()
{
    fill(List1, mastersIndividualDefaults());
    List1->setCurrentRow(0);
    showSelected(List1, 1);
}

// Unlike the individual defaults, the relay groups depend on m_metres, so load must have run
// before this is called.
void frmmastersages::defaultsR()
{
    fill(List2, mastersRelayDefaults(m_metres));
    List2->setCurrentRow(0);
    showSelected(List2, 3);
}

// Splits the current row into its lower and upper age and puts them in boxes lowBox and lowBox +
// 1. With no current row the boxes keep their text.
void frmmastersages::showSelected(QListWidget* list, int lowBox)
{
    const QListWidgetItem* item = list->currentRow() >= 0 ? list->currentItem() : nullptr;
    if (!item)
        return;
    Text1[lowBox]->setText(mastersRowLow(item->text()));
    Text1[lowBox + 1]->setText(mastersRowHigh(item->text()));
}

// Makes a row from the two boxes; if either is blank nothing happens. With padHigh (individual
// groups) both ages are trimmed and cut to 6 characters. For relays the upper text goes to
// mastersRow as typed, blanks included.
void frmmastersages::add(QListWidget* list, int lowBox, bool padHigh)
{
    const QString low = Text1[lowBox]->text().trimmed();
    const QString high = Text1[lowBox + 1]->text().trimmed();
    if (low.isEmpty() || high.isEmpty())
        return;
    const QString row = mastersRow(low.left(6), padHigh ? high.left(6) : Text1[lowBox + 1]->text(), padHigh);
    const int at = list->currentRow();
    // The test for -1 must come first, as there is no current item to ask then. A new row goes
    // before the selected one, or to the end if none is selected. The selection moves down with
    // its item, so with row 2 selected, two adds land in rows 2 and 3 in the order typed.
    if (at < 0 || !list->currentItem()->isSelected())
        list->addItem(row);
    else
        list->insertItem(at, row);
}

void frmmastersages::remove(QListWidget* list, int lowBox)
{
    const int at = list->currentRow();
    if (at < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete list->takeItem(at);
    // After the last row is gone the boxes still show its ages, so Add can put it back.
    if (list->count() == 0) {
        list->setCurrentRow(-1);
        return;
    }
    // Keeps the selection at the same place, or on the new last row: removing row 4 of rows 0 to 4
    // selects row 3, removing row 1 selects the row that moved up into 1.
    list->setCurrentRow(std::min(at, list->count() - 1));
    showSelected(list, lowBox);
}

// Gathers what is to be stored from the lists alone; ages typed into the boxes but not added are
// not part of it.
MastersAgesValues frmmastersages::fromControls() const
{
    MastersAgesValues v;
    v.individual = rowsOf(List1);
    v.relay = rowsOf(List2);
    v.metres = m_metres;
    return v;
}

// cancel is left untouched, so storing does not hold the window open.
void frmmastersages::queryUnload(bool&, int)
{
    // OK, Esc and the close box all store the lists.
    saveMastersAges(fromControls());
}

void frmmastersages::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

bool frmmastersages::eventFilter(QObject* watched, QEvent* event)
{
    // Coming back to a list reloads its boxes from the current row, replacing ages typed there but
    // not added.
    if (event->type() == QEvent::FocusIn && (watched == List1 || watched == List2))
        showSelected(static_cast<QListWidget*>(watched), watched == List1 ? 1 : 3);
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == cmdaddI)
            add(List1, 1, true);
        else if (watched == cmdaddR)
            add(List2, 3, false);
        else if (watched == cmdremoveI)
            remove(List1, 1);
        else if (watched == cmdremoveR)
            remove(List2, 3);
        else if (watched == cmddefault) {
            defaultsI();
            defaultsR();
        } else
            return BaseWindow::eventFilter(watched, event);
        // Returning true keeps the press from the button, so the action runs once, here, and no
        // clicked signal follows from it.
        return true;
    }
    return BaseWindow::eventFilter(watched, event);
}
