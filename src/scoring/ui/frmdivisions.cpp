/*
 * Edits the scoring divisions: the user picks an active division, adds teams to it from the meet's
 * list, names it and chooses one of two scoring methods. Loading copies a DivisionsValues into the
 * controls, and from then on the controls themselves hold the state, with each combo box serving
 * as the team list of its division. Adding and clearing change only the controls. When the window
 * unloads, the values are gathered from them again and stored in one go.
 */
#include "scoring/ui/frmdivisions.h"

#include "common/ui/storedtext.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

frmdivisions::frmdivisions()
{
    setObjectName(QStringLiteral("frmdivisions"));
    setWindowTitle(QStringLiteral(" "));
    setKeyPreview(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Teams in This Meet")));
    left->addWidget(List1 = ctl::listBox(this, QStringLiteral("List1")), 1);
    List1->setFont(fixed);
    // Mouse presses in a Qt item view arrive at its viewport, so a filter on List1 itself would
    // miss the right click handled in eventFilter.
    List1->viewport()->installEventFilter(this);
    left->addWidget(
        ctl::label(this, QStringLiteral("Label2"),
                   QStringLiteral("DOUBLE CLICK to add a team to\nthe active group on the right.")));
    top->addLayout(left, 2);

    QGroupBox* groups = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Active Division"));
    auto* grid = new QGridLayout(groups);
    // Slots run from 1 so that the array index equals the division number on screen; element 0 of
    // each control array stays null and must not be used.
    for (int s = 1; s <= DivisionSlots; ++s) {
        grid->addWidget(ctl::label(groups, ctl::arrayName(QStringLiteral("Label3"), s),
                                   QStringLiteral("Division #%1").arg(s)),
                        s, 0);
        grid->addWidget(Option1[s] = ctl::option(groups, QStringLiteral("Option1"), s, QString()), s, 1);
        grid->addWidget(Text2[s] = ctl::textBox(groups, ctl::arrayName(QStringLiteral("Text2"), s)), s, 2);
        Text2[s]->setMaxLength(30);
        storedText(Text2[s], QStringLiteral("divisions"), QStringLiteral("NAMEe"),
                   QStringLiteral("Division #%1").arg(s));
        grid->addWidget(Text1[s] = ctl::textBox(groups, ctl::arrayName(QStringLiteral("Text1"), s)), s, 3);
        // The box shows a count worked out from the combo box, so it cannot be typed in.
        Text1[s]->setReadOnly(true);
        Text1[s]->setMaximumWidth(40);
        grid->addWidget(Combo1[s] = ctl::comboBox(groups, ctl::arrayName(QStringLiteral("Combo1"), s)), s, 4);
        Combo1[s]->setFont(fixed);
        Combo1[s]->setMinimumWidth(300);
    }
    auto* right = new QVBoxLayout;
    right->addWidget(groups);
    // The method options sit in a frame of their own. Qt's radio buttons exclude one another among
    // those with the same parent, so choosing a method leaves the active division chosen.
    QGroupBox* method = ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("Which Method?"));
    auto* ml = new QVBoxLayout(method);
    ml->addWidget(OptDivType[1] =
                      ctl::option(method, QStringLiteral("OptDivType"), 1, QStringLiteral("Use METHOD 1")));
    QLabel* m1 =
        ctl::label(method, QStringLiteral("Label4"),
                   QStringLiteral("Method 1 simply adds the points earned by each team in each division and "
                                  "presents the scoring order for each division."));
    m1->setWordWrap(true);
    ml->addWidget(m1);
    ml->addWidget(OptDivType[2] =
                      ctl::option(method, QStringLiteral("OptDivType"), 2, QStringLiteral("Use METHOD 2")));
    QLabel* m2 =
        ctl::label(method, QStringLiteral("Label5"),
                   QStringLiteral("Method 2 scores each division as if only its teams had attended: the "
                                  "teams outside it are ignored and its own swimmers move up into the "
                                  "places left free."));
    m2->setWordWrap(true);
    ml->addWidget(m2);
    right->addWidget(method);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdclear = ctl::button(this, QStringLiteral("cmdclear"), QStringLiteral("Clea&r")));
    buttons->addWidget(cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("&OK")));
    right->addLayout(buttons);
    top->addLayout(right, 3);

    // A double click is a clear request to add, so it warns when no division is active; the right
    // click passes false and stays silent.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { addSelectedTeam(true); });
    connect(cmdclear, &QPushButton::clicked, this, &frmdivisions::cmdclear_Click);
    connect(cmdexit, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void frmdivisions::load()
{
    centerForm();
    DivisionsValues v;
    loadDivisions(v);
    toControls(v);
}

// Slot s shows v.groups[s - 1], so division 3 comes from groups[2]; fromControls uses the same
// shift the other way.
void frmdivisions::toControls(const DivisionsValues& v)
{
    List1->clear();
    List1->addItems(v.teams);
    for (int s = 1; s <= DivisionSlots; ++s) {
        const DivisionGroup& g = v.groups[s - 1];
        Text2[s]->setText(g.name);
        Combo1[s]->clear();
        Combo1[s]->addItems(g.lines);
        // The first team is shown, or index -1 when the division has none.
        Combo1[s]->setCurrentIndex(g.lines.isEmpty() ? -1 : 0);
        // Must follow the filling of the combo box, since the count is taken from its entries.
        showCount(s);
    }
    Option1[1]->setChecked(true);
    // Any stored method other than 2 is shown as method 1, and is then stored as 1 when the window
    // closes.
    OptDivType[v.method == 2 ? 2 : 1]->setChecked(true);
}

// Takes the teams of each division in the order of its combo box. The list of the meet's teams is
// left empty in the result, as this window does not change it.
DivisionsValues frmdivisions::fromControls() const
{
    DivisionsValues v;
    for (int s = 1; s <= DivisionSlots; ++s) {
        DivisionGroup& g = v.groups[s - 1];
        g.name = Text2[s]->text();
        for (int i = 0; i < Combo1[s]->count(); ++i)
            g.lines << Combo1[s]->itemText(i);
    }
    v.method = OptDivType[2]->isChecked() ? 2 : 1;
    return v;
}

// Gives the division number from 1, or 0 when no option is checked; callers must test for 0 before
// using it as an index, because slot 0 has no controls.
int frmdivisions::activeGroup() const
{
    for (int s = 1; s <= DivisionSlots; ++s)
        if (Option1[s]->isChecked())
            return s;
    return 0;
}

void frmdivisions::showCount(int slot)
{
    Text1[slot]->setText(QString::number(Combo1[slot]->count()));
}

// Appends the selected team to the active division. The team also stays in List1, so it can be
// added to further divisions, and one added twice to the same division is listed and counted
// twice.
void frmdivisions::addSelectedTeam(bool warnWithoutGroup)
{
    const int s = activeGroup();
    if (s == 0) {
        if (warnWithoutGroup)
            MsgBox(QString::fromLatin1(divisionsmsg::NoActiveGroup), vb::Critical,
                   QString::fromLatin1(divisionsmsg::WarningTitle));
        return;
    }
    // A list can have a current item that is not selected, so both are tested; without a selected
    // team nothing is added.
    QListWidgetItem* team = List1->currentItem();
    if (!team || !team->isSelected())
        return;
    Combo1[s]->addItem(team->text());
    // Brings the new team into view in the closed combo box. With four teams before, the count is
    // now 5, index 4 is shown and the count box reads 5.
    Combo1[s]->setCurrentIndex(Combo1[s]->count() - 1);
    showCount(s);
}

void frmdivisions::cmdclear_Click()
{
    const int s = activeGroup();
    if (s == 0) {
        MsgBox(QString::fromLatin1(divisionsmsg::SelectGroup), vb::Critical,
               QString::fromLatin1(divisionsmsg::SelectGroupTitle));
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit does not empty the
    // division.
    if (MsgBox(QString::fromLatin1(divisionsmsg::ClearGroup) + QString::number(s),
               vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(divisionsmsg::WarningTitle)) != vb::Yes)
        return;
    // Only the teams go; the division keeps its name and stays active. The stored divisions do not
    // change until the window unloads.
    Combo1[s]->clear();
    Text1[s]->setText(QStringLiteral("0"));
}

// The cancel argument is left unnamed and untouched, so storing never holds the window open.
void frmdivisions::queryUnload(bool&, int)
{
    // OK and the close box both store: the window has no Cancel.
    storeDivisions(fromControls());
}

void frmdivisions::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_F1)
        return;
    keyCode = 0;
    MsgBox(QString::fromLatin1(divisionsmsg::Help), vb::Information,
           QString::fromLatin1(divisionsmsg::HelpTitle));
}

bool frmdivisions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The press is swallowed before the list sees it, so it does not move the selection: the
        // team added is the one already selected, not the one under the mouse.
        addSelectedTeam(false);
        return true;
    }
    return BaseWindow::eventFilter(watched, event);
}
